/*
 * Checks the standard buttons, combos, lists, labels and icon controls on small sheets described
 * in XML. A test opens its sheet, acts as a user through Pick or Click or changes a setting
 * through Set, and then reads model values and window state. Windows calls are redirected for as
 * long as a local object lives, which lets a test choose the system version, the theme or the kind
 * of printer. Drawing is checked through a Canvas that receives the draw request, by its pixels or
 * by the theme states asked for. Custom controls need maker to be set before Open.
 */
#include <gmock/gmock.h>
#include <vssym32.h>
#include "kxui/resource_ids.h"

#include "harness/redirect.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/image_combos.h"
#include "uiproc/framework/controls/standard/list_views.h"
#include "uiproc/framework/controls/standard/statics.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using StandardControls = ControlBench;

// The trailing space lets several attributes be joined in one tag.
std::string IconAttribute(const std::string& name, int id) {
    return name + "=\"" + std::to_string(id) + "\" ";
}

/// A white picture to draw on.
class Canvas {
public:
    // Serves as the size of the bitmap and as the item rectangle, so pixel positions in the tests
    // do not depend on the size of the real control.
    static constexpr RECT kArea{0, 0, 120, 60};

    // The body runs after all members are set up, so the bitmap is already selected when it is
    // painted white.
    Canvas() { PatBlt(dc(), 0, 0, kArea.right, kArea.bottom, WHITENESS); }
    HDC dc() const { return dc_.get(); }
    COLORREF At(int x, int y) const { return GetPixel(dc(), x, y); }
    // Sends the request to the parent, as Windows does for owner-drawn controls; the parent passes
    // it on to the control, which then draws into this picture.
    void DrawItem(HWND control, UINT type, UINT index, UINT state) const {
        const DRAWITEMSTRUCT item{type, UINT(GetDlgCtrlID(control)), index, ODA_DRAWENTIRE, state, control, dc(),
                                  kArea};
        SendMessageW(GetParent(control), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }

private:
    // The order of the three members matters: they are destroyed in reverse, so the bitmap is
    // deselected before it and the DC are deleted.
    UniqueDC dc_{CreateCompatibleDC(nullptr)};
    // Made with an explicit depth of 32 bits, because a bitmap compatible with a fresh memory DC
    // would be monochrome.
    UniqueBitmap bitmap_{CreateBitmap(kArea.right, kArea.bottom, 1, 32, nullptr)};
    ScopedSelect selected_{dc(), bitmap_.get()};
};

TEST_F(StandardControls, CheckBoxStoresTheFirstPossibleElementAndItsChangeFlag) {
    Open({.functions = List(241, {"", ""}) + List(242, {"", "", ""}) + List(243, {"", ""}) +
                       Integer(fid::kChangeFlags, 0, 0xFFFF, 1),
          .rules = Prohibit(241, 0, 242, 1),
          .controls = Control(kCheckBox, 10, 242, R"(change_flag="8")", Elements("On", {1, 2}) + Elements("Off", {0})) +
                      Control(kCheckBox, 11, 243)});
    // On lists the elements 1 and 2, but 1 is prohibited while 241 is 0, so 2 is stored. The
    // change flag 8 joins the flag 1 that was already set, giving 9.
    Click(10);
    EXPECT_EQ(Value(242), 2u);
    EXPECT_TRUE(IsChecked(10));
    EXPECT_EQ(Value(fid::kChangeFlags), 9u);
    Click(10);
    EXPECT_EQ(Value(242), 0u);
    // This box names no elements and falls back to 1 for checked.
    Click(11);
    EXPECT_EQ(Value(243), 1u);
}

TEST_F(StandardControls, RadiosShowAndStoreTheirElementAndThoseWithoutAFunctionKeepTheirState) {
    Open({.functions = List(241, {"", "", ""}),
          .controls = Control(kRadio, 10, 241, "", Elements("On", {0})) +
                      Control(kRadio, 11, 241, "", Elements("On", {1})) +
                      Control(kPushLikeRadio, 12, 241, IconAttribute("imageid", IDI_COPIES), Elements("On", {2})) +
                      Control(kRadio, 13, 0) + Control(kRadio, 14, 0),
          .sheet = DataMgr::SheetKind::kDevice});
    // Element 0 is already current, so this click changes nothing and the sheet must not be told
    // of a change.
    Click(10);
    Command(11, BN_CLICKED);  // not checked, as when it only gets the focus
    EXPECT_EQ(sheetNotices, 0);
    // Radio 13 has no function to take its state from; it has to stay checked while the clicks
    // below refresh the others.
    SendMessageW(Item(13), BM_SETCHECK, BST_CHECKED, 0);
    Click(11);
    EXPECT_EQ(Value(241), 1u);
    Click(12);
    EXPECT_EQ(Value(241), 2u);
    EXPECT_THAT((std::array{IsChecked(10), IsChecked(11), IsChecked(12), IsChecked(13), IsChecked(14)}),
                testing::ElementsAre(false, false, true, true, false));
    EXPECT_NE(SendMessageW(Item(12), BM_GETIMAGE, IMAGE_ICON, 0), 0);
}

TEST_F(StandardControls, ComboListsWhatCanBeChosenAndIsRebuiltOnlyWhenThatChanges) {
    Open({.functions = List(241, {"", ""}) + List(242, {"", "", "", R"(show="false")"}),
          .rules = Prohibit(241, 1, 242, 1),
          .controls = Control(kCombo, 10, 242)});
    EXPECT_EQ(Rows(10), L"[E0]|E1|E2");
    int rebuilds = 0;
    WindowSubclass spy;
    // Counts CB_RESETCONTENT, which a combo receives when its list is emptied for a rebuild.
    // Returning nullopt lets the message go on to the control.
    spy.Install(Item(10), [&](UINT message, WPARAM, LPARAM) {
        if (message == CB_RESETCONTENT) ++rebuilds;
        return std::nullopt;
    });
    Pick(10, 2);
    EXPECT_EQ(rebuilds, 0);
    // This prohibits E1, so the set of choices changes and the list has to be rebuilt; the hidden
    // E3 was not in it before either.
    Set(241, 1);
    EXPECT_EQ(Rows(10), L"E0|[E2]");

    // Writes the prohibited element straight into the model. The list has no row for it, so no row
    // is selected.
    model().SetCurrentElement(242, 1);
    dialog_->Refresh();
    EXPECT_EQ(Rows(10), L"E0|E2");
}

TEST_F(StandardControls, ComboIsComparedWithEveryChoiceSoOneNotShownRebuildsItAtEachRefresh) {
    // On a network printer a function with the flag is forced hidden: its elements can be chosen but are not shown.
    const auto network = REDIRECT(
        GetPrinterW, [](auto original, HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
            // The real call comes first, and the attribute is added only to a successful level 4
            // answer; a failed size query leaves the buffer untouched.
            const BOOL done = original(printer, level, buffer, size, needed);
            if (done && level == 4) reinterpret_cast<PRINTER_INFO_4W*>(buffer)->Attributes |= PRINTER_ATTRIBUTE_NETWORK;
            return done;
        });
    Open({.functions = List(241, {"", ""}) + List(242, {"", ""}, R"(flag="0x4000")"),
          .controls = Control(kCombo, 10, 241) + Control(kCombo, 11, 242)});
    const struct {
        int ctrlId, rebuilds;
        const char* what;
    } cases[] = {{10, 0, "every choice shown"}, {11, 2, "no choice shown"}};
    std::map<int, int> rebuilds;
    std::vector<std::unique_ptr<WindowSubclass>> spies;
    for (const auto& c : cases) {
        spies.push_back(std::make_unique<WindowSubclass>());
        // The id is captured by value, so each spy counts for its own combo in the shared map.
        spies.back()->Install(Item(c.ctrlId), [&rebuilds, id = c.ctrlId](UINT message, WPARAM, LPARAM) {
            if (message == CB_RESETCONTENT) ++rebuilds[id];
            return std::nullopt;
        });
    }
    dialog_->Refresh();
    dialog_->Refresh();
    // A combo that was never rebuilt has no entry in the map, and the lookup then yields 0. The
    // two refreshes above give control 11 its count of 2.
    for (const auto& c : cases) EXPECT_EQ(rebuilds[c.ctrlId], c.rebuilds) << c.what;
}

TEST_F(StandardControls, ComboWidensItsListToTheLongestEntry) {
    Open({.functions = List(241, {"", "><Name>" + std::string(60, 'W') + "</Name>"}),
          .controls = Control(kCombo, 10, 241)});
    Command(10, CBN_DROPDOWN);
    // Five pixels for each of the 60 letters is a cautious lower bound that does not depend on the
    // font.
    EXPECT_GT(SendMessageW(Item(10), CB_GETDROPPEDWIDTH, 0, 0), 60 * 5);
}

TEST_F(StandardControls, ListBoxKeepsItsScrollPositionButNotADeclinedChoice) {
    std::vector<std::string> elements(30);
    elements[22] = R"(mid="1")";
    strings[1] = L"Really?";
    Open({.functions = List(241, elements), .controls = Control(kListBox, 10, 241), .messages = Message(1, 0x10)});
    // Row 21 is picked with row 20 on top, so a list that was refilled or scrolled after the
    // choice would lose this position.
    SendMessageW(Item(10), LB_SETTOPINDEX, 20, 0);
    Pick(10, 21);
    EXPECT_EQ(Value(241), 21u);
    EXPECT_EQ(SendMessageW(Item(10), LB_GETTOPINDEX, 0, 0), 20);
    // Element 22 asks its message before it is taken. Declining has to move the highlight back to
    // row 21, since the list box has already selected the new row by itself.
    answers = {IDCANCEL};
    Pick(10, 22);
    EXPECT_EQ(SendMessageW(Item(10), LB_GETCURSEL, 0, 0), 21);
}

TEST_F(StandardControls, ButtonTakesItsBuddyAlongAndResetPutsBackOnlyItsOwnDialog) {
    Open({.functions = List(241, {"", ""}) + List(242, {"", ""}),
          .controls = Control(kButton, 10, 241, R"(opendid="2" buddy_ctrlid="11")", Elements("Disable", {1})) +
                      Control(kCombo, 12, 241, "", Elements("Disable", {1})) + Control(kResetDialogButton, 13, 0),
          .dialogs = R"(<Dialog did="2"/>)"});
    dialog_->Hub()->GetConvDev();  // as a sheet has by now; making it overwrites settings
    EXPECT_EQ(StateOf(13), kNormal);
    Set(242, 1);
    // Value 1 disables button 10 with its buddy 11 and also combo 12, which leaves the reset
    // button with no enabled setting in this dialog.
    Set(241, 1);
    EXPECT_EQ(StateOf(11), kDisabled);
    EXPECT_EQ(StateOf(13), kDisabled);
    // The reset affects 241, which controls of this dialog use. No control here uses 242, so it
    // keeps its 1.
    Click(13);
    EXPECT_EQ(Rows(12), L"[E0]|E1");
    EXPECT_EQ(Value(242), 1u);
}

TEST_F(StandardControls, ResetButtonWithAFunctionOfItsOwnDoesNotAskItself) {
    // The button is the only control with a function here; if it counted itself, it would find an
    // enabled one.
    Open({.functions = List(241, {"", ""}), .controls = Control(kResetDialogButton, 10, 241)});
    EXPECT_EQ(StateOf(10), kDisabled);
}

TEST_F(StandardControls, LabelsShowBoundsNamesAndIcons) {
    Open({.functions =
              Integer(241, -254, 508, 0) + List(fid::kDisplayUnit, {"", IconAttribute("iconid", IDI_COPIES_RTL)}),
          .controls = Control(kStaticRange, 10, 241) + Control(kStaticValueMaximum, 11, 241) +
                      Control(kStaticValueMinimum, 12, 241) + Control(kResElementName, 13, fid::kDisplayUnit) +
                      Control(kStaticIcon, 14, fid::kDisplayUnit)});
    EXPECT_EQ(TextOf(10), L"[-254 ... 508]");
    // The three texts are joined in one comparison: maximum 508, minimum -254 and the element name
    // E0.
    EXPECT_EQ(TextOf(11) + TextOf(12) + TextOf(13), L"508-254E0");
    EXPECT_EQ(SendMessageW(Item(14), STM_GETICON, 0, 0), 0);
    // 254 tenths of a millimetre are one inch, or 100 hundredths, so -254 and 508 become -100 and
    // 200. The inch element is also the one with an icon.
    Set(fid::kDisplayUnit, display_unit::kInch);
    EXPECT_EQ(TextOf(10), L"[-100 ... 200]");
    EXPECT_NE(SendMessageW(Item(14), STM_GETICON, 0, 0), 0);
}

// The conversion comes first and is rounded to a whole number: 2100 x 100 / 254 is 826.8, so 827,
// and -5 becomes -2. The decimals only place the point in that result, so 827 with one decimal
// reads 82.7.
TEST_F(StandardControls, RangeTextShowsItsDecimalsAndTurnsTenthsOfAMillimetreIntoHundredthsOfAnInch) {
    const struct {
        int decimals;
        const wchar_t* millimetres;
        const wchar_t* inches;
    } cases[] = {
        {0, L"[-5 ... 2100]", L"[-2 ... 827]"},
        {1, L"[-0.5 ... 210.0]", L"[-0.2 ... 82.7]"},
        {2, L"[-0.05 ... 21.00]", L"[-0.02 ... 8.27]"},
    };
    for (const auto& c : cases) {
        Open({.functions = Integer(241, -5, 2100, 0) + List(fid::kDisplayUnit, {"", ""}),
              .controls = Control(kStaticRange, 10, 241)});
        // The decimals are set on the control object after Open, and the following Set refreshes
        // the text with them.
        ControlOf<CStaticRange>(10).SetDecimalPlaces(c.decimals);
        Set(fid::kDisplayUnit, display_unit::kMillimeter);
        EXPECT_EQ(TextOf(10), c.millimetres) << c.decimals;
        Set(fid::kDisplayUnit, display_unit::kInch);
        EXPECT_EQ(TextOf(10), c.inches) << c.decimals;
    }
}

TEST_F(StandardControls, IconOfARightToLeftDialogIsTheMirroredOne) {
    std::vector<WORD> loaded;
    const auto spy = REDIRECT(LoadImageW, [&](auto original, HINSTANCE module, LPCWSTR name, auto... rest) {
        loaded.push_back(LOWORD(name));
        return original(module, name, rest...);
    });
    for (const bool rightToLeft : {false, true}) {
        Open({.functions = List(241, {""}),
              .controls = Control(kStaticIcon, 10, 0,
                                  IconAttribute("imageid", IDI_COPIES) + IconAttribute("imageid_rtl", IDI_COPIES_RTL)),
              .rightToLeft = rightToLeft});
        // Both pictures are named in the description, so the direction of the dialog alone decides
        // which one was loaded last.
        EXPECT_EQ(loaded.back(), rightToLeft ? IDI_COPIES_RTL : IDI_COPIES);
    }
}

TEST_F(StandardControls, IconButtonsDrawThemselvesOnVersionFiveOfWindows) {
    // Calls the real function first so that the other fields are filled in, then replaces the
    // major version.
    const auto version = REDIRECT(GetVersionExW, [](auto original, OSVERSIONINFOW* answer) {
        const BOOL known = original(answer);
        answer->dwMajorVersion = 5;
        return known;
    });
    const auto classic = REDIRECT(IsThemeActive, [](auto) { return FALSE; });
    const std::string icon = IconAttribute("imageid", IDI_COPIES);
    Open({.functions = List(241, {"", ""}),
          .controls = Control(kIconButton, 10, 0, icon) + Control(kPushLikeRadio, 11, 241, icon, Elements("On", {0})) +
                      Control(kPushLikeRadio, 12, 241, icon, Elements("On", {1}))});
    EXPECT_EQ(GetWindowLongW(Item(11), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_FALSE(ControlOf<CIconButton>(10).SetIcon(0));

    // The colours are those of the columns 0, 1 and 119 at half height. A raised button has a
    // light left and a dark right edge, and a pressed one the reverse. With the focus, a dark
    // frame takes the outer column and the highlight moves one pixel inwards. Radio 11 looks
    // pressed without ODS_SELECTED because 241 is 0, its On element.
    const struct {
        int id;
        UINT state;
        int outerLeft, innerLeft, outerRight;
    } cases[] = {
        {10, 0, COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
        {10, ODS_FOCUS, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW},
        {10, ODS_SELECTED, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_3DDKSHADOW},
        {11, 0, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {12, ODS_FOCUS, COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
    };
    for (const auto& c : cases) {
        const Canvas canvas;
        canvas.DrawItem(Item(c.id), ODT_BUTTON, 0, c.state);
        EXPECT_THAT((std::array{canvas.At(0, 30), canvas.At(1, 30), canvas.At(119, 30)}),
                    testing::ElementsAre(GetSysColor(c.outerLeft), GetSysColor(c.innerLeft), GetSysColor(c.outerRight)))
            << c.id << " in state " << c.state;
    }

    // Finds the lowest red value inside the button, leaving out 5 pixels at each side so that the
    // edges do not count. Below 120 means that the dark icon was drawn; when disabled, no pixel
    // may fall below 127.
    const auto darkest = [&](UINT state) {
        const Canvas canvas;
        canvas.DrawItem(Item(10), ODT_BUTTON, 0, state);
        BYTE red = 255;
        for (int y = 5; y < 55; ++y) {
            for (int x = 5; x < 115; ++x) red = std::min(red, GetRValue(canvas.At(x, y)));
        }
        return red;
    };
    ASSERT_LT(darkest(0), 120);
    EXPECT_GE(darkest(ODS_DISABLED), 127);
}

TEST_F(StandardControls, ThemedIconButtonFollowsMouseFocusAndEnabling) {
    const auto version = REDIRECT(GetVersionExW, [](auto original, OSVERSIONINFOW* answer) {
        const BOOL known = original(answer);
        answer->dwMajorVersion = 5;
        return known;
    });
    std::vector<int> states;
    const auto active = REDIRECT(IsThemeActive, [](auto) { return TRUE; });
    // The address serves as a theme handle that is not null. It is never a real one, so the theme
    // functions used with it are replaced as well.
    const auto open = REDIRECT(OpenThemeData, [&](auto, auto...) { return reinterpret_cast<HTHEME>(&states); });
    const auto close = REDIRECT(CloseThemeData, [](auto, auto...) { return S_OK; });
    const auto opaque = REDIRECT(IsThemeBackgroundPartiallyTransparent, [](auto, auto...) { return FALSE; });
    const auto draw = REDIRECT(DrawThemeBackground, [&](auto, HTHEME, HDC, int, int state, auto...) {
        // Records the state the button asks for instead of drawing it, so the order of requests
        // can be compared at the end.
        states.push_back(state);
        return S_OK;
    });
    Open({.functions = List(241, {""}), .controls = Control(kIconButton, 10, 0, IconAttribute("imageid", IDI_COPIES))});
    const Canvas canvas;
    canvas.DrawItem(Item(10), ODT_BUTTON, 0, ODS_FOCUS);
    // Hovering outranks the focus: the same ODS_FOCUS request now gives PBS_HOT. A press outranks
    // both, and a disabled window outranks even ODS_SELECTED.
    SendMessageW(Item(10), WM_MOUSEMOVE, 0, 0);
    canvas.DrawItem(Item(10), ODT_BUTTON, 0, ODS_FOCUS);
    canvas.DrawItem(Item(10), ODT_BUTTON, 0, ODS_SELECTED);
    SendMessageW(Item(10), WM_MOUSELEAVE, 0, 0);
    canvas.DrawItem(Item(10), ODT_BUTTON, 0, 0);
    EnableWindow(Item(10), FALSE);
    canvas.DrawItem(Item(10), ODT_BUTTON, 0, ODS_SELECTED);
    EXPECT_THAT(states, testing::ElementsAre(PBS_DEFAULTED, PBS_HOT, PBS_PRESSED, PBS_NORMAL, PBS_DISABLED));
    // The redirections end with this body, before the fixture is torn down. Closing here makes
    // sure that the made-up theme handle is released through the replaced CloseThemeData.
    Close();
}

TEST_F(StandardControls, ColorComboShowsSwatchesThatPaleWhenItIsDisabled) {
    maker = Make<CColorComboEx>;
    Open({.functions = List(241, {R"(red="255" green="0" blue="0")", R"(red="0" green="0" blue="201")"}) +
                       List(242, {R"(red="1" green="2")", ""}),
          .controls =
              Control(kCustomComboEx, 10, 241, "", Elements("Disable", {1})) + Control(kCustomComboEx, 11, 242)});
    // Draws the image of a row from the combo's own image list and returns a border pixel and a
    // pixel of the filling.
    const auto swatch = [&](int row) {
        COMBOBOXEXITEMW item{.mask = CBEIF_IMAGE, .iItem = row};
        SendMessageW(Item(10), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        const Canvas canvas;
        ImageList_Draw(reinterpret_cast<HIMAGELIST>(SendMessageW(Item(10), CBEM_GETIMAGELIST, 0, 0)), item.iImage,
                       canvas.dc(), 0, 0, ILD_NORMAL);
        return std::pair(canvas.At(0, 0), canvas.At(3, 3));
    };
    EXPECT_EQ(swatch(1), std::pair(RGB(0, 0, 0), RGB(0, 0, 201)));
    // Choosing element 1 also meets the Disable condition. Each colour part then moves halfway to
    // 255: 0 becomes 127 and 201 becomes 228.
    Pick(10, 1);
    EXPECT_EQ(Value(241), 1u);
    EXPECT_EQ(swatch(1), std::pair(RGB(127, 127, 127), RGB(127, 127, 228)));

    // Element 0 of 242 names no blue part, so this combo gets no swatches at all but still lists
    // its entries.
    EXPECT_EQ(SendMessageW(Item(11), CBEM_GETIMAGELIST, 0, 0), 0);
    EXPECT_EQ(Rows(11), L"[E0]|E1");
}

TEST_F(StandardControls, IconListCommitsTheUsersSelectionOnly) {
    maker = Make<CIconListView, true>;
    Open({.functions = List(241, {"", ""}) + List(242, {"", R"(iconid="4")", R"(iconid="5")"}),
          .rules = Prohibit(241, 1, 242, 0),
          .controls = Control(kCustomListView, 10, 242),
          .sheet = DataMgr::SheetKind::kDevice});
    auto& list = ControlOf<CIconListView>(10);
    // Prohibits E0, so the list is refilled and selects E1 in row 0 by itself. This must not be
    // reported to the sheet as a choice of the user.
    Set(241, 1);
    EXPECT_EQ(sheetNotices, 0);
    EXPECT_EQ(list.GetItemText(0) + list.GetItemText(1), L"E1E2");
    EXPECT_EQ(list.GetFirstSelectedItem(), 0);

    // Row 1 is E2 now that E0 is gone, so the stored value is 2 and not the row number.
    list.SelectItem(1);
    EXPECT_EQ(Value(242), 2u);
    EXPECT_EQ(sheetNotices, 1);

    list.SelectItem(1, false);
    // An item index of -1 means a click beside the items. After it the current element has to be
    // selected again, since the list would otherwise show no choice.
    NMITEMACTIVATE beside{.hdr = {Item(10), 10, static_cast<UINT>(NM_CLICK)}, .iItem = -1};
    SendMessageW(GetParent(Item(10)), WM_NOTIFY, 10, reinterpret_cast<LPARAM>(&beside));
    EXPECT_TRUE(list.IsItemSelected(1));

    // Without this style a list that lacks the focus may hide its selection, and the highlight
    // could not be checked.
    ModifyStyle(Item(10), LVS_SHOWSELALWAYS);
    const Canvas canvas;
    canvas.DrawItem(Item(10), ODT_LISTVIEW, 1, 0);
    RECT row{};
    ListView_GetItemRect(Item(10), 1, &row, LVIR_BOUNDS);
    // Column 90 lies to the right of the short text, so this checks that the highlight covers the
    // row and not just the label.
    EXPECT_EQ(canvas.At(90, row.top + 2), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(StandardControls, ListViewSwapsItemsWithTheirSelection) {
    maker = Make<CListView, false>;
    Open({.functions = List(241, {""}), .controls = Control(kCustomListView, 10, 0)});
    auto& list = ControlOf<CListView>(10);
    list.InsertColumn(0, L"");
    for (int index : {0, 1}) {
        list.InsertItemText(index, index ? L"b" : L"a");
        // Gives each row its own image and data, 5 and 70 against 6 and 71, so that a part left
        // behind by the swap shows up.
        list.SetItem({.mask = LVIF_PARAM | LVIF_IMAGE, .iItem = index, .iImage = 5 + index, .lParam = 70 + index});
    }
    list.SelectItem(0);
    // There are two rows, so index 2 is out of range and the swap is refused.
    EXPECT_FALSE(list.SwapItems(0, 2));
    EXPECT_TRUE(list.SwapItems(0, 1));
    // Text, image, data and selection of the former row 0 have all moved to row 1.
    EXPECT_EQ(std::tuple(list.GetItemText(1), list.GetItemImage(1), list.GetItemData(1), list.GetFirstSelectedItem()),
              std::tuple(L"a", 5, 70u, 1));
    EXPECT_EQ(list.GetItemText(0), L"b");
}

}  // namespace
}  // namespace control_test
