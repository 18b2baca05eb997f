#include "uiproc/framework/resources/resource_modules.h"

#include <algorithm>
#include <cwchar>

#include "platform/locator/file_path.h"
#include "platform/text.h"

namespace UIRes {

namespace {

constexpr size_t kStringCapacity = 520;
constexpr size_t kFontSizeCapacity = 16;
constexpr int kPointsPerInch = 72;

// A null module would mean the host program's resources, so every use checks for it.
bool CopyString(HMODULE module, uint32_t id, std::span<wchar_t> buffer) {
    return module && !buffer.empty() && LoadStringW(module, id, buffer.data(), static_cast<int>(buffer.size())) > 0;
}

std::optional<std::wstring> ReadString(HMODULE module, uint32_t id) {
    wchar_t text[kStringCapacity];
    if (!CopyString(module, id, text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<COLORREF> ParseColorText(std::wstring_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(L"RGB("), text.size()));
    COLORREF color = 0;
    int shift = 0;
    for (const wchar_t separator : {L',', L',', L')'}) {
        const size_t end = text.find(separator);
        if (end == text.npos) return std::nullopt;
        const long part = std::wcstol(std::wstring(text.substr(0, end)).c_str(), nullptr, 10);
        color |= static_cast<COLORREF>(std::clamp(part, 0L, 255L)) << shift;
        shift += 8;
        text.remove_prefix(end + 1);
    }
    return color;
}

bool CResourceModules::Open(const DisplayNames& names, IFilePath& paths) {
    names_ = names;
    paths_ = &paths;
    return LoadLanguageModule(paths);
}

bool CResourceModules::LoadLanguageModule(IFilePath& paths) {
    const auto path = paths.GetFilePath(DriverFileId::kLanguageResModule);
    FileUtil::CDllModule module;
    if (!path || !module.Load(*path)) return false;
    language_ = std::move(module);
    return true;
}

HMODULE CResourceModules::Ensure(FileUtil::CDllModule& module, DriverFileId id) {
    if (!module.IsLoaded() && paths_) {
        if (const auto path = paths_->GetFilePath(id)) module.Load(*path);
    }
    return module.GetHandle();
}

HMODULE CResourceModules::GetModuleForType(LPCWSTR type) {
    if (type == RT_STRING || type == MAKEINTRESOURCEW(resource_type::kFirstRemapTable) ||
        type == MAKEINTRESOURCEW(resource_type::kSecondRemapTable)) {
        return language_.GetHandle();
    }
    return type == MAKEINTRESOURCEW(resource_type::kPrintTicket) ? PrintTicketModule() : CommonModule();
}

bool CResourceModules::LoadStringBuffer(uint32_t id, std::span<wchar_t> buffer) {
    return CopyString(language_.GetHandle(), id, buffer);
}

std::optional<std::wstring> CResourceModules::LoadResString(uint32_t id) {
    return ReadString(language_.GetHandle(), id);
}

std::optional<std::wstring> CResourceModules::LoadPTString(uint32_t id) {
    return ReadString(PrintTicketModule(), id);
}

std::optional<std::wstring> CResourceModules::GetFunctionName(uint32_t fid) {
    if (!names_) return std::nullopt;
    if (auto text = names_->GetFunctionName(fid)) return text;
    return LoadName(names_->GetFunctionNameId(fid));
}

std::optional<std::wstring> CResourceModules::GetElementName(uint32_t fid, uint32_t eid) {
    if (!names_) return std::nullopt;
    if (auto text = names_->GetElementName(fid, eid)) return text;
    return LoadName(names_->GetElementNameId(fid, eid));
}

std::optional<std::wstring> CResourceModules::GetSubElementName(uint32_t fid, uint32_t subEid) {
    return names_ ? LoadName(names_->GetElementSubNameId(fid, subEid)) : std::nullopt;
}

HBITMAP CResourceModules::LoadResBitmap(WORD id) {
    const HMODULE module = CommonModule();
    return module ? LoadBitmapW(module, MAKEINTRESOURCEW(id)) : nullptr;
}

HANDLE CResourceModules::LoadResImage(WORD id, UINT type, int cx, int cy, UINT flags) {
    const HMODULE module = CommonModule();
    return module ? LoadImageW(module, MAKEINTRESOURCEW(id), type, cx, cy, flags) : nullptr;
}

std::optional<COLORREF> CResourceModules::GetColorFromString(uint32_t id) {
    const auto text = ReadString(CommonModule(), id);
    return text ? ParseColorText(*text) : std::nullopt;
}

HRSRC CResourceModules::FindRes(LPCWSTR name, LPCWSTR type, WORD language) {
    const HMODULE module = type ? GetModuleForType(type) : nullptr;
    if (!module) return nullptr;
    return language ? FindResourceExW(module, type, name, language) : FindResourceW(module, name, type);
}

HGLOBAL CResourceModules::LoadRes(HRSRC resource, LPCWSTR type) {
    const HMODULE module = resource ? GetModuleForType(type) : nullptr;
    return module ? LoadResource(module, resource) : nullptr;
}

HGLOBAL CResourceModules::FindAndLoadRes(LPCWSTR name, LPCWSTR type) {
    return LoadRes(FindRes(name, type, 0), type);
}

DWORD CResourceModules::SizeofRes(HRSRC resource, LPCWSTR type) {
    const HMODULE module = resource ? GetModuleForType(type) : nullptr;
    return module ? SizeofResource(module, resource) : 0;
}

HFONT CResourceModules::CreateStandardFont(HDC dc, int weight, bool underline) {
    return CreateDialogFont(dc, strings_.fontSize, strings_.fontFace, weight, underline);
}

HFONT CResourceModules::CreateDialogFont(HDC dc, uint32_t sizeId, uint32_t faceId, int weight, bool underline) {
    // A string that the language module lacks leaves 0 points (the system's height) or no face (the default one):
    // the weight and the underline still hold.
    wchar_t points[kFontSizeCapacity] = {};
    LOGFONTW font{};
    if (!LoadStringBuffer(sizeId, points)) points[0] = L'\0';
    if (!LoadStringBuffer(faceId, font.lfFaceName)) font.lfFaceName[0] = L'\0';
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    font.lfHeight = -MulDiv(std::wcstol(points, nullptr, 10), GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
    font.lfWeight = weight;
    font.lfUnderline = underline;
    font.lfCharSet = metrics.tmCharSet;
    return CreateFontIndirectW(&font);
}

}  // namespace UIRes
