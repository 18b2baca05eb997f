#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>

namespace UIProc {

/// Gives each window that a dialog has at this moment a tooltip, whose text the dialog is asked for.
class CTooltipHelp {
public:
    CTooltipHelp(HINSTANCE instance, HMODULE resourceModule, HWND dialog);
    CTooltipHelp(const CTooltipHelp&) = delete;
    CTooltipHelp& operator=(const CTooltipHelp&) = delete;
    ~CTooltipHelp();

    /// Answers a text request with a resource string; a missing string shows no tip.
    void SupplyTooltipText(uint32_t stringId, NMTTDISPINFOW& request);

private:
    static BOOL CALLBACK AddTool(HWND window, LPARAM self);
    static BOOL CALLBACK RemoveTool(HWND window, LPARAM self);
    void SendTool(UINT message, HWND window) const;

    HMODULE resourceModule_;
    HWND dialog_;
    HWND tooltip_ = nullptr;
    std::array<wchar_t, 256> text_{};
};

}  // namespace UIProc
