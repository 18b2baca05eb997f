/*
 * Checks binding margins and the effective page orientation on a dialog that the bench builds from
 * XML text. The margin test types into spin controls, leaves them to commit the text, then reads
 * the partner's text and the model; typed values reach the model at OnApply. The orientation test
 * needs no controls: it sets features through the manager and asks for the result after each step.
 */
#include <gmock/gmock.h>

#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/binding/binding_controls.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;

// Values run on from 30, so kBack is 32 and kBackSpin 33; the ids written out in the attribute
// strings below must change with them.
enum Item { kMargin = 30, kMarginSpin, kBack, kBackSpin, kRange };

class BindingControls : public ControlBench {};

// Makes inches the default unit, so a stored 300 reads as 300 / 254 = 1.18.
std::string InchesFirst() {
    return R"(<Function fid="109" ftype="0"><Element eid="0"><Name>mm</Name></Element>)"
           R"(<Element eid="1" default="true"><Name>in</Name></Element></Function>)";
}

TEST_F(BindingControls, CoupledBindingMarginsFollowEachOtherAndReachTheModelOnApply) {
    Open({.functions = InchesFirst() + Integer(fid::kBindingMargin, 0, 300, 0) +
                       Integer(fid::kBackBindingMargin, 0, 300, 0) + List(fid::kBooklet, {"", ""}),
          .controls = Control(kDuplexBindingMarginSpin, kMargin, fid::kBindingMargin,
                              R"(buddy_ctrlid="31" integration_ctrlid="32")") +
                      Control(kDuplexBindingMarginSpin, kBack, fid::kBackBindingMargin,
                              R"(buddy_ctrlid="33" integration_ctrlid="30")") +
                      Control(kDuplexBindingMarginRange, kRange, fid::kBindingMargin)});
    EXPECT_EQ(TextOf(kRange), L"[0.00 ... 1.18]");
    Retype(kMargin, L"0.10");
    Leave(kMargin);
    EXPECT_EQ(TextOf(kBack), L"0.00") << "without a booklet the margins are apart";
    Set(fid::kBooklet, 1);
    Retype(kMargin, L"0.20");
    Leave(kMargin);
    EXPECT_EQ(TextOf(kBack), L"0.20") << "the booklet couples the two";
    EXPECT_EQ(Value(fid::kBindingMargin), 0u) << "not before the dialog is applied";
    EXPECT_TRUE(dialog_->OnApply());
    // The typed 0.20 counts as 20 hundredths; 5130 / 100 in whole numbers is 51.
    EXPECT_EQ(Value(fid::kBindingMargin), 51u) << "20 x 254 + 50 = 5130";
    EXPECT_EQ(Value(fid::kBackBindingMargin), 51u);
}

TEST_F(BindingControls, TwoPagesASheetTurnTheEffectiveShape) {
    const std::string paper = R"(<Function fid="9" ftype="0"><Element eid="9" default="true" paper_width="2100")"
                              R"( paper_length="2970"><Name>A4</Name></Element></Function>)";
    Open({.functions = paper + List(fid::kOrientation, {"", "", ""}) + List(fid::kPagesPerSheet, {"", ""})});
    manager().SetValue(fid::kOrientation, 1, {});
    EXPECT_TRUE(IsEffectivePortrait(manager(), *dialog_->Model()));
    // Nothing else changes between the two checks, so this value alone turns the result.
    manager().SetValue(fid::kPagesPerSheet, 1, {});
    EXPECT_FALSE(IsEffectivePortrait(manager(), *dialog_->Model())) << "portrait paper, portrait, two pages a sheet";
    manager().SetValue(fid::kOrientation, 2, {});
    EXPECT_TRUE(IsEffectivePortrait(manager(), *dialog_->Model()));
}

}  // namespace
}  // namespace control_test
