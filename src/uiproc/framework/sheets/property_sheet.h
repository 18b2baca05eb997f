#pragma once

#include <windows.h>

#include <memory>

#include "platform/driver_interface.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// The compstui sheet that pages are added to.
struct SheetSite {
    HANDLE sheet = nullptr;
    PFNCOMPROPSHEET callback = nullptr;
};

/// One page of a sheet. It hosts a dialog object from the time its window is first shown.
class CPropertySheetCommon : public IDialoMessagegHandler {
public:
    CPropertySheetCommon(const SheetSite& site, WORD dialogId, CUIDataPackageCommon* package)
        : site_(site), dialogId_(dialogId), package_(package) {}
    CPropertySheetCommon(const CPropertySheetCommon&) = delete;
    CPropertySheetCommon& operator=(const CPropertySheetCommon&) = delete;
    virtual ~CPropertySheetCommon();

    /// Adds the page to the sheet. An icon id of 0 or less means none.
    bool CreatePage(bool help, int iconId);
    bool SetAsStartPage();
    /// Null until the page has been shown.
    HWND GetPageWindow() const { return dialog_ ? dialog_->GetHwnd() : nullptr; }
    /// Whether OK or Apply has ever reached this page.
    bool IsApplied() const { return applied_; }

private:
    static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateHostedDialog();
    bool OnApply(CDialogCommon& dialog);
    bool OnPageHelp(const CDialogCommon& dialog) const;
    CDialogCommon* Popup() const;

    bool OnHostInitDialog() override;
    bool OnHostDestroy() override;
    LRESULT OnHostMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    void OnHostRefresh() override;

    SheetSite site_;
    WORD dialogId_;
    CUIDataPackageCommon* package_;
    HANDLE pageHandle_ = nullptr;
    bool applied_ = false;
    std::shared_ptr<CDialogCommon> dialog_;  // shared with the messages under way, which the window may not outlast
};

}  // namespace UIProc
