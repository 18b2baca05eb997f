// Locators and store accessors for code that has no data hub. Each answers null on failure.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/locator/file_path_manager.h"
#include "platform/store/trvs_controller.h"

namespace DataMgr {

/// With a language manager (borrowed) the locator uses that one; without, it makes its own for the driver.
std::unique_ptr<FileUtil::CFilePathManagerInk> CreateFilePathManager(const std::wstring& driverName,
                                                                     const std::wstring& iniPath,
                                                                     KXVNX::CKXMLManager* languageManager = nullptr,
                                                                     const FileUtil::LocatorOptions& options = {});

std::unique_ptr<FileUtil::CLightFilePathManager> CreateLightFilePathManager(const std::wstring& iniPath);
/// The handle may be closed right afterwards.
std::unique_ptr<FileUtil::CLightFilePathManager> CreateLightFilePathManagerForPrinter(HANDLE printer);

/// The printer handle is borrowed and may be null.
std::unique_ptr<TRVS::CTRVSController> CreateTRVSController(const std::wstring& modulePath, HANDLE printer);

}  // namespace DataMgr
