#include "harness/wine_gaps.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <strsafe.h>
#include <winspool.h>

#include <set>
#include <string>

#include "harness/call_log.h"
#include "harness/print_system.h"
#include "harness/redirect.h"
#include "platform/bytes.h"
#include "platform/handles.h"

namespace harness {
namespace {

// Finds the queue's name through the handle and deletes the value from the queue's registry key
// directly. The result is a Win32 error code, as DeletePrinterDataW gives, not a BOOL:
// ERROR_FILE_NOT_FOUND when there is no such value.
DWORD DeletePrinterValue(HANDLE printer, const wchar_t* name) {
    Bytes info(4096);
    DWORD needed = 0;
    if (!GetPrinterW(printer, 4, info.data(), info.size(), &needed)) return GetLastError();
    const std::wstring key =
        QueueKey(reinterpret_cast<PRINTER_INFO_4W*>(info.data())->pPrinterName) + L"\\PrinterDriverData";
    return RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name);
}

/// Wine's WinSNMP aborts the process at its first call; the harness's own stands beside its programs.
std::wstring WithOwnSnmp(const wchar_t* path) {
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring wanted = std::wstring(system, length) + L"\\wsnmp32.dll";
    // Only the full path in the system folder matches, in any case of letters; a bare
    // "wsnmp32.dll" does not. The empty result tells the caller to load the path it was given.
    return path && length && CompareStringOrdinal(path, -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL
               ? ProgramFolder() + L"\\wsnmp32.dll"
               : std::wstring();
}

/// The queues that were paused: Wine's spooler refuses to pause one.
std::set<std::wstring>& PausedQueues() {
    // Kept by name, not by handle, so that a queue paused through one handle shows as paused
    // through another. The set lives in this process only.
    static std::set<std::wstring> queues;
    return queues;
}

std::wstring QueueName(HANDLE printer, decltype(&GetPrinterW) getPrinter) {
    Bytes info(4096);
    DWORD needed = 0;
    if (!getPrinter(printer, 4, info.data(), static_cast<DWORD>(info.size()), &needed)) return {};
    const wchar_t* name = reinterpret_cast<PRINTER_INFO_4W*>(info.data())->pPrinterName;
    return name ? name : L"";
}

/// The common application data, and below it the user's local application data, so that a test sees only its own.
bool MovedCommonData(int folder, wchar_t* path) {
    // Callers may add flags to the folder number: 0x8023, which is CSIDL_COMMON_APPDATA with
    // CSIDL_FLAG_CREATE, must still count as 0x23.
    const int which = folder & ~CSIDL_FLAG_MASK;
    if (which != CSIDL_COMMON_APPDATA && which != CSIDL_LOCAL_APPDATA) return false;
    const DWORD length = GetEnvironmentVariableW(kCommonDataVariable, path, MAX_PATH);
    // A length of 0 means that the variable is unset or empty, and the original function then
    // answers. With D:\data, common data is D:\data and local data D:\data\LocalAppData.
    if (length == 0 || which == CSIDL_COMMON_APPDATA) return length != 0;
    return SUCCEEDED(StringCchCatW(path, MAX_PATH, kMovedLocalData));
}

}  // namespace

void FillWineGaps() {
    // Being static, the redirections are set up by the first call only and last as long as the
    // process; calling again changes nothing.
    static const auto deletePrinterData = REDIRECT(
        DeletePrinterDataW, [](auto, HANDLE printer, wchar_t* name) { return DeletePrinterValue(printer, name); });
    static const auto snmp = REDIRECT(LoadLibraryExW, [](auto original, const wchar_t* path, HANDLE file, DWORD flags) {
        const std::wstring own = WithOwnSnmp(path);
        return original(own.empty() ? path : own.c_str(), file, flags);
    });
    static const auto specialFolder =
        REDIRECT(SHGetSpecialFolderPathW, [](auto original, HWND owner, wchar_t* path, int folder, BOOL create) {
            return MovedCommonData(folder, path) ? TRUE : original(owner, path, folder, create);
        });
    static const auto folderPath =
        REDIRECT(SHGetFolderPathW, [](auto original, HWND owner, int folder, HANDLE token, DWORD flags, wchar_t* path) {
            return MovedCommonData(folder, path) ? S_OK : original(owner, folder, token, flags, path);
        });
    // Wine aborts the process when it is asked to open a printer's queue window; the stand-in notes the request.
    static const auto printerCommand =
        REDIRECT(SHInvokePrinterCommandW, [](auto, HWND, UINT action, const wchar_t* printer, const wchar_t*, BOOL) {
            RecordCall(L"SHInvokePrinterCommandW " + std::to_wstring(action) + L" " + (printer ? printer : L""));
            return TRUE;
        });
    // Pausing and resuming a queue fail under Wine; the stand-in keeps the state and shows it in the queue's status.
    static const auto pause =
        REDIRECT(SetPrinterW, [](auto original, HANDLE printer, DWORD level, BYTE* info, DWORD command) {
            // Pause and resume come as commands at level 0. Other commands, such as a purge, and
            // changes to the printer's settings at higher levels go to the original.
            if (level != 0 || (command != PRINTER_CONTROL_PAUSE && command != PRINTER_CONTROL_RESUME)) {
                return original(printer, level, info, command);
            }
            const std::wstring name = QueueName(printer, &GetPrinterW);
            if (name.empty()) return FALSE;
            RecordCall(std::wstring(command == PRINTER_CONTROL_PAUSE ? L"PausePrinter " : L"ResumePrinter ") + name);
            if (command == PRINTER_CONTROL_PAUSE) {
                // Pausing a paused queue or resuming a running one leaves the set as it is and
                // still succeeds.
                PausedQueues().insert(name);
            } else {
                PausedQueues().erase(name);
            }
            return TRUE;
        });
    static const auto status = REDIRECT(GetPrinterW, [](auto original, HANDLE printer, DWORD level, BYTE* info,
                                                        DWORD size, DWORD* needed) {
        // A call that only asks for the size fails here too, so the status below is changed only
        // in a buffer that has been filled.
        if (!original(printer, level, info, size, needed)) return FALSE;
        // Only level 2 is adjusted. Testing for an empty set first saves the extra name query
        // while nothing is paused.
        if (level == 2 && info && !PausedQueues().empty() && PausedQueues().contains(QueueName(printer, original))) {
            reinterpret_cast<PRINTER_INFO_2W*>(info)->Status |= PRINTER_STATUS_PAUSED;
        }
        return TRUE;
    });
}

}  // namespace harness
