#include "uiproc/dialogs/printer_info/timer_controls.h"

#include "uiproc/dialogs/printer_info/printer_info_dialog.h"
#include "uiproc/framework/services/placeholders.h"

namespace UIProc {

CTimerComCtrl::CTimerComCtrl(CDialogCommon* dialog, int index)
    : owner_(dynamic_cast<CDialogPinfo*>(dialog)), index_(index) {}

TimerRecord* CTimerComCtrl::GetRecord() const {
    return owner_ ? &owner_->Record(index_) : nullptr;
}

bool CTimerComCtrl::IsRecordValid() const {
    return GetRecord() && GetRecord()->valid;
}

std::wstring CTimerComCtrl::FormatValue(UIRes::IUIResource* resource, uint32_t value) const {
    return resource && GetRecord() ? GetRecord()->FormatValue(*resource, value) : L"";
}

template <int Index>
ControlState CTimerSettingGroup<Index>::FilterState(ControlState state) {
    return IsRecordValid() ? state : ControlState::kHidden;
}

template <int Index>
ControlState CTimerSettingtCondision<Index>::FilterState(ControlState state) {
    return IsRecordValid() ? state : ControlState::kHidden;
}

template <int Index>
void CTimerSettingtCondision<Index>::Setup() {
    TimerRecord* record = GetRecord();
    if (!record || !record->valid) return;
    template_ = GetText();
    record->busy = TimerBusy::kReading;
    record->value = record->defaultValue;
    if (const auto stored = Owner()->ReadStoredDword(record->Row().name)) {
        record->value = record->AdjustStoredValue(*stored);
        Owner()->WriteStoredDword(record->Row().name, record->value);
    }
    if (Manager()) Manager()->SetValue(record->Row().item, record->value);
    Owner()->RefreshRecord(Index);
    Owner()->ScheduleRead(CDialogPinfo::kFirstReadTimer);
}

template <int Index>
void CTimerSettingtCondision<Index>::RefreshRecord() {
    TimerRecord* record = GetRecord();
    if (!record || !record->valid || !Resource()) return;
    std::wstring text;
    switch (record->busy) {
        case TimerBusy::kIdle:
            record->value = record->AdjustStoredValue(record->value);
            Owner()->WriteStoredDword(record->Row().name, record->value);
            text = FormatValue(Resource(), record->value);
            break;
        case TimerBusy::kReading: text = ResourceString(record->Row().readingText); break;
        case TimerBusy::kSending: text = ResourceString(record->Row().sendingText); break;
    }
    // The caption comes from the data files: it is filled, never used as a format.
    SetText(template_.empty() ? text : FillPlaceholder(template_, text));
}

template <int Index>
ControlState CTimerSettingtCombo<Index>::FilterState(ControlState state) {
    return IsRecordValid() ? state : ControlState::kHidden;
}

template <int Index>
void CTimerSettingtCombo<Index>::Setup() {
    const TimerRecord* record = GetRecord();
    if (!record || !record->valid) return;
    ResetContent();
    for (const TimerEntry& entry : record->entries) AddRow({FormatValue(Resource(), entry.value), entry.value});
    SetCurSel(0);
}

template <int Index>
void CTimerSettingtCombo<Index>::RefreshRecord() {
    const TimerRecord* record = GetRecord();
    if (!record || !record->valid || GetCount() == 0) return;
    const int index = static_cast<int>(record->NearestIndex(record->value).value_or(0));
    if (index != GetCurSel()) SetCurSel(index);
}

template <int Index>
bool CTimerSettingtCombo<Index>::OnSelChange() {
    TimerRecord* record = GetRecord();
    if (!record || GetCurSel() == CB_ERR) return false;
    record->value = GetItemData(GetCurSel());
    return true;
}

template <int Index>
ControlState CTimerSettingBtn<Index>::FilterState(ControlState state) {
    return IsRecordValid() ? state : ControlState::kHidden;
}

template <int Index>
bool CTimerSettingBtn<Index>::OnClick() {
    return Owner() && Owner()->SendTimer(Index);
}

template class CTimerSettingGroup<0>;
template class CTimerSettingGroup<1>;
template class CTimerSettingGroup<2>;
template class CTimerSettingtCondision<0>;
template class CTimerSettingtCondision<1>;
template class CTimerSettingtCondision<2>;
template class CTimerSettingtCombo<0>;
template class CTimerSettingtCombo<1>;
template class CTimerSettingtCombo<2>;
template class CTimerSettingBtn<0>;
template class CTimerSettingBtn<1>;
template class CTimerSettingBtn<2>;

}  // namespace UIProc
