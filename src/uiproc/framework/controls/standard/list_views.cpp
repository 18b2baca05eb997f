/*
 * Wraps the list view messages and builds on them a one-column, owner-drawn list of elements with
 * icons. Refresh turns the function's selectable elements into items, with the element id as item
 * data, and then shows the model's value as the selection. In the other direction, a selection
 * made in the window arrives in OnNotify and is committed. Both directions share selectedIndex_:
 * it is set before the code selects an item, so that the resulting notification is not mistaken
 * for the user's choice.
 */
#include "uiproc/framework/controls/standard/list_views.h"

#include <algorithm>

#include "platform/text.h"
#include "uiproc/framework/controls/control_drawing.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace UIProc {

namespace {

// Includes the terminator, so GetItemText answers at most 519 characters.
constexpr size_t kItemTextCapacity = 520;
constexpr UINT kSelectionStates = LVIS_SELECTED | LVIS_FOCUSED;
// Only a start value; UpdateItems sets the real width once the names are known.
constexpr int kFirstColumnWidth = 10;
constexpr int kIconSide = 16;
constexpr int kLabelIndent = 5;
constexpr int kColumnAllowance = 25;  // for the icon and the indent

// Hides constness from the compiler, so a record that the message fills in must itself be a
// non-const object.
template <class T>
LPARAM Address(const T& record) {
    return reinterpret_cast<LPARAM>(&record);
}

LVITEMW ReadItem(HWND list, int index, UINT mask) {
    // The list reports only the state bits named in stateMask, hence all of them. The index and
    // mask stay in the answer, which lets SwapItems send the record back.
    LVITEMW item{.mask = mask, .iItem = index, .stateMask = ~0u};
    SendMessageW(list, LVM_GETITEMW, 0, Address(item));
    return item;
}

RECT ItemRect(HWND list, int index, int part) {
    // This message reads the wanted part from the left field before it overwrites the rectangle.
    RECT area{.left = part};
    SendMessageW(list, LVM_GETITEMRECT, index, Address(area));
    return area;
}

int ClientWidth(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.right;
}

struct ItemColors {
    int text, background;
};

// Answers system colour indices, not colour values. A selected item in a list without focus looks
// like an ordinary one unless the list has LVS_SHOWSELALWAYS; a drop target is highlighted in
// either case.
ItemColors ChooseColors(HWND list, UINT state) {
    const bool showsSelection = GetFocus() == list || (GetWindowLongW(list, GWL_STYLE) & LVS_SHOWSELALWAYS);
    if (((state & LVIS_SELECTED) && showsSelection) || (state & LVIS_DROPHILITED)) {
        return {COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT};
    }
    return IsWindowEnabled(list) ? ItemColors{COLOR_WINDOWTEXT, COLOR_WINDOW}
                                 : ItemColors{COLOR_GRAYTEXT, COLOR_BTNFACE};
}

}  // namespace

bool CListView::OnInitDialog() {
    constexpr DWORD kTipStyles = LVS_EX_INFOTIP | LVS_EX_LABELTIP;
    // The first argument is the mask of bits to change, so other extended styles keep their
    // setting.
    if (infoTips_) Send(LVM_SETEXTENDEDLISTVIEWSTYLE, kTipStyles, kTipStyles);
    return true;
}

int CListView::InsertColumn(int column, const std::wstring& text, int format, int width, int subItem) {
    LVCOLUMNW description{.mask = LVCF_FMT | LVCF_TEXT,
                          .fmt = format,
                          .cx = width,
                          .pszText = const_cast<wchar_t*>(text.c_str()),
                          .iSubItem = subItem};
    // The list reads only the fields that the mask names, so the default of -1 in the record does
    // no harm.
    if (width > 0) description.mask |= LVCF_WIDTH;
    if (subItem > 0) description.mask |= LVCF_SUBITEM;
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, column, Address(description)));
}

int CListView::InsertItem(const LVITEMW& item) {
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, Address(item)));
}

int CListView::InsertItemText(int index, const std::wstring& text) {
    return InsertItem({.mask = LVIF_TEXT, .iItem = index, .pszText = const_cast<wchar_t*>(text.c_str())});
}

bool CListView::SetItem(const LVITEMW& item) {
    return Send(LVM_SETITEMW, 0, Address(item)) != 0;
}

std::wstring CListView::GetItemText(int index) const {
    wchar_t text[kItemTextCapacity]{};
    // The sub-item stays 0, which is the item's own text rather than that of a further column.
    LVITEMW item{.pszText = text, .cchTextMax = kItemTextCapacity};
    Send(LVM_GETITEMTEXTW, index, Address(item));
    return text;
}

uint32_t CListView::GetItemData(int index) const {
    return static_cast<uint32_t>(ReadItem(GetHwnd(), index, LVIF_PARAM).lParam);
}

int CListView::GetItemImage(int index) const {
    return ReadItem(GetHwnd(), index, LVIF_IMAGE).iImage;
}

void CListView::SetImageList(HIMAGELIST list) {
    // Without this style the list would destroy the image list together with its window.
    ModifyStyle(GetHwnd(), LVS_SHAREIMAGELISTS);
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(list));
}

int CListView::GetFirstSelectedItem() const {
    return GetNextSelectedItem(-1);
}

int CListView::GetNextSelectedItem(int index) const {
    // The search begins after the given index, so -1 includes item 0.
    return GetHwnd() ? static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED)) : -1;
}

bool CListView::IsItemSelected(int index) const {
    return index >= 0 && index < GetItemCount() && Send(LVM_GETITEMSTATE, index, LVIS_SELECTED) != 0;
}

void CListView::SelectItem(int index, bool selected) {
    const LVITEMW item{.state = selected ? kSelectionStates : 0, .stateMask = kSelectionStates};
    // The list sends its change notification before this call returns, so whatever the handler
    // compares against must be set beforehand.
    Send(LVM_SETITEMSTATE, index, Address(item));
}

int CListView::FindItemData(uint32_t data) const {
    for (int index = 0, count = GetItemCount(); index < count; ++index) {
        if (GetItemData(index) == data) return index;
    }
    return -1;
}

bool CListView::SwapItems(int first, int second) {
    if (std::min(first, second) < 0 || std::max(first, second) >= GetItemCount()) return false;
    constexpr UINT kFields = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    std::wstring texts[] = {GetItemText(first), GetItemText(second)};
    LVITEMW items[] = {ReadItem(GetHwnd(), first, kFields), ReadItem(GetHwnd(), second, kFields)};
    // Only the targets change places: for items 2 and 5, the record read from 2 now goes to 5 and
    // the other way round. The texts stay paired with their records by position in the array.
    std::swap(items[0].iItem, items[1].iItem);
    // The selection moves last, so that whoever hears of it finds both items in their new places.
    for (int i = 0; i < 2; ++i) {
        items[i].mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        items[i].pszText = texts[i].data();
        if (!SetItem(items[i])) return false;
    }
    for (LVITEMW& item : items) {
        // Narrows the mask from all bits, as read, to selection and focus, so that other state
        // bits stay with their position.
        item.stateMask = kSelectionStates;
        Send(LVM_SETITEMSTATE, item.iItem, Address(item));
    }
    return true;
}

bool CIconListView::OnInitDialog() {
    ModifyStyle(GetHwnd(), LVS_OWNERDRAWFIXED | LVS_SHAREIMAGELISTS);
    InsertColumn(0, L"", LVCFMT_LEFT, kFirstColumnWidth);
    return CListView::OnInitDialog();
}

uint32_t CIconListView::GetControlValue() {
    const int index = GetFirstSelectedItem();
    return index < 0 ? 0 : GetItemData(index);
}

void CIconListView::Refresh() {
    if (!Model() || !Resource()) return;
    UICore::KeyList elements;
    for (const UICore::Eid eid : SelectableElements(GetItemId())) {
        elements.push_back(UICore::MakeElementKey(GetItemId(), eid));
    }
    // The items come first, because the index looked up next refers to the new list. A model value
    // without an item gives -1, which clears the selection.
    UpdateItems(elements);
    ShowSelection(FindItemData(ModelValue()));
}

void CIconListView::ShowSelection(int index) {
    // Set before any SelectItem call, so that OnNotify sees a known index and does not commit.
    selectedIndex_ = index;
    // Only the selected items are visited, not every item.
    for (int other = GetFirstSelectedItem(); other >= 0; other = GetNextSelectedItem(other)) {
        if (other != index) SelectItem(other, false);
    }
    if (index < 0) return;
    SelectItem(index);
    Send(LVM_ENSUREVISIBLE, index, FALSE);
}

int CIconListView::GetItemIcon(const UICore::CNodeDataAccessor& element) {
    return Model() ? Model()->GetNodeAttribute(element, UICore::Attr::kIconid).value_or(-1) : -1;
}

// Compares the count, then id and image in order; names take no part. The image is clamped to 0
// just as UpdateItems does it, otherwise an element without an icon would cause a refill each
// time.
bool CIconListView::HoldsItems(const UICore::KeyList& elements) {
    if (GetItemCount() != std::ssize(elements)) return false;
    int index = 0;
    return std::ranges::all_of(elements, [&](const UICore::CNodeDataAccessor& element) {
        const LVITEMW item = ReadItem(GetHwnd(), index++, LVIF_PARAM | LVIF_IMAGE);
        return static_cast<uint32_t>(item.lParam) == element.GetEid() &&
               item.iImage == std::max(GetItemIcon(element), 0);
    });
}

void CIconListView::UpdateItems(const UICore::KeyList& elements) {
    if (HoldsItems(elements)) return;
    // The list draws once it is complete, not after each item. A hidden list is left alone: turning drawing back on
    // would show it.
    const bool shown = GetWindowLongW(GetHwnd(), GWL_STYLE) & WS_VISIBLE;
    if (shown) Send(WM_SETREDRAW, FALSE);
    // The selection goes with the items while selectedIndex_ keeps its value, so the selection has
    // to be shown again afterwards, as Refresh does.
    DeleteAllItems();
    const TextMeasure measure(GetHwnd());
    int widest = 0;
    int count = 0;  // each item goes after those inserted before it
    for (const auto& element : elements) {
        std::wstring name = ElementName(element.GetFid(), element.GetEid());
        widest = std::max(widest, measure.Width(name));
        const int inserted = InsertItem({.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM,
                                         .iItem = count,
                                         .pszText = name.data(),
                                         .iImage = std::max(GetItemIcon(element), 0),
                                         .lParam = static_cast<LPARAM>(element.GetEid())});
        // A failed insertion does not advance the index, so the next item takes that place and no
        // gap arises.
        if (inserted >= 0) ++count;
    }
    // Fills the window at least: in a client width of 200, names up to 120 wide give 200, and
    // names up to 190 wide give 215.
    Send(LVM_SETCOLUMNWIDTH, 0, std::max(widest + kColumnAllowance, ClientWidth(GetHwnd())));
    if (shown) {
        Send(WM_SETREDRAW, TRUE);
        // Turning drawing back on does not repaint what changed in the meantime.
        InvalidateRect(GetHwnd(), nullptr, TRUE);
    }
    Send(LVM_UPDATE);
}

bool CIconListView::OnNotify(NMHDR& header) {
    switch (header.code) {
        case LVN_GETINFOTIPW: {
            auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(header);
            if (!tip.pszText || tip.cchTextMax <= 0) break;
            const std::wstring text = GetInfoTip(tip.iItem);
            // The copy is bounded by the list's buffer; with no tip, the buffer stays as it came.
            if (!text.empty()) SafeCopyString({tip.pszText, static_cast<size_t>(tip.cchTextMax)}, text);
            break;
        }
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // Passes only a newly selected item. Moving from 2 to 4 also reports the loss of
            // selection at 2, which stops here; 4 goes on to be committed.
            if (change.iItem == -1 || change.iItem == selectedIndex_ || !(change.uNewState & LVIS_SELECTED)) break;
            // Recorded before the commit, so that a repeated notification for this item while it
            // runs is ignored.
            selectedIndex_ = change.iItem;
            ChangeValue();
            break;
        }
        case NM_CLICK:
        case NM_DBLCLK:
        case NM_RCLICK:
        case NM_RDBLCLK:
            // A click beside the items clears the list's selection, so the remembered item is
            // selected again. Its index equals selectedIndex_, so this causes no commit.
            if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem == -1 && selectedIndex_ >= 0) {
                SelectItem(selectedIndex_);
            }
            break;
    }
    return true;
}

bool CIconListView::OnDrawItem(const DRAWITEMSTRUCT& drawing) {
    const HWND list = GetHwnd();
    const HDC dc = drawing.hDC;
    const int index = static_cast<int>(drawing.itemID);
    const LVITEMW item = ReadItem(list, index, LVIF_IMAGE | LVIF_STATE);
    const std::wstring text = GetItemText(index);
    const ItemColors colors = ChooseColors(list, item.state);

    std::optional<ScopedLayout> layout;
    if (IsRightToLeft()) layout.emplace(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    // Declared after the layout and so run before it: the drawing state is restored first, the
    // layout last.
    const ScopeExit restore([dc, saved = SaveDC(dc)] { RestoreDC(dc, saved); });
    SetTextColor(dc, GetSysColor(colors.text));
    SetBkColor(dc, GetSysColor(colors.background));

    RECT bounds = ItemRect(list, index, LVIR_BOUNDS);
    // Stretches the background to the window's edge, even where the column is narrower.
    bounds.right = std::max<LONG>(bounds.right, ClientWidth(list));
    FillRect(dc, &bounds, GetSysColorBrush(colors.background));

    const auto images = reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, LVSIL_SMALL));
    if (images && drawing.rcItem.right - drawing.rcItem.left > 1) {
        const RECT icon = ItemRect(list, index, LVIR_ICON);
        // CLR_DEFAULT in the draw call means the list's own background colour, so the row's colour
        // is set there for the moment and the icon blends into a highlighted row.
        const COLORREF before = ImageList_SetBkColor(images, GetSysColor(colors.background));
        ImageList_DrawEx(images, item.iImage, dc, icon.left, icon.top, kIconSide, kIconSide, CLR_DEFAULT, CLR_DEFAULT,
                         ILD_NORMAL);
        ImageList_SetBkColor(images, before);  // other controls draw from the same list
    }

    RECT label = ItemRect(list, index, LVIR_LABEL);
    // Icon and indent take 16 + 5 = 21 pixels of the 25 that kColumnAllowance adds to the widest
    // name; keep the three constants in step.
    OffsetRect(&label, kLabelIndent, 0);
    // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
    DrawTextW(dc, text.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    return true;
}

}  // namespace UIProc
