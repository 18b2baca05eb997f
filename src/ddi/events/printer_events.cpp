// The spooler's events of one queue: its creation, which installs the driver for it, a connection to another
// computer's queue, its deletion, a change of its sharing and a refresh of a connection's cache.
#include "ddi/events/printer_events.h"

#include "ddi/dispatcher.h"

namespace DDI {

BOOL CKXInkDDI::DrvPrinterEvent(const wchar_t* printerName, int event, DWORD, LPARAM parameter) {
    switch (event) {
        case PRINTER_EVENT_INITIALIZE: return InstallQueue(printerName, InstallRoad::kQueue);
        case PRINTER_EVENT_ADD_CONNECTION: return InstallQueue(printerName, InstallRoad::kConnection);
        case PRINTER_EVENT_DELETE: return ForgetDeletedQueue(printerName);
        case PRINTER_EVENT_ATTRIBUTES_CHANGED:
            return FollowSharingChange(printerName, reinterpret_cast<const PRINTER_EVENT_ATTRIBUTES_INFO*>(parameter));
        case PRINTER_EVENT_CACHE_REFRESH: return RefreshConnectionCache(printerName);
        default:  // a deleted connection, a deleted cache and configuration changes need nothing
            return TRUE;
    }
}

}  // namespace DDI
