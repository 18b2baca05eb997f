/*
 * Holds what feature keywords share: listing options, writing a feature into capabilities, and
 * reading a ticket's choice back. Derived classes supply the options, names and scored properties,
 * and the functions here call them in a fixed order. The option list is loaded on demand and kept
 * in options_, with optionsLoaded_ telling whether it can be used. Keywords backed by the model
 * take their options from its selectable elements.
 */
#include "ptprovider/keywords/framework/feature_keyword.h"

#include "datamgr/data_manager.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/setting_value.h"

namespace PTProvider {

HRESULT CFeatureKeyword::GetOptions(std::vector<SKeywordOption>& options) {
    if (!optionsLoaded_) {
        const HRESULT loaded = LoadOptions();
        if (FAILED(loaded)) return loaded;
    }
    // The caller gets a copy, so a later LoadOptions does not disturb a list being walked.
    options = options_;
    return S_OK;
}

HRESULT CFeatureKeyword::WriteFeatureCapabilities(const TicketDocument& capabilities) {
    if (!capabilities) return E_INVALIDARG;
    if (!initialized_ || !Xml()) return E_FAIL;
    const XmlNode root = DocumentRoot(capabilities);
    if (!root) return E_INVALIDARG;
    std::vector<SKeywordOption> options;
    // Loads afresh even when options are cached, so that capabilities follow the present state.
    // This happens before the feature is created, so a failure here adds nothing to the document.
    HRESULT result = LoadOptions();
    if (SUCCEEDED(result)) result = GetOptions(options);
    if (FAILED(result)) return E_FAIL;

    CPTXmlHandler& xml = *Xml();
    XmlNode feature;
    result = xml.CreateFeature(root, GetKeywordName(), Placement::kAppend, feature);
    if (FAILED(result)) return result;
    WriteSelectionType(feature, GetSelectionType());
    std::wstring display;
    if (GetDisplayName(display) == S_OK && !display.empty()) xml.AddDisplayName(feature, display);
    if (HasDisplayUI()) xml.AddDisplayUI(feature, false);

    for (const SKeywordOption& entry : options) {
        XmlNode option;
        // An option that cannot be written is skipped with its properties, and the others still
        // follow; the result stays S_OK.
        if (FAILED(WriteOption(feature, entry, option))) continue;
        WriteProperties(option, &entry);
        WriteScoredProperties(option, &entry);
    }
    WriteSubFeatures(feature);
    return S_OK;
}

void CFeatureKeyword::WriteSelectionType(const XmlNode& feature, uint32_t type) {
    const auto name = SelectionTypeName(type);
    XmlNode selection;
    if (name && SUCCEEDED(Xml()->CreateProperty(feature, NameIn(Namespace::kFramework, L"SelectionType"),
                                                Placement::kAppend, selection))) {
        Xml()->SetQNameValue(selection, *name);
    }
}

HRESULT CFeatureKeyword::WriteOption(const XmlNode& feature, const SKeywordOption& entry, XmlNode& option) {
    QName name;
    const HRESULT named = GetOptionName(static_cast<int32_t>(entry.optionId), name);
    // S_FALSE becomes E_FAIL, because the caller tests with FAILED and would otherwise go on with
    // an option node that was never made.
    if (named != S_OK) return FAILED(named) ? named : E_FAIL;
    // An option whose name has no local part is written without one.
    const HRESULT made = Xml()->CreateOption(feature, name, Placement::kAppend, option);
    if (FAILED(made)) return made;
    if (const auto constraint = ConstraintName(entry.constraint)) Xml()->SetConstrained(option, *constraint);
    if (!entry.displayName.empty()) Xml()->AddDisplayName(option, entry.displayName);
    return S_OK;
}

HRESULT CFeatureKeyword::ReadFeatureTicket(const OptionParameter& parameter) {
    XmlNode feature;
    const HRESULT found = FindTicketFeature(feature);
    // Passed on unchanged, so a caller can tell S_FALSE from an error. Past this point the feature
    // exists, and a name that is unreadable or unknown is an E_FAIL or the lookup's own error.
    if (found != S_OK) return found;
    QName optionName;
    if (Xml()->GetSelectedOptionName(feature, optionName) != S_OK) return E_FAIL;
    int32_t option = 0;
    const HRESULT known = FindOptionId(optionName, option);
    if (known != S_OK) return FAILED(known) ? known : E_FAIL;
    return SetCurrentOption(option, parameter);
}

HRESULT CFeatureKeyword::ValidateFeatureTicket(const TicketDocument& ticket) {
    return ValidateByReadingAndWriting(
        ticket, [&] { return ReadFeatureTicket({}); }, [&] { return WriteFeatureTicket(ticket); });
}

// Unlike ValidateFeatureTicket, goes through ReadPrintTicket and WritePrintTicket, so a keyword's
// own overrides of them take part.
HRESULT CFeatureKeyword::ReadThenWrite(const TicketDocument& ticket) {
    return ValidateByReadingAndWriting(
        ticket, [&] { return ReadPrintTicket(); }, [&] { return WritePrintTicket(ticket); });
}

HRESULT CFeatureKeyword::ValidateTicketKeyword(const TicketDocument& ticket) {
    return ValidateAttached(ticket, [&] {
        // The result is not looked at: the ticket is written whether or not reading found
        // something to apply.
        ReadPrintTicket();
        return FAILED(WritePrintTicket(ticket)) ? E_FAIL : S_OK;
    });
}

HRESULT CFeatureKeyword::EnumSelectableElements(UICore::Fid fid, UICore::EnumMode mode,
                                                std::vector<UICore::Eid>& eids) {
    const UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    const auto listed = model->EnumElements(fid, mode);
    if (!listed) return E_FAIL;
    // Cleared only once the model has answered, so a failure leaves the caller's list as it was.
    eids.clear();
    for (const auto& key : *listed) {
        if (model->GetElementStatus(key) == UICore::ElementStatus::kSelectable) eids.push_back(key.GetEid());
    }
    return S_OK;
}

HRESULT CFeatureKeyword::LoadModelOptions(std::vector<SKeywordOption>& options, UICore::EnumMode mode) {
    if (!Model() || !Data()->GetHub()->GetLightUIResource()) return E_FAIL;
    std::vector<UICore::Eid> eids;
    if (EnumSelectableElements(GetSettingsItem(), mode, eids) != S_OK) return E_FAIL;
    options.clear();
    for (const UICore::Eid eid : eids) options.push_back(OfferedElement(eid));
    // From here on GetOptions answers from options_, so a caller that passes another vector has to
    // fill options_ itself.
    optionsLoaded_ = true;
    return S_OK;
}

bool CFeatureKeyword::IsDuplexAvailable() {
    std::vector<UICore::Eid> sides;
    if (EnumSelectableElements(fid::kTwoSided, UICore::EnumMode::kAll, sides) != S_OK) return false;
    // A list holding nothing but "off" means no duplex. An empty list does not decide, and the
    // duplex unit below does.
    if (sides.size() == 1 && sides.front() == two_sided::kOff) return false;
    // A model without a value for the unit counts as having one; only an explicit 0 rules duplex
    // out.
    return ReadValue(fid::kDuplexUnit).value_or(1) != 0;
}

std::optional<int32_t> CFeatureKeyword::ReadValue(UICore::Fid fid) const {
    const UICore::CUICore* model = Model();
    return model ? UIProc::SettingValue(*model, fid) : std::nullopt;
}

}  // namespace PTProvider
