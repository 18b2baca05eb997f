#include "uiproc/framework/sheets/property_sheet.h"

#include <utility>

#include "platform/guard.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/windows/activation_context.h"
#include "uiproc/framework/windows/call_reads.h"
#include "uiproc/framework/windows/sheet_popup.h"

namespace UIProc {

CPropertySheetCommon::~CPropertySheetCommon() {
    if (const HWND window = GetPageWindow()) SetWindowLongPtrW(window, DWLP_USER, 0);
}

bool CPropertySheetCommon::CreatePage(bool help, int iconId) {
    auto* hub = package_ ? package_->GetDataManager() : nullptr;
    auto* resource = hub ? hub->GetUIResource() : nullptr;
    if (!site_.callback || !site_.sheet || !resource) return false;

    PROPSHEETPAGEW description{};
    description.dwSize = sizeof description;
    if (help) description.dwFlags |= PSP_HASHELP;
    if (iconId > 0) {
        description.dwFlags |= PSP_USEICONID;
        description.pszIcon = MAKEINTRESOURCEW(iconId);
    }
    description.hInstance = resource->GetResourceModule();
    description.pszTemplate = MAKEINTRESOURCEW(dialogId_);
    description.pfnDlgProc = PageProc;
    description.lParam = reinterpret_cast<LPARAM>(this);

    const ModuleActivationScope manifest;
    const HPROPSHEETPAGE page = CreatePropertySheetPageW(&description);
    if (!page) return false;
    pageHandle_ = reinterpret_cast<HANDLE>(
        site_.callback(site_.sheet, CPSFUNC_ADD_HPROPSHEETPAGE, reinterpret_cast<LPARAM>(page), 0));
    if (!pageHandle_) DestroyPropertySheetPage(page);  // refused: the page is still ours
    return pageHandle_ != nullptr;
}

bool CPropertySheetCommon::SetAsStartPage() {
    return pageHandle_ &&
           site_.callback(site_.sheet, CPSFUNC_SET_HSTARTPAGE, reinterpret_cast<LPARAM>(pageHandle_), 0) != 0;
}

INT_PTR CALLBACK CPropertySheetCommon::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    }
    auto* page = reinterpret_cast<CPropertySheetCommon*>(GetWindowLongPtrW(window, DWLP_USER));
    // Another program may change the store or the monitor while the sheet is open: each message reads them afresh,
    // once.
    const CallReads callReads(window);
    return page ? Guarded(0, [&] { return page->Dispatch(window, message, wParam, lParam); }) : 0;
}

INT_PTR CPropertySheetCommon::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG && !dialog_) CreateHostedDialog();
    const auto dialog = dialog_;
    if (!dialog) return FALSE;

    if (message == WM_NOTIFY && lParam) {
        // Set last: the messages that a handler causes leave their own results there.
        const auto accept = [window](bool handled) {
            SetWindowLongPtrW(window, DWLP_MSGRESULT, PSNRET_NOERROR);
            return handled;
        };
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
            case PSN_SETACTIVE: return accept(dialog->Refresh());
            case PSN_APPLY: return accept(OnApply(*dialog));
            case PSN_HELP: return OnPageHelp(*dialog);
            case PSN_KILLACTIVE:
            case PSN_QUERYCANCEL: return accept(true);
            default: break;
        }
    }

    const INT_PTR answer = CDialogCommon::DialogProc(
        window, message, wParam, message == WM_INITDIALOG ? reinterpret_cast<LPARAM>(dialog.get()) : lParam);
    if (message == WM_DESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        dialog->SetPageDelegate(nullptr);
        dialog_.reset();
    }
    return answer;
}

void CPropertySheetCommon::CreateHostedDialog() {
    dialog_ = std::make_shared<CDialogCommon>(dialogId_, package_);
    dialog_->SetPageDelegate(this);
}

bool CPropertySheetCommon::OnApply(CDialogCommon& dialog) {
    dialog.OnApply();
    if (IsWindowVisible(dialog.GetHwnd())) dialog.CommitPendingEdits();
    applied_ = true;
    site_.callback(site_.sheet, CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(pageHandle_), CPSUI_OK);
    return true;
}

bool CPropertySheetCommon::OnPageHelp(const CDialogCommon& dialog) const {
    auto* manager = dialog.Manager();
    if (manager) manager->ShowHelpPopup(dialog.GetHwnd(), dialog.GetHelpId(dialogId_));
    return manager != nullptr;
}

CDialogCommon* CPropertySheetCommon::Popup() const {
    const auto* manager = package_->GetUIProcManager();
    return manager ? manager->GetSheetPopup() : nullptr;
}

bool CPropertySheetCommon::OnHostInitDialog() {
    CDialogCommon* window = Popup();
    auto* popup = dynamic_cast<ISheetPopup*>(window);
    if (!popup) return false;

    if (!window->GetHwnd() && window->CreateModeless(*dialog_) && popup->IsShowFirst()) popup->ShowPopup(SW_SHOW);
    popup->AddPageWindow(GetPageWindow());
    return true;
}

void CPropertySheetCommon::OnHostRefresh() {
    const CDialogCommon* popup = Popup();
    if (popup && popup->GetHwnd()) SendMessageW(popup->GetHwnd(), WM_USER, kUserMessageRefresh, 0);
}

bool CPropertySheetCommon::OnHostDestroy() {
    if (CDialogCommon* popup = Popup()) popup->DestroyModeless();
    return true;
}

}  // namespace UIProc
