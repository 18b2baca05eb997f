#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uiproc/framework/resources/display_names.h"
#include "uiproc/framework/style/style_info.h"

class IFilePath;

namespace UIRes {

/// The pages, dialogs and messages of one printer's style template. Views live as long as the manager.
class CUIStyleTemplateManager {
public:
    /// Loads the newest copy of the template; false when it lacks one of its four sections. The model is borrowed.
    bool Load(HANDLE printer, IFilePath& paths, const UICore::CUICore& model, wchar_t regionCode);

    const std::vector<CUSTPropertySheetInfo>& GetDocumentSheets() const { return documentSheets_; }
    const std::vector<CUSTPropertySheetInfo>& GetDeviceSheets() const { return deviceSheets_; }
    const std::vector<CUSTMessageInfo>& GetMessages() const { return messages_; }
    const std::vector<CUSTDialogInfo>& GetDialogs() const { return dialogs_; }

    /// The finders answer the first match, or null. Document pages come before device pages.
    const CUSTPropertySheetInfo* FindPropertySheetInfo(uint16_t did) const;
    /// With a `fid` other than 0, dialogs that are bound to another function do not match.
    const CUSTDialogInfo* FindDialogInfo(uint32_t did, uint32_t fid = 0) const;
    const CUSTMessageInfo* FindMessageInfo(uint32_t mid) const;
    const CUSTMessageInfo* FindMessageItem(uint32_t mid, uint32_t iid) const;

    /// As the operations of `DisplayNames`; nothing before `Load`.
    std::optional<std::wstring> GetFunctionName(uint32_t fid) const;
    std::optional<std::wstring> GetElementName(uint32_t fid, uint32_t eid) const;
    std::optional<uint32_t> GetFunctionNameId(uint32_t fid) const;
    std::optional<uint32_t> GetElementNameId(uint32_t fid, uint32_t eid) const;
    std::optional<uint32_t> GetElementSubNameId(uint32_t fid, uint32_t subEid) const;

    /// Null before `Load`.
    const DisplayNames* Names() const { return names_ ? &*names_ : nullptr; }

private:
    std::optional<DisplayNames> names_;
    std::vector<CUSTPropertySheetInfo> documentSheets_;
    std::vector<CUSTPropertySheetInfo> deviceSheets_;
    std::vector<CUSTDialogInfo> dialogs_;
    std::vector<CUSTMessageInfo> messages_;
};

}  // namespace UIRes
