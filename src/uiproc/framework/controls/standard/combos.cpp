#include "uiproc/framework/controls/standard/combos.h"

#include <algorithm>
#include <optional>

#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/control_drawing.h"

namespace UIProc {

namespace {

LPARAM TextParam(const std::wstring& text) {
    return reinterpret_cast<LPARAM>(text.c_str());
}

std::wstring ReadItemText(HWND list, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = SendMessageW(list, lengthMessage, index, 0);
    if (length <= 0) return {};
    std::wstring text(length, L'\0');
    SendMessageW(list, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();  // the length may have been an estimate
}

template <class List>
int IndexOfData(const List& list, uint32_t data) {
    for (int index = 0, count = list.GetCount(); index < count; ++index) {
        if (list.GetItemData(index) == data) return index;
    }
    return -1;
}

/// Whether the list holds as many entries as `wanted` and `same(index, entry)` holds for each, read only as far as the
/// first that differs.
template <class List, class Entries, class Same>
bool HoldsEach(const List& list, const Entries& wanted, Same same) {
    if (std::max(list.GetCount(), 0) != std::ssize(wanted)) return false;
    for (int index = 0; index < std::ssize(wanted); ++index) {
        if (!same(index, wanted[index])) return false;
    }
    return true;
}

/// Whether the list holds exactly these rows.
template <class List>
bool HoldsRows(const List& list, const std::vector<ListRow>& rows) {
    return HoldsEach(list, rows, [&](int index, const ListRow& row) {
        return list.GetItemData(index) == row.data && list.GetItemText(index) == row.text;
    });
}

/// The index of the first row with that item data, or -1.
int IndexOfRow(const std::vector<ListRow>& rows, uint32_t data) {
    const auto found = std::ranges::find(rows, data, &ListRow::data);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

template <class List>
int AppendRow(List& list, const ListRow& row) {
    const int index = list.AddString(row.text);
    if (index >= 0) list.SetItemData(index, row.data);
    return index;
}

}  // namespace

void CCombo::Refresh() {
    if (!Model() || !Resource()) return;
    if (IsForcedOff()) return ResetContent();
    // Compared with every selectable element, and built of the visible ones: one that is not visible rebuilds the
    // list at each refresh.
    const UICore::Fid fid = GetItemId();
    std::vector<ListRow> selectable;
    for (const UICore::Eid eid : SelectableElements(fid)) selectable.push_back({ElementName(fid, eid), eid});
    // The rows as the list holds them now, when they are known without reading them back.
    std::optional<std::vector<ListRow>> held;
    if (HoldsRows(*this, selectable)) {
        held = std::move(selectable);
    } else {
        ResetContent();
        std::vector<ListRow> added;
        bool inOrder = true;  // a list that sorts its entries, or refuses one, is read back
        for (const ListRow& row : selectable) {
            if (!Manager()->IsElementVisible(fid, row.data)) continue;
            inOrder = AddRow(row) == std::ssize(added) && inOrder;
            added.push_back(row);
        }
        if (inOrder) held = std::move(added);
    }
    SetCurSel(held ? IndexOfRow(*held, ModelValue()) : FindItemData(ModelValue()));
}

bool CCombo::OnNotify(WORD code) {
    if (code != CBN_DROPDOWN) return false;
    FitDroppedWidth();
    return true;
}

int CCombo::AddString(const std::wstring& text) {
    return static_cast<int>(Send(CB_ADDSTRING, 0, TextParam(text)));
}

int CCombo::InsertString(int index, const std::wstring& text) {
    return static_cast<int>(Send(CB_INSERTSTRING, index, TextParam(text)));
}

void CCombo::SetItemData(int index, uint32_t data) {
    Send(CB_SETITEMDATA, index, data);
}

int CCombo::FindStringExact(const std::wstring& text) const {
    return static_cast<int>(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), TextParam(text)));
}

std::wstring CCombo::GetItemText(int index) const {
    return ReadItemText(GetHwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

void CCombo::FitDroppedWidth() {
    const TextMeasure measure(GetHwnd());
    int widest = 0;
    for (const ListRow& row : GetRows()) widest = std::max(widest, measure.Width(row.text));
    SetDroppedWidth(widest + measure.AverageCharWidth() + GetSystemMetrics(SM_CXVSCROLL) +
                    2 * GetSystemMetrics(SM_CXEDGE));
}

std::vector<ListRow> CCombo::GetRows() const {
    std::vector<ListRow> rows;
    for (int index = 0, count = GetCount(); index < count; ++index) {
        rows.push_back({GetItemText(index), GetItemData(index)});
    }
    return rows;
}

bool CCombo::HoldsItemData(std::span<const UICore::Eid> data) const {
    return HoldsEach(*this, data, [this](int index, UICore::Eid eid) { return GetItemData(index) == eid; });
}

bool CCombo::HoldsTexts(std::span<const ListRow> rows) const {
    return HoldsEach(*this, rows, [this](int index, const ListRow& row) { return GetItemText(index) == row.text; });
}

void CCombo::SetRows(const std::vector<ListRow>& rows) {
    if (HoldsRows(*this, rows)) return;
    ResetContent();
    for (const ListRow& row : rows) AddRow(row);
}

int CCombo::AddRow(const ListRow& row) {
    return AppendRow(*this, row);
}

int CCombo::FindItemData(uint32_t data) const {
    return IndexOfData(*this, data);
}

void CCombo::SelectItemData(uint32_t data) {
    SetCurSel(FindItemData(data));
}

void CListBox::Refresh() {
    if (!Model() || !Resource()) return;
    ResetContent();
    for (const ListRow& row : ElementRows(GetItemId())) AddRow(row);
    SetCurSel(FindItemData(ModelValue()));
}

bool CListBox::OnSelChange() {
    const std::set<WORD> self{GetCtrlId()};
    const bool changed = ChangeValue({.exclusions = &self});
    // The refresh has passed this list by, so a choice that was declined or refused would stay selected.
    if (GetItemId() != 0 && Model() && DiffersFromModel()) {
        if (const int stored = FindItemData(ModelValue()); stored != LB_ERR) SetCurSel(stored);
    }
    return changed;
}

int CListBox::AddString(const std::wstring& text) {
    return static_cast<int>(Send(LB_ADDSTRING, 0, TextParam(text)));
}

int CListBox::InsertString(int index, const std::wstring& text) {
    return static_cast<int>(Send(LB_INSERTSTRING, index, TextParam(text)));
}

std::wstring CListBox::GetItemText(int index) const {
    return ReadItemText(GetHwnd(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

int CListBox::AddRow(const ListRow& row) {
    return AppendRow(*this, row);
}

int CListBox::FindItemData(uint32_t data) const {
    return IndexOfData(*this, data);
}

}  // namespace UIProc
