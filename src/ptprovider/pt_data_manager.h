// What one Print Ticket request works on: a data hub for the printer with the caller's DEVMODE applied, the XML
// handler that holds the request's document, the DEVMODE operations of the keywords and the dumps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/bytes.h"
#include "ptprovider/xml/pt_xml_handler.h"
#include "uicore/id_types.h"

namespace DataMgr {
class CDataManagerInk;
}

namespace PTProvider {

/// One row of a keyword's option table, a resource of type `kOptionTableType` in the Print Ticket module.
struct OptionRecord {
    uint16_t element;       ///< the option id: an element of the keyword's setting
    uint16_t standardName;  ///< string of its name in the keywords namespace; 0 for none
    uint16_t privateName;   ///< string of its name in the private namespace
    uint16_t displayName;   ///< string of the language module; 0 for the model's element name
};
static_assert(sizeof(OptionRecord) == 8);

inline constexpr WORD kOptionTableType = 1000;
/// The display name of the destination colour profile feature, in the language module.
inline constexpr uint32_t kProfileNameStringId = 20135;

class CPTDataManagerCommon {
public:
    CPTDataManagerCommon() = default;
    CPTDataManagerCommon(const CPTDataManagerCommon&) = delete;
    CPTDataManagerCommon& operator=(const CPTDataManagerCommon&) = delete;
    virtual ~CPTDataManagerCommon();

    /// Opens a hub for the printer, attaches the ticket (or none) and applies the DEVMODE (or none) to the model.
    /// False only when the hub, its converter or the ticket cannot be had; never throws.
    virtual bool Open(HANDLE printer, const TicketDocument& ticket, ByteView devmode,
                      std::span<const NamespaceRow> table) = 0;
    virtual uint32_t GetDevModeSize() const = 0;
    /// The model's settings as a whole DEVMODE into `buffer`, which must hold `GetDevModeSize` bytes.
    virtual HRESULT ModelToDevMode(std::span<uint8_t> buffer) = 0;
    /// A copy of the printer's own DEVMODE, of its dmSize + dmDriverExtra bytes.
    virtual HRESULT GetPrinterDevMode(Bytes& devmode) = 0;
    virtual HRESULT DevModeToModel(const DEVMODEW* devmode) = 0;
    /// The default DEVMODE's dmFields as the model states them; 0 when it does not.
    virtual uint32_t GetDevModeFlags() = 0;
    virtual uint32_t GetShimOptions() const = 0;
    virtual uint32_t GetProfileNameStringId() const = 0;

    /// From the driver's "KXPrintTicketLog", read once; 0 when it cannot be read.
    DWORD GetLogLevel();
    HRESULT DumpDocument(const TicketDocument& document, std::wstring_view fileName);
    HRESULT DumpBytes(ByteView bytes, std::wstring_view fileName);

    /// How an option is named in Print Schema documents, and which element a name stands for (option_names.cpp).
    /// The private name serves an option without a standard one, and, for a setting flagged `kPrivateTicketNames`,
    /// an element that asks for it.
    HRESULT GetOptionNameOfElement(UICore::Fid fid, std::span<const OptionRecord> table, UICore::Eid eid, QName& name);
    HRESULT GetElementOfOptionName(UICore::Fid fid, std::span<const OptionRecord> table, const QName& name,
                                   UICore::Eid& eid);
    /// The display-name string of the element's first record, possibly 0; E_FAIL for an element without one.
    HRESULT GetDisplayNameStringId(UICore::Fid fid, std::span<const OptionRecord> table, UICore::Eid eid, uint16_t& id);

    DataMgr::CDataManagerInk* GetHub() const { return hub_.get(); }
    CPTXmlHandler* GetXmlHandler() const { return xml_.get(); }

    /// Set by the media type and output quality keywords while a ticket is read.
    bool mediaTypeChanged = false;
    bool outputQualityChanged = false;

protected:
    std::unique_ptr<DataMgr::CDataManagerInk> hub_;
    std::unique_ptr<CPTXmlHandler> xml_;

private:
    std::optional<QName> CandidateName(const OptionRecord& record, bool usePrivate);
    bool PrefersPrivateName(UICore::Fid fid, UICore::Eid eid);
    bool UsesPrivateNames(UICore::Fid fid);

    std::optional<DWORD> logLevel_;
};

class CPTDataManagerInk final : public CPTDataManagerCommon {
public:
    bool Open(HANDLE printer, const TicketDocument& ticket, ByteView devmode,
              std::span<const NamespaceRow> table) override;
    uint32_t GetDevModeSize() const override;
    HRESULT ModelToDevMode(std::span<uint8_t> buffer) override;
    HRESULT GetPrinterDevMode(Bytes& devmode) override;
    HRESULT DevModeToModel(const DEVMODEW* devmode) override;
    uint32_t GetDevModeFlags() override;
    uint32_t GetShimOptions() const override { return 0; }
    uint32_t GetProfileNameStringId() const override { return kProfileNameStringId; }
};

}  // namespace PTProvider
