/*
 * Checks that a control built on the stamp base also works in a dialog that is not a stamp dialog,
 * where it finds no stamp manager.
 */
#include <gmock/gmock.h>

#include "stamp/dialogs/stamp_control_base.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/framework/controls/standard/statics.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;

using StampControlBase = ControlBench;

TEST_F(StampControlBase, InAnotherKindOfDialogSeesNoDialog) {
    // The maker has to be set before Open, which uses it to create the controls. Function 241
    // starts at 0, so the Disable element 0 applies to control 10, while control 11 has no such
    // condition.
    maker = [](CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
               CUIDataPackageCommon* package) -> std::unique_ptr<CComCtrl> {
        return std::make_unique<CStampCtrl<CStatic>>(dialog, info, package);
    };
    Open({.functions = List(241, {"", ""}),
          .controls =
              Control(kCustomListView, 10, 241, "", Elements("Disable", {0})) + Control(kCustomListView, 11, 241)});
    auto& stamp = ControlOf<CStampCtrl<CStatic>>(10);
    EXPECT_EQ(stamp.GetStampManager(), nullptr);
    EXPECT_EQ(StateOf(10), kDisabled) << "the plain dialog's state, without the stamp dialog's rules";
    EXPECT_EQ(StateOf(11), kNormal);
}

}  // namespace
}  // namespace control_test
