#include "platform/spooler/remote_connection.h"

#include <windows.h>

#include <string>

#include "platform/system/computer_name.h"

std::wstring_view ServerOfPrinterName(std::wstring_view printerName, std::wstring_view prefix) {
    if (!printerName.starts_with(prefix)) return {};
    printerName.remove_prefix(prefix.size());
    const size_t end = printerName.find(L'\\');
    return end == printerName.npos ? std::wstring_view() : printerName.substr(0, end);
}

bool IsRemotePrinterConnection(std::wstring_view printerName) {
    const std::wstring server(ServerOfPrinterName(printerName, L"\\\\"));
    if (server.empty()) return false;
    const auto computer = AppendComputerName();
    return computer && CompareStringOrdinal(server.c_str(), -1, computer->c_str(), -1, TRUE) != CSTR_EQUAL;
}
