/*
 * Drives real dialogs, built from a dialog template and a matching style node, through clicks,
 * messages and nested dialogs. AddDialog writes both parts, Switch and Opener supply the nodes for
 * check boxes and the button that opens another dialog, and OpenDialog shows the result and acts
 * as the user. Templates and nodes are written before the Context is created. Results are read
 * from the manager's values, the dialog's end code or the recorded help calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <kxui/resource_ids.h>

#include <utility>
#include <vector>

#include "harness/call_log.h"
#include "harness/redirect.h"
#include "sample/ui/main/ids.h"
#include "tests/support/custom_ui.h"
#include "uicore/ids.h"
#include "uiproc/framework/factory/type_codes.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/geometry.h"

namespace {

using namespace custom_ui;
using namespace UIProc;
using harness::RecordedCalls;
using harness::TestPrinter;
using testing::ElementsAre;

constexpr WORD kOuter = 60000, kInner = 60001, kMissing = 60002;
constexpr WORD kFirst = 101, kSecond = 102, kThird = 103, kOpen = 104;

// Checked stores 1 and unchecked 0. The text in more goes into the opening tag, so it has to
// consist of attributes.
std::string Switch(WORD ctrlId, uint32_t function, std::string_view more = "") {
    return Xml("<Control type='{}' ctrlid='{}' fid='{}' ", {ControlType::kCheckBox, ctrlId, function}) +
           std::string(more) + "><On><Element eid='1'/></On><Off><Element eid='0'/></Off></Control>";
}

std::string Opener(WORD dialogId) {
    return Xml("<Control type='{}' ctrlid='{}' opendid='{}'/>", {ControlType::kButton, kOpen, dialogId});
}

/// A dialog with three check boxes, a button, OK and Cancel.
void AddDialog(const TestPrinter& printer, WORD id, const std::string& controls, DWORD extendedStyle = 0) {
    // The template has all three check boxes even when a test gives nodes for fewer. Cancel has
    // the id 99 and not IDCANCEL, so it is the type in its node that makes it the cancel button.
    AddDialogTemplate(printer, id,
                      {{L"Button", kFirst, 10, 10, 40, 10, BS_AUTOCHECKBOX},
                       {L"Button", kSecond, 10, 30, 40, 10, BS_AUTOCHECKBOX},
                       {L"Button", kThird, 10, 50, 40, 10, BS_AUTOCHECKBOX},
                       {L"Button", kOpen, 10, 70},
                       {L"Button", IDOK, 10, 90},
                       {L"Button", 99, 10, 110}},
                      extendedStyle);
    AddStyle(printer, Section::kDialogs,
             Xml("<Dialog did='{}'><Control type='{}' ctrlid='1'/><Control type='{}' ctrlid='99'/>",
                 {id, ControlType::kOkButton, ControlType::kCancelButton}) +
                 controls + "</Dialog>");
}

POINT CenterOf(HWND window) {
    const RECT rect = WindowRect(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(Dialog, CancelTakesBackItsOwnChangesAndThoseOfConfirmedInnerDialogs) {
    const TestPrinter printer;
    AddDialog(printer, kOuter, Switch(kFirst, fid::kRotate180) + Opener(kInner));
    AddDialog(printer, kInner, Switch(kFirst, fid::kMirrorImage));
    Context context(printer);
    const auto settings = [&] {
        return std::pair(context.manager().GetValue(fid::kRotate180), context.manager().GetValue(fid::kMirrorImage));
    };

    // The pass that cancels comes first: it ends with both settings at 0, where the next pass has
    // to start. Confirming leaves them at 1.
    for (const bool confirm : {false, true}) {
        OpenDialog ui(context, kOuter);
        ui.Press(kFirst);
        ui.Press(kOpen);
        ui.Press(kFirst);
        EXPECT_EQ(settings(), std::pair(1u, 1u));
        ui.Cancel();
        EXPECT_EQ(settings(), std::pair(1u, 0u)) << "the outer dialog's change is still pending";
        ui.Press(kOpen);
        ui.Press(kFirst);
        ui.Ok();
        // The inner dialog was confirmed, so its change now belongs to the outer one: OK keeps
        // both settings, and Cancel takes back both, the inner one included.
        confirm ? ui.Ok() : ui.Cancel();
        EXPECT_EQ(ui.endCode(), confirm ? IDOK : IDCANCEL);
        EXPECT_EQ(settings(), confirm ? std::pair(1u, 1u) : std::pair(0u, 0u));
    }
}

// The message comes up over two open dialogs that each have a state to go back to. Declining it
// must undo the media type alone. If it used up one of those states, one of the two cancels below
// would bring back the wrong values.
TEST(Dialog, DecliningARulesMessageTwoDialogsDeepLeavesBothCancelsWorking) {
    const TestPrinter printer;
    AddDialog(printer, kOuter, Switch(kFirst, fid::kRotate180) + Opener(kInner));
    AddDialogTemplate(printer, kInner,
                      {{L"Button", kFirst, 10, 10, 40, 10, BS_AUTOCHECKBOX},
                       {L"ComboBox", kSecond, 10, 30, 100, 100, CBS_DROPDOWNLIST},
                       {L"Button", IDCANCEL, 10, 90}});
    AddStyle(printer, Section::kDialogs,
             Xml("<Dialog did='{}'><Control type='{}' ctrlid='{}' fid='{}'/><Control type='{}' ctrlid='2'/>",
                 {kInner, ControlType::kCombo, kSecond, fid::kMediaType, ControlType::kCancelButton}) +
                 Switch(kFirst, fid::kTwoSided) + "</Dialog>");
    Context context(printer);
    auto& manager = context.manager();

    OpenDialog ui(context, kOuter);
    ui.Press(kFirst);
    ui.Press(kOpen);
    ui.Press(kFirst);
    const std::wstring plain = ui.Selection(kSecond);
    ui.PickIndex(kSecond, 1);
    ASSERT_EQ(ui.Depth(), 2);
    EXPECT_THAT(ui.Message(), testing::HasSubstr(L"2-sided printing will be turned off"));
    ui.Cancel();
    EXPECT_EQ(ui.Selection(kSecond), plain);
    EXPECT_TRUE(ui.IsChecked(kFirst));

    // The first cancel closes the inner dialog and turns two-sided printing off again while the
    // rotation, changed in the outer dialog, stays on. The second takes back the rotation.
    ui.Cancel();
    EXPECT_EQ(manager.GetValue(fid::kTwoSided), two_sided::kOff);
    EXPECT_EQ(manager.GetValue(fid::kRotate180), toggle::kOn);
    ui.Cancel();
    EXPECT_EQ(manager.GetValue(fid::kRotate180), toggle::kOff);
}

TEST(Dialog, OneThatCannotBeShownCountsAsCancelled) {
    const TestPrinter printer;
    AddDialog(printer, kOuter, "");
    // The dialog gets a style node but no template, so its object can be made while its window
    // cannot. DoModal reports this as kNotCreated, and RunSubDialog turns it into IDCANCEL for its
    // caller.
    AddStyle(
        printer, Section::kDialogs,
        Xml("<Dialog did='{}'><Control ctrlid='1' opendid='{}'/><Control ctrlid='2'/></Dialog>", {kMissing, kMissing}));
    Context context(printer);
    auto& manager = context.manager();
    const auto& controls = context.hub().GetUSTManager()->FindDialogInfo(kMissing)->GetControls();

    EXPECT_EQ(manager.CreateDialog(kMissing, &context)->DoModal(nullptr), CDialogCommon::kNotCreated);
    EXPECT_EQ(manager.RunSubDialog(nullptr, &controls[0], &context), IDCANCEL) << "no template";
    EXPECT_EQ(manager.RunSubDialog(nullptr, &controls[1], &context), IDCANCEL) << "no opendid";
    EXPECT_EQ(manager.RunSubDialog(nullptr, nullptr, &context, kOuter), IDCANCEL) << "no control";
}

TEST(Dialog, EachTypeOfAClassMakesThatClassAndAnyOtherAPlainDialog) {
    const TestPrinter printer;
    // Types 0 and 12345 stand for those without a class of their own; they still have to give a
    // dialog that reports its type unchanged. The loop hands out ids from kMissing upwards, one
    // per type, so that CreateDialog cannot mix up the nodes.
    std::vector<std::pair<WORD, uint32_t>> cases = {{kOuter, 0}, {kInner, 12345}};
    WORD id = kMissing;
    for (uint32_t type = 1; type < 1000; ++type) {
        if (IsDialogClassType(type)) cases.emplace_back(id++, type);
    }
    for (const auto& [did, type] : cases) {
        AddStyle(printer, Section::kDialogs,
                 Xml("<Dialog did='{}' type='{}'><Control ctrlid='1'/></Dialog>", {did, type}));
    }
    Context context(printer);
    for (const auto& [did, type] : cases) {
        const auto dialog = context.manager().CreateDialog(did, &context);
        ASSERT_NE(dialog, nullptr) << type;
        EXPECT_EQ(static_cast<uint32_t>(dialog->GetDialogType()), type);
    }
}

// The template has neither an OK nor a Cancel button, so the dialog itself has to end with
// IDCANCEL.
TEST(Dialog, OneWithoutControlsStillClosesOnEscape) {
    const TestPrinter printer;
    AddDialogTemplate(printer, kOuter, {{L"Static", kFirst}});
    AddStyle(printer, Section::kDialogs,
             Xml("<Dialog did='{}'><Control type='16' ctrlid='{}'/></Dialog>", {kOuter, kFirst}));
    Context context(printer);
    OpenDialog ui(context, kOuter);
    ui.Cancel();
    EXPECT_FALSE(ui.IsOpen());
    EXPECT_EQ(ui.endCode(), IDCANCEL);
}

// Two nodes share one id. Without an opening control the first is taken, with help topic 1; the
// control with fid 19 picks the node with fid 19, with topic 2. An id without a node gives no
// dialog.
TEST(Dialog, TheOpeningControlsFunctionChoosesAmongNodesWithOneId) {
    const TestPrinter printer;
    AddStyle(
        printer, Section::kDialogs,
        Xml("<Dialog did='{}' fid='18' helpid='1'><Control fid='19'/></Dialog><Dialog did='{}' fid='19' helpid='2'/>",
            {kOuter, kOuter}));
    Context context(printer);
    const auto& opener = context.hub().GetUSTManager()->FindDialogInfo(kOuter)->GetControls()[0];
    EXPECT_EQ(context.manager().CreateDialog(kOuter, &context)->GetHelpId(kOuter), 1u);
    EXPECT_EQ(context.manager().CreateDialog(kOuter, &context, &opener)->GetHelpId(kOuter), 2u);
    EXPECT_EQ(context.manager().CreateDialog(kMissing, &context), nullptr);
}

TEST(Dialog, WithoutPermissionNoRefreshEnablesAControl) {
    const TestPrinter printer;
    AddDialog(printer, kOuter, Switch(kFirst, fid::kRotate180));
    Context context(printer, false);
    OpenDialog ui(context, kOuter);
    // Starts as true so that the test also fails if the callback never runs.
    bool enabled = true;
    ui.Do([&] {
        ui.dialog().Refresh();
        enabled = IsWindowEnabled(GetDlgItem(ui.dialog().GetHwnd(), kFirst));  // before any paint
    });
    EXPECT_FALSE(enabled);
    ui.Cancel();
    EXPECT_FALSE(ui.IsOpen());
}

TEST(Dialog, RefreshSkipsExcludedItemsAndCaptionsComeFromTheModel) {
    const TestPrinter printer;
    AddDialog(printer, kOuter, Switch(kFirst, fid::kRotate180) + Switch(kSecond, fid::kMirrorImage, "flag='64'"));
    Context context(printer);
    OpenDialog ui(context, kOuter);
    // The template gives the check boxes no text. Of the two nodes only the second has flag 64,
    // and only that box shows the function's name.
    EXPECT_EQ(ui.Text(kFirst), L"");
    EXPECT_EQ(ui.Text(kSecond), L"Mirror image");

    // Both values change behind the dialog's back. The excluded box keeps its old look although
    // its setting is on, which proves that Refresh passed over it.
    ui.Do([&] {
        context.manager().SetValue(fid::kRotate180, toggle::kOn);
        context.manager().SetValue(fid::kMirrorImage, toggle::kOn);
        const std::set<WORD> exclusions{kFirst};
        ui.dialog().Refresh(&exclusions);
    });
    EXPECT_FALSE(ui.IsChecked(kFirst));
    EXPECT_TRUE(ui.IsChecked(kSecond));
}

// An exception must not pass through the system's code that calls a dialog procedure. One is
// thrown while the dialog is open and one while it is being destroyed; the window must still be
// gone afterwards, and the object must know it.
TEST(Dialog, NoExceptionLeavesTheDialogProcedure) {
    struct Throwing : CDialogCommon {
        using CDialogCommon::CDialogCommon;
        LRESULT OnUserMessage(WPARAM, LPARAM) override { throw std::bad_alloc(); }
        bool OnDestroy() override { throw std::bad_alloc(); }
    };
    const TestPrinter printer;
    AddDialog(printer, kOuter, "");
    Context context(printer);
    Throwing dialog(kOuter, &context);
    // Declared after the dialog, so it is destroyed first and its callback never refers to a
    // dialog that no longer exists.
    harness::UiDriver ui([&] { dialog.DoModal(nullptr); });
    SendMessageW(ui.Top(), WM_USER, kUserMessageRefresh, 0);
    ui.Cancel();
    EXPECT_EQ(dialog.GetHwnd(), nullptr);
}

TEST(Dialog, HelpGoesToTheItemThatItIsAskedFor) {
    const TestPrinter printer;
    AddDialog(printer, kOuter,
              Switch(kFirst, fid::kRotate180, "helpid='70' flag='512'") +  // only for printers without the ink flush
                  Switch(kFirst, fid::kRotate180, Xml("helpid='71' buddy_ctrlid='{}'", {kThird})) +
                  Switch(kSecond, fid::kMirrorImage, "helpid='72' flag='16'"));
    Context context(printer);
    POINT pointer{};
    std::wstring menuEntry;
    BOOL menuChoice = TRUE;
    const auto cursor = REDIRECT(GetCursorPos, [&](auto, POINT* point) { return *point = pointer, TRUE; });
    // Reads the first entry in place of showing the menu, which would wait for a user. TRUE plays
    // an entry that was chosen and FALSE a menu that was dismissed.
    const auto menu = REDIRECT(TrackPopupMenu, [&](auto, HMENU shown, auto...) {
        wchar_t text[64]{};
        GetMenuStringW(shown, 0, text, 64, MF_BYPOSITION);
        return menuEntry = text, menuChoice;
    });
    OpenDialog ui(context, kOuter);
    // The system names the item under a click of the question mark, and the focused one for F1; help goes to the
    // item under the pointer.
    const auto ask = [&](UINT message, WORD item, WORD named = 0) {
        pointer = CenterOf(ui.Item(item));
        HELPINFO help{.cbSize = sizeof help,
                      .iContextType = HELPINFO_WINDOW,
                      .hItemHandle = ui.Item(named ? named : item),
                      .MousePos = pointer};
        // The log keeps earlier calls, so a call counts as this request's only if the number has
        // grown; otherwise the result is empty. WM_HELP carries a pointer to a HELPINFO, while
        // WM_CONTEXTMENU carries the screen position itself.
        const size_t before = RecordedCalls(L"ShowHelp").size();
        SendMessageW(ui.Top(), message, 0,
                     message == WM_HELP ? reinterpret_cast<LPARAM>(&help) : MAKELPARAM(pointer.x, pointer.y));
        const auto calls = RecordedCalls(L"ShowHelp");
        return calls.size() > before ? calls.back() : L"";
    };

    EXPECT_EQ(ask(WM_HELP, kFirst), L"ShowHelp topic=71 parameter=1 display=1");
    EXPECT_EQ(ask(WM_HELP, kThird), L"ShowHelp topic=71 parameter=1 display=1") << "its buddy";
    EXPECT_EQ(ask(WM_HELP, kSecond), L"ShowHelp topic=72 parameter=1 display=1");
    EXPECT_EQ(ask(WM_HELP, kOpen), L"");
    EXPECT_EQ(ask(WM_HELP, kOpen, kSecond), L"") << "F1 with the pointer over an item without help";
    EXPECT_EQ(ask(WM_HELP, kFirst, kSecond), L"ShowHelp topic=71 parameter=1 display=1") << "not the focused item's";
    EXPECT_EQ(ask(WM_CONTEXTMENU, kSecond), L"") << "it wants no context help";
    EXPECT_EQ(ask(WM_CONTEXTMENU, kFirst), L"ShowHelp topic=71 parameter=1 display=1");
    EXPECT_EQ(menuEntry, context.hub().GetUIResource()->LoadResString(IDS_CONTEXT_HELP));
    {
        // The focus follows the desktop's active window, which any other program's window may take at any moment:
        // the system's answer is the test's, as the pointer's is.
        const auto focus = REDIRECT(GetFocus, [&](auto) { return ui.Item(kFirst); });
        const size_t before = RecordedCalls(L"ShowHelp").size();
        // A position of -1, -1 is how Windows reports a context menu opened from the keyboard.
        // There is no pointer position to go by, so the focus decides.
        SendMessageW(ui.Top(), WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
        EXPECT_EQ(RecordedCalls(L"ShowHelp").size(), before + 1) << "the menu key asks about the focused item";
    }
    menuChoice = FALSE;
    EXPECT_EQ(ask(WM_CONTEXTMENU, kFirst), L"") << "the menu was dismissed";
}

TEST(Dialog, EveryClickOnAControlThatNamesALogEntryIsCounted) {
    const TestPrinter printer;
    AddDialog(printer, kOuter,
              Switch(kFirst, fid::kRotate180, "log_entry='Turned'") + Switch(kSecond, fid::kMirrorImage));
    Context context(printer);
    // Events are counted only for a printer with a stored USBID; without it the reading below
    // would fail.
    context.hub().GetTRVSController()->SetPrinterStringValue({kPrinterKeyBase, printer.driverName(), printer.name()},
                                                             L"USBID", L"X42");
    {
        OpenDialog ui(context, kOuter);
        ui.Press(kFirst);
        ui.Press(kSecond);
        ui.Press(kFirst);
        ui.Cancel();
    }
    DWORD clicks = 0;
    EXPECT_TRUE(context.manager().LogAppletEvent(L"Turned", CounterOperation::kRead, &clicks));
    EXPECT_EQ(clicks, 2u);
}

TEST(Dialog, TheTooltipControlGetsEachItemsText) {
    const TestPrinter printer;
    AddString(printer, 60000, L"Turns it over.");
    AddDialog(
        printer, kOuter,
        Switch(kFirst, fid::kRotate180, "tooltipid='60000'") + Switch(kSecond, fid::kMirrorImage, "tooltipid='60001'"));
    Context context(printer);
    OpenDialog ui(context, kOuter);

    std::vector<std::wstring> tips;
    ui.Do([&] {
        const HWND dialog = ui.dialog().GetHwnd();
        HWND tooltip = nullptr;
        // Other programs have tooltip windows too, so the search goes on from the last one found
        // until its owner is this dialog. It ends with null if there is none.
        do {
            tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr);
        } while (tooltip && GetWindow(tooltip, GW_OWNER) != dialog);
        for (const WORD item : {kFirst, kSecond}) {
            wchar_t text[256]{};
            TTTOOLINFOW tool{.cbSize = sizeof tool,
                             .hwnd = dialog,
                             .uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, item)),
                             .lpszText = text};
            // The items are registered by window handle, so the handle serves as the id. The 256
            // is the buffer's size in characters. The second item's string does not exist, and its
            // text comes back empty.
            SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
            tips.emplace_back(text);
        }
    });
    EXPECT_THAT(tips, ElementsAre(L"Turns it over.", L""));
}

}  // namespace
