#include "tests/support/custom_ui.h"

#include <map>
#include <stdexcept>

#include "platform/bytes.h"
#include "platform/text.h"

namespace custom_ui {
namespace {

void AddResource(const harness::TestPrinter& printer, const wchar_t* type, WORD id, Bytes data) {
    const HANDLE update = BeginUpdateResourceW(printer.driverFile(L"kxlres_en.dll").c_str(), FALSE);
    harness::Require(update &&
                         UpdateResourceW(update, type, MAKEINTRESOURCEW(id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                         data.data(), data.size()) &&
                         EndUpdateResourceW(update, FALSE),
                     "add a resource");
}

}  // namespace

std::string Xml(std::string_view text, std::initializer_list<Number> numbers) {
    std::string xml(text);
    for (const Number number : numbers) xml.replace(xml.find("{}"), 2, std::to_string(number.value));
    return xml;
}

std::string ShortKeywords(std::string_view xml) {
    static const std::map<std::string_view, std::string_view> kShort{
#define KX_ELEMENT(constant, id, longName, shortName, kind) \
    {"<" longName, "<" shortName}, {"/" longName, "/" shortName},
#define KX_ATTRIBUTE(constant, id, longName, shortName, kind) {" " longName "=", " " shortName "="},
#define KX_BOOLEAN(constant, id, longName, shortName) {"\"" longName, "\"" shortName}, {"'" longName, "'" shortName},
#include "uicore/keywords.def"
    };
    std::string result;
    for (size_t at = 0, end = 0; at < xml.size(); at = end) {
        for (end = at + 1; end < xml.size() && (isalnum(xml[end]) || xml[end] == '_');) ++end;
        if (end < xml.size() && xml[end] == '=') ++end;
        const std::string_view token = xml.substr(at, end - at);
        const auto found = kShort.find(token);
        result += found == kShort.end() ? token : found->second;
    }
    return result;
}

void AddStyle(const harness::TestPrinter& printer, Section section, std::string_view xml) {
    constexpr const char* kTags[] = {"<DO>", "<DE>", "<DI>", "<MI>"};
    const std::string tag = kTags[static_cast<int>(section)];
    for (const wchar_t* name : {L"kx100.ustx", L"kx200.ustx"})
        EditDriverFile(printer, name, tag, tag + ShortKeywords(xml));
}

void EditDriverFile(const harness::TestPrinter& printer, std::wstring_view name, std::string_view from,
                    std::string_view to) {
    const std::wstring path = printer.driverFile(name);
    std::string content = harness::FileContent(path);
    content.replace(content.find(from), from.size(), to);
    harness::PutFile(path, content);
}

void AddDialogTemplate(const harness::TestPrinter& printer, WORD id, const std::vector<Item>& items,
                       DWORD extendedStyle) {
    constexpr WORD kNone = 0;
    Bytes data;
    Append(data, DLGTEMPLATE{WS_POPUP | WS_CAPTION | WS_SYSMENU, extendedStyle, static_cast<WORD>(items.size()), 20, 20,
                             200, 200});
    for (const WORD menuClassAndTitle : {kNone, kNone, kNone}) Append(data, menuClassAndTitle);
    for (const Item& item : items) {
        data.resize((data.size() + 3) / 4 * 4);
        Append(data, DLGITEMTEMPLATE{WS_CHILD | WS_VISIBLE | item.style, 0, item.x, item.y, item.width, item.height,
                                     item.id});
        AppendBytes(data, BytesFromText(item.windowClass));
        for (const WORD titleAndExtraBytes : {kNone, kNone}) Append(data, titleAndExtraBytes);
    }
    AddResource(printer, RT_DIALOG, id, std::move(data));
}

void AddString(const harness::TestPrinter& printer, WORD id, std::wstring_view text) {
    constexpr WORD kBlockSize = 16;
    Bytes block;
    for (WORD i = 0; i < kBlockSize; ++i) {
        const std::wstring_view entry = i == id % kBlockSize ? text : L"";
        Append(block, static_cast<WORD>(entry.size()));
        for (const wchar_t character : entry) Append(block, character);
    }
    AddResource(printer, RT_STRING, id / kBlockSize + 1, std::move(block));
}

Context::Context(const harness::TestPrinter& printer, bool permission) {
    if (!Initialize({.printer = printer.handle(), .permission = permission}) || !hub().GetUIResource() ||
        !hub().GetConvDev()) {
        throw std::runtime_error("cannot build the UI context");
    }
}

OpenDialog::OpenDialog(Context& context, WORD dialogId) : dialog_(context.manager().CreateDialog(dialogId, &context)) {
    if (!dialog_) throw std::runtime_error("the style template has no such dialog");
    Start([this] { endCode_ = dialog_->DoModal(nullptr); });
}

}  // namespace custom_ui
