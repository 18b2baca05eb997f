// What the stamp controls share whatever kind of control each is: they ask their dialog for the stamp manager
// and its locks.
#pragma once

#include <type_traits>

#include "uiproc/framework/controls/control.h"

namespace Stamp {
class CStampManager;
}

namespace UIProc {

/// What the stamp controls ask of their dialog.
class IStampDialog {
public:
    virtual ~IStampDialog() = default;
    virtual Stamp::CStampManager* GetStampManager() = 0;
    virtual bool IsUserStampEditor() = 0;
    virtual bool IsAdminMode() = 0;
    virtual bool IsStampAdminLockOn() = 0;
    /// Whether the editor's custom stamp is disabled.
    virtual bool IsCustomDisabled() = 0;
    virtual bool IsSelectedStampEditable() = 0;
};

/// Null for no dialog and for a dialog of another kind.
IStampDialog* AsStampDialog(CDialogCommon* dialog);

/// The state of a stamp control, from the administrator's lock and the selected stamp.
ControlState FilterStampState(IStampDialog& dialog, ControlState state, bool enabledWhenCustomDisabled);
/// Writes an integer or an element straight into the model.
bool StoreStampValue(UICore::CUICore& model, UICore::Fid fid, uint32_t value, const StoreOptions& options);

template <class T>
class CStampCtrl : public T {
public:
    using T::T;

    /// Stores even under the settings lock, which the state filter enforces for those who are below it.
    bool StoreValue(const StoreOptions& options) override {
        // An edit's own store writes its text or number straight into the model already.
        if constexpr (std::is_base_of_v<IText, T>) {
            StoreOptions forced = options;
            forced.overrideLock = true;
            return T::StoreValue(forced);
        } else {
            UICore::CUICore* model = this->Model();
            return model && StoreStampValue(*model, this->GetItemId(), GetStampValue(), options);
        }
    }

    ControlState FilterState(ControlState state) override {
        IStampDialog* dialog = StampDialog();
        return dialog ? FilterStampState(*dialog, state, IsEnabledWhenCustomDisabled()) : state;
    }

    Stamp::CStampManager* GetStampManager() {
        IStampDialog* dialog = StampDialog();
        return dialog ? dialog->GetStampManager() : nullptr;
    }
    virtual bool IsEnabledWhenCustomDisabled() { return false; }
    virtual uint32_t GetStampValue() {
        if constexpr (std::is_base_of_v<ISlider, T>) {
            return static_cast<uint32_t>(this->GetValue());
        } else {
            return this->GetControlValue();
        }
    }

protected:
    IStampDialog* StampDialog() { return AsStampDialog(this->GetParentDialog()); }
};

}  // namespace UIProc
