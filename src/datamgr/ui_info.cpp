/*
 * Copies the model's driver information once, in the constructor, and answers each later lookup
 * from that copy, so the model is not asked again and its later changes do not show here.
 */
#include "datamgr/ui_info.h"

#include "uicore/ui_core.h"

namespace DataMgr {

using UICore::Attr;
using UICore::MakeUIInfoDataKey;
using UICore::Tag;

CUIInfoInk::CUIInfoInk(UICore::CUICore& model)
    : installDmFields(model.GetNodeUIntAttribute(MakeUIInfoDataKey(Tag::kInstallDMFields), Attr::kValue).value_or(0)),
      apiVersion(model.GetNodeString(MakeUIInfoDataKey(Tag::kCfgXAPIVerString)).AsOptional()),
      customDriverInfo(model.GetNodeUIntAttribute(MakeUIInfoDataKey(Tag::kCustomDriverInfo), Attr::kValue).value_or(0)),
      customModelName(model.GetNodeString(MakeUIInfoDataKey(Tag::kCustomModelName)).AsOptional()) {
    for (const auto& key : model.GetUIInfoDataKeys(Tag::kDrvSubFunction).value_or(UICore::KeyList{})) {
        // Only an attribute that is present and 0 counts as false, so an entry without either
        // attribute is enabled. `kEnable` is tested first: an entry with both at 0 is disabled,
        // not hidden.
        const auto isFalse = [&](Attr id) { return model.GetNodeAttribute(key, id).AsOptional() == 0; };
        const UIState state = isFalse(Attr::kEnable) ? UIState::kDisabled
                              : isFalse(Attr::kShow) ? UIState::kHidden
                                                     : UIState::kEnabled;
        // When an id is listed twice the first entry wins, because `try_emplace` leaves an
        // existing one alone.
        functions_.try_emplace(key.GetIid(),
                               SubFunction{state, model.GetNodeUIntAttribute(key, Attr::kFlag).value_or(0)});
    }
}

UIState CUIInfoInk::GetFunctionUIState(uint32_t id) const {
    const auto found = functions_.find(id);
    return found != functions_.end() ? found->second.state : UIState::kNotListed;
}

uint32_t CUIInfoInk::GetFunctionFlags(uint32_t id) const {
    const auto found = functions_.find(id);
    return found != functions_.end() ? found->second.flags : 0;
}

std::vector<uint32_t> CUIInfoInk::GetFunctionIds() const {
    std::vector<uint32_t> ids;
    for (const auto& [id, function] : functions_) ids.push_back(id);
    return ids;
}

}  // namespace DataMgr
