/*
 * Checks how the paper lists react to the document size, the output paper and the zoom mode. A
 * test opens a small sheet built from XML descriptions, changes it through Pick, Set, Click or
 * Command, and compares row texts, stored values and the dialogs that opened. Every test but the
 * last starts from the fixture's sources_ and has to adjust it before calling Open. Rows joins the
 * entries with a bar and puts the selected one in brackets. Functions queued in visits run inside
 * the dialogs that a pick or click opens, so they are queued first.
 */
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

// These are element ids, not row numbers: with all papers listed, A4 with id 1 is row 0, so
// Pick(IDC_PAPER_SIZE, 2) chooses A3 with id 3.
constexpr uint32_t kA4 = 1, kA5 = 2, kA3 = 3, kWide = 4;

// Sizes are in tenths of a millimetre. A name is the base 500 plus rscid, so rscid 2 reads string
// 502, "A5". A5 also carries message 1 and a recommendation, and A3 is marked logical, which keeps
// it out of the output paper lists. Wide is broader than it is high, which the page order test
// needs.
std::string Papers(int fid) {
    return R"(<Function fid=")" + to_string(fid) + R"(" ftype="0" element_baserscid="500">
        <Element eid="1" rscid="1" paper_width="2100" paper_length="2970" default="true"/>
        <Element eid="2" rscid="2" paper_width="1480" paper_length="2100" mid="1">
          <Recommend><Element fid="27" eid="1"/></Recommend></Element>
        <Element eid="3" rscid="3" paper_width="2970" paper_length="4200" logical="true"/>
        <Element eid="4" rscid="4" paper_width="2000" paper_length="1000"/>
        <Element eid="256" rscid="5" paper_width="2100" paper_length="2970"/></Function>)";
}

// The OK button is part of the dialog so that a visit can accept its choices with Click(IDOK).
std::string Dialog(int id, const std::string& controls = "") {
    return "<Dialog did=\"" + to_string(id) + "\">" + controls + Control(kOkButton, IDOK, 0) + "</Dialog>";
}

class PaperControls : public ControlBench {
protected:
    PaperControls() {
        strings = {{1, L"note"},
                   {501, L"A4"},
                   {502, L"A5"},
                   {503, L"A3"},
                   {504, L"Wide"},
                   {505, L"Custom"},
                   {IDS_PAPER_NAME_JOINER, L">"},
                   {IDS_SAME_AS_DOCUMENT_SIZE, L"Same"}};
    }

    // Function 241 is a plain two-element setting for tests that need a condition for a rule or a
    // value for radio buttons.
    Sources sources_{
        .functions = List(241, {"", ""}) + Papers(fid::kPaperSize) + Papers(fid::kOutputPaper) +
                     List(fid::kZoom, {"", "", ""}) + List(fid::kBinding, {"", ""}) +
                     List(fid::kInputBin, {"", R"(flag="0x10000000")"}) + List(fid::kOrientation, {"", "", ""}),
        .controls = Control(kPaperSizeCombo, IDC_PAPER_SIZE, fid::kPaperSize) +
                    Control(kPaperSizeCombo, IDC_ZOOM_DOCUMENT_SIZE, fid::kPaperSize) +
                    Control(kPaperSizeCombo, IDC_ZOOM_OUTPUT_PAPER, fid::kOutputPaper),
        .dialogs = Dialog(IDD_USER_PAPER_SIZE) +
                   Dialog(IDD_OUTPUT_PAPER, Control(kPaperSizeCombo, IDC_DEFERRED_OUTPUT_PAPER, fid::kOutputPaper)),
        .messages = Message(1, 0)};
};

TEST_F(PaperControls, APaperThatThePrinterCannotTakeAsksForTheOutputPaper) {
    Open(sources_);
    // No visit is queued, so the output paper dialog ends without OK and the list falls back to
    // A4.
    Pick(IDC_PAPER_SIZE, 2);
    EXPECT_EQ(Rows(IDC_PAPER_SIZE), L"[A4]|A5|A3|Wide|Custom");

    visits = {[&] {
        EXPECT_EQ(Rows(IDC_DEFERRED_OUTPUT_PAPER), L"[A4]|A5|Wide|Custom");
        Pick(IDC_DEFERRED_OUTPUT_PAPER, 2);
        // The dialog holds its choice back: the model keeps A4 until OK is clicked.
        EXPECT_EQ(Value(fid::kOutputPaper), kA4);
        Click(IDOK);
    }};
    Pick(IDC_PAPER_SIZE, 2);
    EXPECT_THAT(openedDialogs, ElementsAre(IDD_OUTPUT_PAPER, IDD_OUTPUT_PAPER));
    EXPECT_EQ(Value(fid::kZoom), zoom::kFitToPage);
    EXPECT_EQ(Rows(IDC_PAPER_SIZE), L"A4|A5|[A3>Wide]|Wide|Custom");

    // The joined name belongs to the closed list; while it is dropped down, A3 appears under its
    // plain name.
    Command(IDC_PAPER_SIZE, CBN_DROPDOWN);
    EXPECT_EQ(Rows(IDC_PAPER_SIZE), L"A4|A5|[A3]|Wide|Custom");
    Command(IDC_PAPER_SIZE, CBN_CLOSEUP);
    // Row 1 is A5, and the output paper stays Wide. The empty shown list below pins that A5's
    // message does not appear on this path.
    Pick(IDC_ZOOM_DOCUMENT_SIZE, 1);
    EXPECT_EQ(Rows(IDC_PAPER_SIZE), L"A4|[A5>Wide]|A3|Wide|Custom");
    EXPECT_THAT(shown, testing::IsEmpty());
}

TEST_F(PaperControls, TheScalingPagesListsStartFitToPageThemselves) {
    sources_.rightToLeft = true;
    Open(sources_);
    // The Same entry is there while scaling is off and moves the papers down by one: A4 is row 1
    // here, but row 0 once fit to page has started.
    EXPECT_EQ(Rows(IDC_ZOOM_OUTPUT_PAPER), L"[Same]|A4|A5|Wide|Custom");
    Pick(IDC_ZOOM_OUTPUT_PAPER, 0);
    EXPECT_EQ(Value(fid::kZoom), zoom::kOff);
    Pick(IDC_ZOOM_OUTPUT_PAPER, 1);
    EXPECT_EQ(Value(fid::kZoom), zoom::kFitToPage);
    EXPECT_EQ(Rows(IDC_ZOOM_OUTPUT_PAPER), L"[A4]|A5|Wide|Custom");

    // Scaling is switched off again so that the next pick has to start fit to page itself. A3
    // opens no dialog from this list, although it does from IDC_PAPER_SIZE.
    Set(fid::kZoom, zoom::kOff);
    Pick(IDC_ZOOM_DOCUMENT_SIZE, 2);
    EXPECT_EQ(Value(fid::kPaperSize), kA3);
    EXPECT_EQ(Value(fid::kZoom), zoom::kFitToPage);
    EXPECT_EQ(Rows(IDC_PAPER_SIZE), L"A4|A5|[A3]|Wide|Custom");
    EXPECT_THAT(openedDialogs, testing::IsEmpty());
}

TEST_F(PaperControls, APrinterMayKeepTheBindingThatAPaperWouldChange) {
    // Both passes choose A5, which recommends binding 1. With the capability value 0x400 the
    // binding stays 0, yet the message still appears, which makes two notes in total.
    for (const bool keeps : {false, true}) {
        if (keeps) sources_.capabilities = R"(<PrinterCapsCommon value="0x400"/>)";
        Open(sources_);
        Pick(IDC_PAPER_SIZE, 1);
        EXPECT_EQ(Value(fid::kPaperSize), kA5);
        EXPECT_EQ(Value(fid::kBinding), keeps ? 0u : 1u);
    }
    EXPECT_THAT(shown, ElementsAre(L"note", L"note"));
}

TEST_F(PaperControls, TheCustomSizeOpensItsDialogEvenAsTheOnlyPaperLeft) {
    // Custom, element 256, gets no rule, so it is the one row left once 241 is 1.
    for (const int paper : {kA4, kA5, kA3, kWide}) sources_.rules += Prohibit(241, 1, fid::kPaperSize, paper);
    Open(sources_);
    Pick(IDC_PAPER_SIZE, 4);
    EXPECT_EQ(Value(fid::kPaperSize), kA4);
    Set(241, 1);
    EXPECT_EQ(Rows(IDC_PAPER_SIZE), L"[Custom]");
    EXPECT_EQ(StateOf(IDC_PAPER_SIZE), kNormal);
    // Row 0 is already selected; choosing it again still has to open the dialog.
    Pick(IDC_PAPER_SIZE, 0);
    EXPECT_THAT(openedDialogs, ElementsAre(IDD_USER_PAPER_SIZE, IDD_USER_PAPER_SIZE));
}

TEST_F(PaperControls, ASourceWithNamesOfItsOwnRenamesThePapersThatArePrintedOn) {
    // The first table works in pairs: string 501 is replaced by 601, and 503 by 603.
    PutRemapTables(printer_.driverFile(L"kxlres_en.dll"), {501, 601, 503, 603}, {1, 1});
    strings.insert({{601, L"Roll A4"}, {603, L"Roll A3"}});
    Open(sources_);
    Set(fid::kInputBin, 1);
    EXPECT_EQ(Rows(IDC_ZOOM_DOCUMENT_SIZE), L"[Roll A4]|A5|A3|Wide|Custom");
    // At a percentage the document size is no longer the paper printed on, so Roll A4 disappears
    // from this list and remains in the output paper list. A3 keeps its name in both states,
    // although 603 is there for it.
    Set(fid::kZoom, zoom::kPercent);
    EXPECT_EQ(Rows(IDC_ZOOM_DOCUMENT_SIZE), L"[A4]|A5|A3|Wide|Custom");
    EXPECT_EQ(Rows(IDC_ZOOM_OUTPUT_PAPER), L"[Roll A4]|A5|Wide|Custom");
}

TEST_F(PaperControls, PageOrderButtonsFollowTheShapeOfThePrintedPage) {
    const std::string icons =
        "imageid=\"" + to_string(IDI_COPIES) + "\" imageid_landscape=\"" + to_string(IDI_COPIES_RTL) + "\"";
    const std::string radios = Control(kNupOrderRadio, IDC_ORDER_LEFT_TO_RIGHT, 241, icons, Elements("On", {0})) +
                               Control(kNupOrderRadio, IDC_ORDER_TOP_TO_BOTTOM, 241, icons, Elements("On", {1}));
    sources_.controls = Control(kButton, 10, 0, R"(opendid="2")");
    sources_.dialogs = Dialog(2, radios);
    Open(sources_);
    WORD icon = 0;
    // Notes the last icon id asked for and passes the call on, so the buttons still get a real
    // image.
    const auto spy = REDIRECT(LoadImageW, [&](auto original, HINSTANCE module, LPCWSTR name, auto... rest) {
        icon = LOWORD(name);
        return original(module, name, rest...);
    });
    for (const uint32_t paper : {kA4, kWide}) {
        for (const uint32_t turn : {orientation::kPortrait, orientation::kLandscape}) {
            Set(fid::kPaperSize, paper);
            Set(fid::kOrientation, turn);
            // The page is taller than wide for A4 in portrait and for Wide in landscape, where
            // 2000 x 1000 turns into 1000 x 2000. The other two combinations give a broad page.
            const bool upright = (paper == kA4) == (turn == orientation::kPortrait);
            visits = {[&] {
                EXPECT_EQ(StateOf(IDC_ORDER_LEFT_TO_RIGHT), upright ? kNormal : kDisabled);
                EXPECT_EQ(StateOf(IDC_ORDER_TOP_TO_BOTTOM), upright ? kDisabled : kNormal);
            }};
            Click(10);
            EXPECT_EQ(icon, upright ? IDI_COPIES : IDI_COPIES_RTL);
        }
    }
}

TEST_F(PaperControls, TheQualityNameAddsTheResolutionsLevelInRegionJ) {
    // The leading > closes the start tag of the element, which makes Recommend its child.
    const auto recommends = [](int resolution) {
        return R"(><Recommend><Element fid="5" eid=")" + to_string(resolution) + R"("/></Recommend>)";
    };
    const Sources sources{.functions = List(fid::kResolution, {"", R"(show="false")", "", ""}) +
                                       List(fid::kPrintQuality, {"", recommends(0), recommends(2)}),
                          .controls = Control(kResQualityName, 10, fid::kResolution)};
    Open(sources);
    // Resolution 1 is hidden, so 2 and 3 are the second and third ones shown, and their texts use
    // level names 1 and 2. Quality 2 recommends resolution 2, whose text keeps E2 in parentheses;
    // no quality recommends 3, whose text is the level alone.
    const auto levels = manager().GetQualityNameIds().firstTable;
    strings[levels[1]] = L"Fine";
    strings[levels[2]] = L"Finer";
    Set(fid::kResolution, 2);
    EXPECT_EQ(TextOf(10), L"E2");

    printer_.SetIni(L"Region Setting", L"Region", L"J");
    Open(sources);
    Set(fid::kResolution, 2);
    EXPECT_EQ(TextOf(10), L"Fine(E2)");
    Set(fid::kResolution, 3);
    EXPECT_EQ(TextOf(10), L"Finer");
}

}  // namespace
}  // namespace control_test
