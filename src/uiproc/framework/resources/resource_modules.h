#pragma once

#include "kxui/resource_ids.h"
#include "platform/locator/driver_file_id.h"
#include "platform/system/dll_module.h"
#include "uiproc/framework/resources/display_names.h"
#include "uiproc/framework/resources/ui_resource.h"

namespace UIRes {

/// The strings in which a printer family's language modules describe the language.
struct LanguageStringIds {
    uint32_t decimalSeparator;
    uint32_t fontSize;
    uint32_t fontFace;
};

inline constexpr LanguageStringIds kInkjetLanguageStrings{
    .decimalSeparator = IDS_DECIMAL_SEPARATOR, .fontSize = IDS_FONT_SIZE, .fontFace = IDS_FONT_FACE};

/// What the full and the light UI resources share: they differ only in when they load their modules and in who
/// tells them the names.
class CResourceModules : public IUIResource {
public:
    HMODULE GetResourceModule() override { return language_.GetHandle(); }
    /// The present module stays when the new one cannot be loaded.
    bool LoadLanguageModule(IFilePath& paths) override;

    bool LoadStringBuffer(uint32_t id, std::span<wchar_t> buffer) override;
    std::optional<std::wstring> LoadResString(uint32_t id) override;
    std::optional<std::wstring> LoadPTString(uint32_t id) override;
    std::optional<std::wstring> GetDecimalSeparator() override { return LoadResString(strings_.decimalSeparator); }

    std::optional<std::wstring> GetFunctionName(uint32_t fid) override;
    std::optional<std::wstring> GetElementName(uint32_t fid, uint32_t eid) override;
    std::optional<std::wstring> GetSubElementName(uint32_t fid, uint32_t subEid) override;

    HBITMAP LoadResBitmap(WORD id) override;
    HANDLE LoadResImage(WORD id, UINT type, int cx, int cy, UINT flags) override;
    std::optional<COLORREF> GetColorFromString(uint32_t id) override;

    HRSRC FindRes(LPCWSTR name, LPCWSTR type, WORD language) override;
    HGLOBAL LoadRes(HRSRC resource, LPCWSTR type) override;
    HGLOBAL FindAndLoadRes(LPCWSTR name, LPCWSTR type) override;
    DWORD SizeofRes(HRSRC resource, LPCWSTR type) override;

    HFONT CreateStandardFont(HDC dc, int weight, bool underline) override;
    HFONT CreateDialogFont(HDC dc, uint32_t sizeId, uint32_t faceId, int weight, bool underline) override;

    /// The common and the Print Ticket module are loaded when they are first needed.
    bool EnsureCommonModule() { return CommonModule() != nullptr; }
    bool EnsurePTModule() { return PrintTicketModule() != nullptr; }
    HMODULE GetModuleForType(LPCWSTR type);

protected:
    explicit CResourceModules(LanguageStringIds strings) : strings_(strings) {}

    /// Loads the language module. The locator is borrowed.
    bool Open(const DisplayNames& names, IFilePath& paths);
    const std::optional<DisplayNames>& Names() const { return names_; }

private:
    HMODULE CommonModule() { return Ensure(common_, DriverFileId::kCommonResModule); }
    HMODULE PrintTicketModule() { return Ensure(printTicket_, DriverFileId::kPrintTicketResModule); }
    HMODULE Ensure(FileUtil::CDllModule& module, DriverFileId id);
    std::optional<std::wstring> LoadName(std::optional<uint32_t> id) { return id ? LoadResString(*id) : std::nullopt; }

    LanguageStringIds strings_;
    FileUtil::CDllModule language_;
    FileUtil::CDllModule common_;
    FileUtil::CDllModule printTicket_;
    IFilePath* paths_ = nullptr;
    std::optional<DisplayNames> names_;
};

/// The colour that a text "RGB(r,g,b)" describes, each part cut to 0-255; nothing when a separator is missing.
std::optional<COLORREF> ParseColorText(std::wstring_view text);

}  // namespace UIRes
