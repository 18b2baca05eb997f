#include "platform/language/language_manager.h"

#include <shlobj.h>

#include <algorithm>

#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/numbers.h"
#include "platform/spooler/printer_data.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace KXVNX {
namespace {

// Directory ids, as in setup information files.
constexpr int32_t kWindowsDirectory = 10;
constexpr int32_t kSystemDirectory = 11;
constexpr int32_t kShellDirectoryBase = 16384;
constexpr int32_t kIniDirectory = 40000;
constexpr int kShellFolders[] = {
    CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS,      CSIDL_COMMON_STARTUP,          CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_COMMON_FAVORITES, CSIDL_COMMON_APPDATA,       CSIDL_PROGRAM_FILES,           CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON, CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_COMMON_TEMPLATES,
    CSIDL_COMMON_DOCUMENTS,
};

constexpr int kMaxTokenDepth = 16;
constexpr int kMaxTokens = 1000;
constexpr size_t kMaxExpandedLength = 32768;

// The flags of an "AddRegInfo" line.
constexpr uint32_t kTextEntry = 0;
constexpr uint32_t kByteEntry = 1;
constexpr uint32_t kDwordEntry = 0x10001;
constexpr size_t kMaxEntryData = 16300;

constexpr wchar_t kActiveRegionInfo[] = L"ActiveRegionInfo";
constexpr wchar_t kInstalledRegion[] = L"InstalledRegion";
constexpr size_t kInstalledRegionCapacity = 16;
constexpr size_t kRegionListCapacity = 32;

struct RegistryEntry {
    HKEY root;
    std::wstring subkey;
    std::wstring name;
    RegistryValue value;
};

std::wstring WithoutEnds(std::wstring_view field) {
    return std::wstring(field.size() >= 2 ? field.substr(1, field.size() - 2) : field);
}

std::wstring Unquote(std::wstring_view data) {
    const bool enclosed = data.starts_with(L'"') && data.ends_with(L'"');
    std::wstring text = enclosed ? WithoutEnds(data) : std::wstring(data);
    for (size_t at = text.find(L"\"\""); at != text.npos; at = text.find(L"\"\"", at + 1)) text.erase(at, 1);
    return text;
}

/// Any other number would be taken for one of the process's own handles.
HKEY PredefinedRoot(uint32_t number) {
    for (const HKEY root :
         {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG}) {
        if (HandleToULong(root) == number) return root;
    }
    return nullptr;
}

std::optional<RegistryValue> ParseEntryData(uint32_t flags, std::wstring_view data) {
    RegistryValue value;
    switch (flags) {
        case kTextEntry: value = {REG_SZ, BytesFromText(Unquote(data))}; break;
        case kByteEntry: value = {REG_BINARY, {static_cast<uint8_t>(ParseHexText(data))}}; break;
        case kDwordEntry:
            value.type = REG_DWORD;
            Append(value.data, ParseHexText(data));
            break;
        default: return std::nullopt;
    }
    if (value.data.size() > kMaxEntryData) return std::nullopt;
    return value;
}

/// root,"subkey","name",flags,data
std::optional<RegistryEntry> ParseRegistryEntry(std::wstring_view line) {
    enum Field { kRoot, kSubkey, kName, kFlags, kData };
    const auto fields = SplitText(line, L',');
    if (fields.size() <= kData) return std::nullopt;
    const HKEY root = PredefinedRoot(ParseHexText(fields[kRoot]));
    const auto value = ParseEntryData(ParseHexText(fields[kFlags]), line.substr(fields[kData].data() - line.data()));
    if (!root || !value) return std::nullopt;
    return RegistryEntry{root, WithoutEnds(fields[kSubkey]), WithoutEnds(fields[kName]), *value};
}

void WriteUnlessPresent(const RegistryEntry& entry) {
    CKXRegCtrl key;
    if (!key.Create(entry.root, entry.subkey)) return;
    const auto present = key.QueryValue(entry.name.c_str());
    if (!present || present->data != entry.value.data)
        key.SetValue(entry.name.c_str(), entry.value.type, entry.value.data);
}

}  // namespace

std::optional<std::wstring> CKXMLManager::GetSpecialFolder(int32_t directoryId) const {
    if (directoryId == kWindowsDirectory) return GetShellFolder(CSIDL_WINDOWS);
    if (directoryId == kSystemDirectory) return GetShellFolder(CSIDL_SYSTEM);
    if (directoryId == kIniDirectory) return WithoutTrailingBackslash(FolderOf(IniPath()));
    for (const int folder : kShellFolders) {
        if (directoryId == kShellDirectoryBase + folder) return GetShellFolder(folder);
    }
    return std::nullopt;
}

std::optional<std::wstring> CKXMLManager::ExpandTokens(std::wstring_view text, const wchar_t* stringsSection) {
    std::wstring result;
    int tokensLeft = kMaxTokens;
    if (!AppendExpanded(result, text, stringsSection, 0, tokensLeft)) return std::nullopt;
    return result;
}

bool CKXMLManager::AppendExpanded(std::wstring& result, std::wstring_view text, const wchar_t* stringsSection,
                                  int depth, int& tokensLeft) {
    for (;;) {
        const size_t open = text.find(L'%');
        const size_t close = open == text.npos ? text.npos : text.find(L'%', open + 1);
        if (close == text.npos) return result.append(text).size() <= kMaxExpandedLength;
        if (depth == kMaxTokenDepth || --tokensLeft < 0 || result.size() > kMaxExpandedLength) return false;

        result.append(text.substr(0, open));
        const std::wstring token(text.substr(open + 1, close - open - 1));
        const VNXTextQuery query{stringsSection, token.c_str()};
        auto replacement = GetText(VNX_CLASS_STRINGS, &query, sizeof query);
        if (!replacement) replacement = GetSpecialFolder(ParseIntegerText(token).value_or(0));
        if (!replacement) {
            result.append(L'%' + token + L'%');  // not one of ours: perhaps an environment variable
        } else if (!AppendExpanded(result, *replacement, stringsSection, depth + 1, tokensLeft)) {
            return false;
        }
        text.remove_prefix(close + 1);
    }
}

void CKXMLManager::ApplyAddRegInfo() {
    if (FAILED(LoadLanguageModule())) return;
    const auto lines = ReadIniSection(L"AddRegInfo", IniPath());
    if (lines.empty()) return;
    ReinitializeWithInstallLanguage();
    for (const std::wstring_view line : lines) {
        const size_t equals = line.find(L'=');
        if (equals == line.npos) continue;
        const auto expanded = ExpandTokens(line.substr(equals + 1), L"AddRegInfo.Strings");
        if (const auto entry = expanded ? ParseRegistryEntry(*expanded) : std::nullopt) WriteUnlessPresent(*entry);
    }
}

HRESULT CKXMLManager::InstallRegion(bool keep) {
    if (const HRESULT loaded = LoadLanguageModule(); FAILED(loaded)) return loaded;
    const DWORD active = GetPrinterDataDword(Printer(), kActiveRegionInfo).value_or(0);
    const auto regions = ReadIniString(L"Region Setting", L"Region", IniPath(), kRegionListCapacity);
    if (keep) {
        if (active == 0 && regions && SplitText(*regions, L',').size() > 1) return S_FALSE;
    } else {
        if (active == 1) return S_OK;
        SetPrinterDataDword(Printer(), kActiveRegionInfo, 1);
    }

    const std::wstring driverKey = DriverKeyPath(DriverName());
    const auto installed =
        ReadRegistryString(HKEY_LOCAL_MACHINE, driverKey, kInstalledRegion, kInstalledRegionCapacity);
    const HRESULT result = CreateRegionInformation(installed ? installed->c_str() : nullptr);
    if (SUCCEEDED(result)) {
        if (CKXRegCtrl key; key.Open(HKEY_LOCAL_MACHINE, driverKey, KEY_WRITE)) key.DeleteValue(kInstalledRegion);
        CreateInstallLanguageInformation();
    } else if (regions) {
        wchar_t stored[kRegionListCapacity] = {};
        SafeCopyString(stored, *regions);
        SetPrinterDataValue(Printer(), kInstalledRegion, REG_SZ, ViewOf(stored, sizeof stored));
        CreateInstallLanguageInformation();
    }
    return result;
}

}  // namespace KXVNX
