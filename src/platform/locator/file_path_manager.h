// The driver-file locators: the full one of the inkjet family, and a light one for installation and companion tools.
#pragma once

#include <memory>
#include <vector>

#include "platform/locator/driver_file_table.h"
#include "platform/locator/file_path.h"

namespace KXVNX {
class CKXMLManager;
}

namespace FileUtil {

/// What both locators share: the INI data file, the common data folder and the folder rules.
class CFilePathManager : public IFilePath {
public:
    std::optional<std::wstring> GetFilePath(DriverFileId id, std::wstring_view subfolder = {}) const override;
    std::optional<std::wstring> GetIniString(DriverFileId id, size_t capacity = kNameCapacity) const override;
    std::optional<std::wstring> GetCommonDataFolder() const override;

protected:
    explicit CFilePathManager(FolderRule DriverFileRow::*ruleColumn) : ruleColumn_(ruleColumn) {}

    /// Binds to an INI data file that names the driver and the `required` file, and answers the driver's install name.
    std::optional<std::wstring> InitializePaths(const std::wstring& iniPath, DriverFileId required, uint32_t pathMode);
    void Uninitialize() {
        iniPath_.clear();
        readValues_.clear();
    }
    std::optional<uint32_t> GetPathMode() const override;

    /// The path by the row's rule; `fileName` is the row's value.
    virtual std::optional<std::wstring> BuildFilePath(const DriverFileRow& row, const std::wstring& fileName,
                                                      std::wstring_view subfolder) const;

private:
    const DriverFileRow* FindRow(DriverFileId id) const;

    /// One INI value, as read once for the life of this locator, which is one call of the driver.
    struct ReadValue {
        const wchar_t* section;
        const wchar_t* key;
        size_t capacity;
        std::optional<std::wstring> value;
    };

    FolderRule DriverFileRow::*ruleColumn_;
    std::wstring iniPath_;  // empty until initialised
    mutable std::vector<ReadValue> readValues_;
    std::optional<std::wstring> commonDataFolder_;
    std::optional<std::wstring> userDataFolder_;  // the data folder, or for an ordinary user that user's own
    uint32_t pathMode_ = 0;
};

struct LocatorOptions {
    /// Where the model configuration and the style template are taken from instead of the data folder; may be empty.
    std::wstring overrideFolder{};
    /// Whether the locator creates a language manager (Initialize) or keeps the given one
    /// (InitializeWithLanguageManager).
    bool useLanguageManager = true;
    uint32_t pathMode = 0;
};

class CFilePathManagerInk final : public CFilePathManager {
public:
    CFilePathManagerInk();
    ~CFilePathManagerInk() override;

    /// The INI must name the store module and the driver's install name, which also stands in for an empty driver name.
    bool Initialize(const std::wstring& driverName, const std::wstring& iniPath, const LocatorOptions& options = {});
    /// The same with a language manager that the caller owns and keeps alive.
    bool InitializeWithLanguageManager(KXVNX::CKXMLManager* languageManager, const std::wstring& iniPath,
                                       const LocatorOptions& options = {});

    std::optional<std::wstring> GetFilePath(DriverFileId id, std::wstring_view subfolder = {}) const override;

private:
    std::optional<std::wstring> BindDriver(const std::wstring& iniPath, const LocatorOptions& options);
    std::optional<std::wstring> BuildFilePath(const DriverFileRow& row, const std::wstring& fileName,
                                              std::wstring_view subfolder) const override;
    std::optional<std::wstring> InLanguageVariant(DriverFileId id, const std::wstring& path) const;
    bool LoadColorDirectory() const;

    std::wstring overrideFolder_;
    mutable std::wstring colorDirectory_;
    std::unique_ptr<KXVNX::CKXMLManager> ownLanguageManager_;
    KXVNX::CKXMLManager* languageManager_ = nullptr;
};

/// No language module, override folder or path mode.
class CLightFilePathManager final : public CFilePathManager {
public:
    CLightFilePathManager() : CFilePathManager(&DriverFileRow::lightRule) {}

    /// The INI must give the driver's install name.
    bool Initialize(const std::wstring& iniPath);
};

}  // namespace FileUtil
