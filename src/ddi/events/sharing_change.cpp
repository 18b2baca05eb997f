// A change of a queue's sharing, which starts or stops the helpers that show its status to other computers.
#include "ddi/events/printer_events.h"

#include "commuutil/programs/rdxp.h"
#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "platform/spooler/open_printer.h"

namespace DDI {

using DataMgr::CDataManagerInk;

BOOL FollowSharingChange(const wchar_t* printerName, const PRINTER_EVENT_ATTRIBUTES_INFO* attributes) {
    if (!attributes || !printerName) return TRUE;
    const UniquePrinter printer = OpenPrinterByName(printerName, PRINTER_ALL_ACCESS);
    if (!printer) return TRUE;
    CDataManagerInk hub({.printer = printer.get()});
    if (!hub.GetPrinterInfo2()) return TRUE;

    const bool wasShared = attributes->dwOldAttributes & PRINTER_ATTRIBUTE_SHARED;
    const bool isShared = attributes->dwNewAttributes & PRINTER_ATTRIBUTE_SHARED;
    if (!wasShared && isShared) {
        if (CommuUtil::GetSTMSettingPrinterData(printer.get()) == CommuUtil::kMonitorOn) {
            CommuUtil::CCtrlRDXP::RunQBPPrgSrv(hub, CommuUtil::SharingMode::kShared);
            CommuUtil::CCtrlRDXP::RunQBPQBAPISrv(hub, CommuUtil::SharingMode::kShared);
        }
    } else if (wasShared && !isShared) {
        CommuUtil::CCtrlRDXP::RunQBPPrgSrv(hub, CommuUtil::SharingMode::kUnshared);
        CommuUtil::CCtrlRDXP::RunQBPQBAPISrv(hub, CommuUtil::SharingMode::kUnshared);
    }
    return TRUE;
}

}  // namespace DDI
