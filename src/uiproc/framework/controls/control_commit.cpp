// What happens when the user changes a control, and the messages that come with it.
#include <algorithm>

#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/controls/control.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

namespace message_flag = UIRes::message_flag;

// The flags decide which button means no: with kCancelDeclines it is Cancel or No, with
// kOkDeclines it is OK or Yes. If both are set, kCancelDeclines wins; with neither, no button
// declines.
bool MessageAnswer::Declines() const {
    if (flags & message_flag::kCancelDeclines) return button == IDCANCEL || button == IDNO;
    return (flags & message_flag::kOkDeclines) && (button == IDOK || button == IDYES);
}

// The result tells whether the value was stored. It stays true when the user then declines a
// message and the old state is restored.
bool CComCtrl::ChangeValue(const ChangeOptions& options) {
    if (!dialog_ || !hub_ || !manager_ || !info_ || !IsModified()) return false;

    bool stored = false;
    {
        // Must be taken before StoreValue, so that Restore brings back the state from before the
        // change.
        TemporarySnapshot before(*manager_);
        UICore::MessageList messages;
        stored = StoreValue({
            .messages = &messages,
            .applyRecommendations = true,
            .raiseFirst = options.raiseFirst,
            .checkAndPropagate = options.checkAndPropagate && !HasFlag(UIRes::control_flag::kStoreWithoutPropagation),
            .allRecommendationsApplied = options.allRecommendationsApplied,
        });
        if (stored) {
            const auto declined = [this](uint32_t mid) { return ShowItemMessage(mid).Declines(); };
            // any_of stops at the first declined message, so the messages after it are not shown.
            // An empty list declines nothing.
            if (std::ranges::any_of(messages, declined)) before.Restore();
            NotifyItemChanged();
        }
    }
    // Runs even when nothing was stored, so that the controls show the model's value again instead
    // of the rejected choice.
    dialog_->Refresh(options.exclusions);
    return stored;
}

void CComCtrl::NotifySheet() {
    if (dialog_ && hub_ && hub_->GetSheetFlag() != DataMgr::SheetKind::kDocument) dialog_->NotifyChanged();
}

void CComCtrl::NotifyItemChanged() {
    if (Model() && !(Model()->GetFunctionFlags(GetItemId()) & function_flag::kNoApplyButton)) NotifySheet();
}

// Looks up in two steps: the attribute `selector` of the control's current element names another
// function, and the kMsgctrlIid of that function's current element picks the variant. Null if a
// step finds nothing. Callers check manager_ and Model() first.
const UIRes::CUSTMessageInfo* CComCtrl::FindMessageVariant(uint32_t mid, UICore::Attr selector) {
    const auto chooser = ItemAttribute(ModelValue(), selector);
    if (!chooser) return nullptr;
    const auto iid = Model()->ElementAttribute(*chooser, manager_->GetValue(*chooser), UICore::Attr::kMsgctrlIid);
    const UIRes::CUIStyleTemplateManager* styles = hub_->GetUSTManager();
    return iid && styles ? styles->FindMessageItem(mid, *iid) : nullptr;
}

MessageAnswer CComCtrl::ShowItemMessage(uint32_t mid) {
    if (!manager_ || !Model()) return {};
    const UIRes::CUSTMessageInfo* variant = FindMessageVariant(mid, UICore::Attr::kMsgctrlFid);
    // A variant's flags replace the manager's, and a variant without flags counts as 0. Only the
    // optional test below combines both sources.
    const uint32_t flags = variant ? variant->GetFlag().value_or(0) : manager_->GetMessageFlags(mid);
    // An optional message that the switch leaves out was answered by nobody, so it declines nothing.
    const bool optional = (manager_->GetMessageFlags(mid) | flags) & message_flag::kOptional;
    if (optional && !messageSwitch_) return {};
    std::vector<std::wstring> arguments;
    if (flags & message_flag::kNamesValue) arguments.push_back(ElementName(GetItemId(), GetControlValue()));
    return {ShowControlMessage(mid, arguments), flags};
}

// Also answers IDCANCEL when an optional message is switched off. ShowItemMessage therefore tests
// the switch itself first; otherwise a kCancelDeclines message that was not displayed would count
// as declined.
int CComCtrl::ShowControlMessage(uint32_t mid, const std::vector<std::wstring>& arguments, UICore::Attr selector) {
    if (!manager_ || !Model()) return IDCANCEL;
    const UIRes::CUSTMessageInfo* variant = FindMessageVariant(mid, selector);
    const bool optional = (manager_->GetMessageFlags(mid) & message_flag::kOptional) ||
                          (variant && variant->HasFlag(message_flag::kOptional));
    if (optional && !messageSwitch_) return IDCANCEL;
    return manager_->ShowMessage(
        mid, dialog_, package_, arguments,
        {.fid = GetItemId(), .eid = ModelValue(), .itemId = variant ? variant->GetMsgCtrlIid() : std::nullopt});
}

}  // namespace UIProc
