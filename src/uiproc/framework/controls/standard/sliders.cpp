#include "uiproc/framework/controls/standard/sliders.h"

#include <commctrl.h>

#include <algorithm>

#include "uiproc/framework/controls/scoped_flag.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace UIProc {

using UICore::Range;

namespace {

constexpr Range<int32_t> kNoLevels{10000, -10000};

}  // namespace

bool CSlider::OnInitDialog() {
    if (!Model()) return false;
    if (Model()->GetFunctionType(GetItemId()) == UICore::FunctionType::kInteger) {
        SetUpTrack(ModelRange().value_or(Range<int32_t>{}));
    } else {
        elements_ = SelectableElements(GetItemId());
        ModifyStyle(GetHwnd(), TBS_AUTOTICKS);
        pageSize_ = 1;
        SetUpTrack({0, static_cast<int32_t>(elements_.size()) - 1});
    }
    return true;
}

void CSlider::SetUpTrack(Range<int32_t> range) {
    if (IsMirrored()) ModifyStyle(GetHwnd(), TBS_DOWNISLEFT);
    const Range<int32_t> positions = Mirror(range);
    SetRange(positions.min, positions.max);
    SetPageSize(pageSize_);
    SetLineSize(lineSize_);
    SetTic(0);
}

void CSlider::Refresh() {
    if (Model()) SetPos(ValueToPosition(static_cast<int32_t>(ModelValue())));
}

bool CSlider::IsModified() {
    return static_cast<uint32_t>(GetValue()) != ModelValue();
}

bool CSlider::StoreValue(const StoreOptions& options) {
    return StoreItemValue(static_cast<uint32_t>(GetValue()), options);
}

bool CSlider::OnScroll(WORD /*code*/, WORD /*position*/) {
    if (committing_) return false;
    const ScopedFlag committing(committing_);
    return ChangeValue();
}

int32_t CSlider::GetPos() const {
    return static_cast<int32_t>(Send(TBM_GETPOS));
}

void CSlider::SetPos(int32_t position, bool redraw) {
    Send(TBM_SETPOS, redraw, position);
}

Range<int32_t> CSlider::GetRange() const {
    return {static_cast<int32_t>(Send(TBM_GETRANGEMIN)), static_cast<int32_t>(Send(TBM_GETRANGEMAX))};
}

void CSlider::SetRange(int32_t minimum, int32_t maximum, bool redraw) {
    // One at a time, since the message that sets both takes only 16 bits of each.
    Send(TBM_SETRANGEMIN, FALSE, minimum);
    Send(TBM_SETRANGEMAX, redraw, maximum);
    if (pairedText_) {
        const Range<int32_t> values = Mirror({minimum, maximum});
        pairedText_->SetRange(values.min, values.max);
    }
}

void CSlider::SetPageSize(int size) {
    Send(TBM_SETPAGESIZE, 0, size);
}

void CSlider::SetLineSize(int size) {
    Send(TBM_SETLINESIZE, 0, size);
}

void CSlider::SetTic(int32_t position) {
    Send(TBM_SETTIC, 0, position);
}

int32_t CSlider::PositionToValue(int32_t position) const {
    const int32_t index = IsMirrored() ? -position : position;
    return index >= 0 && index < std::ssize(elements_) ? static_cast<int32_t>(elements_[index]) : index;
}

int32_t CSlider::ValueToPosition(int32_t value) const {
    const auto element = std::ranges::find(elements_, static_cast<UICore::Eid>(value));
    const auto index = element == elements_.end() ? value : static_cast<int32_t>(element - elements_.begin());
    return IsMirrored() ? -index : index;
}

Range<int32_t> CSlider::Mirror(Range<int32_t> range) const {
    return IsMirrored() ? Range<int32_t>{-range.max, -range.min} : range;
}

bool CLevelSlider::OnInitDialog() {
    if (!Model()) return false;
    Range<int32_t> levels = kNoLevels;
    for (const UICore::Eid eid : Model()->ElementIds(GetItemId())) {
        levels = {std::min(levels.min, static_cast<int32_t>(eid)), std::max(levels.max, static_cast<int32_t>(eid))};
    }
    SetUpTrack(levels);
    return true;
}

}  // namespace UIProc
