#include "platform/spooler/open_printer.h"

#include <winspool.h>

#include <string>

UniquePrinter OpenPrinterByName(std::wstring_view printerName, ACCESS_MASK access) {
    std::wstring name(printerName);
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    UniquePrinter printer;
    if (!OpenPrinterW(name.data(), printer.put(), &defaults)) return {};
    return printer;
}
