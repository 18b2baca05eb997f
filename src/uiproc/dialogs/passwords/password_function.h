// What the communication-password controls share whatever kind of control each is.
#pragma once

#include "uiproc/framework/controls/control.h"

namespace UIProc {

/// What the communication-password controls ask of their dialog.
class IPasswordFunctionDialog {
public:
    virtual ~IPasswordFunctionDialog() = default;
    virtual bool IsAlphanumericOnly(UICore::Fid fid) = 0;
};

/// Null for no dialog and for a dialog of another kind.
IPasswordFunctionDialog* AsPasswordFunctionDialog(CDialogCommon* dialog);

/// A control that the password dialog's OK button asks before it is enabled.
class IPasswordFunction {
public:
    virtual ~IPasswordFunction() = default;
    virtual bool IsValid() = 0;
};

template <class T>
class CCommExPasswordFuncControl : public T, public IPasswordFunction {
public:
    using T::T;

    bool IsAlphanumericOnly() {
        IPasswordFunctionDialog* dialog = AsPasswordFunctionDialog(this->GetParentDialog());
        return dialog && dialog->IsAlphanumericOnly(this->GetItemId());
    }
};

}  // namespace UIProc
