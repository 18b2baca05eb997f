#pragma once

// Opens the driver's two sheets as the print system does.

#include <optional>

#include "harness/test_printer.h"
#include "harness/ui_driver.h"
#include "platform/bytes.h"

namespace harness {

struct SheetOptions {
    /// The DEVMODE that Printing Preferences starts from; empty for the driver's default.
    Bytes devmode;
    bool permission = true;
    /// The sheet edits the user's default, as Printing Preferences from the printer's folder does.
    bool userDefault = false;
    /// The sheet runs on the test program's own copy of the driver, whose inner counters the test can read.
    bool inProcess = false;
};

/// The DEVMODE that the sheet handed back after OK or Apply, or nothing. Throws when the sheet does not open.
std::optional<Bytes> ShowPreferences(HMODULE dll, HANDLE printer, std::wstring name, SheetOptions options = {});
/// Whether the sheet was applied. Throws when it does not open.
bool ShowProperties(HMODULE dll, HANDLE printer, std::wstring name, const SheetOptions& options = {});

/// A CBT hook that cancels each sheet of the hooked thread as soon as it is up, as a person who opens it and closes it
/// again at once.
LRESULT CALLBACK CancelOnActivation(int code, WPARAM wParam, LPARAM lParam);

/// Printing Preferences of a test's printer, open for the test to work in.
class Preferences : public UiDriver {
public:
    explicit Preferences(const TestPrinter& printer, const SheetOptions& options = {});
    ~Preferences() override { Stop(); }

    /// What the sheet handed back, once it has closed.
    const std::optional<Bytes>& result() const { return result_; }
    /// Presses OK, and gives the DEVMODE.
    Bytes Finish();

private:
    std::optional<Bytes> result_;
};

/// The device pages of Printer Properties, likewise.
class Properties : public UiDriver {
public:
    explicit Properties(const TestPrinter& printer, const SheetOptions& options = {});
};

}  // namespace harness
