#include "uiproc/dialogs/media_type/paper_type_combos.h"

#include "uicore/ids.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/style/style_info.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

bool CPaperTypeComboInk::OnSelChange() {
    CUIProcManagerCommon* manager = Manager();
    UICore::CUICoreDataValidater* model = Model();
    if (!IsModified() || !Hub() || !manager || !model) return false;
    SetMessageSwitch(true);
    const UICore::Eid chosen = GetControlValue();
    std::optional<int32_t> recommended;
    if (static_cast<uint32_t>(ItemAttribute(chosen, UICore::Attr::kFlag).value_or(0)) &
        media_flag::kRecommendsInputBin) {
        recommended = ItemAttribute(chosen, UICore::Attr::kRecommendInputbin);
    }
    if (recommended && *recommended != 0) {
        const auto source = static_cast<uint32_t>(*recommended);
        if (manager->GetValue(fid::kInputBin) != source) {
            manager->SetValue(fid::kInputBin, source);
        } else {
            SetMessageSwitch(false);
        }
    }
    const bool committed = ChangeValue();
    SetMessageSwitch(true);
    return committed;
}

bool CPaperTypeComboV2::OnSelChange() {
    CUIProcManagerCommon* manager = Manager();
    UICore::CUICoreDataValidater* model = Model();
    if (!IsModified() || !manager || !model) return false;
    const UICore::Eid chosen = GetControlValue();
    const auto currentFlag = ItemAttribute(ModelValue(), UICore::Attr::kFlag);
    const auto chosenFlag = ItemAttribute(chosen, UICore::Attr::kFlag);
    const bool sameKind = currentFlag && chosenFlag &&
                          IsSameKind(static_cast<uint32_t>(*currentFlag), static_cast<uint32_t>(*chosenFlag));
    {
        TemporarySnapshot before(*manager);
        const bool showOptional = !sameKind && model->ApplyRecommendedInputBin(GetItemId(), chosen);
        UICore::MessageList messages;
        if (StoreValue({.messages = &messages, .applyRecommendations = true, .checkAndPropagate = true})) {
            for (const uint32_t mid : messages) {
                // An optional message that is left out answers nothing, so it cannot decline the change.
                if (!showOptional && (manager->GetMessageFlags(mid) & UIRes::message_flag::kOptional)) continue;
                if (ShowItemMessage(mid).Declines()) {
                    before.Restore();
                    break;
                }
            }
        }
    }
    if (CDialogCommon* dialog = GetParentDialog()) dialog->Refresh();
    return true;
}

}  // namespace UIProc
