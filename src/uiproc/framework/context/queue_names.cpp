#include "uiproc/framework/context/queue_names.h"

#include "datamgr/data_manager.h"
#include "platform/text.h"

namespace UIProc {

std::wstring PrinterNameOf(DataMgr::CDataManagerInk* hub) {
    const PRINTER_INFO_2W* printer = hub ? hub->GetPrinterInfo2() : nullptr;
    return std::wstring(TextOrEmpty(printer ? printer->pPrinterName : nullptr));
}

std::wstring DriverNameOf(DataMgr::CDataManagerInk* hub) {
    const PRINTER_INFO_2W* printer = hub ? hub->GetPrinterInfo2() : nullptr;
    return std::wstring(TextOrEmpty(printer ? printer->pDriverName : nullptr));
}

std::wstring InstalledDriverNameOf(DataMgr::CDataManagerInk* hub) {
    const DRIVER_INFO_2W* driver = hub ? hub->GetDriverInfo2() : nullptr;
    return std::wstring(TextOrEmpty(driver ? driver->pName : nullptr));
}

}  // namespace UIProc
