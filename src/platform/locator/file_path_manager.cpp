/*
 * Turns a driver-file id into a full path by reading the file's name from the INI and putting it
 * below the folder that the id's rule selects. Binding comes first: InitializePaths stores the INI
 * path, checks the required entries and then settles the data folders and path mode, and an empty
 * INI path marks a locator as unbound. A query finds its row, reads the value through a cache and
 * passes both to the virtual BuildFilePath. The inkjet locator adds colour and language folders
 * there, and in GetFilePath the override folder, path mode and language variants.
 */
#include "platform/locator/file_path_manager.h"

#include <windows.h>
#include <icm.h>

#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/language/language_manager.h"
#include "platform/system/caller_rights.h"

namespace FileUtil {
namespace {

constexpr size_t kMaxGivenPath = 520;
constexpr wchar_t kBinaryFolder[] = L"ConvBinData";

std::wstring PathBelow(const std::wstring& folder, std::wstring_view subfolder, const std::wstring& fileName) {
    return JoinPath(subfolder.empty() ? folder : JoinPath(folder, subfolder), fileName);
}

}  // namespace

std::optional<std::wstring> CFilePathManager::InitializePaths(const std::wstring& iniPath, DriverFileId required,
                                                              uint32_t pathMode) {
    if (iniPath.empty() || iniPath.size() > kMaxGivenPath) return std::nullopt;
    // Values from an earlier INI must go before the first query below, since the cache does not
    // record which INI they came from.
    readValues_.clear();  // binding again reads the file again
    iniPath_ = iniPath;
    auto installName = GetIniString(DriverFileId::kDriverNameForInstall);
    // The INI path has to be set by now, as both queries answer nothing while it is empty. The
    // data folders are not settled yet, so `required` must be an id that does not lie in them;
    // kStoreModule and kIniFile do not.
    if (!installName || !GetFilePath(required)) {
        Uninitialize();
        return std::nullopt;
    }
    // The folders are judged, and the user's place chosen, for who the caller is as the binding begins.
    const Caller caller = AskCaller();
    // A missing data folder does not fail the binding. It stays empty, and only the paths that
    // need it answer nothing.
    commonDataFolder_ = CreateCommonDataFolder(*installName, caller);
    // What a user's process writes (caches, unpacked copies, the user configuration) stays with that user; SYSTEM and
    // the administrators keep theirs in the data folder.
    userDataFolder_ = caller.kind != CallerKind::kUser ? commonDataFolder_ : UserDataFolder(*installName);
    pathMode_ = pathMode;
    return installName;
}

const DriverFileRow* CFilePathManager::FindRow(DriverFileId id) const {
    const DriverFileRow* row = iniPath_.empty() ? nullptr : FindDriverFile(id);
    return row && row->*ruleColumn_ != FolderRule::kUnknown ? row : nullptr;
}

std::optional<std::wstring> CFilePathManager::GetIniString(DriverFileId id, size_t capacity) const {
    const DriverFileRow* row = FindRow(id);
    if (!row) return std::nullopt;
    // Several ids share a key, and every part of a call asks for the store module and the install name.
    for (const ReadValue& read : readValues_) {
        // Capacity belongs to the match because it decides where a value is cut: one read with a
        // small capacity must not answer a call that asks for more.
        if (std::wstring_view(read.section) == row->section && std::wstring_view(read.key) == row->key &&
            read.capacity == capacity) {
            return read.value;
        }
    }
    auto value = ReadIniString(row->section, row->key, iniPath_, capacity);
    // An absent key is stored too, so it is not looked up in the file again.
    readValues_.push_back({row->section, row->key, capacity, value});
    return value;
}

std::optional<std::wstring> CFilePathManager::GetFilePath(DriverFileId id, std::wstring_view subfolder) const {
    if (id == DriverFileId::kIniFile && !iniPath_.empty()) return iniPath_;
    const auto fileName = GetIniString(id);
    // FindRow cannot be null here, because GetIniString gives a value only for an id whose row it
    // found.
    return fileName ? BuildFilePath(*FindRow(id), *fileName, subfolder) : std::nullopt;
}

std::optional<std::wstring> CFilePathManager::BuildFilePath(const DriverFileRow& row, const std::wstring& fileName,
                                                            std::wstring_view subfolder) const {
    const FolderRule rule = row.*ruleColumn_;
    const std::optional<std::wstring>* base = nullptr;
    switch (rule) {
        case FolderRule::kData: base = &commonDataFolder_; break;
        case FolderRule::kUser:
        case FolderRule::kBinary: base = &userDataFolder_; break;
        // Also takes kLanguage rows for which the inkjet locator got no localised path. The
        // subfolder is ignored here.
        default: return FolderOf(iniPath_) + fileName;
    }
    if (!*base) return std::nullopt;
    return PathBelow(rule == FolderRule::kBinary ? JoinPath(**base, kBinaryFolder) : **base, subfolder, fileName);
}

std::optional<std::wstring> CFilePathManager::GetCommonDataFolder() const {
    // Uninitialize leaves the folder members as they were, so the empty INI path is what hides the
    // old ones.
    return iniPath_.empty() ? std::nullopt : commonDataFolder_;
}

std::optional<uint32_t> CFilePathManager::GetPathMode() const {
    // Nothing differs from mode 0 here: IsPathModeNotOne takes nothing as 1, so an unbound locator
    // answers false, while a bound one with mode 0 answers true.
    if (iniPath_.empty()) return std::nullopt;
    return pathMode_;
}

bool CLightFilePathManager::Initialize(const std::wstring& iniPath) {
    // kIniFile is answered from the bound path itself, so the install name is the only entry that
    // the INI must have.
    return InitializePaths(iniPath, DriverFileId::kIniFile, 0).has_value();
}

CFilePathManagerInk::CFilePathManagerInk() : CFilePathManager(&DriverFileRow::inkjetRule) {}

// Defined here because the unique_ptr member needs the complete CKXMLManager to delete it, and the
// header only declares that class.
CFilePathManagerInk::~CFilePathManagerInk() = default;

std::optional<std::wstring> CFilePathManagerInk::BindDriver(const std::wstring& iniPath,
                                                            const LocatorOptions& options) {
    auto installName = InitializePaths(iniPath, DriverFileId::kStoreModule, options.pathMode);
    if (!installName) {
        // InitializePaths turns down an empty or overlong INI path before it touches any state, so
        // an earlier binding would otherwise survive the failed call.
        Uninitialize();
        return std::nullopt;
    }
    // An overlong override folder counts as none given; the binding still succeeds.
    overrideFolder_ = options.overrideFolder.size() <= kMaxGivenPath ? options.overrideFolder : L"";
    return installName;
}

bool CFilePathManagerInk::Initialize(const std::wstring& driverName, const std::wstring& iniPath,
                                     const LocatorOptions& options) {
    const auto installName = BindDriver(iniPath, options);
    if (!installName) return false;
    if (!options.useLanguageManager) return true;

    // Cleared before the next line destroys the manager it may point to, and set again only once
    // the new one has initialised.
    languageManager_ = nullptr;
    ownLanguageManager_ = std::make_unique<KXVNX::CKXMLManager>();
    if (FAILED(ownLanguageManager_->Initialize(driverName.empty() ? *installName : driverName, iniPath))) {
        ownLanguageManager_.reset();
        Uninitialize();
        return false;
    }
    languageManager_ = ownLanguageManager_.get();
    return true;
}

bool CFilePathManagerInk::InitializeWithLanguageManager(KXVNX::CKXMLManager* languageManager,
                                                        const std::wstring& iniPath, const LocatorOptions& options) {
    // A null manager is refused before binding, even when the options do not ask for one, and
    // leaves an earlier binding untouched.
    if (!languageManager || !BindDriver(iniPath, options)) return false;
    if (options.useLanguageManager) {
        ownLanguageManager_.reset();
        languageManager_ = languageManager;
    }
    return true;
}

std::optional<std::wstring> CFilePathManagerInk::GetFilePath(DriverFileId id, std::wstring_view subfolder) const {
    auto path = CFilePathManager::GetFilePath(id, subfolder);
    if (!path) return std::nullopt;
    switch (id) {
        case DriverFileId::kCfgxFile:
        case DriverFileId::kUstxFile:
            // The override outranks the path mode: with D:\o, C:\d\m.cfgx becomes D:\o\m.cfgx even
            // in mode 1. Without one, these two ids are withheld like those below.
            if (!overrideFolder_.empty()) return JoinPath(overrideFolder_, FileNameOf(*path));
            [[fallthrough]];
        case DriverFileId::kUcfxFile:
        case DriverFileId::kCfgbFile:
        case DriverFileId::kUcfbFile:
        case DriverFileId::kUstbFile: return IsPathModeSet() ? std::nullopt : path;
        case DriverFileId::kPackageCfgxFile: return InLanguageVariant(id, *path);
        default: return path;
    }
}

std::optional<std::wstring> CFilePathManagerInk::InLanguageVariant(DriverFileId id, const std::wstring& path) const {
    if (!languageManager_ || !languageManager_->IsModuleNamed()) return path;
    const DriverFileRow* row = FindDriverFile(id);
    const auto variant = languageManager_->GetLibraryPath2(row->section, row->key);
    // With a language module named, a failed lookup gives nothing instead of the neutral file.
    // Otherwise only the variant's file name is used, and the folder stays that of the package.
    if (!variant) return std::nullopt;
    return FolderOf(path) + FileNameOf(*variant);
}

std::optional<std::wstring> CFilePathManagerInk::BuildFilePath(const DriverFileRow& row, const std::wstring& fileName,
                                                               std::wstring_view subfolder) const {
    if (row.inkjetRule == FolderRule::kColor) {
        if (!LoadColorDirectory()) return std::nullopt;
        return JoinPath(colorDirectory_, fileName);
    }
    if (row.inkjetRule == FolderRule::kLanguage && languageManager_) {
        // A localised path is returned as it stands, without the subfolder.
        if (auto localised = languageManager_->GetLibraryPath(row.section, row.key)) return localised;
    }
    return CFilePathManager::BuildFilePath(row, fileName, subfolder);
}

bool CFilePathManagerInk::LoadColorDirectory() const {
    if (colorDirectory_.empty()) {
        wchar_t folder[kPathCapacity] = {};
        // GetColorDirectoryW takes the buffer size in bytes, not characters. If it fails, the
        // member stays empty and the next call asks again.
        DWORD size = sizeof folder;
        if (GetColorDirectoryW(nullptr, folder, &size)) colorDirectory_ = BoundedText(folder);
    }
    return !colorDirectory_.empty();
}

}  // namespace FileUtil
