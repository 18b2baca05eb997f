#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "kxui/resource_ids.h"
#include "tests/uiproc/controls/control_bench.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using std::to_string;
using testing::ElementsAre;

std::string SubDialog(int id) {
    return "<Dialog did=\"" + to_string(id) + "\">" + Control(kOkButton, IDOK, 0) + "</Dialog>";
}

/// Simplex, long edge and short edge.
const std::string kDuplexModes = R"(<Function fid="117" ftype="0"><Element eid="1" default="true"><Name>S</Name>
    </Element><Element eid="2"><Name>L</Name></Element><Element eid="3"><Name>T</Name></Element></Function>)";

std::string Recommends(int fid, int eid) {
    return "><Recommend><Element fid=\"" + to_string(fid) + "\" eid=\"" + to_string(eid) + "\"/></Recommend>";
}

using MainPageControls = ControlBench;

TEST_F(MainPageControls, PagesPerSheetAndPosterShareOneListWithOneOffEntry) {
    Sources sources{.functions = List(fid::kPagesPerSheet, {"", "", ""}) + List(fid::kPoster, {"", ""}),
                    .controls = Control(kMultiPageCombo, 10, fid::kPagesPerSheet)};
    Open(sources);
    EXPECT_EQ(Rows(10), L"[E0]|E1|E2|E1");
    Pick(10, 3);
    EXPECT_EQ(Value(fid::kPoster), 1u);
    Pick(10, 1);
    EXPECT_EQ(Value(fid::kPagesPerSheet), 1u);
    Pick(10, 0);
    EXPECT_EQ(Value(fid::kPagesPerSheet) + Value(fid::kPoster), 0u) << "off turns both off";
    EXPECT_EQ(StateOf(10), kNormal);

    sources.functions = List(fid::kPagesPerSheet, {""}) + List(fid::kPoster, {""});
    Open(sources);
    EXPECT_EQ(Rows(10), L"[E0]") << "only off, and no off entry of its own";
    EXPECT_EQ(StateOf(10), kDisabled);
}

TEST_F(MainPageControls, TwoSidedEntriesCrossTheKindWithItsEdge) {
    strings = {{IDS_DUPLEX_OFF, L"Off"},
               {IDS_DUPLEX_AUTO_LONG_EDGE, L"AL"},
               {IDS_DUPLEX_AUTO_SHORT_EDGE, L"AS"},
               {IDS_DUPLEX_MANUAL_LONG_EDGE, L"ML"},
               {IDS_DUPLEX_MANUAL_SHORT_EDGE, L"MS"},
               {IDS_DUPLEX_FOLDED_CARD, L"Card"},
               {IDS_DUPLEX_AUTO, L"A"}};
    const std::string functions = List(fid::kTwoSided, {"", "", ""}) + kDuplexModes + List(fid::kFoldedCard, {"", ""}) +
                                  List(fid::kBinding, {"", "", "", ""}) + List(fid::kBooklet, {"", ""});
    Sources sources{.functions = functions + List(fid::kCardMode, {"", ""}),
                    .controls = Control(kDuplexCombo, 10, fid::kTwoSided)};
    Open(sources);
    EXPECT_EQ(Rows(10), L"[Off]|AL|AS|ML|MS|Card");
    Pick(10, 2);
    EXPECT_EQ(Value(fid::kTwoSided), two_sided::kAutomatic);
    EXPECT_EQ(Value(fid::kBinding), binding::kTop) << "the short edge of a portrait page";
    Set(fid::kDuplex, duplex::kShortEdge);
    EXPECT_EQ(Rows(10), L"Off|AL|[AS]|ML|MS|Card");

    Set(fid::kBooklet, toggle::kOn);
    EXPECT_EQ(Rows(10), L"[Off]|AL|ML|Card") << "a booklet is bound on the long edge; no row matches";
    Set(fid::kCardMode, 1);
    EXPECT_EQ(Rows(10), L"[A]");
    EXPECT_EQ(StateOf(10), kDisabled);
}

TEST_F(MainPageControls, QualityListOffersTheCustomEntryOnlyForAResolutionWithoutAQuality) {
    strings = {{IDS_QUALITY_MORE_SETTINGS, L"More"}};
    const std::string qualities = List(fid::kPrintQuality, {"", Recommends(5, 1), Recommends(5, 2)});
    Sources sources{.functions = List(fid::kResolution, {"", "", ""}) + qualities,
                    .controls = Control(kQualityModeCombo, 10, fid::kPrintQuality),
                    .dialogs = SubDialog(IDD_CUSTOM_QUALITY)};
    Open(sources);
    EXPECT_EQ(Rows(10), L"[More]|E1|E2") << "resolution 0 has no quality";

    sources.functions = List(fid::kResolution, {R"(enable="false")", "", ""}) + qualities;
    Open(sources);
    Set(fid::kResolution, 2);
    EXPECT_EQ(Rows(10), L"E1|[E2]") << "value 0 shows the quality of the current resolution";

    visits = {[] {}};
    sources.capabilities = R"(<PrinterCapsCommon value="0x100"/>)";
    Open(sources);
    EXPECT_EQ(Rows(10), L"[More]|E1|E2");
    Pick(10, 1);
    Pick(10, 0);
    EXPECT_THAT(openedDialogs, ElementsAre(IDD_CUSTOM_QUALITY));
    EXPECT_EQ(Value(fid::kPrintQuality), 1u) << "the cancelled dialog leaves the quality";
}

TEST_F(MainPageControls, OrientationAndTwoSidedBoxKeepTheBindingAsThePrinterWants) {
    const std::string radios = Control(kOrientationRadio, 10, fid::kOrientation, "", Elements("On", {1})) +
                               Control(kOrientationRadio, 11, fid::kOrientation, "", Elements("On", {2}));
    const std::string box =
        Control(kDuplexCheckBox, 12, fid::kTwoSided, "", Elements("On", {1}) + Elements("Off", {0}));
    Sources sources{.functions = List(fid::kOrientation, {"", "", ""}) + List(fid::kTwoSided, {"", ""}) +
                                 List(fid::kBinding, {"", "", "", ""}) + List(fid::kPagesPerSheet, {""}),
                    .controls = radios + box};
    for (const bool keeps : {false, true}) {
        sources.capabilities = keeps ? R"(<PrinterCapsCommon value="0x400"/>)" : R"(<PrinterCapsCommon value="0"/>)";
        Open(sources);
        Set(fid::kOrientation, orientation::kPortrait);
        Set(fid::kBinding, binding::kBottom);
        Click(11);
        EXPECT_EQ(Value(fid::kOrientation), orientation::kLandscape);
        Click(12);
        EXPECT_EQ(Value(fid::kTwoSided), two_sided::kAutomatic);
        EXPECT_EQ(Value(fid::kBinding), keeps ? binding::kBottom : binding::kTop) << keeps;
    }
}

TEST_F(MainPageControls, ThePerPageSourceEntryStandsWhileSourcesChangeByPage) {
    strings = {{IDS_PAPER_SOURCE_PER_PAGE, L"Per page"}};
    Open({.functions = List(fid::kInputBin, {"", ""}) + List(fid::kInputBinPerPage, {"", ""}),
          .controls =
              Control(kPaperSourceCombo, 10, fid::kInputBin) + Control(kPaperSourceComboMode1, 11, fid::kInputBin),
          .dialogs = SubDialog(IDD_PAPER_SOURCE_PER_PAGE)});
    EXPECT_EQ(Rows(10), L"[E0]|E1|Per page");
    EXPECT_EQ(Rows(11), L"[E0]|E1");
    Set(fid::kInputBinPerPage, 1);
    EXPECT_EQ(Rows(10), L"E0|E1|[Per page]");
    visits = {[] {}};
    Pick(10, 2);
    EXPECT_THAT(openedDialogs, ElementsAre(IDD_PAPER_SOURCE_PER_PAGE));
    Pick(10, 1);
    EXPECT_EQ(Value(fid::kInputBin), 1u);
    EXPECT_EQ(Value(fid::kInputBinPerPage), 0u);
}

TEST_F(MainPageControls, ThePerPageSourceEntryNeedsItsSettingAndACancelledDialogChangesNothing) {
    strings = {{IDS_PAPER_SOURCE_PER_PAGE, L"Per page"}};
    Open({.functions = List(fid::kInputBin, {"", "", ""}),
          .controls = Control(kPaperSourceCombo, 10, fid::kInputBin),
          .dialogs = SubDialog(IDD_PAPER_SOURCE_PER_PAGE)});
    EXPECT_EQ(Rows(10), L"[E0]|E1|E2") << "a plain list without sources by page";
    Pick(10, 2);
    EXPECT_EQ(Value(fid::kInputBin), 2u);
    EXPECT_TRUE(openedDialogs.empty());

    Open({.functions = List(fid::kInputBin, {"", ""}) + List(fid::kInputBinPerPage, {"", ""}),
          .controls = Control(kPaperSourceCombo, 10, fid::kInputBin),
          .dialogs = SubDialog(IDD_PAPER_SOURCE_PER_PAGE)});
    Pick(10, 1);
    visits = {[] {}};  // left without OK
    Pick(10, 2);
    EXPECT_THAT(openedDialogs, ElementsAre(IDD_PAPER_SOURCE_PER_PAGE));
    EXPECT_EQ(Value(fid::kInputBin), 1u);
    EXPECT_EQ(Value(fid::kInputBinPerPage), 0u);
    EXPECT_EQ(Rows(10), L"E0|[E1]|Per page");
}

TEST_F(MainPageControls, TheInkjetPaperSourceListsOfferThePerPageEntry) {
    strings = {{IDS_PAPER_SOURCE_PER_PAGE, L"Per page"}};
    Open({.functions = List(fid::kInputBin, {"", ""}) + List(fid::kInputBinPerPage, {"", ""}),
          .controls =
              Control(kPaperSourceComboInk, 10, fid::kInputBin) + Control(kPaperSourceComboInkV2, 11, fid::kInputBin)});
    EXPECT_EQ(Rows(10), L"[E0]|E1|Per page");
    EXPECT_EQ(Rows(11), L"[E0]|E1|Per page");
}

TEST_F(MainPageControls, CopiesIconFollowsCollateOrderAndDirection) {
    for (const bool rightToLeft : {false, true}) {
        Open({.functions = List(fid::kCollate, {"", ""}) + List(fid::kReverseOrder, {"", ""}),
              .controls = Control(kCopiesIcon, 10, 0),
              .rightToLeft = rightToLeft});
        WORD icon = 0;
        const auto spy = REDIRECT(LoadImageW, [&](auto original, HINSTANCE module, LPCWSTR name, auto... rest) {
            icon = LOWORD(name);
            return original(module, name, rest...);
        });
        Set(fid::kCollate, toggle::kOn);
        EXPECT_EQ(icon, rightToLeft ? IDI_COPIES_COLLATED_RTL : IDI_COPIES_COLLATED);
        Set(fid::kReverseOrder, toggle::kOn);
        EXPECT_EQ(icon, rightToLeft ? IDI_COPIES_COLLATED_REVERSED_RTL : IDI_COPIES_COLLATED_REVERSED);
        EXPECT_NE(SendMessageW(Item(10), STM_GETICON, 0, 0), 0);
    }
}

}  // namespace
}  // namespace control_test
