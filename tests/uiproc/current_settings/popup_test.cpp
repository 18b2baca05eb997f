/*
 * Drives a real preferences sheet for a test printer and checks the current settings pop-up beside
 * it: docking, Escape, the remembered box, redrawing and its enabled state during a maintenance
 * command. The sheet lives on a thread of its own, so the tests reach its windows through Do and
 * share what the redirects record under a mutex or an atomic. Redirected system calls show what
 * was drawn or looked up and still reach the original. The last test calls the pop-up hooks
 * directly, without a sheet.
 */
#include <gtest/gtest.h>

#include <kxui/resource_ids.h>

#include <atomic>
#include <mutex>
#include <set>

#include "harness/redirect.h"
#include "harness/sheets.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "sample/ui/current_settings/ids.h"
#include "sample/ui/main/ids.h"
#include "sample/ui/maintenance/ids.h"
#include "uiproc/dialogs/current_settings/popup_hooks.h"

namespace {

using harness::Preferences;
using harness::TestPrinter;

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// An empty optional equals no number, so a missing value fails the comparisons with 1 and with 0
// alike.
std::optional<DWORD> ShowFirst(const TestPrinter& printer) {
    return ReadRegistryDword(HKEY_CURRENT_USER, DriverKeyPath(printer.driverName()), L"CSFirst");
}

TEST(CurrentSettings, ThePopupDocksBesideTheSheetAndCannotBeDraggedAlone) {
    const TestPrinter printer;
    Preferences ui(printer);
    EXPECT_EQ(ui.Popup(), nullptr);
    const std::wstring showCaption = ui.Text(IDC_SHOW_SETTINGS);
    ui.Press(IDC_SHOW_SETTINGS);
    const HWND popup = ui.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(ui.Text(IDC_SHOW_SETTINGS), showCaption);

    const HWND sheet = GetWindow(popup, GW_OWNER);
    // Measures both windows anew at each call. The pop-up may stand on either side, as long as the
    // two share top and height and do not overlap.
    const auto docked = [&] {
        const RECT own = WindowRect(popup), beside = WindowRect(sheet);
        EXPECT_EQ(own.top, beside.top);
        EXPECT_EQ(own.bottom - own.top, beside.bottom - beside.top);
        EXPECT_TRUE(own.right <= beside.left || own.left >= beside.right);
    };
    docked();

    // The user lets go of the sheet's caption: the pop-up's hook sees it in the thread's queue.
    ui.Do([&] {
        RECT sheetRect = WindowRect(sheet);
        MoveWindow(sheet, 400, 120, sheetRect.right - sheetRect.left, sheetRect.bottom - sheetRect.top, TRUE);
        // Posted, because a sent message goes straight to the window procedure and would not pass
        // through the queue that the hook watches.
        PostMessageW(sheet, WM_LBUTTONUP, 0, 0);
    });
    // Each empty Do waits for a turn of the sheet's thread, which gives it time to handle the
    // posted message before the windows are measured.
    ui.Do([] {});
    ui.Do([] {});
    docked();

    const RECT before = WindowRect(popup);
    RECT dragged = before;
    OffsetRect(&dragged, 30, 30);
    // WM_MOVING passes the proposed rectangle by pointer, and the receiver may rewrite it. The
    // pop-up puts its present place back, so the offset of 30 by 30 is gone on return.
    ui.Do([&] { SendMessageW(popup, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&dragged)); });
    EXPECT_TRUE(EqualRect(&dragged, &before));

    ui.Press(IDC_SETTINGS_CLOSE);
    EXPECT_EQ(ui.Popup(), nullptr);
    EXPECT_EQ(ui.Text(IDC_SHOW_SETTINGS), showCaption) << "the page's button offers to show it again";
}

TEST(CurrentSettings, EscapeClosesNeitherThePopupNorTheSheet) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.Press(IDC_SHOW_SETTINGS);
    const std::wstring hideCaption = ui.Text(IDC_SHOW_SETTINGS);
    const HWND popup = ui.Popup();
    ASSERT_NE(popup, nullptr);
    ui.Do([&] {
        // SetActiveWindow works only for windows of the calling thread, hence the call inside Do.
        // The key is posted so that it takes the way of real input through the message loop.
        SetActiveWindow(popup);
        PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    ui.Do([] {});
    EXPECT_EQ(ui.Popup(), popup);
    EXPECT_TRUE(ui.IsOpen());
    EXPECT_EQ(ui.Text(IDC_SHOW_SETTINGS), hideCaption);
}

TEST(CurrentSettings, ItsBoxDecidesWhetherItOpensWithTheSheet) {
    const TestPrinter printer;
    {
        Preferences ui(printer);
        ui.Press(IDC_SHOW_SETTINGS);
        EXPECT_FALSE(ui.IsChecked(IDC_SETTINGS_SHOW_FIRST));
        ui.Press(IDC_SETTINGS_SHOW_FIRST);
        // Cancelling the sheet does not take the box back: the value is a registry setting of the
        // user, not one of the print settings being edited.
        ui.Cancel();
    }
    EXPECT_EQ(ShowFirst(printer), 1u);
    Preferences ui(printer);
    ASSERT_NE(ui.Popup(), nullptr);
    EXPECT_TRUE(ui.IsChecked(IDC_SETTINGS_SHOW_FIRST));
    ui.Press(IDC_SETTINGS_SHOW_FIRST);
    EXPECT_EQ(ShowFirst(printer), 0u);
}

/// Waits until the sheet's thread has drawn what `done` looks for.
template <class Done>
bool Eventually(harness::UiDriver& ui, Done done) {
    // The pauses add up to 100 times 20 ms, so a picture that never appears fails after about two
    // seconds plus the time spent in Do.
    for (int attempt = 0; attempt < 100; ++attempt) {
        ui.Do([] {});
        if (done()) return true;
        Sleep(20);
    }
    return false;
}

TEST(CurrentSettings, ThePopupAndThePreviewRedrawAsTheSettingsChange) {
    const TestPrinter printer;
    // The redirects fill both sets on the sheet's thread while the test's thread reads them, hence
    // the lock. They are declared before ui and so outlive it, as locals are destroyed in reverse
    // order.
    std::mutex lock;
    std::set<WORD> bitmaps;
    std::set<std::wstring> texts;
    const auto loads = REDIRECT(LoadBitmapW, [&](auto original, HINSTANCE module, LPCWSTR name) {
        const std::scoped_lock held(lock);
        bitmaps.insert(LOWORD(name));
        return original(module, name);
    });
    // A negative length means that the text ends at its null; otherwise it need not be terminated,
    // and only length characters may be read.
    const auto writes = REDIRECT(DrawTextW, [&](auto original, HDC dc, LPCWSTR text, int length, auto... rest) {
        const std::scoped_lock held(lock);
        // The pictures draw in memory; the sheet's own controls do not.
        if (GetObjectType(dc) == OBJ_MEMDC) texts.insert(length < 0 ? std::wstring(text) : std::wstring(text, length));
        return original(dc, text, length, rest...);
    });
    const auto seen = [&](WORD bitmap, const wchar_t* text) {
        // bitmap and text are copied because they are parameters of the outer lambda and are gone
        // by the time Eventually calls this one.
        return [&, bitmap, text] {
            const std::scoped_lock held(lock);
            return bitmaps.contains(bitmap) && texts.contains(text);
        };
    };

    Preferences ui(printer);
    ui.Press(IDC_SHOW_SETTINGS);
    EXPECT_TRUE(Eventually(ui, seen(IDB_PAPER_BASE, L"Portrait")));
    {
        const std::scoped_lock held(lock);
        // Forgets the first drawing, so that what is found next was drawn after the change to
        // landscape.
        bitmaps.clear();
        texts.clear();
    }
    ui.Press(IDC_LANDSCAPE);
    EXPECT_TRUE(Eventually(ui, seen(IDB_PAPER_BASE + 20, L"Landscape"))) << "a wide page, named in the list";
    EXPECT_TRUE(Eventually(ui, seen(IDB_PRINTER + 3, L"Landscape"))) << "the sheet comes out across";
    ui.Press(IDC_GRAYSCALE);
    // The offsets combine: 20 for landscape, still set, and 100 for grayscale.
    EXPECT_TRUE(Eventually(ui, seen(IDB_PAPER_BASE + 120, L"Grayscale")));
}

TEST(CurrentSettings, AMaintenanceCommandGivesBackOnlyThePopupThatItTook) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.Press(IDC_SHOW_SETTINGS);
    const HWND popup = ui.Popup();
    ASSERT_NE(popup, nullptr);
    ui.OpenPageWith(IDC_NOZZLE_CHECK);
    // Stays at -1 if the library function is never looked up, so a command that did not run cannot
    // pass for a disabled pop-up.
    std::atomic<int> whileRunning = -1;  // whether the pop-up could be used while the library worked
    const auto watching = REDIRECT(GetProcAddress, [&](auto original, HMODULE module, LPCSTR name) {
        // The lookup of the function by name marks the moment when the command is under way. An
        // ordinal is no string and must not be read as one.
        if (!IS_INTRESOURCE(name) && std::string_view(name).starts_with("UtPrintNozzleTestPattern")) {
            whileRunning = IsWindowEnabled(popup) ? 1 : 0;
        }
        return original(module, name);
    });
    ui.Press(IDC_NOZZLE_CHECK);
    EXPECT_EQ(whileRunning, 0);
    EXPECT_TRUE(IsWindowEnabled(popup));

    // A modal dialog around the button has disabled the pop-up already; it stays so for that dialog.
    ui.Do([&] { EnableWindow(popup, FALSE); });
    // Clears the 0 of the first run, which would otherwise satisfy the check even if the second
    // press did nothing.
    whileRunning = -1;
    ui.Press(IDC_NOZZLE_CHECK);
    EXPECT_EQ(whileRunning, 0);
    EXPECT_FALSE(IsWindowEnabled(popup));
    ui.Do([&] { EnableWindow(popup, TRUE); });
}

// The count goes up with each hook set and down with each one removed, so it must be back at 0
// once both windows have been removed. Both are installed from the test's own thread, which makes
// the second take over from the first.
TEST(PopupHooks, ASecondPopupOnAThreadTakesTheHooksOverWithoutLeavingOneBehind) {
    int hooks = 0;
    const auto set = REDIRECT(SetWindowsHookExW, [&](auto original, auto... arguments) {
        ++hooks;
        return original(arguments...);
    });
    const auto unset = REDIRECT(UnhookWindowsHookEx, [&](auto original, HHOOK hook) {
        --hooks;
        return original(hook);
    });
    const auto window = [] {
        return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    };
    const HWND first = window(), second = window();
    ASSERT_TRUE(UIProc::popup_hooks::Install(first, 0));
    ASSERT_TRUE(UIProc::popup_hooks::Install(second, 0));
    EXPECT_EQ(hooks, 2);
    UIProc::popup_hooks::Remove(first);
    EXPECT_TRUE(UIProc::popup_hooks::IsInstalled(second)) << "the first pop-up's end leaves the second's hooks";
    UIProc::popup_hooks::Remove(second);
    EXPECT_EQ(hooks, 0);
    DestroyWindow(first);
    DestroyWindow(second);
}

}  // namespace
