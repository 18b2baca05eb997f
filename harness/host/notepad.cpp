// A program that we did not write uses the driver: Wine's notepad lists the queue's papers and opens our sheet from
// its Print dialog. Its Page Setup is a dialog of its own, of margins, header and footer; the papers are in Printer
// Setup. Wine's spooler calls the driver without a printer handle, so the queue is installed with kxnamed.dll in
// front of kxui.dll, which opens the queue by name as Windows would have.

#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/host/verbs.h"
#include "harness/print_system.h"
#include "harness/test_printer.h"
#include "harness/ui_driver.h"
#include "harness/window_picture.h"

namespace host {
namespace {

constexpr DWORD kPatienceMs = 15000;

using UniqueMenu = Unique<HMENU, DestroyMenu>;

/// Installs the package as `Install` does, with the module that supplies the printer handle as the interface.
void InstallForPrograms(const Invocation& call) {
    if (const auto old = harness::OpenQueue(call.printerName)) {
        harness::SendPrinterEvent(call.printerName, PRINTER_EVENT_DELETE);
        DeletePrinter(old.get());
    }
    const harness::TempFolder staging;
    auto files = harness::FileNamesIn(harness::PackageFolder());
    for (const auto& file : files) {
        harness::Require(CopyFileW((harness::PackageFolder() + L"\\" + file).c_str(), (staging / file).c_str(), FALSE),
                         "stage " + harness::Utf8(file));
    }
    harness::Require(
        CopyFileW((harness::ProgramFolder() + L"\\kxnamed.dll").c_str(), (staging / L"kxnamed.dll").c_str(), FALSE),
        "stage kxnamed.dll");
    files.push_back(L"kxnamed.dll");
    harness::InstallDriver(call.printerName, staging.path(), files, L"kxnamed.dll", call.dataFile);
    harness::Require(harness::SendDriverEvent(call.printerName, DRIVER_EVENT_INITIALIZE), "install the driver");
    harness::AddQueue(call.printerName, call.printerName, L"C:\\" + call.printerName + L".prn");
    harness::Require(harness::SendPrinterEvent(call.printerName, PRINTER_EVENT_INITIALIZE), "set up the queue");
    harness::Require(SetDefaultPrinterW(call.printerName.c_str()), "make the queue the default printer");
}

/// The queue's papers, as a program asks the spooler for them.
std::vector<std::wstring> PaperNames(const std::wstring& printer) {
    constexpr int kNameLength = 64;
    const int count = DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERNAMES, nullptr, nullptr);
    harness::Require(count > 0, "ask the spooler for the papers");
    std::vector<wchar_t> names(static_cast<size_t>(count) * kNameLength);
    DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERNAMES, names.data(), nullptr);
    std::vector<std::wstring> papers;
    papers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) papers.emplace_back(&names[static_cast<size_t>(i) * kNameLength], 0, kNameLength);
    for (auto& paper : papers) paper.resize(wcsnlen(paper.c_str(), kNameLength));
    return papers;
}

/// The visible top-level windows of a thread whose class is the dialogs' one, newest first.
std::vector<HWND> DialogsOf(DWORD thread) {
    std::vector<HWND> found;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM list) WINAPI -> BOOL {
            if (IsWindowVisible(window) && harness::WindowClass(window) == L"#32770") {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

/// Waits for a dialog of the thread that `accept` takes.
template <class Accept>
HWND WaitForDialog(DWORD thread, const char* what, Accept accept) {
    for (DWORD waited = 0; waited < kPatienceMs; waited += 50) {
        for (const HWND dialog : DialogsOf(thread)) {
            if (accept(dialog)) return dialog;
        }
        Sleep(50);
    }
    std::string shown;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM text) WINAPI -> BOOL {
            if (IsWindowVisible(window)) {
                *reinterpret_cast<std::string*>(text) += " \"" + harness::Utf8(harness::WindowText(window)) + "\" (" +
                                                         harness::Utf8(harness::WindowClass(window)) + ")";
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    throw std::runtime_error(std::string("notepad shows no ") + what + "; it shows" + shown);
}

std::vector<std::wstring> ComboEntries(HWND combo) {
    std::vector<std::wstring> entries;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring entry(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        entries.emplace_back(entry.c_str());
    }
    return entries;
}

/// The command of notepad's menu item whose text begins with `caption`, access key aside. The menu is read from
/// the program's own resources: Wine does not show one process the menus of another.
UINT MenuCommand(const std::wstring& caption) {
    wchar_t program[MAX_PATH] = {};
    GetSystemDirectoryW(program, MAX_PATH);
    const UniqueModule notepad(
        LoadLibraryExW((program + std::wstring(L"\\notepad.exe")).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    struct Search {
        const std::wstring& caption;
        UINT command = 0;
    } search{caption};
    EnumResourceNamesW(
        notepad.get(), RT_MENU,
        [](HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found) WINAPI -> BOOL {
            auto& search = *reinterpret_cast<Search*>(found);
            const UniqueMenu bar(LoadMenuW(module, name));
            for (int menu = 0; menu < GetMenuItemCount(bar.get()); ++menu) {
                const HMENU items = GetSubMenu(bar.get(), menu);
                for (int item = 0; item < GetMenuItemCount(items); ++item) {
                    wchar_t text[128] = {};
                    GetMenuStringW(items, item, text, std::size(text), MF_BYPOSITION);
                    std::wstring plain(text);
                    std::erase(plain, L'&');
                    if (plain.starts_with(search.caption)) search.command = GetMenuItemID(items, item);
                }
            }
            return !search.command;
        },
        reinterpret_cast<LONG_PTR>(&search));
    if (!search.command) throw std::runtime_error("notepad's menu has no " + harness::Utf8(caption));
    return search.command;
}

void Command(HWND window, UINT id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

class Notepad {
public:
    Notepad() {
        STARTUPINFOW startup{.cb = sizeof startup};
        wchar_t command[] = L"notepad.exe";
        harness::Require(
            CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_),
            "start notepad");
        WaitForInputIdle(process_.hProcess, kPatienceMs);
        for (DWORD waited = 0; !window_ && waited < kPatienceMs; waited += 50, Sleep(50)) {
            window_ = FindWindowW(L"Notepad", nullptr);
        }
        harness::Require(window_ != nullptr, "find notepad's window");
    }
    ~Notepad() {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, kPatienceMs) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    HWND window() const { return window_; }
    DWORD thread() const { return process_.dwThreadId; }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

/// Closes a dialog of notepad's and waits until it is gone.
void Dismiss(HWND dialog) {
    Command(dialog, IDCANCEL);
    for (DWORD waited = 0; IsWindow(dialog) && waited < kPatienceMs; waited += 50) Sleep(50);
}

/// Notepad's part of the check, on the queue that `InstallForPrograms` made.
int CheckWithNotepad(const Invocation& call, bool pictures) {
    const auto papers = PaperNames(call.printerName);
    std::printf("The spooler lists %zu papers\n", papers.size());
    auto sorted = papers;
    std::ranges::sort(sorted);

    int failures = 0;
    const Notepad notepad;
    Command(notepad.window(), MenuCommand(L"Printer Setup"));
    const HWND setup =
        WaitForDialog(notepad.thread(), "Printer Setup", [](HWND dialog) { return GetDlgItem(dialog, cmb2); });
    auto listed = ComboEntries(GetDlgItem(setup, cmb2));
    std::ranges::sort(listed);  // the dialog sorts its list
    if (listed == sorted) {
        std::printf("Printer Setup lists the same %zu papers\n", listed.size());
    } else {
        ++failures;
        std::printf("Printer Setup lists other papers:\n");
        for (const auto& paper : listed) std::printf("  %s\n", harness::Utf8(paper).c_str());
    }
    Dismiss(setup);

    Command(notepad.window(), MenuCommand(L"Print."));
    const HWND print =
        WaitForDialog(notepad.thread(), "Print dialog", [](HWND dialog) { return GetDlgItem(dialog, psh2); });
    Command(print, psh2);
    const HWND sheet = WaitForDialog(notepad.thread(), "sheet from Properties", [](HWND dialog) {
        return FindWindowExW(dialog, nullptr, WC_TABCONTROLW, nullptr) != nullptr;
    });
    const HWND tabs = FindWindowExW(sheet, nullptr, WC_TABCONTROLW, nullptr);
    const auto pages = SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0);
    std::printf("Properties opens \"%s\" with %d pages\n", harness::Utf8(harness::WindowText(sheet)).c_str(),
                static_cast<int>(pages));
    const HWND page = FindWindowExW(sheet, nullptr, L"#32770", nullptr);
    bool listsPapers = false;
    for (const HWND item : harness::ChildrenOf(page)) {
        if (harness::WindowClass(item) != WC_COMBOBOXW) continue;
        auto entries = ComboEntries(item);
        std::ranges::sort(entries);
        listsPapers = listsPapers || entries == sorted;
    }
    if (listsPapers) {
        std::puts("Its first page offers the same papers");
    } else {
        ++failures;
        std::puts("Its first page has no list of the queue's papers");
    }
    if (pictures) harness::SaveScreenPicture(sheet, call.arguments[1] + L"/notepad-properties.bmp");
    Dismiss(sheet);
    Dismiss(print);
    std::puts(failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}

}  // namespace

int NotepadCheck(const Invocation& call) {
    const bool pictures = call.arguments.size() == 2 && call.arguments[0] == L"--pictures";
    if (!call.arguments.empty() && !pictures) throw UsageError();
    InstallForPrograms(call);
    // The front module has none of the driver's other exports, which companion programs and the other verbs take
    // from the queue's interface module: the queue is installed as "install" does again, whatever the check found.
    const Invocation plain{call.dataFile, call.printerName, {}};
    int result = 1;
    try {
        result = CheckWithNotepad(call, pictures);
    } catch (...) {
        Install(plain);
        throw;
    }
    Install(plain);
    return result;
}

}  // namespace host
