// What every keyword shares: its name and setting, its option-name table, the current option of the settings model,
// and the writers and readers of the Print Schema elements that keywords are made of.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ptprovider/keywords/framework/keyword_interfaces.h"
#include "ptprovider/pt_data_manager.h"

namespace UICore {
class CUICore;
}

namespace PTProvider {

/// Who may change an option, as rows of `ConstraintName`.
namespace option_constraint {
enum : uint32_t { kNone = 1, kPrintTicketSettings, kAdminSettings, kDeviceSettings };
}  // namespace option_constraint

/// One option that a keyword offers.
struct SKeywordOption {
    uint32_t optionId = 0;
    uint32_t constraint = option_constraint::kNone;  ///< a row of `ConstraintName`
    std::wstring displayName;
};

struct StringParameter {
    int32_t minLength = 0;
    int32_t maxLength = 0;
    std::wstring defaultText;
};

struct IntegerParameter {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t defaultValue = 0;
    int32_t multiple = 1;
};

/// The width and length of a paper, in tenths of a millimetre.
struct PaperSize {
    int32_t width = 0;
    int32_t length = 0;
};

/// What a ticket brings along with an option: nothing, a text (the snapshot, a profile's URI), a paper size, or a
/// number (a presentation direction, a binding gutter).
using OptionParameter = std::variant<std::monostate, std::wstring, PaperSize, int32_t>;

/// Documents hold microns, the model tenths of a millimetre.
constexpr int32_t kMicronsPerTenth = 100;
/// A model's length in microns, held at the ends of the range rather than overflowing.
int32_t Microns(int32_t tenths);

/// The ways a feature's options are chosen, as rows of `SelectionTypeName`.
namespace selection_type {
inline constexpr uint32_t kPickOne = 1;
inline constexpr uint32_t kPickMany = 2;
}  // namespace selection_type

/// "PickOne" and "PickMany", and the `constrained` words, in the keywords namespace; nothing for another id.
std::optional<QName> SelectionTypeName(uint32_t id);
std::optional<QName> ConstraintName(uint32_t id);

class CPTKeywordManagerBase : public virtual IKeywordRoot {
public:
    CPTKeywordManagerBase(const CPTKeywordManagerBase&) = delete;
    CPTKeywordManagerBase& operator=(const CPTKeywordManagerBase&) = delete;

    const QName& GetKeywordName() const { return name_; }
    UICore::Fid GetSettingsItem() const { return item_; }

    // What each keyword class gives or overrides.
    virtual HRESULT LoadOptions() = 0;
    virtual HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) = 0;
    /// `parameter`, when given, receives what the option carries; a keyword whose option carries nothing leaves it.
    virtual HRESULT GetCurrentOption(int32_t& option, OptionParameter* parameter) = 0;
    virtual uint32_t GetSelectionType() { return 0; }
    /// The name of the settings item; nothing for a keyword without one.
    virtual HRESULT GetDisplayName(std::wstring& name);
    virtual bool HasDisplayUI() { return false; }
    virtual int32_t OptionToValue(int32_t option) = 0;
    virtual int32_t ValueToOption(int32_t value) = 0;
    virtual HRESULT GetOptionName(int32_t option, QName& name);
    virtual HRESULT FindOptionId(const QName& name, int32_t& option);
    virtual HRESULT GetOptions(std::vector<SKeywordOption>&) { return S_OK; }
    virtual HRESULT GetStringParameter(StringParameter&) { return S_OK; }
    virtual HRESULT GetIntegerParameter(IntegerParameter&) { return S_OK; }
    virtual HRESULT WriteProperties(const XmlNode&, const SKeywordOption*) { return S_OK; }
    virtual HRESULT WriteScoredProperties(const XmlNode&, const SKeywordOption*) { return S_OK; }
    virtual HRESULT WriteSubFeatures(const XmlNode&) { return S_OK; }
    /// The DEVMODE fields that the keyword owns, after the model was written into it.
    virtual HRESULT FillDevmode(DEVMODEW*, uint32_t) { return S_OK; }
    virtual const wchar_t* GetCustomOptionPrefix() { return nullptr; }

protected:
    CPTKeywordManagerBase(QName name, UICore::Fid item) : name_(std::move(name)), item_(item) {}

    /// Keeps the data manager and its handler, and loads the option table `resourceId` (none for 0).
    HRESULT Initialize(CPTDataManagerCommon* data, WORD resourceId);

    /// The settings item's current value as an option.
    HRESULT GetModelOption(int32_t& option);
    /// Sets the option through the settings model and its rules, unless it is the current one already.
    HRESULT SetModelOption(int32_t option, bool* changed = nullptr, bool applyRecommendations = false);
    /// The name of a function of the model, empty when it has none; E_FAIL without the language resources.
    HRESULT GetFunctionDisplayName(UICore::Fid fid, std::wstring& name);
    /// The table's display name for the option, else the model's name of the element; nothing when neither is.
    std::optional<std::wstring> GetOptionDisplayName(int32_t option, UICore::Fid fid, UICore::Eid eid);
    /// The option, free to change, with that display name or none.
    SKeywordOption OfferedOption(int32_t option, UICore::Fid fid, UICore::Eid eid);
    /// The same for an element of the settings item.
    SKeywordOption OfferedElement(UICore::Eid eid);

    // The Print Schema elements that keywords are made of.
    /// The request's ticket's feature of this keyword; S_FALSE when the ticket has none.
    HRESULT FindTicketFeature(XmlNode& feature);
    /// The option that the ticket's feature of this keyword selects, by name and element: S_FALSE when the ticket
    /// has no such feature, E_FAIL when the feature selects none that it holds.
    HRESULT FindTicketOption(QName& name, XmlNode& option);
    HRESULT WriteFeatureTicket(const TicketDocument& ticket, XmlNode* option = nullptr);
    HRESULT ReadParameterInit(std::wstring_view dataType);
    HRESULT WriteParameterInit(const TicketDocument& ticket, std::wstring_view dataType);
    /// Reads the ticket's parameter and writes back what the model then holds.
    HRESULT ValidateParameterInit(const TicketDocument& ticket, std::wstring_view dataType);
    HRESULT WriteParameterDef(const TicketDocument& capabilities, std::wstring_view dataType,
                              std::wstring_view unitType, std::wstring_view mandatory);
    HRESULT WriteIntegerParameterDef(const XmlNode& parent, const QName& parameter, int32_t minimum, int32_t maximum,
                                     int32_t defaultValue, XmlNode* made = nullptr);
    HRESULT WriteIntegerParameterInit(const XmlNode& parent, const QName& parameter, int32_t value);
    HRESULT WriteStringParameterDef(const XmlNode& parent);
    HRESULT WritePropertyCapabilities(const TicketDocument& capabilities);
    /// The options loaded, then a new element of that kind named for the keyword under the document's element.
    HRESULT AppendToCapabilities(Kind kind, const TicketDocument& capabilities, XmlNode& element);
    HRESULT RemoveFeatureFromTicket(const TicketDocument& ticket);
    std::optional<PaperSize> GetPaperSizeOfOption(int32_t option);
    HRESULT LoadIntegerParameter(IntegerParameter& parameter);
    HRESULT WriteResolutionScoredProperties(const XmlNode& option, int32_t x, int32_t y);

    /// What every validation starts with: E_INVALIDARG without a ticket, E_FAIL without the XML handler, and the
    /// failure of attaching the ticket to it. Otherwise `step` runs on the attached ticket and gives the answer.
    template <class Step>
    HRESULT ValidateAttached(const TicketDocument& ticket, Step&& step) {
        if (!ticket) return E_INVALIDARG;
        if (!initialized_ || !xml_) return E_FAIL;
        const HRESULT attached = xml_->Initialize(ticket);
        return FAILED(attached) ? attached : step();
    }
    /// A validation that reads the ticket into the model and writes back what the model then holds; the write runs
    /// only after a read that did not fail. The first failure, else S_OK.
    template <class Read, class Write>
    HRESULT ValidateByReadingAndWriting(const TicketDocument& ticket, Read&& read, Write&& write) {
        return ValidateAttached(ticket, [&] {
            const HRESULT readResult = read();
            if (FAILED(readResult)) return readResult;
            const HRESULT written = write();
            return FAILED(written) ? written : S_OK;
        });
    }

    CPTDataManagerCommon* Data() const { return data_; }
    CPTXmlHandler* Xml() const { return xml_; }
    UICore::CUICore* Model() const;
    std::span<const OptionRecord> Table() const { return table_; }
    /// The document element of a document, which need not be the handler's.
    static XmlNode DocumentRoot(const TicketDocument& document);
    /// Whether the settings model has that element of that function.
    bool HasElement(UICore::Fid fid, UICore::Eid eid) const;

    bool initialized_ = false;
    bool optionsLoaded_ = false;

private:
    CPTDataManagerCommon* data_ = nullptr;
    CPTXmlHandler* xml_ = nullptr;
    QName name_;
    std::vector<OptionRecord> table_;
    UICore::Fid item_ = 0;
};

}  // namespace PTProvider
