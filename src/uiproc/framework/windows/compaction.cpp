#include "uiproc/framework/windows/compaction.h"

#include <algorithm>
#include <map>
#include <set>

#include "datamgr/ui_info.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/geometry.h"

namespace UIProc {
namespace {

// One column of rows. A group begins at its anchor, the control whose id is the group's.

struct RowRecord {
    HWND window;
    uint32_t group;
    bool anchor;
    bool available;
};

struct RowGroup {
    HWND anchor = nullptr;
    bool available = false;
    int height = 0;  ///< down to the next anchor
    std::vector<HWND> members{};
};

std::vector<RowRecord> CollectRows(const CDialogCommon& dialog, const DataMgr::CUIInfoInk& uiInfo) {
    std::vector<RowRecord> records;
    for (const auto& node : dialog.Info()->GetControls()) {
        const uint32_t ctrlId = node.GetCtrlId().value_or(0);
        const HWND window = GetDlgItem(dialog.GetHwnd(), static_cast<int>(ctrlId));
        if (!window) continue;

        const uint32_t group = node.GetBaseGroup().value_or(0);
        const uint32_t item = node.GetFid().value_or(0);
        const bool anchor = ctrlId == group;
        const bool available = anchor && (item == 0 || (uiInfo.GetFunctionUIState(item) == DataMgr::UIState::kEnabled &&
                                                        dialog.Hub()->IsFunctionAvailable(item)));
        records.push_back({window, group, anchor, available});
    }
    return records;
}

/// An anchor becomes a group only through the members that follow it.
std::vector<RowGroup> BuildRowGroups(std::span<const RowRecord> records) {
    std::vector<RowGroup> groups;
    RowGroup pending;
    while (!records.empty()) {
        const RowRecord& record = records.front();
        if (record.anchor) {
            records = records.subspan(1);
            const auto next = std::ranges::find_if(records, &RowRecord::anchor);
            const int height = next == records.end() ? 0 : WindowRect(next->window).top - WindowRect(record.window).top;
            pending = {record.window, record.available, height};
            continue;
        }
        RowGroup& group = groups.emplace_back(pending);
        for (const RowRecord& other : records) {
            if (!other.anchor && other.group == record.group) group.members.push_back(other.window);
        }
        records = records.subspan(group.members.size());
    }
    return groups;
}

void CompactRows(const CDialogCommon& dialog, const DataMgr::CUIInfoInk& uiInfo) {
    std::set<HWND> moved;  // several nodes may stand for one dialog item
    int shift = 0;
    const auto moveUp = [&](HWND window) {
        if (shift <= 0 || !moved.insert(window).second) return;
        // By its frame, or an item with a border would come to rest lower by the border's width.
        const RECT place = WindowRectIn(dialog.GetHwnd(), window);
        MoveWindowTo(window, place.left, place.top - shift);
    };

    for (const RowGroup& group : BuildRowGroups(CollectRows(dialog, uiInfo))) {
        if (group.available) {
            std::ranges::for_each(group.members, moveUp);
            moveUp(group.anchor);
        } else {
            shift += group.height;
        }
    }
    const RECT frame = WindowRect(dialog.GetHwnd());
    if (shift > 0) ResizeWindow(dialog.GetHwnd(), Width(frame), Height(frame) - shift);
}

// Two columns, of which the second takes the place of an empty first.

constexpr uint32_t kFirstColumn = 1;
constexpr uint32_t kSecondColumn = 2;

struct CResizeDlgGroupInfo {
    uint32_t id;
    RECT rect;  ///< the anchor's, on the screen
    bool absent;
    int verticalShift = 0;
    std::set<HWND> members{};
};

class CResizeDlgInfo {
public:
    explicit CResizeDlgInfo(const CDialogCommon& dialog) : dialog_(dialog), frame_(WindowRect(dialog.GetHwnd())) {}

    /// False when the control's node does not say where it belongs.
    bool Add(CComCtrl& control) {
        const auto position = control.Info()->GetGroupPos();
        const auto id = control.Info()->GetBaseGroup();
        if (!id || !position || (*position != kFirstColumn && *position != kSecondColumn)) return false;

        Column& column = columns_[*position];
        auto group = std::ranges::find(column, *id, &CResizeDlgGroupInfo::id);
        if (group == column.end()) {
            const RECT rect = WindowRect(GetDlgItem(dialog_.GetHwnd(), static_cast<int>(*id)));
            CComCtrl* anchor = dialog_.FindControlById(*id);
            const auto below =
                std::ranges::find_if(column, [&](const auto& other) { return other.rect.top > rect.top; });
            group = column.insert(below, {*id, rect, anchor && !anchor->IsFunctionSupported()});
        }
        group->members.insert(control.GetHwnd());
        return true;
    }

    void Compact() {
        std::optional<int> cut;
        for (auto& [position, column] : columns_) cut = std::min(CloseGaps(column), cut.value_or(MAXLONG));
        const int narrowing = Narrowing();

        for (const auto& [position, column] : columns_) {
            for (const auto& group : column) MoveGroup(group, position == kSecondColumn ? narrowing : 0);
        }
        ResizeWindow(dialog_.GetHwnd(), Width(frame_) - narrowing, Height(frame_) - cut.value_or(0));
    }

private:
    using Column = std::vector<CResizeDlgGroupInfo>;  // from the top

    /// Gives each group its vertical shift, and answers the height that the column has lost.
    int CloseGaps(Column& column) const {
        int freed = 0;
        for (size_t i = 0; i < column.size(); ++i) {
            if (column[i].absent) {
                freed += (i + 1 < column.size() ? column[i + 1].rect.top : frame_.bottom) - column[i].rect.top;
            } else {
                column[i].verticalShift = freed;
            }
        }
        return freed;
    }

    /// How far the second column lies from an empty first one, in reading direction.
    int Narrowing() const {
        if (columns_.size() < 2 || !std::ranges::all_of(columns_.at(kFirstColumn), &CResizeDlgGroupInfo::absent)) {
            return 0;
        }
        const auto start = [rightToLeft = dialog_.IsRtlReading()](const Column& column) {
            LONG edge = MAXLONG;
            for (const auto& group : column) edge = std::min(edge, rightToLeft ? -group.rect.right : group.rect.left);
            return edge;
        };
        return start(columns_.at(kSecondColumn)) - start(columns_.at(kFirstColumn));
    }

    void MoveGroup(const CResizeDlgGroupInfo& group, int horizontalShift) const {
        for (const HWND member : group.members) {
            const RECT place = WindowRectIn(dialog_.GetHwnd(), member);
            MoveWindowTo(member, place.left - horizontalShift, place.top - group.verticalShift);
        }
    }

    const CDialogCommon& dialog_;
    RECT frame_;
    std::map<uint32_t, Column> columns_;
};

void CompactColumns(const CDialogCommon& dialog) {
    CResizeDlgInfo layout(dialog);
    if (std::ranges::all_of(dialog.LiveControls(), [&](CComCtrl* control) { return layout.Add(*control); })) {
        layout.Compact();
    }
}

}  // namespace

void CompactLayout(const CDialogCommon& dialog) {
    const auto* uiInfo = dialog.Info() && dialog.Manager() && dialog.Hub() ? dialog.Hub()->GetUIInfo() : nullptr;
    if (!uiInfo) return;
    switch (dialog.Info()->GetResizeKind()) {
        case UIRes::ResizeKind::kOneColumn: return CompactRows(dialog, *uiInfo);
        case UIRes::ResizeKind::kTwoColumns: return CompactColumns(dialog);
        case UIRes::ResizeKind::kNone: return;
    }
}

}  // namespace UIProc
