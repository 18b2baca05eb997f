// A queue's deletion: its administrator's configuration is kept, and what its installation registered is undone.
#include "ddi/events/printer_events.h"

#include "commuutil/printer/device_id.h"
#include "commuutil/programs/ext_module_ctrl.h"
#include "datamgr/data_manager.h"
#include "ddi/events/admin_backup.h"
#include "ddi/events/default_printer.h"

namespace DDI {

using DataMgr::CDataManagerInk;

BOOL ForgetDeletedQueue(HANDLE printer, const wchar_t* printerName) {
    CDataManagerInk hub({.printer = printer});
    FileUtil::CFilePathManagerInk* paths = hub.GetFilePathManager();
    if (!paths || !hub.GetPrinterInfo2()) return FALSE;

    const auto folder = paths->GetCommonDataFolder();
    if (const auto path = folder ? AdminBackupPath(*folder, printerName) : std::nullopt) {
        BackUpAdminConfiguration(printer, *path);
    }
    if (CommuUtil::CKXMSBIDI* deviceId = hub.GetMSBidi()) deviceId->DeleteCachedDeviceId();
    PreInstCommon preinstall;
    if (preinstall.Init(printer, printerName)) preinstall.MarkDefaultPending();
    if (const auto launcher = DataMgr::CDataManagerInk::CreateExtModuleCtrlFor(printer, CommuUtil::kNoJob))
        launcher->RunTaskCore(CommuUtil::TaskCoreMode::kRemove);
    return TRUE;
}

}  // namespace DDI
