// The spooler's events of one queue: its creation, which installs the driver for it, a connection to another
// computer's queue, its deletion, a change of its sharing and a refresh of a connection's cache.
#include "ddi/events/printer_events.h"

#include "ddi/dispatcher.h"
#include "platform/spooler/open_printer.h"

namespace DDI {
namespace {

constexpr ACCESS_MASK kConnectionAccess = 0x20002;  // read and use

/// An event that names no queue is refused; one whose queue cannot be opened leaves nothing to do.
template <class Road>
BOOL ServeQueue(const wchar_t* printerName, ACCESS_MASK access, Road road) {
    if (!printerName) return FALSE;
    const UniquePrinter printer = OpenPrinterByName(printerName, access);
    return printer ? road(printer.get()) : TRUE;
}

}  // namespace

BOOL CKXInkDDI::DrvPrinterEvent(const wchar_t* printerName, int event, DWORD, LPARAM parameter) {
    switch (event) {
        case PRINTER_EVENT_INITIALIZE:
            return ServeQueue(printerName, PRINTER_ALL_ACCESS,
                              [&](HANDLE printer) { return InstallQueue(printer, printerName, InstallRoad::kQueue); });
        case PRINTER_EVENT_ADD_CONNECTION:
            return ServeQueue(printerName, kConnectionAccess, [&](HANDLE printer) {
                return InstallQueue(printer, printerName, InstallRoad::kConnection);
            });
        case PRINTER_EVENT_DELETE:
            return ServeQueue(printerName, PRINTER_ALL_ACCESS,
                              [&](HANDLE printer) { return ForgetDeletedQueue(printer, printerName); });
        case PRINTER_EVENT_ATTRIBUTES_CHANGED:
            return FollowSharingChange(printerName, reinterpret_cast<const PRINTER_EVENT_ATTRIBUTES_INFO*>(parameter));
        case PRINTER_EVENT_CACHE_REFRESH:
            return ServeQueue(printerName, PRINTER_ACCESS_USE,
                              [&](HANDLE printer) { return RefreshConnectionCache(printer, printerName); });
        default:  // a deleted connection, a deleted cache and configuration changes need nothing
            return TRUE;
    }
}

}  // namespace DDI
