#pragma once

#include "platform/handles.h"
#include "uiproc/framework/context/component.h"

namespace UIProc {

/// The inkjet family's part of every UI context.
class CUIProcManagerInk final : public CUIProcManagerComponent {
public:
    /// Also for callers without a context.
    static const QualityNameIds& GetQualityNameIds();

    bool Initialize(DataMgr::CDataManagerInk& hub) override;
    uint32_t GetContextHelpTextId() const override;
    uint32_t GetHelpParameter() const override;
    WORD GetMessageDialogId() const override;
    WORD GetPreviewImageId(uint32_t code) const override;
    void FillIdRecords(IdRecords& records) const override;
    const StampIds* GetStampIds() const override;
    /// Through the status library, which knows the printer.
    std::optional<std::wstring> GetWebPortUrl(uint32_t linkKind, uint32_t linkSubKind) override;

    std::unique_ptr<CComCtrl> CreateControl(CDialogCommon& dialog, CUIDataPackageCommon* package,
                                            const UIRes::CUSTControlInfo& info) override;
    std::unique_ptr<CDialogCommon> CreateDialog(const DialogRequest& request) override;
    std::unique_ptr<CPropertySheetCommon> CreatePropertySheetPage(const SheetSite& site, WORD dialogId,
                                                                  CUIDataPackageCommon* package) override;

    HIMAGELIST GetImageList() override;
    int GetPresetIconCount() const override { return presetIconCount_; }
    int GetUserPresetIconCount() const override { return userPresetIconCount_; }
    void GetPrintQualityText(std::wstring& text) override;
    void OnResetToDefaults() override;

private:
    DataMgr::CDataManagerInk* hub_ = nullptr;
    UniqueImageList imageList_;
    int presetIconCount_ = 0;
    int userPresetIconCount_ = 0;
};

}  // namespace UIProc
