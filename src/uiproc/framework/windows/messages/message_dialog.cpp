#include "uiproc/framework/windows/messages/message_dialog.h"

#include <algorithm>

#include "uiproc/framework/controls/control_drawing.h"
#include "uiproc/framework/windows/geometry.h"
#include "uiproc/framework/windows/messages/message_buttons.h"
#include "uiproc/framework/windows/messages/message_dialog_controls.h"

namespace UIProc {
namespace {

using Ids = MessageDialogItemIds;

const wchar_t* SystemIconName(int32_t iconId) {
    switch (iconId) {
        case DataMgr::message_icon::kWarning: return IDI_EXCLAMATION;
        case DataMgr::message_icon::kInformation: return IDI_ASTERISK;
        case DataMgr::message_icon::kQuestion: return IDI_QUESTION;
        case DataMgr::message_icon::kError: return IDI_HAND;
        default: return nullptr;
    }
}

/// The secondary monitor that the user works on, else the desktop.
RECT AreaToCenterIn() {
    MONITORINFO monitor{.cbSize = sizeof monitor};
    const HWND foreground = GetForegroundWindow();
    if (foreground && GetMonitorInfoW(MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST), &monitor) &&
        !(monitor.dwFlags & MONITORINFOF_PRIMARY) && (monitor.rcWork.left != 0 || monitor.rcWork.top != 0)) {
        return monitor.rcWork;
    }
    return WindowRect(GetDesktopWindow());
}

}  // namespace

/// Where the dialog template has the items, and how that is to change.
struct CDialogCustomMessage::Layout {
    RECT icon, text, checkBox, firstButton, secondButton;
    SIZE iconSize{}, textSize{};
    int textTopOffset = 0;
    int iconWidthGrowth = 0;
    int heightGrowth = 0;
    int checkBoxRemoval = 0;
};

CDialogCustomMessage::CDialogCustomMessage(WORD dialogId, CUIDataPackageCommon& package,
                                           const DataMgr::MessageInfo& message)
    : CDialogCommon(dialogId, &package),
      message_(message),
      ids_(package.GetUIProcManager()->GetMessageDialogItemIds()) {}

bool CDialogCustomMessage::OnInitDialog() {
    const Layout layout = Measure();
    PlaceDialog(layout);
    PlaceContent(layout);
    SetUpButtons(layout);
    SetWindowTextW(GetHwnd(), message_.caption.c_str());
    return true;
}

SIZE CDialogCustomMessage::SetUpIcon() {
    const wchar_t* systemName = SystemIconName(message_.iconId);
    if (!systemName) {
        icon_.reset(static_cast<HICON>(Resource()->LoadResImage(LOWORD(message_.iconId), IMAGE_ICON, 0, 0, 0)));
    }
    const HICON icon = systemName ? LoadIconW(nullptr, systemName) : icon_.get();
    if (!icon) return {};
    SendMessageW(Item(ids_.icon), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    return systemName ? SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}
                      : IconSize(icon).value_or(SIZE{});
}

SIZE CDialogCustomMessage::SetUpText() const {
    const HWND label = Item(ids_.text);
    SetWindowTextW(label, message_.text.c_str());
    if (message_.text.empty()) return {};

    const WindowDC dc(label);
    const ScopedSelect font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    // Measured as the label will draw it, or its last word would wrap out of sight.
    const bool literal = (GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX) != 0;
    RECT extent{};
    DrawTextW(dc.get(), message_.text.c_str(), -1, &extent, DT_CALCRECT | DT_EXPANDTABS | (literal ? DT_NOPREFIX : 0));
    return {Width(extent), Height(extent)};
}

CDialogCustomMessage::Layout CDialogCustomMessage::Measure() {
    const auto place = [this](WORD ctrlId) { return ClientRectIn(GetHwnd(), Item(ctrlId)); };
    Layout layout{place(ids_.icon), place(ids_.text), place(ids_.checkBox), place(ids_.firstButton),
                  place(ids_.secondButton)};
    const SIZE icon = layout.iconSize = SetUpIcon();
    const SIZE text = layout.textSize = SetUpText();

    if (const int excess = icon.cy - text.cy; excess > 0) {
        layout.textTopOffset = excess / 2;
        layout.textSize.cy += excess - excess / 2;
    }
    if (icon.cx == 0 || icon.cx > Width(layout.icon)) layout.iconWidthGrowth = icon.cx - Width(layout.icon);

    if (icon.cy > Height(layout.icon) && icon.cy > text.cy) {
        layout.heightGrowth = layout.icon.top + icon.cy - layout.checkBox.top +
                              (message_.offerDontShowAgain ? Height(layout.checkBox) : 0);
    }
    if (layout.heightGrowth == 0) layout.heightGrowth = layout.textSize.cy - Height(layout.text);
    if (!message_.offerDontShowAgain) layout.checkBoxRemoval = layout.firstButton.top - layout.checkBox.top;
    return layout;
}

void CDialogCustomMessage::PlaceDialog(const Layout& layout) const {
    // However short the text, the buttons and the check box keep their room.
    const int margin = layout.icon.left;
    const int neededWidth = std::max(Width(layout.firstButton) + Width(layout.secondButton) + 3 * margin,
                                     message_.offerDontShowAgain ? layout.checkBox.right : 0);
    const int widthGrowth = std::max<int>(layout.textSize.cx - Width(layout.text) + layout.iconWidthGrowth,
                                          std::min<int>(0, neededWidth - Width(ClientRect(GetHwnd()))));

    const RECT frame = WindowRect(GetHwnd());
    const int width = Width(frame) + widthGrowth;
    const int height = Height(frame) + layout.heightGrowth - layout.checkBoxRemoval;
    const RECT area = AreaToCenterIn();
    MoveWindow(GetHwnd(), area.left + Width(area) / 2 - width / 2, area.top + Height(area) / 2 - height / 2, width,
               height, TRUE);
}

void CDialogCustomMessage::PlaceContent(const Layout& layout) const {
    MoveWindow(Item(ids_.icon), layout.icon.left, layout.icon.top, layout.iconSize.cx, layout.iconSize.cy, TRUE);
    MoveWindow(Item(ids_.text), layout.text.left + layout.iconWidthGrowth, layout.text.top + layout.textTopOffset,
               layout.textSize.cx, layout.textSize.cy, TRUE);
    if (message_.offerDontShowAgain) {
        MoveWindowTo(Item(ids_.checkBox), layout.checkBox.left, layout.checkBox.top + layout.heightGrowth);
    } else {
        HideUnused(ids_.checkBox);
    }
}

void CDialogCustomMessage::SetUpButtons(const Layout& layout) const {
    constexpr int kGapShare = 5;

    const MessageButtons buttons = ButtonsOf(message_);
    const int firstWidth = Width(layout.firstButton);
    const int clientWidth = Width(ClientRect(GetHwnd()));
    const int room = clientWidth - firstWidth - Width(layout.secondButton);
    const int gap = room / kGapShare;
    const int left = (room - gap) / 2;
    const int drop = layout.heightGrowth - layout.checkBoxRemoval;

    // A button is captioned when its type has a caption and the language module has the string: a missing string
    // hides the button as a missing caption does.
    const auto captionOf = [&](WORD Ids::*caption) -> std::optional<std::wstring> {
        if (!caption) return std::nullopt;
        return Resource()->LoadResString(ids_.*caption);
    };
    const auto firstCaption = captionOf(buttons.firstCaption);
    const auto secondCaption = captionOf(buttons.secondCaption);
    const auto setUp = [&](WORD ctrlId, const std::optional<std::wstring>& caption, int x, int y) {
        MoveWindowTo(Item(ctrlId), x, y + drop);
        if (!caption) return HideUnused(ctrlId);
        SetWindowTextW(Item(ctrlId), caption->c_str());
    };
    // The first button is centred only when the second is really hidden: the standard pair keeps a second button
    // whose string is missing, and hides it only for a type without a second caption.
    const bool secondHidden = !secondCaption && (!IsStandardPair() || !buttons.secondCaption);
    setUp(ids_.firstButton, firstCaption, secondHidden ? (clientWidth - firstWidth) / 2 : left, layout.firstButton.top);
    setUp(ids_.secondButton, secondCaption, left + firstWidth + gap, layout.secondButton.top);
}

bool CDialogCustomMessage::IsStandardPair() const {
    return IsStandardMessagePair(FindControlById(ids_.firstButton), FindControlById(ids_.secondButton));
}

void CDialogCustomMessage::HideUnused(WORD ctrlId) const {
    if (!IsStandardPair()) ShowWindow(Item(ctrlId), SW_HIDE);
}

}  // namespace UIProc
