#include "uiproc/dialogs/current_settings/current_settings_dialog.h"

#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "uiproc/dialogs/current_settings/popup_hooks.h"

namespace UIProc {

namespace {

/// Whether the pop-up opens with the sheet, under the driver's key of the current user.
constexpr wchar_t kShowFirst[] = L"CSFirst";
constexpr int kThemedGap = 5;

bool IsVistaOrLater() {
    OSVERSIONINFOW version{.dwOSVersionInfoSize = sizeof version};
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6;
}

/// The desktop, or the work area of the monitor that the user works on when that is not the primary one.
RECT DockingArea() {
    RECT area{};
    GetWindowRect(GetDesktopWindow(), &area);
    if (const HWND foreground = GetForegroundWindow()) {
        MONITORINFO monitor{.cbSize = sizeof monitor};
        if (GetMonitorInfoW(MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST), &monitor) &&
            !(monitor.dwFlags & MONITORINFOF_PRIMARY)) {
            area = monitor.rcWork;
        }
    }
    return area;
}

}  // namespace

CDialogCurrentSettings::~CDialogCurrentSettings() {
    DestroyModeless();  // while this object's `OnDestroy` can still run
}

std::optional<std::wstring> CDialogCurrentSettings::ShowFirstKeyPath() {
    const PRINTER_INFO_2W* printer = Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    // A queue that names no driver keeps no choice of its own: the dialog is not shown first, and nothing is stored.
    if (!printer || !printer->pDriverName) return std::nullopt;
    return DriverKeyPath(*printer);
}

bool CDialogCurrentSettings::IsShowFirst() {
    const auto key = ShowFirstKeyPath();
    return key && ReadRegistryDword(HKEY_CURRENT_USER, *key, kShowFirst) == 1u;
}

bool CDialogCurrentSettings::SetShowFirst(bool showFirst) {
    const auto path = ShowFirstKeyPath();
    CKXRegCtrl key;
    return path && key.Create(HKEY_CURRENT_USER, *path) && key.SetDword(kShowFirst, showFirst ? 1 : 0);
}

void CDialogCurrentSettings::ShowPopup(int showCommand) {
    if (!GetHwnd()) return;
    shown_ = showCommand == SW_SHOW;
    ShowWindow(GetHwnd(), showCommand);
}

void CDialogCurrentSettings::Hide() {
    ShowPopup(SW_HIDE);
    NotifyFirstVisiblePage(kUserMessageRefresh);
}

void CDialogCurrentSettings::NotifyFirstVisiblePage(WPARAM code) const {
    for (const HWND page : pages_) {
        if (IsWindowVisible(page)) {
            SendMessageW(page, WM_USER, code, 0);
            return;
        }
    }
}

void CDialogCurrentSettings::Reposition() {
    const HWND window = GetHwnd();
    const HWND sheet = window ? GetWindow(window, GW_OWNER) : nullptr;
    RECT own{}, beside{};
    if (!sheet || !GetWindowRect(window, &own) || !GetWindowRect(sheet, &beside)) return;
    const RECT area = DockingArea();

    const bool themed = Manager() && Manager()->GetThemeAPI().IsThemed();
    const int gap = IsVistaOrLater() && GetSystemMetrics(SM_CXPADDEDBORDER) == 0 && themed ? kThemedGap : 0;
    const int need = (own.right - own.left) + 2 * gap;
    const bool roomLeft = need <= beside.left - area.left - gap;
    const bool roomRight = need <= area.right - beside.right - gap;
    if (!roomLeft && roomRight) {
        onLeft_ = false;
    } else if (!roomRight) {
        onLeft_ = true;
    }

    const int x = onLeft_ ? beside.left - need : beside.right + 2 * gap;
    const int height = beside.bottom - beside.top;
    if (x == own.left && beside.top == own.top && height == own.bottom - own.top) return;
    MoveWindow(window, x, beside.top, own.right - own.left, height, TRUE);
}

LRESULT CDialogCurrentSettings::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE: UpdateWindow(window); return 0;
        case WM_WINDOWPOSCHANGED: Reposition(); return 0;
        case WM_MOVING:
            if (lParam) GetWindowRect(window, reinterpret_cast<RECT*>(lParam));
            return 0;
        default: return CDialogCommon::OnMessage(window, message, wParam, lParam);
    }
}

bool CDialogCurrentSettings::OnInitDialog() {
    popup_hooks::Install(GetHwnd(), escapeCommand_);
    return true;
}

bool CDialogCurrentSettings::OnDestroy() {
    popup_hooks::Remove(GetHwnd());
    shown_ = false;
    return true;
}

LRESULT CDialogCurrentSettings::OnUserMessage(WPARAM wParam, LPARAM /*lParam*/) {
    if (wParam == popup_hooks::kUserMessageReposition) Reposition();
    if (wParam == kUserMessageRefresh) Refresh();
    return 1;
}

}  // namespace UIProc
