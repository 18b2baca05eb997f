// Behaviour that a family of controls shares whatever kind of control each member is.
#pragma once

#include "uiproc/framework/controls/control.h"

namespace UIProc {

/// A control of one kind of dialog, which it asks for what the dialog holds.
template <class Dialog, class T>
class COwnedCtrl : public T {
public:
    using T::T;

protected:
    /// The dialog, or null when the control stands in a dialog of another kind.
    Dialog* Owner() const { return dynamic_cast<Dialog*>(this->GetParentDialog()); }
};

/// A control that acts when it is used, so that OK has nothing of it left to store.
template <class T>
class CActsAtOnce : public T {
public:
    using T::T;

    bool IsModified() override { return false; }
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
};

/// A control whose dialog takes what it holds at OK whatever it shows, so that it always counts as changed.
template <class T>
class CStoredAtOk : public T {
public:
    using T::T;

    bool IsModified() override { return true; }
};

}  // namespace UIProc
