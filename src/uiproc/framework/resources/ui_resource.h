#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "kxui/resource_ids.h"

class IFilePath;

namespace UIRes {

/// Resource types that live outside the common module, besides `RT_STRING`.
namespace resource_type {
constexpr WORD kPrintTicket = 1000;
constexpr WORD kFirstRemapTable = RT_FIRST_REMAP_TABLE;
constexpr WORD kSecondRemapTable = RT_SECOND_REMAP_TABLE;
}  // namespace resource_type

/// The texts, pictures and fonts of the driver's three resource modules: language, common and Print Ticket.
/// Whatever is missing is answered as nothing, null or 0. Pictures and fonts belong to the caller.
class IUIResource {
public:
    virtual ~IUIResource() = default;

    /// The language module, which also holds the dialog templates.
    virtual HMODULE GetResourceModule() = 0;
    /// Replaces the language module by the one that the locator names now.
    virtual bool LoadLanguageModule(IFilePath& paths) = 0;

    /// True when at least one character was copied.
    virtual bool LoadStringBuffer(uint32_t id, std::span<wchar_t> buffer) = 0;
    virtual std::optional<std::wstring> LoadResString(uint32_t id) = 0;
    virtual std::optional<std::wstring> LoadPTString(uint32_t id) = 0;
    virtual std::optional<std::wstring> GetDecimalSeparator() = 0;

    virtual std::optional<std::wstring> GetFunctionName(uint32_t fid) = 0;
    virtual std::optional<std::wstring> GetElementName(uint32_t fid, uint32_t eid) = 0;
    virtual std::optional<std::wstring> GetSubElementName(uint32_t fid, uint32_t subEid) = 0;
    /// The element's alternative name where the family has one, such as a paper's borderless name.
    virtual std::optional<std::wstring> GetDisplayElementName(uint32_t fid, uint32_t eid) {
        return GetElementName(fid, eid);
    }

    virtual HBITMAP LoadResBitmap(WORD id) = 0;
    virtual HANDLE LoadResImage(WORD id, UINT type, int cx, int cy, UINT flags) = 0;
    /// The colour that a string "RGB(r,g,b)" of the common module describes.
    virtual std::optional<COLORREF> GetColorFromString(uint32_t id) = 0;

    /// The type chooses the module. Language 0 means the thread's.
    virtual HRSRC FindRes(LPCWSTR name, LPCWSTR type, WORD language) = 0;
    virtual HGLOBAL LoadRes(HRSRC resource, LPCWSTR type) = 0;
    virtual HGLOBAL FindAndLoadRes(LPCWSTR name, LPCWSTR type) = 0;
    virtual DWORD SizeofRes(HRSRC resource, LPCWSTR type) = 0;

    /// The family's dialog font.
    virtual HFONT CreateStandardFont(HDC dc, int weight, bool underline) = 0;
    /// The font whose size in points and face name are the two strings.
    virtual HFONT CreateDialogFont(HDC dc, uint32_t sizeId, uint32_t faceId, int weight, bool underline) = 0;
};

}  // namespace UIRes
