#include "platform/spooler/printer_data.h"

#include <winspool.h>

#include <algorithm>

#include "platform/text.h"

namespace {

// The spooler's prototypes lack const where it only reads.
wchar_t* ForSpooler(const wchar_t* name) {
    return const_cast<wchar_t*>(name);
}

/// Reads into `value`, and sizes that to what is stored: also on ERROR_MORE_DATA, for the next try.
DWORD ReadInto(HANDLE printer, const wchar_t* name, Bytes& value) {
    if (!printer || !name) return ERROR_INVALID_PARAMETER;
    DWORD size = 0;
    const DWORD result =
        GetPrinterDataW(printer, ForSpooler(name), nullptr, value.data(), static_cast<DWORD>(value.size()), &size);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return result;
    value.resize(size);
    return size == 0 ? ERROR_FILE_NOT_FOUND : result;
}

}  // namespace

std::optional<DWORD> GetPrinterDataSize(HANDLE printer, const wchar_t* name) {
    if (!printer || !name) return std::nullopt;
    BYTE probe[sizeof(DWORD)];
    DWORD size = 0;
    const DWORD result = GetPrinterDataW(printer, ForSpooler(name), nullptr, probe, sizeof probe, &size);
    if ((result != ERROR_SUCCESS && result != ERROR_MORE_DATA) || size == 0) return std::nullopt;
    return size;
}

std::optional<Bytes> GetPrinterDataBinary(HANDLE printer, const wchar_t* name) {
    constexpr size_t kUsualSize = 2048;
    constexpr int kMaxReads = 3;  // the value may grow between two reads
    Bytes value(kUsualSize);
    DWORD result = ERROR_MORE_DATA;
    for (int read = 0; read < kMaxReads && result == ERROR_MORE_DATA; ++read) result = ReadInto(printer, name, value);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return value;
}

DWORD GetPrinterDataBinary(HANDLE printer, const wchar_t* name, void* buffer, DWORD size) {
    if (!buffer) return ERROR_INVALID_PARAMETER;
    Bytes value(std::max<size_t>(size, sizeof(DWORD)));
    const DWORD result = ReadInto(printer, name, value);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return result;
    if (value.size() != size) return kPrinterDataSizeDiffers;
    if (result == ERROR_SUCCESS) std::ranges::copy(value, static_cast<uint8_t*>(buffer));
    return result;
}

std::optional<std::wstring> GetPrinterDataString(HANDLE printer, const wchar_t* name, size_t capacity) {
    const auto value = GetPrinterDataBinary(printer, name);
    if (!value || (value->size() + 1) / sizeof(wchar_t) + 1 > capacity) return std::nullopt;
    return TextFromBytes(*value);
}

std::optional<DWORD> GetPrinterDataDword(HANDLE printer, const wchar_t* name) {
    DWORD value = 0;
    if (GetPrinterDataBinary(printer, name, &value, sizeof value) != ERROR_SUCCESS) return std::nullopt;
    return value;
}

DWORD SetPrinterDataValue(HANDLE printer, const wchar_t* name, DWORD type, ByteView data) {
    if (!printer || !name) return ERROR_INVALID_PARAMETER;
    BYTE none = 0;  // the spooler wants an address even for no data
    return SetPrinterDataW(printer, ForSpooler(name), type, data.empty() ? &none : const_cast<BYTE*>(data.data()),
                           static_cast<DWORD>(data.size()));
}

DWORD SetPrinterDataBinary(HANDLE printer, const wchar_t* name, ByteView data) {
    return SetPrinterDataValue(printer, name, REG_BINARY, data);
}

DWORD SetPrinterDataString(HANDLE printer, const wchar_t* name, std::wstring_view text) {
    return SetPrinterDataValue(printer, name, REG_SZ, BytesFromText(text));
}

DWORD SetPrinterDataDword(HANDLE printer, const wchar_t* name, DWORD value) {
    return SetPrinterDataValue(printer, name, REG_DWORD, BytesOf(value));
}

DWORD DeletePrinterDataValue(HANDLE printer, const wchar_t* name) {
    return printer && name ? DeletePrinterDataW(printer, ForSpooler(name)) : ERROR_INVALID_PARAMETER;
}
