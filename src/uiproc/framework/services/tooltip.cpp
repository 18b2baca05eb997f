#include "uiproc/framework/services/tooltip.h"

#include "platform/handles.h"
#include "uiproc/framework/windows/activation_context.h"

namespace UIProc {

CTooltipHelp::CTooltipHelp(HINSTANCE instance, HMODULE resourceModule, HWND dialog)
    : resourceModule_(resourceModule), dialog_(dialog) {
    constexpr UINT kDoubleClicksToRead = 20;

    const ModuleActivationScope manifest;
    tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, dialog, nullptr, instance, nullptr);
    if (!tooltip_) return;

    EnumChildWindows(dialog, AddTool, reinterpret_cast<LPARAM>(this));
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, LOWORD(kDoubleClicksToRead * GetDoubleClickTime()));
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, GetDeviceCaps(WindowDC(GetDesktopWindow()).get(), HORZRES));
}

CTooltipHelp::~CTooltipHelp() {
    // The top-level window owns the tooltip, and destroys it before its own pages end.
    if (!IsWindow(tooltip_)) return;
    EnumChildWindows(dialog_, RemoveTool, reinterpret_cast<LPARAM>(this));
    DestroyWindow(tooltip_);
}

BOOL CALLBACK CTooltipHelp::AddTool(HWND window, LPARAM self) {
    reinterpret_cast<CTooltipHelp*>(self)->SendTool(TTM_ADDTOOLA, window);
    return TRUE;
}

BOOL CALLBACK CTooltipHelp::RemoveTool(HWND window, LPARAM self) {
    reinterpret_cast<CTooltipHelp*>(self)->SendTool(TTM_DELTOOLA, window);
    return TRUE;
}

void CTooltipHelp::SendTool(UINT message, HWND window) const {
    TTTOOLINFOA tool{
        .cbSize = sizeof tool,
        .uFlags = TTF_IDISHWND | TTF_SUBCLASS,
        .hwnd = dialog_,
        .uId = reinterpret_cast<UINT_PTR>(window),
        .lpszText = LPSTR_TEXTCALLBACKA,
    };
    SendMessageW(tooltip_, message, 0, reinterpret_cast<LPARAM>(&tool));
}

void CTooltipHelp::SupplyTooltipText(uint32_t stringId, NMTTDISPINFOW& request) {
    text_ = {};
    LoadStringW(resourceModule_, stringId, text_.data(), static_cast<int>(text_.size()));
    request.hinst = resourceModule_;
    request.lpszText = text_.data();
}

}  // namespace UIProc
