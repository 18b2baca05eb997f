#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "uiproc/framework/context/id_records.h"
#include "uiproc/framework/factory/factory_rows.h"

// The platform's macros would rename the operations below; the driver calls only the W functions.
#undef CreateDialog
#undef CreatePropertySheetPage

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

class CPropertySheetCommon;
struct SheetSite;

/// What a printer family adds to the user interface. The manager asks its components in the order in which they were
/// added and takes the first answer other than 0, null or nothing.
class CUIProcManagerComponent {
public:
    virtual ~CUIProcManagerComponent() = default;

    /// The hub outlives the component.
    virtual bool Initialize(DataMgr::CDataManagerInk& hub) = 0;

    /// The string of the context-help menu's one entry.
    virtual uint32_t GetContextHelpTextId() const = 0;
    /// Goes to the help module with every request. Asked before `Initialize`.
    virtual uint32_t GetHelpParameter() const = 0;
    virtual WORD GetMessageDialogId() const = 0;
    virtual WORD GetPreviewImageId(uint32_t code) const = 0;
    /// Overwrites the ids that the family knows. Every component is called, once, after `Initialize`.
    virtual void FillIdRecords(IdRecords& records) const = 0;
    /// Null when the family has no stamp dialogs.
    virtual const StampIds* GetStampIds() const { return nullptr; }

    virtual std::unique_ptr<CComCtrl> CreateControl(CDialogCommon& dialog, CUIDataPackageCommon* package,
                                                    const UIRes::CUSTControlInfo& info) = 0;
    virtual std::unique_ptr<CDialogCommon> CreateDialog(const DialogRequest& request) = 0;
    virtual std::unique_ptr<CPropertySheetCommon> CreatePropertySheetPage(const SheetSite& site, WORD dialogId,
                                                                          CUIDataPackageCommon* package) = 0;

    /// Nothing leaves the question to the web-portal module.
    virtual std::optional<std::wstring> GetWebPortUrl(uint32_t /*linkKind*/, uint32_t /*linkSubKind*/) { return {}; }

    /// The preset icons, the model's and then the user's. The counts hold once the list has been asked for.
    virtual HIMAGELIST GetImageList() = 0;
    virtual int GetPresetIconCount() const = 0;
    virtual int GetUserPresetIconCount() const = 0;

    /// Every component is called for these two.
    virtual void GetPrintQualityText(std::wstring& text) = 0;
    virtual void OnResetToDefaults() = 0;
};

}  // namespace UIProc
