/*
 * Shows the driver's preferences and properties sheets for the installed queue, either to a person
 * or driven page by page for pictures. Both verbs open the queue, load its interface DLL and pass
 * ShowSheet a callback that shows the sheet and leaves the outcome in a local variable, which they
 * read once ShowSheet has returned.
 */
#include "harness/sheets.h"

#include <cstdio>

#include "harness/driver_calls.h"
#include "harness/host/verbs.h"
#include "harness/window_picture.h"

namespace host {
namespace {

/// Runs `show` for a person, or with "--pictures FOLDER" takes a picture of each page and presses OK.
void ShowSheet(const Invocation& call, const std::wstring& sheet, const std::function<void()>& show) {
    if (call.arguments.empty()) return show();
    if (call.arguments.size() != 2 || call.arguments[0] != L"--pictures") throw UsageError();
    harness::UiDriver ui(show);
    const int pages = ui.PageTitles().size();
    for (int page = 0; page < pages; ++page) {
        ui.OpenPage(page);
        // Pages count from zero in the driver but from one in the file names: page 0 of the
        // preferences becomes FOLDER/preferences-1.bmp.
        harness::SavePicture(ui, call.arguments[1] + L"/" + sheet + L"-" + std::to_wstring(page + 1) + L".bmp");
    }
    ui.Ok();
}

}  // namespace

int Preferences(const Invocation& call) {
    const auto printer = OpenInstalledQueue(call);
    const auto dll = harness::LoadInterfaceDll(printer.get());
    std::optional<Bytes> chosen;
    ShowSheet(call, L"preferences",
              [&] { chosen = harness::ShowPreferences(dll.get(), printer.get(), call.printerName); });
    // Without a result there are no settings to print; cancelling still counts as success.
    if (!chosen) {
        std::puts("Cancelled");
        return 0;
    }
    std::puts("\nChosen settings");
    PrintSettings(harness::DriverCalls(dll.get(), printer.get(), call.printerName),
                  ByteReader(*chosen).At<ConvDev::DriverDevmode>(0).value());
    return 0;
}

int Properties(const Invocation& call) {
    const auto printer = OpenInstalledQueue(call);
    const auto dll = harness::LoadInterfaceDll(printer.get());
    bool applied = false;
    ShowSheet(call, L"properties",
              [&] { applied = harness::ShowProperties(dll.get(), printer.get(), call.printerName); });
    std::puts(applied ? "The printer's properties are stored" : "Cancelled");
    return 0;
}

}  // namespace host
