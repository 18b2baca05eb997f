#include "ptprovider/dump_files.h"

#include <algorithm>

#include "datamgr/devmode/devmode.h"
#include "platform/files/file.h"
#include "platform/files/path.h"
#include "platform/guard.h"
#include "platform/text.h"
#include "ptprovider/base64.h"
#include "ptprovider/xml/schema_names.h"

namespace PTProvider {
namespace {

namespace dom = UICore::dom;
using UICore::XmlNode;

std::optional<std::wstring> MakeDumpPath(ITRVSCtrl& store, std::wstring_view driverName, std::wstring_view printerName,
                                         std::wstring_view fileName) {
    std::wstring name = std::wstring(printerName) + L'_' + std::wstring(fileName);
    const auto leavesFolder = [](wchar_t c) { return c == L'\\' || c == L'/' || c == L':'; };
    std::ranges::replace_if(name, leavesFolder, L',');

    const auto counter = ReadPrintTicketLogValue(store, driverName, kPrintTicketLogCounter);
    const auto folder = GetTemporaryFolder();
    if (!folder || folder->size() >= MAX_PATH - 1) return std::nullopt;
    return (*folder + (counter ? FormatText(L"%d.", *counter) : L"") + name).substr(0, MAX_PATH - 1);
}

void WriteDump(const std::optional<std::wstring>& path, ByteView contents) {
    using namespace file_flag;
    CKXFileCtrl file;
    if (path && file.Open(*path, kRead | kWrite | kShareRead | kShareWrite | kCreateAlways | kNormal)) {
        file.Write(contents.data(), static_cast<DWORD>(contents.size()));
    }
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

std::optional<DWORD> ReadPrintTicketLogValue(ITRVSCtrl& store, std::wstring_view driverName, const wchar_t* valueName) {
    const PrinterKey key{kPrinterKeyBase, driverName};
    const auto value = store.QueryPrinterDwordValue(key, valueName);
    if (value && std::wstring_view(valueName) == kPrintTicketLogCounter) {
        store.SetPrinterDwordValue(key, valueName, *value + 1);
    }
    return value;
}

void SavePrintTicketLogFile(ITRVSCtrl& store, std::wstring_view driverName, std::wstring_view printerName,
                            ByteView devmode, std::wstring_view fileName) noexcept {
    if (!devmode.data()) return;
    Guarded([&] {
        WriteDump(MakeDumpPath(store, driverName, printerName, fileName), ConvDev::WithoutCredentials(devmode));
    });
}

void SavePrintTicketLogDocument(ITRVSCtrl& store, std::wstring_view driverName, std::wstring_view printerName,
                                const UICore::XmlDocument& document, std::wstring_view fileName) noexcept {
    Guarded([&] {
        // The number is taken also for a dump that is not written, so that a gap shows where one is missing.
        const auto path = MakeDumpPath(store, driverName, printerName, fileName);
        if (const auto text = TextWithoutCredentials(document)) WriteDump(path, *text);
    });
}

}  // namespace PTProvider
