// The driver's Print Ticket provider, as the print system's ticket service sees it. Apart from its reference count
// it keeps only the printer that `BindPrinter` named; every call runs on a manager of its own.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/driver_interface.h"
#include "ptprovider/pt_manager.h"

namespace PTProvider {

class IPTProviderCommon : public IPrintTicketProvider {
public:
    IPTProviderCommon();
    IPTProviderCommon(const IPTProviderCommon&) = delete;
    IPTProviderCommon& operator=(const IPTProviderCommon&) = delete;
    virtual ~IPTProviderCommon();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetSupportedVersions(HANDLE printer, INT** versions, INT* count) override;
    HRESULT STDMETHODCALLTYPE BindPrinter(HANDLE printer, INT version, SHIMOPTS* options, DWORD* devmodeFlags,
                                          INT* namespaceCount, BSTR** namespaces) override;
    HRESULT STDMETHODCALLTYPE QueryDeviceNamespace(BSTR* deviceNamespace) override;
    HRESULT STDMETHODCALLTYPE ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG sizeIn, DEVMODEW* devmodeIn,
                                                          ULONG* sizeOut, DEVMODEW** devmodeOut) override;
    HRESULT STDMETHODCALLTYPE ConvertDevModeToPrintTicket(ULONG size, DEVMODEW* devmode,
                                                          IXMLDOMDocument2* ticket) override;
    HRESULT STDMETHODCALLTYPE GetPrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities) override;
    HRESULT STDMETHODCALLTYPE ValidatePrintTicket(IXMLDOMDocument2* ticket) override;

protected:
    /// A manager for one call on that printer; null when it cannot be made.
    virtual std::unique_ptr<IOemPrintTicketManager> CreateManager(HANDLE printer) noexcept = 0;

private:
    template <class Operation>
    HRESULT WithManager(HANDLE printer, Operation&& operation) noexcept;

    LONG references_ = 1;
    HANDLE boundPrinter_ = nullptr;
};

class IPTProviderInk final : public IPTProviderCommon {
protected:
    std::unique_ptr<IOemPrintTicketManager> CreateManager(HANDLE printer) noexcept override;
};

}  // namespace PTProvider
