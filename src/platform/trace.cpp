#include "platform/trace.h"

#include <mmsystem.h>
#include <shlobj.h>

#include "platform/files/object_rights.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/store/engine/store_engine.h"
#include "platform/store/engine/store_files.h"
#include "platform/system/caller_rights.h"
#include "platform/system/registry.h"
#include "platform/text.h"

namespace {

/// Appends the line in one write, which the system keeps whole against other processes appending at once.
void AppendToTraceLog(std::wstring_view line) {
    const auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA);
    if (!commonData) return;
    // The folder is the shared store's, which reading the level has found sound; only the machine may add the file.
    const bool mayCreate = IsAdministratorContext();
    SecurityFromText security(TRVS::kTraceLogDescriptor);
    if (mayCreate && !security) return;
    const UniqueHandle file = OpenTrusted(*commonData + kTraceLogFile,
                                          {.access = FILE_APPEND_DATA,
                                           .share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           .disposition = static_cast<DWORD>(mayCreate ? OPEN_ALWAYS : OPEN_EXISTING),
                                           .security = mayCreate ? security.attributes() : nullptr},
                                          {.directory = false, .trust = Trust::kMachineShared});
    if (!file) return;
    const std::string bytes = WideToUtf8(line);
    if (bytes.empty()) return;
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

bool IsPerformanceLogOn(HANDLE printer) {
    DWORD value = 0;
    DWORD needed = 0;
    wchar_t name[] = L"KXPerformanceLog";
    return printer &&
           GetPrinterDataW(printer, name, nullptr, reinterpret_cast<BYTE*>(&value), sizeof value, &needed) ==
               ERROR_SUCCESS &&
           value != 0;
}

DWORD ReadTraceMode() {
    // The built-in engine reads the store's own files, so no module needs to be found for a trace line.
    HKEY key = nullptr;
    if (TRVS::CIFTRVS::StoreOpenKey(HKEY_LOCAL_MACHINE, kPrinterKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD mode = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof mode;
    const LONG read =
        TRVS::CIFTRVS::StoreQueryValue(key, kTraceModeValue, nullptr, &type, reinterpret_cast<BYTE*>(&mode), &size);
    TRVS::CIFTRVS::StoreCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_DWORD && size == sizeof mode ? mode : 0;
}

void WritePerformanceTrace(std::wstring_view category, std::wstring_view message) {
    constexpr UINT kResolutionMs = 1;
    timeBeginPeriod(kResolutionMs);
    const DWORD now = timeGetTime();
    timeEndPeriod(kResolutionMs);

    wchar_t line[128];
    SafeFormatString(line, L"%s, %s, %d\n", std::wstring(category).c_str(), std::wstring(message).c_str(), now);
    const DWORD error = GetLastError();  // the caller's, which a trace line must not change
    OutputDebugStringW(line);
    if (ReadTraceMode() != 0) AppendToTraceLog(line);
    SetLastError(error);
}
