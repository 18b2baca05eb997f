// Carries out one provider call: prepares a data manager for the request, makes the keywords that the call needs
// and drives them over the documents and the DEVMODE in the order of the keyword table.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/driver_interface.h"
#include "ptprovider/keywords/framework/keyword_interfaces.h"
#include "ptprovider/pt_data_manager.h"

namespace PTProvider {

class IOemPrintTicketManager {
public:
    virtual ~IOemPrintTicketManager() = default;
    virtual HRESULT GetSupportedVersions(INT** versions, INT* count) = 0;
    virtual HRESULT BindPrinter(INT version, SHIMOPTS* options, DWORD* devmodeFlags, INT* namespaceCount,
                                BSTR** namespaces) = 0;
    virtual HRESULT QueryDeviceNamespace(BSTR* deviceNamespace) = 0;
    virtual HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG sizeIn, DEVMODEW* devmodeIn,
                                                ULONG* sizeOut, DEVMODEW** devmodeOut, bool fromCapabilities) = 0;
    virtual HRESULT ConvertDevModeToPrintTicket(ULONG size, DEVMODEW* devmode, IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT GetPrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities) = 0;
    virtual HRESULT ValidatePrintTicket(IXMLDOMDocument2* ticket) = 0;
};

class CPTManagerCommon : public IOemPrintTicketManager {
public:
    explicit CPTManagerCommon(HANDLE printer) : printer_(printer) {}
    ~CPTManagerCommon() override;

    HRESULT GetSupportedVersions(INT** versions, INT* count) override;
    HRESULT BindPrinter(INT version, SHIMOPTS* options, DWORD* devmodeFlags, INT* namespaceCount,
                        BSTR** namespaces) override;
    HRESULT QueryDeviceNamespace(BSTR* deviceNamespace) override;
    HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG sizeIn, DEVMODEW* devmodeIn, ULONG* sizeOut,
                                        DEVMODEW** devmodeOut, bool fromCapabilities) override;
    HRESULT ConvertDevModeToPrintTicket(ULONG size, DEVMODEW* devmode, IXMLDOMDocument2* ticket) override;
    HRESULT GetPrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities) override;
    HRESULT ValidatePrintTicket(IXMLDOMDocument2* ticket) override;

    // What the family gives.
    /// The 1-based index of the keyword in the keyword table; -1 for none.
    virtual int FindKeywordIndex(const QName& name) const = 0;
    virtual std::optional<QName> GetKeywordByIndex(int index) const = 0;
    virtual std::vector<QName> GetAllKeywords() const = 0;
    virtual std::vector<INT> GetVersions() const = 0;
    virtual std::vector<std::wstring_view> GetNamespaces() const = 0;
    virtual std::wstring_view GetDeviceNamespace() const = 0;
    virtual std::unique_ptr<CPTDataManagerCommon> CreateDataManager(const TicketDocument& ticket, ByteView devmode) = 0;
    virtual HRESULT CreateKeyword(const QName& name, std::unique_ptr<IKeywordRoot>& keyword) = 0;

protected:
    /// The data manager of the request in progress, or null.
    CPTDataManagerCommon* RequestData() const { return data_.get(); }

    HANDLE printer_;

private:
    using KeywordMap = std::map<QName, std::unique_ptr<IKeywordRoot>>;

    HRESULT PrepareRequest(const TicketDocument& ticket, ByteView devmode);
    void CreateKeywords(const std::vector<QName>& names);
    void CreateAllKeywords() { CreateKeywords(GetAllKeywords()); }
    void CreateTicketKeywords();
    /// Calls `step` for each keyword of the table that was made and has interface `Interface`, in table order.
    template <class Interface, class Step>
    HRESULT Pass(Step&& step);
    HRESULT TicketToDevMode(ULONG* sizeOut, DEVMODEW** devmodeOut);
    /// Throws std::bad_alloc when the request's documents ran short of memory anywhere, also in a step that went on
    /// past it: the request fails rather than answer a document or DEVMODE with a gap.
    void FailOnLackOfMemory() const;
    void DumpDocument(const TicketDocument& document, std::wstring_view name, DWORD fromLevel);
    void DumpDevmode(ByteView devmode, std::wstring_view name);

    KeywordMap keywords_;
    std::unique_ptr<CPTDataManagerCommon> data_;
};

class CPTManagerInk final : public CPTManagerCommon {
public:
    using CPTManagerCommon::CPTManagerCommon;

    int FindKeywordIndex(const QName& name) const override;
    std::optional<QName> GetKeywordByIndex(int index) const override;
    std::vector<QName> GetAllKeywords() const override;
    std::vector<INT> GetVersions() const override { return {1}; }
    std::vector<std::wstring_view> GetNamespaces() const override;
    std::wstring_view GetDeviceNamespace() const override;
    std::unique_ptr<CPTDataManagerCommon> CreateDataManager(const TicketDocument& ticket, ByteView devmode) override;
    HRESULT CreateKeyword(const QName& name, std::unique_ptr<IKeywordRoot>& keyword) override;
};

}  // namespace PTProvider
