// What the two diagnostic dialogs share: their files, their values in the shared store and the save dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/trace/trace_log.h"
#include "platform/trace/trace_mode.h"

namespace UIProc {

class CComCtrl;

/// Below the common application-data folder, which is created when missing; the trace log's is `kTraceLogFile`.
inline constexpr wchar_t kDefaultCaptureFile[] = L"\\KAVON\\PRINTER\\kxclue.rsn";

/// The values that other programs read; the dialogs only store them. The trace writer reads `kTraceModeValue`, below
/// `kPrinterKey`; the capture ones lie below `kCaptureKey`, the manual folder below the printer's own key.
inline constexpr wchar_t kCaptureKey[] = L"SOFTWARE\\KAVON\\PRINTER\\KXCLUE";
inline constexpr wchar_t kCaptureModeValue[] = L"KXCLUE";
inline constexpr wchar_t kCaptureFileValue[] = L"KXCLUEFILE";
inline constexpr wchar_t kManualTempFolderValue[] = L"TempFilePathManual";

/// The common application-data folder followed by `file`.
std::optional<std::wstring> CommonDataFile(const wchar_t* file);

struct SaveFileRequest {
    HWND owner = nullptr;
    const wchar_t* filter;  ///< pairs of zero-terminated texts, ending with an empty one
    const wchar_t* defaultExtension;
    std::wstring proposal;
};

/// The window of the control's dialog, which owns what the control opens.
HWND OwnerOf(const CComCtrl& control);

/// The file that the user chose to save to, asking before one is overwritten; nothing when cancelled.
std::optional<std::wstring> AskSaveFile(const SaveFileRequest& request);

}  // namespace UIProc
