// Opening Printing Preferences, against a property sheet of the same page templates that does nothing else.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "bench/bench.h"
#include "harness/sheets.h"
#include "platform/handles.h"
#include "sample/ui/shared/ids.h"

namespace {

using harness::Require;
using harness::TestPrinter;

constexpr double kLimit = 1.5;

// Answering FALSE to every message leaves each one to the dialog manager's default handling, so
// the page adds no work of its own.
INT_PTR CALLBACK EmptyPage(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The caller's hook must be set first: the sheet is modal, so PropertySheetW returns only once the
// sheet has closed.
void ShowBareSheet(HMODULE resources) {
    std::vector<HPROPSHEETPAGE> pages;
    for (const WORD page : {IDD_MAIN, IDD_MORE_OPTIONS, IDD_MAINTENANCE}) {
        PROPSHEETPAGEW description{.dwSize = sizeof description,
                                   .dwFlags = PSP_HASHELP,
                                   .hInstance = resources,
                                   .pszTemplate = MAKEINTRESOURCEW(page),
                                   .pfnDlgProc = EmptyPage};
        // The property sheet destroys its pages when it closes, so the handles serve once and each
        // call creates new ones.
        pages.push_back(CreatePropertySheetPageW(&description));
    }
    PROPSHEETHEADERW header{.dwSize = sizeof header, .dwFlags = PSH_PROPTITLE, .pszCaption = L"Bare"};
    header.nPages = static_cast<UINT>(pages.size());
    header.phpage = pages.data();
    // Only a negative result is a failure; a cancelled modal sheet answers 0.
    Require(PropertySheetW(&header) >= 0, "show the bare sheet");
}

void MeasureSheets() {
    const TestPrinter printer;
    // Bound to this thread and held until the function returns, so it covers both kinds of sheet
    // in every turn.
    const Unique<HHOOK, UnhookWindowsHookEx> hook(
        SetWindowsHookExW(WH_CBT, harness::CancelOnActivation, nullptr, GetCurrentThreadId()));
    // Mapped as data, the DLL yields its dialog templates without its code being run. Loading it
    // here, outside the timed calls, keeps that cost out of the base time.
    const UniqueModule resources(
        LoadLibraryExW(printer.driverFile(L"kxlres_en.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    Require(hook && resources, "prepare the sheets");

    const auto times =
        bench::TimeInTurns([&] { harness::ShowPreferences(printer.dll(), printer.handle(), printer.name()); },
                           [&] { ShowBareSheet(resources.get()); });
    bench::Report("Printing Preferences opened and closed / a bare sheet", times.work, times.base, kLimit);
}

const bench::Group kSheets("sheets", MeasureSheets);

}  // namespace
