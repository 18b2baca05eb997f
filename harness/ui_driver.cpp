#include "harness/ui_driver.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <thread>

#include "harness/print_system.h"
#include "platform/handles.h"

namespace harness {
namespace {

constexpr int kSheetTabs = 0x3020;
constexpr int kSheetApplyButton = 0x3021;
constexpr DWORD kPatience = 90'000;

[[noreturn]] void Refuse(int id, const std::string& why) {
    throw std::runtime_error("item " + std::to_string(id) + " " + why);
}

bool Is(HWND window, const wchar_t* windowClass) {
    return _wcsicmp(WindowClass(window).c_str(), windowClass) == 0;
}

bool IsSheet(HWND window) {
    return Is(GetDlgItem(window, kSheetTabs), WC_TABCONTROLW);
}

bool IsCombo(HWND window) {
    return Is(window, WC_COMBOBOXW) || Is(window, WC_COMBOBOXEXW);
}

/// The thread's visible dialogs, from the front to the back.
std::vector<HWND> DialogsOf(DWORD thread) {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) WINAPI -> BOOL {
            if (IsWindowVisible(window) && Is(window, L"#32770")) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

bool IsModeless(HWND dialog) {
    const HWND owner = GetWindow(dialog, GW_OWNER);
    return owner && IsWindowEnabled(owner);
}

HWND TopOf(DWORD thread) {
    for (const HWND dialog : DialogsOf(thread)) {
        if (IsWindowEnabled(dialog) && !IsModeless(dialog)) return dialog;
    }
    return nullptr;
}

void Notify(HWND item, WORD code) {
    SendMessageW(GetParent(item), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(item), code), reinterpret_cast<LPARAM>(item));
}

std::wstring RowText(HWND list, UINT lengthMessage, UINT textMessage, int row) {
    std::wstring text(std::max<LRESULT>(SendMessageW(list, lengthMessage, row, 0), 0) + 1, L'\0');
    SendMessageW(list, textMessage, row, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

std::wstring ListViewRow(HWND list, int row) {
    const HWND header = ListView_GetHeader(list);
    const int columns = header ? std::max(Header_GetItemCount(header), 1) : 1;
    std::wstring text;
    for (int column = 0; column < columns; ++column) {
        wchar_t cell[520] = {};
        ListView_GetItemText(list, row, column, cell, std::size(cell));
        text += (column ? L"\t" : L"") + std::wstring(cell);
    }
    return text;
}

}  // namespace

/// Runs the dialogs, and the actions that are posted to it, in whichever message loop is the innermost.
class UiDriver::Thread {
public:
    explicit Thread(std::function<void()> show) {
        thread_ = std::thread([this, show = std::move(show)] { Run(show); });
    }

    ~Thread() {
        if (!HasEnded()) {
            std::fputs("A dialog does not close.\n", stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
        thread_.join();
    }

    DWORD id() const { return id_; }
    bool HasEnded() const { return WaitForSingleObject(ended_.get(), 0) == WAIT_OBJECT_0; }

    void Do(std::function<void()> action) {
        if (HasEnded()) throw std::runtime_error("no dialog is open");
        PostMessageW(window_, WM_APP, 0, reinterpret_cast<LPARAM>(&actions_.emplace_back(std::move(action))));
        Wait();
    }

    void Wait() {
        const HANDLE events[] = {ended_.get(), idle_.get()};
        if (WaitForMultipleObjects(2, events, FALSE, kPatience) == WAIT_TIMEOUT) {
            throw std::runtime_error("no dialog takes input");
        }
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    void Run(const std::function<void()>& show) {
        id_ = GetCurrentThreadId();
        window_ = CreateWindowW(WC_STATICW, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OnMessage));
        Perform(show);
        DestroyWindow(window_);
        SetEvent(ended_.get());
    }

    // A timer's message comes only when no other waits, and so tells that the thread is idle.
    void Perform(const std::function<void()>& action) {
        SetTimer(window_, 1, USER_TIMER_MINIMUM, nullptr);
        try {
            action();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Thread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_APP) {
            self->Perform(*reinterpret_cast<std::function<void()>*>(lParam));
        } else if (message == WM_TIMER && TopOf(self->id_)) {
            KillTimer(window, wParam);
            SetEvent(self->idle_.get());
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    UniqueHandle idle_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle ended_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<DWORD> id_ = 0;
    HWND window_ = nullptr;
    std::deque<std::function<void()>> actions_;  // kept: one that opened a dialog is still running
    std::exception_ptr failure_;
    std::thread thread_;
};

std::wstring WindowText(HWND window) {
    std::wstring text(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

std::wstring WindowClass(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, std::size(name));
    return name;
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

UiDriver::UiDriver() = default;

UiDriver::UiDriver(std::function<void()> show) {
    Start(std::move(show));
}

UiDriver::~UiDriver() {
    Stop();
}

void UiDriver::Start(std::function<void()> show) {
    thread_ = std::make_unique<Thread>(std::move(show));
    thread_->Wait();
}

void UiDriver::Stop() {
    // Some messages have no Cancel.
    for (int tries = 0; IsOpen() && tries < 20; ++tries) {
        try {
            Find(IDNO) ? Press(IDNO) : tries < 10 ? Cancel() : Ok();
        } catch (const std::runtime_error&) {
            continue;
        }
    }
    thread_.reset();
}

void UiDriver::Do(std::function<void()> action) {
    thread_->Do(std::move(action));
}

bool UiDriver::IsOpen() const {
    return thread_ && !thread_->HasEnded();
}

HWND UiDriver::Top() const {
    const HWND top = IsOpen() ? TopOf(thread_->id()) : nullptr;
    if (!top) throw std::runtime_error("no dialog is open");
    return top;
}

HWND UiDriver::Page() const {
    const HWND top = Top();
    return IsSheet(top) ? PropSheet_GetCurrentPageHwnd(top) : top;
}

HWND UiDriver::Popup() const {
    const auto dialogs = DialogsOf(thread_->id());
    const auto popup = std::ranges::find_if(dialogs, IsModeless);
    return popup == dialogs.end() ? nullptr : *popup;
}

std::wstring UiDriver::Title() const {
    return WindowText(Top());
}

int UiDriver::Depth() const {
    int depth = 0;
    for (HWND owner = Top(); (owner = GetWindow(owner, GW_OWNER));) ++depth;
    return depth;
}

std::vector<std::wstring> UiDriver::PageTitles() const {
    const HWND tabs = Item(kSheetTabs);
    std::vector<std::wstring> titles;
    for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
        wchar_t title[MAX_PATH] = {};
        TCITEMW tab{.mask = TCIF_TEXT, .pszText = title, .cchTextMax = MAX_PATH};
        TabCtrl_GetItem(tabs, i, &tab);
        titles.emplace_back(title);
    }
    return titles;
}

int UiDriver::PageIndex() const {
    return TabCtrl_GetCurSel(Item(kSheetTabs));
}

void UiDriver::OpenPage(int index) {
    Do([sheet = Top(), index] { PropSheet_SetCurSel(sheet, nullptr, index); });
    if (PageIndex() != index) throw std::runtime_error("page " + std::to_string(index) + " does not open");
}

void UiDriver::OpenPage(const std::wstring& title) {
    const auto titles = PageTitles();
    const auto page = std::ranges::find(titles, title);
    if (page == titles.end()) throw std::runtime_error("there is no page " + Utf8(title));
    OpenPage(static_cast<int>(page - titles.begin()));
}

void UiDriver::OpenPageWith(int id) {
    const int count = PageTitles().size();
    for (int page = 0; !Find(id); ++page) {
        if (page == count) Refuse(id, "is on no page");
        OpenPage(page);
    }
}

void UiDriver::Apply() {
    Press(kSheetApplyButton);
}

void UiDriver::Cancel() {
    Do([top = Top()] { SendMessageW(top, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(top, IDCANCEL))); });
}

HWND UiDriver::Find(int id) const {
    for (const HWND dialog : {Page(), Top(), Popup()}) {
        if (const HWND item = dialog ? GetDlgItem(dialog, id) : nullptr) return item;
    }
    return nullptr;
}

HWND UiDriver::Item(int id) const {
    const HWND item = Find(id);
    if (!item) Refuse(id, "is not in \"" + Utf8(Title()) + "\", which says: " + Utf8(Message().substr(0, 200)));
    return item;
}

HWND UiDriver::Usable(int id) const {
    if (!IsShown(id)) Refuse(id, "is hidden");
    if (!IsEnabled(id)) Refuse(id, "is disabled");
    return Item(id);
}

bool UiDriver::IsShown(int id) const {
    return IsWindowVisible(Item(id));
}

bool UiDriver::IsEnabled(int id) const {
    return IsWindowEnabled(Item(id));
}

bool UiDriver::IsChecked(int id) const {
    return Button_GetCheck(Item(id)) == BST_CHECKED;
}

std::wstring UiDriver::Text(int id) const {
    return WindowText(Item(id));
}

std::vector<std::wstring> UiDriver::Entries(int id) const {
    const HWND list = Item(id);
    std::vector<std::wstring> rows;
    if (IsCombo(list)) {
        for (int i = 0; i < ComboBox_GetCount(list); ++i)
            rows.push_back(RowText(list, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    } else if (Is(list, WC_LISTBOXW)) {
        for (int i = 0; i < ListBox_GetCount(list); ++i) rows.push_back(RowText(list, LB_GETTEXTLEN, LB_GETTEXT, i));
    } else {
        for (int i = 0; i < ListView_GetItemCount(list); ++i) rows.push_back(ListViewRow(list, i));
    }
    return rows;
}

std::wstring UiDriver::Selection(int id) const {
    const HWND list = Item(id);
    const int row = IsCombo(list)           ? ComboBox_GetCurSel(list)
                    : Is(list, WC_LISTBOXW) ? ListBox_GetCurSel(list)
                                            : ListView_GetNextItem(list, -1, LVNI_SELECTED);
    return row < 0 ? L"" : Entries(id).at(row);
}

int UiDriver::SliderPosition(int id) const {
    return SendMessageW(Item(id), TBM_GETPOS, 0, 0);
}

std::wstring UiDriver::Message() const {
    std::wstring texts;
    for (const HWND child : ChildrenOf(Page())) {
        const LONG kind = GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
        if (!Is(child, WC_STATICW) || !IsWindowVisible(child) || kind == SS_ICON || kind == SS_BITMAP) continue;
        if (const auto text = WindowText(child); !text.empty()) texts += (texts.empty() ? L"" : L"\n") + text;
    }
    return texts;
}

void UiDriver::Press(int id) {
    Do([button = Usable(id)] { SendMessageW(button, BM_CLICK, 0, 0); });
}

void UiDriver::SetCheck(int id, bool checked) {
    if (IsChecked(id) != checked) Press(id);
}

void UiDriver::Pick(int id, const std::wstring& entry) {
    const auto rows = Entries(id);
    const auto row = std::ranges::find(rows, entry);
    if (row == rows.end()) {
        std::wstring all;
        for (const auto& other : rows) all += L" [" + other + L"]";
        Refuse(id, "has no entry " + Utf8(entry) + ", only" + Utf8(all));
    }
    PickIndex(id, static_cast<int>(row - rows.begin()));
}

void UiDriver::PickIndex(int id, int index) {
    if (index < 0 || index >= std::ssize(Entries(id))) Refuse(id, "has no row " + std::to_string(index));
    Do([list = Usable(id), index] {
        SetFocus(list);
        if (IsCombo(list)) {
            Notify(list, CBN_DROPDOWN);
            ComboBox_SetCurSel(list, index);
            Notify(list, CBN_SELENDOK);
            Notify(list, CBN_CLOSEUP);
            Notify(list, CBN_SELCHANGE);
        } else if (Is(list, WC_LISTBOXW)) {
            if (GetWindowLongW(list, GWL_STYLE) & LBS_MULTIPLESEL) {
                ListBox_SetSel(list, !ListBox_GetSel(list, index), index);
            } else {
                ListBox_SetCurSel(list, index);
            }
            Notify(list, LBN_SELCHANGE);
        } else {
            if (!(GetWindowLongW(list, GWL_STYLE) & LVS_SINGLESEL)) ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
            ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
    });
}

void UiDriver::Type(int id, const std::wstring& text) {
    Do([field = Usable(id), text] {
        SetFocus(field);
        Edit_SetSel(field, 0, -1);
        if (text.empty()) SendMessageW(field, WM_CLEAR, 0, 0);
        for (const wchar_t key : text) SendMessageW(field, WM_CHAR, key, 0);
        SetFocus(nullptr);
    });
}

void UiDriver::Slide(int id, int position) {
    Do([slider = Usable(id), position] {
        const UINT scroll = GetWindowLongW(slider, GWL_STYLE) & TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
        SendMessageW(slider, TBM_SETPOS, TRUE, position);
        for (const WORD code : {TB_THUMBPOSITION, TB_ENDTRACK}) {
            SendMessageW(GetParent(slider), scroll, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(slider));
        }
    });
}

void UiDriver::Spin(int upDownId, int steps) {
    RECT area;
    GetClientRect(Item(upDownId), &area);
    for (int i = 0; i < std::abs(steps); ++i)
        ClickAt(upDownId, {area.right / 2, area.bottom * (steps > 0 ? 1 : 3) / 4});
}

void UiDriver::ClickAt(int id, POINT point) {
    // Some controls ask where the pointer is, rather than read it from the message.
    Do([item = Usable(id), point] {
        POINT onScreen = point;
        ClientToScreen(item, &onScreen);
        SetCursorPos(onScreen.x, onScreen.y);
        PostMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        PostMessageW(item, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    });
}

}  // namespace harness
