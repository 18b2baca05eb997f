#include "datamgr/access_without_hub.h"

#include "platform/spooler/printer_info.h"

namespace DataMgr {

std::unique_ptr<FileUtil::CFilePathManagerInk> CreateFilePathManager(const std::wstring& driverName,
                                                                     const std::wstring& iniPath,
                                                                     KXVNX::CKXMLManager* languageManager,
                                                                     const FileUtil::LocatorOptions& options) {
    auto paths = std::make_unique<FileUtil::CFilePathManagerInk>();
    const bool bound = languageManager ? paths->InitializeWithLanguageManager(languageManager, iniPath, options)
                                       : paths->Initialize(driverName, iniPath, options);
    return bound ? std::move(paths) : nullptr;
}

std::unique_ptr<FileUtil::CLightFilePathManager> CreateLightFilePathManager(const std::wstring& iniPath) {
    auto paths = std::make_unique<FileUtil::CLightFilePathManager>();
    return paths->Initialize(iniPath) ? std::move(paths) : nullptr;
}

std::unique_ptr<FileUtil::CLightFilePathManager> CreateLightFilePathManagerForPrinter(HANDLE printer) {
    const auto driver = QueryPrinterDriverInfo2(printer);
    return driver && driver->pDataFile ? CreateLightFilePathManager(driver->pDataFile) : nullptr;
}

std::unique_ptr<TRVS::CTRVSController> CreateTRVSController(const std::wstring& modulePath, HANDLE printer) {
    auto store = std::make_unique<TRVS::CTRVSController>();
    return SUCCEEDED(store->Initialize(TRVS::StoreMode::kModule, printer, modulePath)) ? std::move(store) : nullptr;
}

}  // namespace DataMgr
