/*
 * Exposes the print ticket manager as a reference-counted COM object. Each operation goes through
 * WithManager, which makes a manager for that one call, runs the operation on it and turns
 * exceptions into an HRESULT. The only request-related state that lasts between calls is the
 * printer handle: BindPrinter stores it, and the calls without a printer parameter use it, so
 * binding has to come first.
 */
#include "ptprovider/pt_provider.h"

#include "platform/guard.h"
#include "platform/module_lock.h"

namespace PTProvider {

// Each provider holds one module lock for its lifetime, and the destructor gives it back.
IPTProviderCommon::IPTProviderCommon() {
    LockModule();
}

IPTProviderCommon::~IPTProviderCommon() {
    UnlockModule();
}

// Both accepted ids give the same pointer, as COM identity requires, and the reference added here
// is the caller's to release.
HRESULT IPTProviderCommon::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == kIidPrintTicketProvider) {
        *object = static_cast<IPrintTicketProvider*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG IPTProviderCommon::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG IPTProviderCommon::Release() {
    // The count is kept in a local because the object, and references_ with it, is gone after the
    // delete.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// The manager dies with the call, and its data manager and keywords with it, so nothing of one
// request reaches the next. The std::bad_alloc that the manager throws on lack of memory is caught
// here, before it can cross the COM boundary.
template <class Operation>
HRESULT IPTProviderCommon::WithManager(HANDLE printer, Operation&& operation) noexcept {
    return GuardedHResult([&]() -> HRESULT {
        const auto manager = CreateManager(printer);
        return manager ? operation(*manager) : E_FAIL;
    });
}

HRESULT IPTProviderCommon::GetSupportedVersions(HANDLE printer, INT** versions, INT* count) {
    return WithManager(printer,
                       [&](IOemPrintTicketManager& manager) { return manager.GetSupportedVersions(versions, count); });
}

HRESULT IPTProviderCommon::BindPrinter(HANDLE printer, INT version, SHIMOPTS* options, DWORD* devmodeFlags,
                                       INT* namespaceCount, BSTR** namespaces) {
    boundPrinter_ = printer;
    const HRESULT result = WithManager(printer, [&](IOemPrintTicketManager& manager) {
        return manager.BindPrinter(version, options, devmodeFlags, namespaceCount, namespaces);
    });
    // Any result but S_OK unbinds, also when an earlier binding had succeeded.
    if (result != S_OK) boundPrinter_ = nullptr;
    return result;
}

HRESULT IPTProviderCommon::QueryDeviceNamespace(BSTR* deviceNamespace) {
    return WithManager(boundPrinter_,
                       [&](IOemPrintTicketManager& manager) { return manager.QueryDeviceNamespace(deviceNamespace); });
}

HRESULT IPTProviderCommon::ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG sizeIn, DEVMODEW* devmodeIn,
                                                       ULONG* sizeOut, DEVMODEW** devmodeOut) {
    return WithManager(boundPrinter_, [&](IOemPrintTicketManager& manager) {
        // The false marks a direct call, so the dumps get no prefix.
        return manager.ConvertPrintTicketToDevMode(ticket, sizeIn, devmodeIn, sizeOut, devmodeOut, false);
    });
}

HRESULT IPTProviderCommon::ConvertDevModeToPrintTicket(ULONG size, DEVMODEW* devmode, IXMLDOMDocument2* ticket) {
    return WithManager(boundPrinter_, [&](IOemPrintTicketManager& manager) {
        return manager.ConvertDevModeToPrintTicket(size, devmode, ticket);
    });
}

HRESULT IPTProviderCommon::GetPrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities) {
    return WithManager(boundPrinter_, [&](IOemPrintTicketManager& manager) {
        return manager.GetPrintCapabilities(ticket, capabilities);
    });
}

HRESULT IPTProviderCommon::ValidatePrintTicket(IXMLDOMDocument2* ticket) {
    return WithManager(boundPrinter_,
                       [&](IOemPrintTicketManager& manager) { return manager.ValidatePrintTicket(ticket); });
}

// Being noexcept, it reports a failed construction as null, which WithManager answers with E_FAIL.
std::unique_ptr<IOemPrintTicketManager> IPTProviderInk::CreateManager(HANDLE printer) noexcept {
    return Guarded(std::unique_ptr<IOemPrintTicketManager>(), [&]() -> std::unique_ptr<IOemPrintTicketManager> {
        return std::make_unique<CPTManagerInk>(printer);
    });
}

}  // namespace PTProvider
