#pragma once

#include <windows.h>

namespace UIProc {

/// What the pages ask of the dialog that accompanies their sheet. A dialog without it is never given a window.
class ISheetPopup {
public:
    /// Whether the pop-up opens with the sheet.
    virtual bool IsShowFirst() = 0;
    virtual void ShowPopup(int showCommand) = 0;
    virtual void AddPageWindow(HWND page) = 0;

protected:
    ~ISheetPopup() = default;
};

}  // namespace UIProc
