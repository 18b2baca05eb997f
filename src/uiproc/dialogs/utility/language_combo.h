// The language of the driver's user interface.
#pragma once

#include "platform/handles.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// Lists the languages in their own names; applying makes the chosen one the user's, for the next sheet.
class CLanguageCombo : public CActsAtOnce<CCombo> {
public:
    using CActsAtOnce::CActsAtOnce;

    bool OnInitDialog() override;
    void Refresh() override;
    ControlState FilterState(ControlState state) override;
    bool OnSelChange() override;
    bool OnNotify(WORD code) override;
    bool OnApply() override;
    /// The label follows the list.
    bool Show(int command) override;
    bool Enable(bool enable) override;

private:
    /// The entry that stands for the language in use.
    int ChosenEntry() const;

    UniqueFont font_;
    HWND buddy_ = nullptr;
};

}  // namespace UIProc
