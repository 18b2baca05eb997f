// The name field of a dialog that keeps things of the user's own under a name.
#pragma once

#include <cstddef>

#include "platform/text.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/text_edit.h"

namespace UIProc {

/// What is typed goes, cut to `kReadLength`, to the dialog's `OnNameTyped`, which chooses the thing of that name
/// or starts a new one. The field takes at most `kMaxLength` characters.
template <class Dialog, int kMaxLength, size_t kReadLength>
class CTypedNameText : public COwnedCtrl<Dialog, CStoredAtOk<CText>> {
    using Base = COwnedCtrl<Dialog, CStoredAtOk<CText>>;

public:
    using Base::Base;

    bool OnInitDialog() override {
        CText::OnInitDialog();
        this->Send(EM_LIMITTEXT, kMaxLength);
        return true;
    }
    bool StoreValue(const StoreOptions& /*options*/) override {
        if (Dialog* owner = this->Owner()) owner->OnNameTyped(Truncated(this->GetText(), kReadLength));
        return true;
    }
    int GetMaxLength() override { return kMaxLength; }
};

}  // namespace UIProc
