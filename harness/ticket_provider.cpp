#include "harness/ticket_provider.h"

#include "harness/print_system.h"

namespace harness {

TicketXml NewXmlDocument() {
    TicketXml document;
    Require(SUCCEEDED(CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                       document.put_void())),
            "create an XML document");
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    return document;
}

TicketXml LoadXml(const std::wstring& text, const std::string& what) {
    TicketXml document = NewXmlDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    Require(SUCCEEDED(document->loadXML(Bstr(text).get(), &loaded)) && loaded, "parse " + what);
    return document;
}

std::wstring XmlText(const TicketXml& document) {
    Bstr xml;
    document->get_xml(xml.put());
    return xml.str();
}

TicketXml EmptyTicket() {
    return LoadXml(
        L"<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
        L"printschemaframework\" version=\"1\"/>",
        "an empty ticket");
}

BoundProvider::BoundProvider(HMODULE dll, HANDLE printer) {
    const auto getClass = EXPORT_OF(dll, DllGetClassObject);
    ComPtr<IClassFactory> factory;
    Require(getClass(kClsidPrintTicketProvider, IID_IClassFactory, factory.put_void()) == S_OK,
            "get the Print Ticket provider's class");
    Require(factory->CreateInstance(nullptr, kIidPrintTicketProvider, provider_.put_void()) == S_OK,
            "create the Print Ticket provider");
    SHIMOPTS options{};
    DWORD fields = 0;
    INT count = 0;
    BSTR* namespaces = nullptr;
    Require(provider_->BindPrinter(printer, 1, &options, &fields, &count, &namespaces) == S_OK, "bind the printer");
    for (INT i = 0; i < count; ++i) SysFreeString(namespaces[i]);
    CoTaskMemFree(namespaces);
}

}  // namespace harness
