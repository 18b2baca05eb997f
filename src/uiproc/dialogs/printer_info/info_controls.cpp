/*
 * Fills the printer information controls from the dialog, and carries the printer ID and the
 * duplex choice to and from the queue's stored values. Counter and condition texts are drawn in
 * Refresh from state the dialog already holds. The printer ID and the duplex check box have an
 * empty Refresh and wait for RefreshWith, which the dialog calls with the outcome of a status
 * read. OnInitDialog must come first, since it decides whether these two apply at all and stores a
 * starting value where none exists. RefreshWith then replaces that value with what the printer
 * reports, and OnApply writes back what the user entered.
 */
#include "uiproc/dialogs/printer_info/info_controls.h"

#include <kxui/resource_ids.h>

#include <cwchar>

#include "commuutil/printer/device_id.h"
#include "commuutil/printer/printer_status.h"
#include "commuutil/printer/setting_sheet.h"
#include "datamgr/data_manager.h"
#include "datamgr/ui_info.h"
#include "platform/numbers.h"
#include "platform/store/stored_values.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/printer_info/printer_info_dialog.h"

namespace UIProc {
namespace {

using stored_value::kDuplexInfo;
using stored_value::kHtInfo;

// Byte 0 of the record is the version and byte 1 the printer ID. The other bytes are passed
// through unchanged when the user sets an ID.
constexpr size_t kHtInfoSize = 8;
constexpr uint8_t kHtInfoVersion = 1;
constexpr int kLargestPrinterId = 255;

}  // namespace

void CPrinterCondition::Refresh() {
    const CDialogPinfo* dialog = Owner();
    if (!dialog) return;
    constexpr WORD kTexts[] = {IDS_PRINTER_INFO_READING, IDS_PRINTER_INFO_READ, IDS_PRINTER_INFO_UNREADABLE};
    // State 0 picks the reading text, 1 the read text and 2 the unreadable text. Larger states are
    // clamped to 2, so the index stays inside the table.
    SetText(ResourceString(kTexts[std::min<uint32_t>(dialog->GetConditionState(), 2)]));
}

void CPrinterCondition2::Refresh() {
    const CDialogPinfo* dialog = Owner();
    if (!dialog) return;
    // The feeder has a state of its own because a reply may hold page counters but no feeder
    // entry, or the reverse.
    const CounterState state = feeder_ ? dialog->GetAdfCounterState() : dialog->GetCounterState();
    SetText(state == CounterState::kReading ? ResourceString(IDS_PRINTER_INFO_READING) : L"");
}

// Hides counter B on a printer that keeps one total. Without an owner the capability counts as
// absent and the base class decides.
ControlState CPrintPageEdit::FilterState(ControlState state) {
    const CDialogPinfo* dialog = Owner();
    const bool single = dialog && (dialog->CapsInk1() & caps_ink1::kSinglePageCounter);
    return counter_ == PageCounter::kB && single ? ControlState::kHidden : CText::FilterState(state);
}

void CPrintPageEdit::Refresh() {
    const CDialogPinfo* dialog = Owner();
    if (!dialog) return;
    const PageCounters& counters = dialog->Counters();
    switch (counter_) {
        case PageCounter::kA: ShowText(counters.a); break;
        case PageCounter::kB: ShowText(counters.b); break;
        case PageCounter::kFeeder: ShowText(counters.adf); break;
        case PageCounter::kBorderless: ShowText(counters.borderless); break;
    }
}

ControlState CPrintPageStatic::FilterState(ControlState state) {
    const CDialogPinfo* dialog = Owner();
    const bool single = dialog && (dialog->CapsInk1() & caps_ink1::kSinglePageCounter);
    return counter_ == PageCounter::kB && single ? ControlState::kHidden : CStatic::FilterState(state);
}

// Relabels counter A as the total only on a printer with a single counter; otherwise the label
// keeps the text it has.
void CPrintPageStatic::Refresh() {
    const CDialogPinfo* dialog = Owner();
    if (counter_ == PageCounter::kA && dialog && (dialog->CapsInk1() & caps_ink1::kSinglePageCounter)) {
        SetText(ResourceString(IDS_PAGE_TOTAL));
    }
}

void CPrinterPageTotalStatic::Refresh() {
    const bool borderless = Hub() && Hub()->IsFunctionAvailable(fid::kBorderlessCounter);
    SetText(ResourceString(borderless ? IDS_PAGE_TOTAL_WITH_BORDERLESS : IDS_PAGE_TOTAL));
}

bool CPrinterID::OnInitDialog() {
    const CDialogPinfo* dialog = Owner();
    const DataMgr::CUIInfoInk* information = Hub() ? Hub()->GetUIInfo() : nullptr;
    applicable_ = dialog && (dialog->CapsInk1() & caps_ink1::kPrinterId) && information &&
                  information->GetFunctionUIState(fid::kPrinterId) == DataMgr::UIState::kEnabled;
    if (applicable_) {
        // Three digits still let 256 to 999 through, so OnApply checks the range again.
        SetMaxLength(3);
        AddCharRange(L'0', L'9');
        auto record = dialog->ReadStoredBytes(kHtInfo);
        // A missing record, or one of another length, is replaced by version 1 followed by seven
        // zero bytes, so the field starts at 0.
        if (!record || record->size() != kHtInfoSize) {
            record = Bytes(kHtInfoSize, 0);
            (*record)[0] = kHtInfoVersion;
            dialog->WriteStoredBytes(kHtInfo, *record);
        }
        CText::OnInitDialog();
        ShowText(std::to_wstring((*record)[1]));
        return true;
    }
    return CText::OnInitDialog();
}

// A field that applies stays greyed until RefreshWith(true), which the print button calls; a later
// status refresh with false greys it again.
ControlState CPrinterID::FilterState(ControlState state) {
    if (!applicable_) return ControlState::kHidden;
    return editable_ ? CText::FilterState(state) : ControlState::kDisabled;
}

bool CPrinterID::Show(int command) {
    if (const HWND label = DialogItem(Info() ? Info()->GetBuddyCtrlId().value_or(0) : 0)) ShowWindow(label, command);
    return CText::Show(command);
}

void CPrinterID::RefreshWith(bool enable) {
    CDialogPinfo* dialog = Owner();
    if (!applicable_ || !dialog) return;
    editable_ = enable;
    auto record = dialog->ReadStoredBytes(kHtInfo).value_or(Bytes(kHtInfoSize, 0));
    // Guarantees that byte 1 exists even if the stored record is shorter; added bytes are zero.
    record.resize(kHtInfoSize);
    if (dialog->IsMonitorPresent() && dialog->IsStatusReady() && dialog->Status()) {
        // The reported record takes precedence and is stored at once, so a later OnApply edits the
        // printer's record and not an older one.
        if (const auto reported = dialog->Status()->GetHTInfo()) {
            std::copy(reported->begin(), reported->end(), record.begin());
            dialog->WriteStoredBytes(kHtInfo, record);
        }
    }
    ShowText(std::to_wstring(record[1]));
    // A change of editable_ shows only through FilterState, so the state is worked out again here.
    ApplyState(FilterState(EvaluateState()));
}

bool CPrinterID::OnApply() {
    CDialogPinfo* dialog = Owner();
    if (!applicable_ || !dialog) return true;  // a field that is not shown has nothing to store
    const auto value = ParseIntegerText(GetText());
    auto record = dialog->ReadStoredBytes(kHtInfo).value_or(Bytes(kHtInfoSize, 0));
    record.resize(kHtInfoSize);
    // Empty text, text that is no number and values above 255 are refused before anything is
    // written: "255" fits the single byte, "256" does not.
    const bool fits = value && *value >= 0 && *value <= kLargestPrinterId && !GetText().empty();
    if (fits) record[1] = static_cast<uint8_t>(*value);
    if (!fits || !dialog->WriteStoredBytes(kHtInfo, record)) {
        ShowControlMessage(device_message::kValueOutOfRange, {L"0", std::to_wstring(kLargestPrinterId)});
        return false;
    }
    return true;
}

bool CPrinterPrnBtn::OnClick() {
    if (!Hub()) return false;
    bool printed = false;
    if (statusSheet_) {
        // Declining leaves before printing, so the printer ID field keeps its present state.
        if (ShowControlMessage(device_message::kPrintStatusSheet) != IDOK) return false;
        printed = CommuUtil::CSettingSheetPrinter::PrintStatusSheet(*Hub());
    } else {
        printed = CommuUtil::CSettingSheetPrinter::PrintPrinterIdSheet(*Hub());
    }
    if (const CDialogCommon* dialog = GetParentDialog()) {
        if (auto* id = dialog->FindControl<CPrinterID>()) id->RefreshWith(true);
    }
    return printed;
}

ControlState CAutoDupGroup::FilterState(ControlState state) {
    const CDialogPinfo* dialog = Owner();
    constexpr uint32_t kBoth = caps_ink1::kOptionalDuplexUnit | caps_ink1::kBuiltInDuplex;
    const bool hasItem = Model() && Model()->GetFunctionStatus(fid::kDuplexUnit) != UICore::FunctionStatus::kMissing;
    // Either capability flag alone, or neither, leaves the group visible; both together hide it,
    // as does a missing duplex function.
    const bool shown = dialog && hasItem && (dialog->CapsInk1() & kBoth) != kBoth;
    return shown ? CStatic::FilterState(state) : ControlState::kHidden;
}

bool CAutoDupCheck::OnInitDialog() {
    const CDialogPinfo* dialog = Owner();
    const uint32_t caps = dialog ? dialog->CapsInk1() : 0;
    const bool hasItem = Model() && Model()->GetFunctionStatus(fid::kDuplexUnit) != UICore::FunctionStatus::kMissing;
    // A built-in unit that cannot be deselected is checked but hidden. applicable_ stays false, so
    // RefreshWith and OnApply leave it alone.
    if ((caps & caps_ink1::kBuiltInDuplex) && !(caps & caps_ink1::kDuplexUnitSelectable)) {
        SetCheck(true);
        shown_ = Shown::kHidden;
    } else if ((caps & caps_ink1::kOptionalDuplexUnit) && hasItem) {
        applicable_ = true;
        shown_ = Shown::kDisabled;
        // Without a stored value the page starts it as the hub does for a unit that is not built in (the fitted flag
        // alone, where the maker's tools also count a built-in unit) and stores it, so that the hub, Apply and the
        // next refresh all start from what the page shows.
        if (const auto stored = dialog->ReadStoredDword(kDuplexInfo)) {
            SetCheck(*stored == 1);
        } else {
            const bool installed = caps & caps_ink1::kDuplexUnitInstalled;
            SetCheck(installed);
            dialog->WriteStoredDword(kDuplexInfo, installed ? 1 : 0);
        }
    } else {
        SetCheck(false);
        shown_ = Shown::kHidden;
    }
    return CCheckBox::OnInitDialog();
}

ControlState CAutoDupCheck::FilterState(ControlState state) {
    switch (shown_) {
        case Shown::kHidden: return ControlState::kHidden;
        case Shown::kDisabled: return ControlState::kDisabled;
        case Shown::kEnabled: break;
    }
    return CCheckBox::FilterState(state);
}

void CAutoDupCheck::RefreshWith(bool ready) {
    CDialogPinfo* dialog = Owner();
    if (!applicable_ || !dialog) return;
    CommuUtil::CBidiInk* status = dialog->Status();
    if (ready && dialog->IsMonitorPresent() && dialog->IsStatusReady() && status) {
        uint32_t value = 0;
        // A fresh reply is loaded before its options are read, but only while the status monitor
        // function is on.
        if (status->GetQBFlag() == CommuUtil::StatusFlag::kFresh && Manager() &&
            Manager()->GetValue(fid::kStatusMonitor) == toggle::kOn) {
            status->LoadStatusFromRegistry();
        }
        // The value stays 0 without an options field or with the duplex bit clear. With the bit
        // set it is 1, unless the cached device ID query returns true, which turns it back to 0.
        if (const auto options = status->GetFieldDword(CommuUtil::StatusField::kOptions)) {
            value = (*options & CommuUtil::kOptionDuplexUnit) ? 1 : 0;
            if (value == 1) {
                CommuUtil::CKXMSBIDI* bidi = Hub() ? Hub()->GetMSBidi() : nullptr;
                value = bidi && bidi->QueryDeviceFunction(CommuUtil::DeviceFunction::kDuplexUnit,
                                                          CommuUtil::DeviceIdSource::kCacheOnly)
                            ? 0
                            : 1;  // the device ID says the unit is absent
            }
        }
        dialog->WriteStoredDword(kDuplexInfo, value);
    }
    if (ready) {
        // An absent stored value does not equal 1, so the box is then unchecked.
        SetCheck(dialog->ReadStoredDword(kDuplexInfo) == 1u);
        shown_ = dialog->IsMonitorPresent() ? Shown::kDisabled : Shown::kEnabled;
    } else {
        // Without a status reply the user's own answer counts, so the box opens for editing and
        // keeps its present check mark.
        shown_ = Shown::kEnabled;
    }
    ApplyState(FilterState(EvaluateState()));
}

bool CAutoDupCheck::OnApply() {
    CDialogPinfo* dialog = Owner();
    // Only an enabled box can carry a user's choice; in the other states the stored value is left
    // as it is.
    if (!applicable_ || shown_ != Shown::kEnabled || !dialog) return true;
    const bool checked = GetCheck();
    // The stored value goes first: if that write fails, the duplex function in the manager is not
    // changed.
    if (!dialog->WriteStoredDword(kDuplexInfo, checked ? 1 : 0)) return false;
    return !Manager() || Manager()->SetValue(fid::kDuplexUnit, checked ? toggle::kOn : toggle::kOff);
}

}  // namespace UIProc
