// The Start-menu shortcuts of CKXMLManager.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <set>

#include "platform/com.h"
#include "platform/files/folder.h"
#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/language/language_manager.h"
#include "platform/locator/driver_file_table.h"
#include "platform/store/trvs_ctrl.h"

namespace KXVNX {
namespace {

constexpr wchar_t kShortcutSection[] = L"ShortcutInfo";
constexpr wchar_t kShortcutLanguage[] = L"ShortcutLangID";
constexpr size_t kProfileCapacity = 128;

// The shell keeps a folder busy for a moment after a link in it was deleted.
constexpr int kFolderRetries = 5;
constexpr DWORD kFolderRetryMs = 1000;

constexpr struct {
    const wchar_t* section;
    ShortcutId id;
} kOptionalShortcuts[] = {
    {L"SC_UPDATE_NT", ShortcutId::kUpdate},
    {L"SC_WEBPORT_NT", ShortcutId::kWebPortal},
    {L"SC_STM_NT", ShortcutId::kStatusMonitor},
};

/// Writes shell links, with COM initialised for as long as it lives.
class CKXShortcutHelper {
public:
    bool IsReady() const { return SUCCEEDED(com_.result()) || com_.result() == RPC_E_CHANGED_MODE; }

    bool CreateShortcut(const std::wstring& linkPath, const std::wstring& target, const std::wstring& arguments) const {
        ComPtr<IShellLinkW> link;
        if (!IsReady() || !CKXDirCtrl::CreateTree(linkPath) ||
            FAILED(
                CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void()))) {
            return false;
        }
        link->SetPath(target.c_str());
        link->SetArguments(arguments.c_str());
        const auto file = link.As<IPersistFile>(IID_IPersistFile);
        return file && SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
    }

private:
    ComScope com_;
};

bool IsWindows8OrLater() {
    OSVERSIONINFOW version{.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW)};
    return GetVersionExW(&version) && MAKEWORD(version.dwMinorVersion, version.dwMajorVersion) >= _WIN32_WINNT_WIN8;
}

bool IsSuppressed(const std::wstring& section, std::span<const ShortcutId> suppressed) {
    return std::ranges::any_of(kOptionalShortcuts, [&](const auto& shortcut) {
        return section == shortcut.section && std::ranges::find(suppressed, shortcut.id) != suppressed.end();
    });
}

std::wstring ParentFolder(const std::wstring& path) {
    return WithoutTrailingBackslash(FolderOf(path));
}

bool DeleteFolderPatiently(const std::wstring& folder) {
    for (int retry = 0; CKXDirCtrl::Exists(folder) && !CKXDirCtrl::DeleteIfEmpty(folder); ++retry) {
        if (retry == kFolderRetries) return false;
        Sleep(kFolderRetryMs);
    }
    return true;
}

/// Removes the empty folders between the links and the root, children first, and gives up on those above one that
/// stays.
void RemoveEmptyShortcutFolders(const std::wstring& root, const std::vector<std::wstring>& links) {
    std::set<std::wstring, std::greater<>> folders;
    for (const auto& link : links) {
        for (auto folder = ParentFolder(link); folder.size() > root.size(); folder = ParentFolder(folder)) {
            if (!folders.insert(folder).second) break;
        }
    }
    std::set<std::wstring> occupied;
    for (const auto& folder : folders) {
        if (occupied.contains(folder) || !DeleteFolderPatiently(folder)) occupied.insert(ParentFolder(folder));
    }
}

}  // namespace

CKXMLManager::ShortcutList CKXMLManager::LoadShortcutInfo() {
    const auto expanded = [&](const wchar_t* section, const wchar_t* key, size_t capacity = kPathCapacity) {
        const auto value = ReadIniString(section, key, IniPath(), capacity);
        return value ? ExpandTokens(*value, FileUtil::kShortcutStringsSection) : std::nullopt;
    };
    const auto items = ReadIniString(kShortcutSection, L"ProfileItems", IniPath(), kProfileCapacity);
    const auto root = expanded(kShortcutSection, L"ProfilePath", kProfileCapacity);
    if (!items || !root) return {};

    ShortcutList list{WithoutTrailingBackslash(*root), {}};
    for (const auto item : SplitText(*items, L',')) {
        const std::wstring section(item);
        const auto folder = expanded(section.c_str(), L"SubDir");
        const auto name = expanded(section.c_str(), L"Name");
        const auto target = expanded(section.c_str(), L"AppName");
        const auto arguments = expanded(section.c_str(), L"CmdLine");
        if (!folder || !name || !target || !arguments) break;
        list.entries.push_back({JoinPath(JoinPath(list.root, *folder), *name + L".lnk"), *target, *arguments, section});
    }
    return list;
}

void CKXMLManager::CreateShortcuts(ITRVSCtrl* store, std::span<const ShortcutId> suppressed) {
    if (IsWindows8OrLater() || !store || FAILED(LoadLanguageModule())) return;
    const std::wstring driverKey = DriverKeyPath(DriverName());
    if (store->QueryDwordValue(driverKey, kShortcutLanguage)) return;

    ReinitializeWithInstallLanguage();
    const ShortcutList list = LoadShortcutInfo();
    {
        // The mark is stored also for a package without shortcuts, which would otherwise read its INI file again at
        // every later event.
        const CKXShortcutHelper writer;
        for (const auto& entry : list.entries) {
            if (!IsSuppressed(entry.section, suppressed))
                writer.CreateShortcut(entry.linkPath, entry.target, entry.arguments);
        }
    }
    if (const auto language = GetCurrentLanguage()) store->SetDwordValue(driverKey, kShortcutLanguage, *language);
}

void CKXMLManager::DeleteShortcuts(ITRVSCtrl* store) {
    if (FAILED(LoadLanguageModule())) return;
    const auto language = store ? store->QueryDwordValue(DriverKeyPath(DriverName()), kShortcutLanguage) : std::nullopt;
    if (language) ReinitializeWithLanguage(static_cast<LANGID>(*language));

    const ShortcutList list = LoadShortcutInfo();
    std::vector<std::wstring> links;
    for (const auto& entry : list.entries) {
        const wchar_t* link = links.emplace_back(entry.linkPath).c_str();
        if (!DeleteFileW(link) && CKXDirCtrl::Exists(link)) MoveFileExW(link, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    RemoveEmptyShortcutFolders(list.root, links);
}

}  // namespace KXVNX
