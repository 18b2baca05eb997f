// The wrapper of the package's language module.
#pragma once

#include <windows.h>
#include <kxui/language_module.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/system/dll_module.h"

namespace KXVNX {

/// The selected language when the user lets it follow Windows.
inline constexpr LANGID kAutomaticLanguage = VNX_LANGUAGE_AUTOMATIC;

/// Loads the module on first use. Without one, commands answer E_FAIL and queries nothing.
class CKXVNX {
public:
    CKXVNX() = default;
    CKXVNX(const CKXVNX&) = delete;
    CKXVNX& operator=(const CKXVNX&) = delete;
    ~CKXVNX();

    /// Only keeps the names; E_INVALIDARG when one is empty.
    HRESULT Initialize(const std::wstring& driverName, const std::wstring& iniPath);
    /// The printer handle is required, and borrowed.
    HRESULT InitializeForPrinter(const std::wstring& driverName, const std::wstring& iniPath,
                                 const std::wstring& printerName, HANDLE printer, bool printerFlag);

    /// Whether the INI data file names a language module at all.
    bool IsModuleNamed() const;

    /// The localised path of the file that an INI key names.
    std::optional<std::wstring> GetLibraryPath(const wchar_t* section, const wchar_t* key);
    std::optional<std::wstring> GetLibraryPath2(const wchar_t* section, const wchar_t* key);

    /// The available languages, without the automatic entry.
    std::optional<std::vector<LANGID>> GetLanguageList();
    /// The user's choice, which may be kAutomaticLanguage.
    std::optional<LANGID> GetSelectedLanguage();
    std::optional<LANGID> GetCurrentLanguage();
    bool IsAutoLanguageAvailable();
    /// The short code of the region that the driver is installed for.
    std::optional<std::wstring> GetRegionString();
    /// The module's own text for a registry value, which goes before the registry's.
    std::optional<std::wstring> GetRegistryString(const std::wstring& keyPath, const wchar_t* valueName);
    HRESULT GetInformation(DWORD informationClass, const void* input, DWORD inputSize, void* output, DWORD* size);

    /// Makes the language (or kAutomaticLanguage) the user's lasting choice.
    HRESULT SwitchLanguage(LANGID language);
    /// Uses the language for this wrapper only.
    HRESULT ReinitializeWithLanguage(LANGID language);
    HRESULT ReinitializeWithInstallLanguage();

    HRESULT CreateLangInformation(LANGID language);
    /// With the language that the installer noted, or else the module's default.
    HRESULT CreateInstallLanguageInformation();
    /// The region may be null.
    HRESULT CreateRegionInformation(const wchar_t* region);
    HRESULT DestroyLangInformation();
    HRESULT CleanUp();

protected:
    /// Does nothing once the module is loaded and initialised.
    HRESULT LoadLanguageModule();
    std::optional<std::wstring> GetText(DWORD informationClass, const void* input, DWORD inputSize);

    const std::wstring& DriverName() const { return driverName_; }
    const std::wstring& IniPath() const { return iniPath_; }
    HANDLE Printer() const { return printer_; }

private:
    struct EntryPoints {
        decltype(&VNXInitialize) initialize = nullptr;
        decltype(&VNXUnInitialize) unInitialize = nullptr;
        decltype(&VNXGetLibraryPath) getLibraryPath = nullptr;
        decltype(&VNXGetLibraryPath2) getLibraryPath2 = nullptr;
        decltype(&VNXGetInformation) getInformation = nullptr;
        decltype(&VNXCreateLangInformation) createLangInformation = nullptr;
        decltype(&VNXCreateRegionInformation) createRegionInformation = nullptr;
        decltype(&VNXDestroyLangInfomation) destroyLangInformation = nullptr;
        decltype(&VNXChangeLanguage) changeLanguage = nullptr;
        decltype(&VNXCleanUp) cleanUp = nullptr;
    };

    template <class Function, class... Arguments>
    HRESULT Call(Function EntryPoints::*entry, Arguments... arguments);
    template <class Value>
    std::optional<Value> GetLanguageItem(DWORD item);
    std::optional<std::wstring> GetPath(decltype(&VNXGetLibraryPath) EntryPoints::*entry, const wchar_t* section,
                                        const wchar_t* key);

    bool BindModule();
    HRESULT StartInstance(DWORD mode, const void* record);
    HRESULT StartForDriver(LANGID language);
    HRESULT StartForPrinterOrDriver(LANGID language);
    void ReleaseInstance();
    LANGID GetInstallDefaultLanguage() const;

    FileUtil::CDllModule module_;
    EntryPoints entries_;
    HANDLE instance_ = nullptr;
    std::wstring driverName_;
    std::wstring iniPath_;
    std::wstring printerName_;
    HANDLE printer_ = nullptr;
    bool printerFlag_ = false;
};

}  // namespace KXVNX
