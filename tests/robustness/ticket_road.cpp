/*
 * Makes what a ticket conversion needs: a provider taken through the class factory and bound to a
 * printer, and a parsed document with only a root element. A failed step of the first yields null
 * for the caller to check; the second throws when creating the document runs out of memory, and
 * records its other failures as test failures.
 */
#include "tests/robustness/ticket_road.h"

#include <gtest/gtest.h>

#include <new>

namespace robustness {

ComPtr<IPrintTicketProvider> BoundProvider(GetClassObjectFunction getClassObject, HANDLE printer) {
    ComPtr<IClassFactory> factory;
    ComPtr<IPrintTicketProvider> provider;
    if (getClassObject(kClsidPrintTicketProvider, IID_IClassFactory, factory.put_void()) != S_OK ||
        factory->CreateInstance(nullptr, kIidPrintTicketProvider, provider.put_void()) != S_OK) {
        return {};
    }
    SHIMOPTS options{};
    DWORD flags = 0;
    INT count = 0;
    BSTR* namespaces = nullptr;
    if (provider->BindPrinter(printer, 1, &options, &flags, &count, &namespaces) != S_OK) return {};
    // The strings go first, since the array holds the only pointers to them; both are the caller's
    // to free.
    for (INT i = 0; i < count; ++i) SysFreeString(namespaces[i]);
    CoTaskMemFree(namespaces);
    return provider;
}

PTProvider::TicketDocument EmptyTicket() {
    PTProvider::TicketDocument document;
    // Lack of memory is the caller's own failure, as the allocation-failure walk tells apart.
    if (PTProvider::CreateXmlDocument(L"xml", L"version=\"1.0\"", document) == E_OUTOFMEMORY) throw std::bad_alloc();
    EXPECT_TRUE(document);
    if (!document) return document;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const Bstr text(
        L"<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
        L"printschemaframework\" version=\"1\"/>");
    EXPECT_EQ(document->loadXML(text.get(), &loaded), S_OK);
    EXPECT_TRUE(loaded);
    return document;
}

}  // namespace robustness
