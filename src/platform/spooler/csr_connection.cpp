#include "platform/spooler/csr_connection.h"

#include <winspool.h>

#include "platform/bytes.h"
#include "platform/spooler/remote_connection.h"
#include "platform/text.h"

namespace {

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
    const std::wstring_view server = ServerOfPrinterName(printerName, L"\\\\CSR|");
    if (!printer || printer == INVALID_HANDLE_VALUE || server.empty()) return std::nullopt;
    const auto published = ReadPublishedName(printer);
    if (!published) return std::nullopt;
    return L"\\\\" + std::wstring(server) + L'\\' + *published;
}
