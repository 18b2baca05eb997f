/*
 * Asks a data manager opened on the printer for two file paths in a fixed order; a missing one is
 * skipped, so an entry's index does not tell which file it is.
 */
#include "tests/robustness/model_caches.h"

#include "datamgr/data_manager.h"

namespace robustness {

std::vector<std::wstring> ModelCaches(HANDLE printer) {
    std::vector<std::wstring> caches;
    DataMgr::CDataManagerInk hub({.printer = printer});
    const auto* paths = hub.GetFilePathManager();
    if (!paths) return caches;
    for (const auto id : {DriverFileId::kCfgbFile, DriverFileId::kUstbFile}) {
        if (const auto path = paths->GetFilePath(id)) caches.push_back(*path);
    }
    return caches;
}

}  // namespace robustness
