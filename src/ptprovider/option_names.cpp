// How the data manager names a setting's elements as Print Schema options, and finds the element that a name stands
// for, through a keyword's option table.
#include "ptprovider/pt_data_manager.h"

#include <algorithm>

#include "datamgr/data_manager.h"
#include "platform/guard.h"
#include "uicore/ids.h"
#include "uiproc/framework/resources/light_ui_resource.h"

namespace PTProvider {

// Asks about the setting as a whole, and PrefersPrivateName then about one element. Both answer
// false without a hub or a model, which leads to the standard names.
bool CPTDataManagerCommon::UsesPrivateNames(UICore::Fid fid) {
    const auto* model = hub_ ? hub_->GetUICore() : nullptr;
    return model && (model->GetFunctionFlags(fid) & function_flag::kPrivateTicketNames) != 0;
}

bool CPTDataManagerCommon::PrefersPrivateName(UICore::Fid fid, UICore::Eid eid) {
    const auto* model = hub_ ? hub_->GetUICore() : nullptr;
    return model && model->ElementAttribute(fid, eid, UICore::Attr::kUsePtprikey).value_or(0) == 1;
}

// Reads hub_ unchecked, so callers have to test it first, as both below do.
std::optional<QName> CPTDataManagerCommon::CandidateName(const OptionRecord& record, bool usePrivate) {
    UIRes::CLightUIResourceInk* resources = hub_->GetLightUIResource();
    if (!resources) return std::nullopt;
    // A record whose standard name is 0 has only its private one, whatever the caller asks for.
    const bool isPrivate = usePrivate || record.standardName == 0;
    const uint16_t id = isPrivate ? record.privateName : record.standardName;
    // A string that can't be loaded gives an empty local name, not a missing result; that is kept
    // for absent resources.
    return QName{resources->LoadPTString(id).value_or(L""),
                 std::wstring(RowOf(isPrivate ? Namespace::kPrivate : Namespace::kKeywords).uri)};
}

HRESULT CPTDataManagerCommon::GetOptionNameOfElement(UICore::Fid fid, std::span<const OptionRecord> table,
                                                     UICore::Eid eid, QName& name) {
    if (!table.data()) return E_INVALIDARG;
    if (!hub_ || !hub_->GetUICore() || !hub_->GetLightUIResource()) return E_FAIL;
    return GuardedStep(E_FAIL, [&]() -> HRESULT {
        const auto record = std::ranges::find(table, eid, &OptionRecord::element);
        if (record == table.end()) return E_FAIL;
        // A record without a standard name needs no questions to the model, as CandidateName picks
        // the private name by itself.
        const bool usePrivate = record->standardName != 0 && UsesPrivateNames(fid) && PrefersPrivateName(fid, eid);
        auto candidate = CandidateName(*record, usePrivate);
        if (!candidate) return E_FAIL;
        name = std::move(*candidate);
        return S_OK;
    });
}

HRESULT CPTDataManagerCommon::GetElementOfOptionName(UICore::Fid fid, std::span<const OptionRecord> table,
                                                     const QName& name, UICore::Eid& eid) {
    if (!table.data()) return E_INVALIDARG;
    if (!hub_ || !hub_->GetUICore() || !hub_->GetLightUIResource()) return E_FAIL;
    return GuardedStep(E_FAIL, [&]() -> HRESULT {
        const bool privateTest = UsesPrivateNames(fid);
        std::vector<UICore::Eid> offered;
        if (privateTest) {
            // The offered elements are needed only where private names are in use; other settings
            // search the whole table, offered or not.
            const auto listed = hub_->GetUICore()->EnumElements(fid);
            if (!listed.AsOptional()) return E_FAIL;
            offered = hub_->GetUICore()->ElementIds(fid);
        }
        for (const OptionRecord& record : table) {
            if (privateTest && std::ranges::find(offered, UICore::Eid{record.element}) == offered.end()) continue;
            const bool usePrivate = privateTest && PrefersPrivateName(fid, record.element);
            // Builds the name by the same rule as GetOptionNameOfElement, so a name written there
            // leads back to its element. If two records share a name, the earlier one wins.
            if (CandidateName(record, usePrivate) == name) {
                eid = record.element;
                return S_OK;
            }
        }
        return E_FAIL;
    });
}

HRESULT CPTDataManagerCommon::GetDisplayNameStringId(UICore::Fid, std::span<const OptionRecord> table, UICore::Eid eid,
                                                     uint16_t& id) {
    // A table without data is the caller's error, while a table that lacks the element gives
    // E_FAIL.
    if (!table.data()) return E_INVALIDARG;
    if (!hub_ || !hub_->GetLightUIResource()) return E_FAIL;
    // The choice between standard and private names plays no part here: a record has one display
    // name for both.
    const auto record = std::ranges::find(table, eid, &OptionRecord::element);
    if (record == table.end()) return E_FAIL;
    id = record->displayName;
    return S_OK;
}

}  // namespace PTProvider
