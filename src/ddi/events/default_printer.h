// A pre-installed driver can ask for its printer to become the console user's default printer.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace DDI {

/// What the "DefaultPrinter" marker under the driver's pre-install key asks for.
namespace default_printer {
inline constexpr DWORD kApplied = 0;
inline constexpr DWORD kApplyOnce = 1;
inline constexpr DWORD kApplyAlways = 2;
}  // namespace default_printer

/// "SOFTWARE\KAVON\PreInstall\<driver>" under HKEY_LOCAL_MACHINE.
std::wstring PreInstallKeyPath(const std::wstring& driverName);

class PreInstCommon {
public:
    /// The handle is borrowed. False without a handle, a name or the queue's driver.
    bool Init(HANDLE printer, const wchar_t* printerName);
    /// At a queue's creation: true when the marker asked for a default printer.
    bool ApplyDefaultPrinter();
    /// At a queue's deletion: a marker that was applied asks again. True when the key opened.
    bool MarkDefaultPending();

private:
    bool initialized_ = false;
    HANDLE printer_ = nullptr;
    std::wstring driverName_;
    std::wstring printerName_;
};

/// The string SID of the user of the active console session.
std::optional<std::wstring> GetConsoleUserSid();
/// Makes the printer that user's default printer; without a console user, the caller's.
bool SetConsoleUserDefaultPrinter(const std::wstring& printerName);

}  // namespace DDI
