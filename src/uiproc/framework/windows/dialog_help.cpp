// Which help topic and tooltip belong to a dialog's items.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/geometry.h"

namespace UIProc {

WORD CDialogCommon::ChildControlIdAt(POINT screenPoint) const {
    const HWND dialog = GetHwnd();
    POINT point = screenPoint;
    ScreenToClient(dialog, &point);
    // RealChildWindowFromPoint counts from the left even in a mirrored window.
    if (RECT frame; (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) && GetWindowRect(dialog, &frame)) {
        // Turns a distance from the right edge into one from the left: in a frame from 100 to 500,
        // an x of 30 becomes 500 - 30 - 100 = 370.
        point.x = frame.right - point.x - frame.left;
    }
    const HWND child = RealChildWindowFromPoint(dialog, point);
    // Over a bare part of the dialog the call returns the dialog itself, and outside it null; both
    // give 0.
    return child && child != dialog ? static_cast<WORD>(GetDlgCtrlID(child)) : 0;
}

uint32_t CDialogCommon::GetHelpId(uint32_t ctrlId) const {
    const auto* manager = Manager();
    if (!info_ || !manager) return 0;
    if (info_->GetDid() == ctrlId) return info_->GetHelpId().value_or(0);

    // All nodes are tried by their own id before any is tried by its buddy's, so a direct match
    // wins even over an earlier node that has the id as its buddy. A node that is disabled or has
    // no help available is passed over, and a later one with the same id can answer.
    for (const auto idOf : {&UIRes::CUSTInfoBase::GetCtrlId, &UIRes::CUSTInfoBase::GetBuddyCtrlId}) {
        for (const auto& node : info_->GetControls()) {
            if ((node.*idOf)() == ctrlId && manager->IsStyleObjectEnabled(&node) &&
                manager->IsHelpItemAvailable(&node)) {
                return node.GetHelpId().value_or(0);
            }
        }
    }
    return 0;
}

uint32_t CDialogCommon::GetTooltipId(WORD ctrlId) const {
    for (const auto& control : controls_) {
        if (!control->OwnsId(ctrlId)) continue;
        // An owner without a tooltip does not end the search; a later owner of the id may have
        // one.
        if (const uint32_t stringId = control->GetTooltipId()) return stringId;
    }
    return 0;
}

bool CDialogCommon::OnHelp(const HELPINFO*) {
    if (!Manager()) return false;
    // F1 explains what the pointer is on, whichever item has the focus.
    POINT cursor{};
    GetCursorPos(&cursor);
    if (const uint32_t topic = GetHelpId(ChildControlIdAt(cursor))) Manager()->ShowHelp(GetHwnd(), topic);
    return true;
}

bool CDialogCommon::OnContextMenu(LPARAM packedPoint) {
    if (!Manager() || !info_) return false;
    // The menu key and Shift+F10 give no point: they mean the focused item.
    const POINT point{GET_X_LPARAM(packedPoint), GET_Y_LPARAM(packedPoint)};
    const bool fromKeyboard = point.x == -1 && point.y == -1;
    // The focus may be in a window inside the item, such as a combo box's edit field;
    // `DialogItemIdOf` climbs to the item itself.
    const WORD ctrlId = fromKeyboard ? DialogItemIdOf(GetHwnd(), GetFocus()) : ChildControlIdAt(point);
    const bool refused = std::ranges::any_of(info_->GetControls(), [&](const auto& node) {
        return node.GetCtrlId() == ctrlId && node.HasFlag(UIRes::control_flag::kNoContextHelp);
    });
    // True marks the message as handled, so nothing is shown and the default handling stays out.
    if (ctrlId == 0 || refused) return true;
    if (const uint32_t topic = GetHelpId(ctrlId)) Manager()->ShowContextHelp(GetHwnd(), topic);
    return true;
}

}  // namespace UIProc
