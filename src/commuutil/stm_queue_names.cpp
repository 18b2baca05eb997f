// The names of a queue and its driver, which every command and value of the status monitor takes.
#include "commuutil/stm_control.h"

#include "platform/files/path.h"
#include "platform/spooler/printer_info.h"
#include "platform/text.h"

namespace CommuUtil {

bool CSTMCtrlManager::ReadPrinterDriverInfo(HANDLE printer) {
    const auto queue = GetPrinterInfo2(printer);
    const auto driver = QueryPrinterDriverInfo2(printer);
    initialized_ = queue && driver;
    if (!initialized_) return false;
    UseQueueInfo(*queue, *driver);
    return true;
}

void CSTMCtrlManager::UseQueueInfo(const PRINTER_INFO_2W& printerInfo, const DRIVER_INFO_2W& driverInfo) {
    initialized_ = true;
    printerName_ = TextOrEmpty(printerInfo.pPrinterName);
    driverName_ = TextOrEmpty(printerInfo.pDriverName);
    dataFile_ = TextOrEmpty(driverInfo.pDataFile);
    driverFolder_ = FolderOf(dataFile_);
}

}  // namespace CommuUtil
