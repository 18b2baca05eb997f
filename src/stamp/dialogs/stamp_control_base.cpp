#include "stamp/dialogs/stamp_control_base.h"

#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

IStampDialog* AsStampDialog(CDialogCommon* dialog) {
    return dynamic_cast<IStampDialog*>(dialog);
}

ControlState FilterStampState(IStampDialog& dialog, ControlState state, bool enabledWhenCustomDisabled) {
    using enum ControlState;
    if (state == kHidden) return kHidden;
    const bool editor = dialog.IsUserStampEditor();
    const bool aboveTheLock = editor || dialog.IsAdminMode();
    const bool locked = dialog.IsStampAdminLockOn();
    // Under the lock the model disables the stamp settings, but for the ordinary user only.
    if (locked ? !aboveTheLock : state == kDisabled) return kDisabled;
    if (editor && !enabledWhenCustomDisabled && dialog.IsCustomDisabled()) return kDisabled;
    return dialog.IsSelectedStampEditable() ? kNormal : kDisabled;
}

bool StoreStampValue(UICore::CUICore& model, UICore::Fid fid, uint32_t value, const StoreOptions& options) {
    if (model.GetFunctionType(fid) == UICore::FunctionType::kInteger) {
        return SUCCEEDED(
            model.SetIntegerValue(fid, static_cast<int32_t>(value), {.messages = options.messages, .force = true}));
    }
    StoreOptions forced = options;
    forced.overrideLock = true;
    return SUCCEEDED(model.SetCurrentElement(fid, value, forced));
}

}  // namespace UIProc
