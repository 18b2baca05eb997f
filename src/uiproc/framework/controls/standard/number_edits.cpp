#include "uiproc/framework/controls/standard/number_edits.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "uiproc/framework/controls/standard/sliders.h"
#include "uiproc/framework/controls/window_subclass.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

using UICore::Range;

bool CNumericText::OnInitDialog() {
    if (const auto range = ModelRange()) SetRange(range->min, range->max);
    AcceptDigits();
    return CText::OnInitDialog();
}

void CNumericText::AcceptDigits() {
    SetCharRangeMode(CharRangeMode::kAccept);
    AddCharRange(L'0', L'9');
    if (const auto range = ModelRange(); range && range->min < 0) {
        AddCharRange(L'-', L'-');
        ModifyStyle(GetHwnd(), 0, ES_NUMBER);
    } else {
        ModifyStyle(GetHwnd(), ES_NUMBER);
    }
}

void CNumericText::FitMaxLength(Range<int32_t> range) {
    const int64_t magnitude = std::max(std::abs(int64_t{range.min}), std::abs(int64_t{range.max}));
    SetMaxLength(static_cast<int>(std::to_wstring(magnitude).size()) + (range.min < 0 ? 1 : 0));
}

void CNumericText::Refresh() {
    const auto value = ModelInteger();
    if (!value) return;
    // "1" on the way to "150" is below the range, and must stay in the field until that is left.
    if (IsUserEditing() && IsStoredFormOfText(*value)) return;
    ShowText(std::to_wstring(*value));
}

bool CNumericText::IsStoredFormOfText(int32_t value) {
    const int32_t unit = std::max(ItemAttribute(eid::kValue, UICore::Attr::kUnit).value_or(1), 1);
    return Clamp(GetNumber().value_or(0)) / unit * unit == value;
}

std::optional<int32_t> CNumericText::GetNumber() const {
    const std::wstring text = GetText();
    const size_t firstDigit = text.starts_with(L'-') ? 1 : 0;
    if (text.size() == firstDigit || text.find_first_not_of(L"0123456789", firstDigit) != text.npos) {
        return std::nullopt;
    }
    return ParseScaledNumber(text, 0).value_or(0);
}

int32_t CNumericText::Clamp(int32_t value) {
    return std::max(GetMin(), std::min(value, GetMax()));
}

bool CNumericText::IsModified() {
    if (!Model() || GetItemId() == 0) return true;
    const auto number = GetNumber();
    return number && number != ModelInteger();
}

bool CNumericText::StoreValue(const StoreOptions& options) {
    // S_FALSE is the model refusing the number, which a range kept wider than the model's lets through.
    return SetModelInteger(Clamp(GetNumber().value_or(0)), options) == S_OK;
}

HRESULT CNumericText::SetModelInteger(int32_t value, const StoreOptions& options) {
    if (!Model()) return E_FAIL;
    return Model()->SetIntegerValue(GetItemId(), value, {.messages = options.messages, .force = options.overrideLock});
}

bool CNumericText::StoreInteger(int32_t value, const StoreOptions& options) {
    return SUCCEEDED(SetModelInteger(value, options));
}

bool CNumericText::OnNotify(WORD code) {
    return code == EN_KILLFOCUS && CommitText();
}

bool CNumericText::CommitText() {
    const int32_t value = Clamp(GetNumber().value_or(0));
    ShowText(std::to_wstring(value));
    return CommitNumber(value);
}

bool CNumericText::CommitNumber(int32_t value) {
    if (!slider_) return ChangeValue();
    slider_->SetPos(slider_->Mirror({value, value}).min);
    const bool changed = ChangeValue();
    slider_->Update();
    return changed;
}

bool CSliderText::OnInitDialog() {
    CDialogCommon* dialog = GetParentDialog();
    const auto sliderId = dialog && Info() ? Info()->GetIntegrationCtrlId() : std::nullopt;
    if (auto* slider = sliderId ? dynamic_cast<CSlider*>(dialog->FindControlById(*sliderId)) : nullptr) {
        AttachSlider(*slider);
    }
    return CNumericText::OnInitDialog();
}

void CSliderText::AttachSlider(CSlider& slider) {
    PairWith(slider);
    slider.SetPairedText(this);
    const Range<int32_t> range = slider.Mirror(slider.GetRange());
    SetRange(range.min, range.max);
    FitMaxLength(range);
}

bool CSpinText::OnInitDialog() {
    if (!Hub()) return false;
    // With digit grouping the arrows would write a separator, which the field refuses.
    ModifyStyle(GetSpin(), UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
    BecomeBuddy();
    AcceptDigits();
    // The numeric field's own start is passed over: the digits are taken above, and Refresh sets the range.
    return CText::OnInitDialog();  // NOLINT(bugprone-parent-virtual-call): past the numeric field's own start
}

void CSpinText::BecomeBuddy() {
    const ScopedFlag changing = ChangingText();
    SendMessageW(GetSpin(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetHwnd()), 0);
}

void CSpinText::Refresh() {
    const auto value = ModelInteger();
    const auto range = ModelRange();
    if (!value || !range) return;
    SetRange(range->min, range->max);
    FitMaxLength(*range);
    if (!IsUserEditing() || !IsStoredFormOfText(*value)) SetPos(*value);
}

bool CSpinText::IsModified() {
    return GetPos() != ModelInteger();
}

bool CSpinText::Show(int command) {
    const bool arrows = ShowWindow(GetSpin(), command);
    return CNumericText::Show(command) && arrows;
}

bool CSpinText::Enable(bool enable) {
    const bool arrows = EnableControlWindow(GetSpin(), enable);
    return CNumericText::Enable(enable) && arrows;
}

Range<int32_t> CSpinText::SpinRange() const {
    Range<int32_t> range;
    SendMessageW(GetSpin(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&range.min), reinterpret_cast<LPARAM>(&range.max));
    return range;
}

void CSpinText::SetRange(int32_t minimum, int32_t maximum) {
    if (SpinRange() == Range<int32_t>{minimum, maximum}) return;
    const ScopedFlag changing = ChangingText();
    SendMessageW(GetSpin(), UDM_SETRANGE32, minimum, maximum);
}

int32_t CSpinText::GetPos() const {
    return static_cast<int32_t>(SendMessageW(GetSpin(), UDM_GETPOS32, 0, 0));
}

void CSpinText::SetPos(int32_t position) {
    const ScopedFlag changing = ChangingText();
    SendMessageW(GetSpin(), UDM_SETPOS32, 0, position);
    if (TextIsPosition()) ShowText(std::to_wstring(position));
}

bool CSpinText::OnEditChange() {
    const auto number = TextIsPosition() ? GetNumber() : std::nullopt;
    if (number && number == Clamp(*number) && number != GetPos()) SendMessageW(GetSpin(), UDM_SETPOS32, 0, *number);
    return CNumericText::OnEditChange();
}

bool CSpinText::OnDeltaPos(WORD code, WORD /*position*/) {
    if (code == SB_THUMBPOSITION) SetPos(GetPos());
    return ChangeValue();
}

bool CDecimalSpinText::OnInitDialog() {
    if (!Hub()) return false;
    ModifyStyle(GetSpin(), 0, UDS_SETBUDDYINT);
    BecomeBuddy();
    AcceptDigits();
    ModifyStyle(GetHwnd(), 0, ES_NUMBER);
    const wchar_t separator = DecimalSeparator().front();
    AddCharRange(separator, separator);
    return CText::OnInitDialog();  // NOLINT(bugprone-parent-virtual-call): as the whole-number spin field
}

void CDecimalSpinText::Refresh() {
    const auto value = ModelInteger();
    const auto range = ModelRange();
    if (value && range) ShowValue(*value, *range);
}

void CDecimalSpinText::ShowValue(int32_t value, Range<int32_t> range) {
    SetRange(range.min, range.max);
    SetMaxLength(static_cast<int>(
        std::max(FormatScaledNumber(range.min, -decimals_).size(), FormatScaledNumber(range.max, -decimals_).size())));
    SetPos(value);
    shownValue_ = GetPos();
    ShowText(FormatScaledNumber(value, -decimals_));
}

bool CDecimalSpinText::CommitText() {
    const int32_t typed = GetTypedValue();
    const int32_t value = Clamp(typed);
    if (value != typed) ShowText(FormatScaledNumber(value, -decimals_));
    SetPos(value);
    shownValue_ = value;
    return CommitNumber(value);
}

bool CDecimalSpinText::OnDeltaPos(WORD code, WORD /*position*/) {
    if (code == SB_THUMBPOSITION) {
        const int64_t stepped = int64_t{GetTypedValue()} + GetPos() - shownValue_;
        shownValue_ = Clamp(static_cast<int32_t>(std::clamp<int64_t>(stepped, INT32_MIN, INT32_MAX)));
        SetPos(shownValue_);
    }
    return ChangeValue();
}

}  // namespace UIProc
