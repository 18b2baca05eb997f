#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace harness {

/// Lets a test act as a person does. The dialogs run on a thread of their own; every action returns once they
/// wait for input again, which may be in a dialog that the action has opened.
///
/// An id names an item of the dialog on top, or of the sheet's open page. An action that a person could not take
/// (the item is missing, hidden or disabled; the list has no such entry) throws std::runtime_error.
class UiDriver {
public:
    /// Runs `show`, which opens a modal dialog or sheet, and waits until that is up or `show` has returned.
    explicit UiDriver(std::function<void()> show);
    /// Cancels whatever is still open.
    virtual ~UiDriver();

    bool IsOpen() const;
    /// The dialog, message box or sheet that takes input.
    HWND Top() const;
    /// The sheet's open page; `Top` when that is no sheet.
    HWND Page() const;
    /// The dialog that is shown beside the sheet without blocking it, or null.
    HWND Popup() const;
    std::wstring Title() const;
    /// The number of dialogs above the first.
    int Depth() const;

    std::vector<std::wstring> PageTitles() const;
    int PageIndex() const;
    void OpenPage(int index);
    void OpenPage(const std::wstring& title);
    /// Opens the page that has item `id`.
    void OpenPageWith(int id);
    void Apply();
    /// OK and Cancel of a sheet, dialog or message. Cancel is what Escape and the close button do.
    void Ok() { Press(IDOK); }
    void Cancel();

    /// Null when there is no such item.
    HWND Find(int id) const;
    HWND Item(int id) const;
    bool IsShown(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    std::wstring Text(int id) const;
    /// The rows of a combo box, list box or list view (a list view's columns are joined by tabs).
    std::vector<std::wstring> Entries(int id) const;
    /// Empty when no row is selected.
    std::wstring Selection(int id) const;
    int SliderPosition(int id) const;
    /// The texts of the dialog on top, one a line: what a message says.
    std::wstring Message() const;

    /// Clicks a button, check box or radio button.
    void Press(int id);
    void SetCheck(int id, bool checked);
    void Pick(int id, const std::wstring& entry);
    void PickIndex(int id, int index);
    /// Replaces a field's text key by key, and leaves the field.
    void Type(int id, const std::wstring& text);
    void Slide(int id, int position);
    /// Clicks an up-down control's arrow; negative `steps` go down.
    void Spin(int upDownId, int steps);
    /// Clicks a point of an item, in its client coordinates.
    void ClickAt(int id, POINT point);

    /// Runs any other action on the dialogs' thread.
    void Do(std::function<void()> action);

protected:
    UiDriver();
    void Start(std::function<void()> show);
    void Stop();

private:
    HWND Usable(int id) const;

    class Thread;
    std::unique_ptr<Thread> thread_;
};

std::wstring WindowText(HWND window);
std::wstring WindowClass(HWND window);
/// The direct children, in tab order.
std::vector<HWND> ChildrenOf(HWND window);

}  // namespace harness
