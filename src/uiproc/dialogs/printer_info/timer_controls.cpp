/*
 * Ties the captions, combo boxes and buttons of the three power timers to the records that the
 * dialog keeps. The controls hold no timer value of their own: a caption's Setup loads the stored
 * value or the default into the shared record, a combo choice changes that record, and both redraw
 * from it. A button only hands its index to the dialog's SendTimer. The records must have their
 * allowed values before Setup runs, or it does nothing.
 */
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
void CTimerSettingtCondision<Index>::Setup() {
    TimerRecord* record = this->GetRecord();
    if (!record || !record->valid) return;
    // Keeps the caption's original text before the refresh below overwrites it; each later refresh
    // fills this template afresh.
    template_ = this->GetText();
    // Set before the refresh, so that the caption says the value is being read instead of showing
    // the stored one as current.
    record->busy = TimerBusy::kReading;
    record->value = record->defaultValue;
    if (const auto stored = this->Owner()->ReadStoredDword(record->Row().name)) {
        record->value = record->AdjustStoredValue(*stored);
        this->Owner()->WriteStoredDword(record->Row().name, record->value);
    }
    if (this->Manager()) this->Manager()->SetValue(record->Row().item, record->value);
    this->Owner()->RefreshRecord(Index);
    this->Owner()->ScheduleRead(CDialogPinfo::kFirstReadTimer);
}

template <int Index>
void CTimerSettingtCondision<Index>::RefreshRecord() {
    TimerRecord* record = this->GetRecord();
    if (!record || !record->valid || !this->Resource()) return;
    std::wstring text;
    switch (record->busy) {
        case TimerBusy::kIdle:
            // An idle value may lie between the allowed ones, so it is corrected and stored before
            // it is shown: with entries 30 and 60, a value of 40 becomes 30.
            record->value = record->AdjustStoredValue(record->value);
            this->Owner()->WriteStoredDword(record->Row().name, record->value);
            text = this->FormatValue(this->Resource(), record->value);
            break;
        case TimerBusy::kReading: text = this->ResourceString(record->Row().readingText); break;
        case TimerBusy::kSending: text = this->ResourceString(record->Row().sendingText); break;
    }
    // The caption comes from the data files: it is filled, never used as a format.
    this->SetText(template_.empty() ? text : FillPlaceholder(template_, text));
}

template <int Index>
void CTimerSettingtCombo<Index>::Setup() {
    const TimerRecord* record = this->GetRecord();
    if (!record || !record->valid) return;
    this->ResetContent();
    for (const TimerEntry& entry : record->entries)
        this->AddRow({this->FormatValue(this->Resource(), entry.value), entry.value});
    this->SetCurSel(0);
}

template <int Index>
void CTimerSettingtCombo<Index>::RefreshRecord() {
    const TimerRecord* record = this->GetRecord();
    if (!record || !record->valid || this->GetCount() == 0) return;
    // Rows were added in the order of the entries, so an entry's index is also its row. Row 0 is
    // taken when no two neighbours enclose the value, as in a list with one entry.
    const int index = static_cast<int>(record->NearestIndex(record->value).value_or(0));
    if (index != this->GetCurSel()) this->SetCurSel(index);
}

template <int Index>
bool CTimerSettingtCombo<Index>::OnSelChange() {
    TimerRecord* record = this->GetRecord();
    if (!record || this->GetCurSel() == CB_ERR) return false;
    record->value = this->GetItemData(this->GetCurSel());
    return true;
}

template <int Index>
bool CTimerSettingBtn<Index>::OnClick() {
    return this->Owner() && this->Owner()->SendTimer(Index);
}

// The template bodies live in this source file, so each index used elsewhere needs its
// instantiation here; a fourth timer would need three more lines.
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
