#include "uiproc/dialogs/color/color_manage_dialog.h"

#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

void CColorManageRadio::Refresh() {
    CRadio::Refresh();
    auto* dialog = Owner();
    if (!dialog || !Manager() || !Model()) return;
    const uint32_t value = ModelValue();
    if (value > 4) return;
    const bool expand = value == 0;
    if (expand == dialog->IsExpanded()) return;

    const ColorManageLayoutIds& ids = Manager()->GetColorManageLayoutIds();
    const HWND window = dialog->GetHwnd();
    const bool rtl = IsRightToLeft();
    const auto rectOf = [](HWND item) {
        RECT area{};
        if (item) GetWindowRect(item, &area);
        return area;
    };
    if (!dialog->expansionWidth) {
        const RECT widening = rectOf(DialogItem(ids.widening)), reference = rectOf(DialogItem(ids.reference));
        const int width = (widening.left - reference.left) + (widening.right - reference.right);
        dialog->expansionWidth = rtl ? -width : width;
    }
    const int d = expand ? *dialog->expansionWidth : -*dialog->expansionWidth;
    const auto moveBy = [&](HWND item, int dx, int dw) {
        if (!item) return;
        RECT area = rectOf(item);
        // Two points are taken as a rectangle, which stays a rectangle in a mirrored dialog too.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        SetWindowPos(item, nullptr, area.left + dx, area.top, area.right - area.left + dw, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    RECT frame = rectOf(window);
    SetWindowPos(window, nullptr, rtl ? frame.left - d : frame.left, frame.top, frame.right - frame.left + d,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A mirrored dialog counts its items' places from its right edge, which stays: the widening item keeps its place.
    moveBy(DialogItem(ids.widening), 0, d);
    for (const WORD moving : ids.moving) moveBy(DialogItem(moving), d, 0);
    dialog->SetExpanded(expand);
}

}  // namespace UIProc
