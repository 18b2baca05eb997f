#include "platform/language/language_wrapper.h"

#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace KXVNX {
namespace {

constexpr size_t kModuleNameCapacity = 32;
constexpr DWORD kMaxAnswerSize = 0x10000;

HRESULT ToHResult(int result) {
    switch (result) {
        case VNX_OK: return S_OK;
        case VNX_MORE_DATA: return S_FALSE;
        case VNX_INVALID_ARGUMENT: return E_INVALIDARG;
        case VNX_OUT_OF_MEMORY: return E_OUTOFMEMORY;
        default: return E_FAIL;
    }
}

std::optional<std::wstring> ReadModuleName(const std::wstring& iniPath) {
    auto name = ReadIniString(L"CommonDrvInfo", L"VNXModule", iniPath, kModuleNameCapacity);
    return name == L"" || name == L"Error" ? std::nullopt : name;
}

/// Asks `HRESULT query(wchar_t* buffer, DWORD* size)` for a text, and once more when it needs a larger buffer.
template <class Query>
std::optional<std::wstring> QueryText(Query query) {
    DWORD size = kPathCapacity;
    std::wstring text(size, L'\0');
    HRESULT result = query(text.data(), &size);
    if (result == S_FALSE && size > text.size() && size <= kMaxAnswerSize) {
        text.assign(size, L'\0');
        result = query(text.data(), &size);
    }
    if (result != S_OK) return std::nullopt;
    return std::wstring(BoundedText(text));
}

}  // namespace

CKXVNX::~CKXVNX() {
    ReleaseInstance();
}

HRESULT CKXVNX::Initialize(const std::wstring& driverName, const std::wstring& iniPath) {
    if (driverName.empty() || iniPath.empty()) return E_INVALIDARG;
    driverName_ = driverName;
    iniPath_ = iniPath;
    return S_OK;
}

HRESULT CKXVNX::InitializeForPrinter(const std::wstring& driverName, const std::wstring& iniPath,
                                     const std::wstring& printerName, HANDLE printer, bool printerFlag) {
    if (!printer || FAILED(Initialize(driverName, iniPath))) return E_INVALIDARG;
    printerName_ = printerName;
    printer_ = printer;
    printerFlag_ = printerFlag;
    return S_OK;
}

bool CKXVNX::IsModuleNamed() const {
    return module_.IsLoaded() || (!iniPath_.empty() && ReadModuleName(iniPath_));
}

bool CKXVNX::BindModule() {
    if (module_.IsLoaded()) return true;
    const auto name = iniPath_.empty() ? std::nullopt : ReadModuleName(iniPath_);
    if (!name || !module_.Load(FolderOf(iniPath_) + *name)) return false;
    module_.Bind(entries_.initialize, "VNXInitialize");
    module_.Bind(entries_.unInitialize, "VNXUnInitialize");
    module_.Bind(entries_.getLibraryPath, "VNXGetLibraryPath");
    module_.Bind(entries_.getLibraryPath2, "VNXGetLibraryPath2");
    module_.Bind(entries_.getInformation, "VNXGetInformation");
    module_.Bind(entries_.createLangInformation, "VNXCreateLangInformation");
    module_.Bind(entries_.createRegionInformation, "VNXCreateRegionInformation");
    module_.Bind(entries_.destroyLangInformation, "VNXDestroyLangInfomation");
    module_.Bind(entries_.changeLanguage, "VNXChangeLanguage");
    module_.Bind(entries_.cleanUp, "VNXCleanUp");
    return true;
}

HRESULT CKXVNX::LoadLanguageModule() {
    if (instance_) return S_OK;
    return BindModule() ? StartForPrinterOrDriver(VNX_LANGUAGE_DEFAULT) : E_FAIL;
}

void CKXVNX::ReleaseInstance() {
    if (instance_ && entries_.unInitialize && entries_.unInitialize(instance_) == VNX_OK) instance_ = nullptr;
}

HRESULT CKXVNX::StartInstance(DWORD mode, const void* record) {
    if (!entries_.initialize) return E_FAIL;
    ReleaseInstance();
    const HANDLE instance = entries_.initialize(mode, record);
    if (!instance) return E_FAIL;
    instance_ = instance;
    return S_OK;
}

HRESULT CKXVNX::StartForDriver(LANGID language) {
    const VNXDriverRecord record{driverName_.c_str(), iniPath_.c_str(), language};
    return StartInstance(VNX_MODE_DRIVER, &record);
}

HRESULT CKXVNX::StartForPrinterOrDriver(LANGID language) {
    if (printer_ && !printerName_.empty()) {
        const DWORD flags = printerFlag_ ? DWORD{VNX_PRINTER_FLAG} : 0;
        const VNXPrinterRecord record{driverName_.c_str(),  iniPath_.c_str(), language, flags,
                                      printerName_.c_str(), printer_};
        if (StartInstance(VNX_MODE_PRINTER, &record) == S_OK) return S_OK;
    }
    return StartForDriver(language);
}

template <class Function, class... Arguments>
HRESULT CKXVNX::Call(Function EntryPoints::*entry, Arguments... arguments) {
    if (const HRESULT loaded = LoadLanguageModule(); FAILED(loaded)) return loaded;
    const Function function = entries_.*entry;
    return function ? ToHResult(function(instance_, arguments...)) : E_FAIL;
}

std::optional<std::wstring> CKXVNX::GetPath(decltype(&VNXGetLibraryPath) EntryPoints::*entry, const wchar_t* section,
                                            const wchar_t* key) {
    return QueryText([&](wchar_t* path, DWORD* size) { return Call(entry, section, key, path, size); });
}

std::optional<std::wstring> CKXVNX::GetLibraryPath(const wchar_t* section, const wchar_t* key) {
    return GetPath(&EntryPoints::getLibraryPath, section, key);
}

std::optional<std::wstring> CKXVNX::GetLibraryPath2(const wchar_t* section, const wchar_t* key) {
    return GetPath(&EntryPoints::getLibraryPath2, section, key);
}

HRESULT CKXVNX::GetInformation(DWORD informationClass, const void* input, DWORD inputSize, void* output, DWORD* size) {
    return Call(&EntryPoints::getInformation, informationClass, input, inputSize, output, size);
}

std::optional<std::wstring> CKXVNX::GetText(DWORD informationClass, const void* input, DWORD inputSize) {
    return QueryText(
        [&](wchar_t* text, DWORD* size) { return GetInformation(informationClass, input, inputSize, text, size); });
}

template <class Value>
std::optional<Value> CKXVNX::GetLanguageItem(DWORD item) {
    Value value{};
    DWORD size = sizeof value;
    if (GetInformation(VNX_CLASS_LANGUAGE, &item, sizeof item, &value, &size) != S_OK) return std::nullopt;
    return value;
}

std::optional<std::vector<LANGID>> CKXVNX::GetLanguageList() {
    const DWORD item = VNX_ITEM_LANGUAGE_LIST;
    DWORD size = 0;
    if (FAILED(GetInformation(VNX_CLASS_LANGUAGE, &item, sizeof item, nullptr, &size)) || size > kMaxAnswerSize) {
        return std::nullopt;
    }
    std::vector<LANGID> languages(size / sizeof(LANGID));
    size = static_cast<DWORD>(languages.size() * sizeof(LANGID));
    if (size != 0 && GetInformation(VNX_CLASS_LANGUAGE, &item, sizeof item, languages.data(), &size) != S_OK) {
        return std::nullopt;
    }
    return languages;
}

std::optional<LANGID> CKXVNX::GetSelectedLanguage() {
    return GetLanguageItem<LANGID>(VNX_ITEM_SELECTED_LANGUAGE);
}

std::optional<LANGID> CKXVNX::GetCurrentLanguage() {
    return GetLanguageItem<LANGID>(VNX_ITEM_CURRENT_LANGUAGE);
}

bool CKXVNX::IsAutoLanguageAvailable() {
    return GetLanguageItem<DWORD>(VNX_ITEM_OFFERS_AUTOMATIC).value_or(0) != 0;
}

std::optional<std::wstring> CKXVNX::GetRegionString() {
    const DWORD item = VNX_ITEM_REGION;
    return GetText(VNX_CLASS_REGION, &item, sizeof item);
}

std::optional<std::wstring> CKXVNX::GetRegistryString(const std::wstring& keyPath, const wchar_t* valueName) {
    const VNXTextQuery query{keyPath.c_str(), valueName};
    return valueName ? GetText(VNX_CLASS_REGISTRY, &query, sizeof query) : std::nullopt;
}

HRESULT CKXVNX::SwitchLanguage(LANGID language) {
    return Call(&EntryPoints::changeLanguage, language);
}

HRESULT CKXVNX::ReinitializeWithLanguage(LANGID language) {
    const HRESULT loaded = LoadLanguageModule();
    return FAILED(loaded) ? loaded : StartForDriver(language);
}

LANGID CKXVNX::GetInstallDefaultLanguage() const {
    const auto noted = ReadRegistryDword(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName_), L"InstallDefaultLang");
    return static_cast<LANGID>(noted.value_or(VNX_LANGUAGE_DEFAULT));
}

HRESULT CKXVNX::ReinitializeWithInstallLanguage() {
    if (const HRESULT loaded = LoadLanguageModule(); FAILED(loaded)) return loaded;
    LANGID language = GetInstallDefaultLanguage();
    if (language == VNX_LANGUAGE_DEFAULT)
        language = GetLanguageItem<LANGID>(VNX_ITEM_INSTALL_LANGUAGE).value_or(language);
    return StartForPrinterOrDriver(language);
}

HRESULT CKXVNX::CreateLangInformation(LANGID language) {
    return Call(&EntryPoints::createLangInformation, language);
}

HRESULT CKXVNX::CreateInstallLanguageInformation() {
    return CreateLangInformation(GetInstallDefaultLanguage());
}

HRESULT CKXVNX::CreateRegionInformation(const wchar_t* region) {
    return Call(&EntryPoints::createRegionInformation, region);
}

HRESULT CKXVNX::DestroyLangInformation() {
    return Call(&EntryPoints::destroyLangInformation);
}

HRESULT CKXVNX::CleanUp() {
    return Call(&EntryPoints::cleanUp);
}

}  // namespace KXVNX
