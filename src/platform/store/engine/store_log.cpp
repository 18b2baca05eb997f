#include "platform/store/engine/store_log.h"

#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/files/rights/object_rights.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace TRVS {
namespace {

constexpr wchar_t kLogSection[] = L"KXTRVSLog";
constexpr wchar_t kNewestEntry[] = L"CurrentNum";
constexpr int kEntries = 10;

}  // namespace

void LogStoreEvent(const wchar_t* message) {
    if (ReadRegistryDword(HKEY_LOCAL_MACHINE, kStoreKey, L"LogOutput").value_or(0) == 0) return;
    const auto folder = GetTemporaryFolder();
    if (!folder) return;
    const std::wstring path = *folder + L"KXTRVS01.LOG";
    // The temporary folder may be one that others can write to, as SYSTEM's is.
    const UniqueHandle held = HoldOwnFile(path);
    if (!held) return;

    const int newest = ReadIniInt(kLogSection, kNewestEntry, 0, path);
    const int entry = newest >= 0 && newest < kEntries - 1 ? newest + 1 : 0;
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t line[128];
    SafeCopyString(line, FormatText(L"%d/%d/%d %d:%d:%d %s", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                                    now.wSecond, message));
    WritePrivateProfileStringW(kLogSection, FormatText(L"Log%d", entry).c_str(), line, path.c_str());
    WritePrivateProfileStringW(kLogSection, kNewestEntry, FormatText(L"%d", entry).c_str(), path.c_str());
}

}  // namespace TRVS
