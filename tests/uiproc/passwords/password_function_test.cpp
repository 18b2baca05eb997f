/*
 * Puts a password-rule control on the bench's dialog and asks it for its rule, which has to work
 * when the dialog around it is not a password dialog.
 */
#include <gmock/gmock.h>

#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/passwords/password_function.h"
#include "uiproc/framework/controls/standard/text_edit.h"

namespace control_test {
namespace {

using namespace UIProc;

struct PasswordText : CCommExPasswordFuncControl<CText> {
    using CCommExPasswordFuncControl<CText>::CCommExPasswordFuncControl;
    bool IsValid() override { return true; }
};

using PasswordFunction = ControlBench;

TEST_F(PasswordFunction, InAnotherKindOfDialogSeesNoDialog) {
    // The maker has to be set before Open, so that ControlOf can then fetch control 12 as a
    // PasswordText.
    maker = [](CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
               CUIDataPackageCommon* package) -> std::unique_ptr<CComCtrl> {
        return std::make_unique<PasswordText>(dialog, info, package);
    };
    Open({.functions = Text(242, 9, "abc"), .controls = Control(kCustomEdit, 12, 242)});
    EXPECT_FALSE(ControlOf<PasswordText>(12).IsAlphanumericOnly());
}

}  // namespace
}  // namespace control_test
