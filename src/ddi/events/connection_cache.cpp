// The refresh of a connection's cache, which forgets the model files that its server no longer offers.
#include "ddi/events/printer_events.h"

#include "datamgr/data_manager.h"
#include "ddi/load_modes.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/machine_folders.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/remote_connection.h"
#include "uicore/files/model_sources.h"

namespace DDI {

using DataMgr::CDataManagerInk;

BOOL RefreshConnectionCache(HANDLE printer, const wchar_t* printerName) {
    CDataManagerInk hub({.printer = printer, .loadMode = UICore::load_mode::kKeepCache});
    FileUtil::CFilePathManagerInk* paths = hub.GetFilePathManager();
    if (!paths) return FALSE;
    if (!IsRemotePrinterConnection(printerName)) return TRUE;

    for (const UICore::ModelSources* source : {&UICore::kModelConfigurationSources, &UICore::kStyleTemplateSources}) {
        if (GetPrinterDataDword(printer, source->infoValue).value_or(0) != 0) continue;
        const auto copy = paths->GetFilePath(source->unpacked);
        if (!copy || !PathExists(*copy)) continue;
        DeleteFileByHandle(*copy);
        // Also when the copy is busy: without its cache it is read again, and the next refresh may delete it.
        if (const auto cache = paths->GetFilePath(source->cache)) DeleteFileByHandle(*cache);
    }
    return TRUE;
}

}  // namespace DDI
