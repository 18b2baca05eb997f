// Which control gets which of a dialog's messages.
#include "platform/guard.h"
#include "uiproc/framework/services/tooltip.h"
#include "uiproc/framework/windows/call_reads.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/geometry.h"

namespace UIProc {
namespace {

// Logs a click only when the control's handler reports that it used it, and passes that answer on.
bool LoggedIf(bool used, CComCtrl& control) {
    if (used) control.LogClick();
    return used;
}

bool Click(CComCtrl& control) {
    auto* clickable = dynamic_cast<IClickable*>(&control);
    return LoggedIf(clickable && clickable->OnClick(), control);
}

// Null is allowed: both casts then fail and the answer is false. `*control` is reached only after
// a cast has succeeded.
bool ChangeSelection(CComCtrl* control) {
    if (auto* combo = dynamic_cast<ICombo*>(control)) return LoggedIf(combo->OnSelChange(), *control);
    if (auto* list = dynamic_cast<IListBox*>(control)) return LoggedIf(list->OnSelChange(), *control);
    return false;
}

}  // namespace

INT_PTR CALLBACK CDialogCommon::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // At WM_INITDIALOG the window is not yet attached, so the object comes from `lParam`, where
    // `DoModal` and `CreateModeless` put it as a `CDialogCommon*`. A message for which no dialog
    // is found answers 0, which leaves it to the default handling.
    auto* dialog = message == WM_INITDIALOG ? reinterpret_cast<CDialogCommon*>(lParam)
                                            : dynamic_cast<CDialogCommon*>(FromWindow(window));
    // Another program may change the store or the monitor while the dialog is open: each message reads them afresh,
    // once.
    const CallReads callReads(window);
    return dialog ? Guarded(0, [&] { return dialog->Dispatch(window, message, wParam, lParam); }) : 0;
}

INT_PTR CDialogCommon::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Must come first: `InitializeWindow` already needs `GetHwnd`, for the tooltip among
            // others.
            Attach(window);
            InitializeWindow();
            return TRUE;
        case WM_DESTROY: EndWindow(); return FALSE;
        case WM_PAINT: OnPaint(); return TRUE;
        case WM_DRAWITEM: return lParam && OnDrawItem(LOWORD(wParam), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_NOTIFY: return lParam && OnNotify(*reinterpret_cast<NMHDR*>(lParam));
        case WM_HELP: return OnHelp(reinterpret_cast<const HELPINFO*>(lParam));
        case WM_CONTEXTMENU: return OnContextMenu(lParam);
        case WM_COMMAND: return OnCommand(wParam, lParam);
        case WM_TIMER: OnTimer(wParam); return FALSE;
        case WM_HSCROLL:
        case WM_VSCROLL: return OnScroll(wParam, lParam);
        case WM_THEMECHANGED: OnThemeChanged(); return TRUE;
        case WM_USER: return OnUserMessage(wParam, lParam);
        default:
            return page_ ? page_->OnHostMessage(window, message, wParam, lParam)
                         : OnMessage(window, message, wParam, lParam);
    }
}

CComCtrl* CDialogCommon::FindOwner(WORD ctrlId, std::initializer_list<ControlKind> kinds) const {
    for (const ControlKind kind : kinds) {
        // Escape and the close box send IDCANCEL whatever id the template gave the cancel button,
        // so that kind accepts it as well as its own id. The order of `kinds` is the priority: an
        // earlier kind that owns the id wins.
        const bool takesAnyway = kind == ControlKind::kCancelButton && ctrlId == IDCANCEL;
        for (const auto& control : controls_) {
            if (control->GetKind() == kind && (takesAnyway || control->OwnsId(ctrlId))) return control.get();
        }
    }
    return nullptr;
}

bool CDialogCommon::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    using enum ControlKind;
    // One case below serves combos and list boxes alike, which works only while both codes are
    // equal.
    static_assert(CBN_SELCHANGE == LBN_SELCHANGE);

    const WORD ctrlId = LOWORD(wParam);
    switch (const WORD code = HIWORD(wParam)) {
        case BN_CLICKED: return OnClicked(ctrlId);
        case CBN_SELCHANGE: return ChangeSelection(FindOwner(ctrlId, {kCombo, kListBox}));
        case EN_CHANGE: {
            auto* text = dynamic_cast<IText*>(FindOwner(ctrlId, {kText, kSpinText}));
            return text && text->OnEditChange();
        }
        default: {
            // The owner's kind decides how the code is read, because combos and edit fields number
            // their notifications differently.
            CComCtrl* control = FindOwner(ctrlId, {kCombo, kText, kSpinText});
            if (auto* combo = dynamic_cast<ICombo*>(control)) return combo->OnNotify(code);
            auto* text = dynamic_cast<IText*>(control);
            return text && text->OnNotify(code);
        }
    }
}

bool CDialogCommon::OnClicked(WORD ctrlId) {
    using enum ControlKind;

    if (CComCtrl* button = FindOwner(ctrlId, {kButton, kStatic, kCancelButton})) {
        // An edit field commits when it loses the focus, which Enter or an access key leaves with it.
        if (button->GetHwnd() && GetFocus() != button->GetHwnd()) SetFocus(button->GetHwnd());
        return Click(*button);
    }
    if (CComCtrl* option = FindOwner(ctrlId, {kCheckBox, kRadio})) return Click(*option);

    // Nothing else could ever end such a dialog.
    if (ctrlId == IDCANCEL && controls_.empty() && snapshotLevel_ != kNoSnapshot) {
        EndModal(IDCANCEL);
        return true;
    }
    return false;
}

bool CDialogCommon::OnScroll(WPARAM wParam, LPARAM lParam) {
    const auto ctrlId = static_cast<WORD>(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
    // Spins are asked through `IsSpinId` before the sliders, and the first that knows the id gives
    // the final answer.
    for (const auto& control : controls_) {
        auto* spin = dynamic_cast<ISpin*>(control.get());
        if (spin && spin->IsSpinId(ctrlId)) return spin->OnDeltaPos(LOWORD(wParam), HIWORD(wParam));
    }
    auto* slider = dynamic_cast<ISlider*>(FindOwner(ctrlId, {ControlKind::kSlider}));
    return slider && slider->OnScroll(LOWORD(wParam), HIWORD(wParam));
}

bool CDialogCommon::OnNotify(NMHDR& header) {
    // Has to precede the range check: here `idFrom` can be a window handle, which that check would
    // turn away.
    if (header.code == TTN_NEEDTEXTW) return OnTooltipRequest(reinterpret_cast<NMTTDISPINFOW&>(header));
    if (header.idFrom > MAXWORD) return false;  // a tooltip's other notifications carry a window, not an id
    // The check above makes this cast lossless; without it 0x10005 would pass for item 5.
    auto* list = dynamic_cast<IListView*>(FindOwner(static_cast<WORD>(header.idFrom), {ControlKind::kListView}));
    return list && list->OnNotify(header);
}

bool CDialogCommon::OnTooltipRequest(NMTTDISPINFOW& request) {
    // The tools are windows, so `idFrom` is the one under the tip; `hwndFrom` is the tooltip itself.
    const HWND tool = request.uFlags & TTF_IDISHWND ? reinterpret_cast<HWND>(request.hdr.idFrom) : request.hdr.hwndFrom;
    const WORD ctrlId = DialogItemIdOf(GetHwnd(), tool);
    if (auto* list = dynamic_cast<IListView*>(FindOwner(ctrlId, {ControlKind::kListView}))) {
        list->OnNotify(request.hdr);
        // A list view sees the request first and, if it has info tips of its own, settles it.
        // Otherwise the dialog's tooltip text is supplied.
        if (list->HasInfoTips()) return true;
    }
    if (tooltip_) tooltip_->SupplyTooltipText(GetTooltipId(ctrlId), request);
    return true;
}

bool CDialogCommon::OnDrawItem(WORD ctrlId, const DRAWITEMSTRUCT& item) {
    for (const auto& control : controls_) {
        // The first owner's answer is final, even when it is false.
        if (control->OwnsId(ctrlId)) return control->OnDrawItem(item);
    }
    return false;
}

LRESULT CDialogCommon::OnUserMessage(WPARAM wParam, LPARAM /*lParam*/) {
    if (wParam == kUserMessageRefresh) Refresh();
    return 0;
}

void CDialogCommon::OnTimer(UINT_PTR timerId) {
    for (const auto& control : controls_) {
        // A timer goes to one control at most; an id that no control owns is ignored.
        if (control->OwnsTimerId(timerId)) return control->OnTimer(timerId);
    }
}

}  // namespace UIProc
