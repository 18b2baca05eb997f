// The window beside the printing-preferences sheet that lists the current settings.
#pragma once

#include <vector>

#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/sheet_popup.h"

namespace UIProc {

/// Docks to the left or right of the sheet, takes its height and follows it; the user cannot drag it alone.
class CDialogCurrentSettings : public CDialogCommon, public ISheetPopup {
public:
    /// Escape, while the pop-up is active, posts `escapeCommand` to it and reaches no other window.
    explicit CDialogCurrentSettings(const DialogRequest& request, UINT escapeCommand)
        : CDialogCommon(request), escapeCommand_(escapeCommand) {}
    ~CDialogCurrentSettings() override;

    bool IsShowFirst() override;
    void ShowPopup(int showCommand) override;
    void AddPageWindow(HWND page) override { pages_.push_back(page); }

    bool IsShown() const { return shown_; }
    /// Whether the pop-up opens with the sheet from now on.
    bool SetShowFirst(bool showFirst);
    /// And lets the page that the user sees offer to show it again.
    void Hide();
    /// Asks the page that the user sees to do something, such as to refresh.
    void NotifyFirstVisiblePage(WPARAM code) const;
    /// Docks beside the sheet: on the side where it was, unless there is no room there.
    void Reposition();

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInitDialog() override;
    bool OnDestroy() override;
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) override;

private:
    /// The path of the driver's key in the user's hive, where the choice to open first is kept.
    std::optional<std::wstring> ShowFirstKeyPath();

    UINT escapeCommand_;
    bool shown_ = false;
    bool onLeft_ = true;
    std::vector<HWND> pages_;
};

}  // namespace UIProc
