#include <gmock/gmock.h>

#include "stamp/dialogs/stamp_control_base.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/passwords/password_function.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/standard/text_edit.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;

struct PasswordText : CCommExPasswordFuncControl<CText> {
    using CCommExPasswordFuncControl<CText>::CCommExPasswordFuncControl;
    bool IsValid() override { return true; }
};

using ControlTemplates = ControlBench;

TEST_F(ControlTemplates, StampAndPasswordControlsInAnotherKindOfDialogSeeNoDialog) {
    maker = [](CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
               CUIDataPackageCommon* package) -> std::unique_ptr<CComCtrl> {
        if (info->GetType() == static_cast<uint32_t>(kCustomEdit)) {
            return std::make_unique<PasswordText>(dialog, info, package);
        }
        return std::make_unique<CStampCtrl<CStatic>>(dialog, info, package);
    };
    Open({.functions = List(241, {"", ""}) + Text(242, 9, "abc"),
          .controls = Control(kCustomListView, 10, 241, "", Elements("Disable", {0})) +
                      Control(kCustomListView, 11, 241) + Control(kCustomEdit, 12, 242)});
    auto& stamp = ControlOf<CStampCtrl<CStatic>>(10);
    EXPECT_EQ(stamp.GetStampManager(), nullptr);
    EXPECT_EQ(StateOf(10), kDisabled) << "the plain dialog's state, without the stamp dialog's rules";
    EXPECT_EQ(StateOf(11), kNormal);
    EXPECT_FALSE(ControlOf<PasswordText>(12).IsAlphanumericOnly());
}

}  // namespace
}  // namespace control_test
