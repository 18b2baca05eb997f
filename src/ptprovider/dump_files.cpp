#include "ptprovider/dump_files.h"

#include <algorithm>

#include "datamgr/devmode/devmode_credentials.h"
#include "platform/files/object_rights.h"
#include "platform/files/path.h"
#include "platform/guard.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "ptprovider/base64.h"
#include "ptprovider/xml/schema_names.h"

namespace PTProvider {
namespace {

namespace dom = UICore::dom;
using UICore::XmlNode;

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

/// Whatever its prefix: a name that the provider would not recognise can still carry credentials.
bool IsNamed(const XmlNode& element, std::wstring_view local) {
    return UICore::SplitQualifiedName(dom::GetAttribute(element, L"name").value_or(L"")).local == local;
}

/// A text that does not decode is dropped, since nobody can tell where its credentials are.
void BlankSnapshot(const XmlNode& holder) {
    for (const XmlNode& value : dom::ChildElements(holder)) {
        const auto devmode = Base64Decode(dom::Text(value).value_or(L""));
        ThrowIfFailed(value->put_text(Bstr(devmode ? Base64Encode(ConvDev::WithoutCredentials(*devmode)) : L"").get()));
    }
}

void BlankSnapshotsBelow(const XmlNode& parent) {
    for (const XmlNode& element : dom::ChildElements(parent)) {
        if (!IsNamed(element, kDevmodeSnapshotName)) {
            BlankSnapshotsBelow(element);
        } else if (dom::BaseName(element) != KindName(Kind::kParameterDef)) {
            BlankSnapshot(element);
        } else {
            for (const XmlNode& property : dom::ChildElements(element)) {
                if (IsNamed(property, L"DefaultValue")) BlankSnapshot(property);
            }
        }
    }
}

std::optional<Bytes> TextWithoutCredentials(const UICore::XmlDocument& document) {
    const auto text = dom::Serialize(document);
    UICore::XmlDocument copy;
    if (!text || dom::Parse(*text, copy) != S_OK) return std::nullopt;
    BlankSnapshotsBelow(dom::Root(copy));
    return dom::Serialize(copy);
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
