#include "platform/spooler/printer_name.h"

#include <winspool.h>

#include "platform/system/computer_name.h"
#include "platform/text.h"

namespace {

/// The text between the prefix and the next backslash; empty when the name is not of that form.
std::wstring_view ServerOf(std::wstring_view printerName, std::wstring_view prefix) {
    if (!printerName.starts_with(prefix)) return {};
    printerName.remove_prefix(prefix.size());
    const size_t end = printerName.find(L'\\');
    return end == printerName.npos ? std::wstring_view() : printerName.substr(0, end);
}

std::optional<std::wstring> ReadPublishedName(HANDLE printer) {
    const auto read = [&](Bytes& value, DWORD& size) {
        return GetPrinterDataExW(printer, L"DsSpooler", L"printerName", nullptr, value.data(),
                                 static_cast<DWORD>(value.size()), &size);
    };
    Bytes value;
    DWORD size = 0;
    const DWORD sized = read(value, size);
    if ((sized != ERROR_MORE_DATA && sized != ERROR_SUCCESS) || size == 0) return std::nullopt;
    value.resize(size);
    if (read(value, size) != ERROR_SUCCESS) return std::nullopt;
    return TextFromBytes(value);
}

}  // namespace

std::optional<std::wstring> GetCsrPrinterUncName(HANDLE printer, std::wstring_view printerName) {
    const std::wstring_view server = ServerOf(printerName, L"\\\\CSR|");
    if (!printer || printer == INVALID_HANDLE_VALUE || server.empty()) return std::nullopt;
    const auto published = ReadPublishedName(printer);
    if (!published) return std::nullopt;
    return L"\\\\" + std::wstring(server) + L'\\' + *published;
}

bool IsRemotePrinterConnection(std::wstring_view printerName) {
    const std::wstring server(ServerOf(printerName, L"\\\\"));
    if (server.empty()) return false;
    const auto computer = AppendComputerName();
    return computer && CompareStringOrdinal(server.c_str(), -1, computer->c_str(), -1, TRUE) != CSTR_EQUAL;
}

UniquePrinter OpenPrinterByName(std::wstring_view printerName, ACCESS_MASK access) {
    std::wstring name(printerName);
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    UniquePrinter printer;
    if (!OpenPrinterW(name.data(), printer.put(), &defaults)) return {};
    return printer;
}
