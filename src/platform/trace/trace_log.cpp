#include "platform/trace/trace_log.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/files/path.h"
#include "platform/files/rights/object_rights.h"
#include "platform/handles.h"
#include "platform/store/engine/store_files.h"
#include "platform/system/caller_rights.h"
#include "platform/text.h"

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
