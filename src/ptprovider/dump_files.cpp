#include "ptprovider/dump_files.h"

#include <algorithm>

#include "datamgr/devmode/devmode_credentials.h"
#include "platform/files/path.h"
#include "platform/files/rights/object_rights.h"
#include "platform/guard.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "ptprovider/document_without_credentials.h"

namespace PTProvider {
namespace {

std::optional<std::wstring> MakeDumpPath(std::wstring_view driverName, std::wstring_view printerName,
                                         std::wstring_view fileName) {
    std::wstring name = std::wstring(printerName) + L'_' + std::wstring(fileName);
    const auto leavesFolder = [](wchar_t c) { return c == L'\\' || c == L'/' || c == L':'; };
    std::ranges::replace_if(name, leavesFolder, L',');

    const auto counter = ReadPrintTicketLogValue(driverName, kPrintTicketLogCounter);
    const auto folder = GetTemporaryFolder();
    if (!folder || folder->size() >= MAX_PATH - 1) return std::nullopt;
    return (*folder + (counter ? FormatText(L"%d.", *counter) : L"") + name).substr(0, MAX_PATH - 1);
}

/// A new file, or one that the caller made before; never what a link names, nor a file that someone else could
/// have put there to read what is written into it.
UniqueHandle OpenDumpFile(const std::wstring& path) {
    OpenRequest request{
        .access = FILE_WRITE_DATA, .share = FILE_SHARE_READ, .disposition = CREATE_NEW, .flags = FILE_ATTRIBUTE_NORMAL};
    if (UniqueHandle created = OpenWithoutFollowing(path, request)) return created;
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return {};
    request.disposition = OPEN_EXISTING;
    UniqueHandle existing = OpenTrusted(path, request, {.directory = false, .trust = Trust::kCaller});
    if (!existing || SetFilePointer(existing.get(), 0, nullptr, FILE_BEGIN) != 0 || !SetEndOfFile(existing.get())) {
        return {};
    }
    return existing;
}

void WriteDump(const std::optional<std::wstring>& path, ByteView contents) {
    if (!path) return;
    const UniqueHandle file = OpenDumpFile(*path);
    DWORD written = 0;
    if (file) WriteFile(file.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
}

}  // namespace

std::optional<DWORD> ReadPrintTicketLogValue(std::wstring_view driverName, const wchar_t* valueName) {
    const std::wstring key = DriverKeyPath(driverName);
    const bool counter = std::wstring_view(valueName) == kPrintTicketLogCounter;
    CKXRegCtrl registry;
    // An ordinary user may read the counter but not advance it; that user's dumps then share its number.
    const bool writable = counter && registry.Open(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!writable && !registry.Open(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE)) return std::nullopt;
    const auto value = registry.QueryDword(valueName);
    if (value && writable) registry.SetDword(valueName, *value + 1);
    return value;
}

void SavePrintTicketLogFile(std::wstring_view driverName, std::wstring_view printerName, ByteView devmode,
                            std::wstring_view fileName) noexcept {
    if (!devmode.data()) return;
    Guarded([&] { WriteDump(MakeDumpPath(driverName, printerName, fileName), ConvDev::WithoutCredentials(devmode)); });
}

void SavePrintTicketLogDocument(std::wstring_view driverName, std::wstring_view printerName,
                                const UICore::XmlDocument& document, std::wstring_view fileName) noexcept {
    Guarded([&] {
        // The number is taken also for a dump that is not written, so that a gap shows where one is missing.
        const auto path = MakeDumpPath(driverName, printerName, fileName);
        if (const auto text = TextWithoutCredentials(document)) WriteDump(path, *text);
    });
}

}  // namespace PTProvider
