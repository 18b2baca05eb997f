/*
 * Runs the printer information dialog: it obtains the printer's status, turns its counter entries
 * into texts, and reads and sends the timer settings. OnInitDialog either loads a status reply at
 * once or polls for it with kStatusTimer, and both routes pass through UpdateInformation, which
 * hands the result to the controls. Timer settings take another route, where SendTimer sends one
 * value and schedules a delayed read that asks the printer for the valid records again. Counter
 * states, texts and timer records live in the dialog and must be set before the controls are
 * refreshed from them. status_ exists only between OnInitDialog and OnDestroy, so code run from
 * timers checks it.
 */
#include "uiproc/dialogs/printer_info/printer_info_dialog.h"

#include <kxui/status_library.h>

#include <string>

#include "commuutil/printer/printer_status.h"
#include "commuutil/printer/remote_command.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/printer_info/info_controls.h"
#include "uiproc/dialogs/printer_info/timer_controls.h"

namespace UIProc {
namespace {

using CommuUtil::CBidiInk;
using CommuUtil::StatusField;

constexpr UINT kStatusWaitMs = 5;
constexpr UINT kStatusRetryMs = 1;
constexpr UINT kReadDelayMs = 100;
constexpr DWORD kLinkRetryMs = 1000;
constexpr DWORD kAfterSendMs = 900;
// Each round without a status sleeps for kLinkRetryMs, so three failed rounds block the calling
// thread for at least three seconds.
constexpr int kSendRounds = 3;
constexpr int kFirstReadRounds = 1;
// One below the largest 32-bit value. A sum of partial counts is cut off here, and a computed
// counter A above it is rejected.
constexpr uint32_t kLargestCounter = 4294967294u;

// Positions passed to GetField36Entry. The partial counts take entries 2 to 4 and the borderless
// count entries 6 and 7, so only the first of each run is named.
enum CounterEntry : size_t { kTotal = 0, kSecond = 1, kPartFirst = 2, kFeederEntry = 5, kBorderlessFirst = 6 };

/// The shared store and the queue's key in it; no store without the hub's printer record.
struct QueueStore {
    TRVS::CTRVSController* store = nullptr;
    PrinterKey key{};
};

// The store belongs to the hub and is only borrowed. Callers test it before using the key, which
// is empty when there is no printer record.
QueueStore QueueStoreOf(DataMgr::CDataManagerInk* hub) {
    const PRINTER_INFO_2W* printer = hub ? hub->GetPrinterInfo2() : nullptr;
    return printer ? QueueStore{hub->GetTRVSController(), QueueKey(*printer)} : QueueStore{};
}

/// The whole count: the borderless count is the sum of two 32-bit counters and may pass 32 bits.
std::wstring CounterText(uint64_t value) {
    return std::to_wstring(value);
}

}  // namespace

CDialogPinfo::CDialogPinfo(const DialogRequest& request) : CDialogCommon(request) {
    // The index also serves as the RemoteSetting sent to the printer, so a record's position must
    // not change.
    for (int i = 0; i < kTimerCount; ++i) records_[i].index = i;
}

CDialogPinfo::~CDialogPinfo() = default;

// Without a printer log no capability bit is set, so tests for a capability come out negative.
uint32_t CDialogPinfo::CapsInk1() const {
    const DataMgr::CLogPrinterInk* log = Hub() ? Hub()->GetLogPrinter() : nullptr;
    return log ? log->capsInk1 : 0;
}

std::optional<DWORD> CDialogPinfo::ReadStoredDword(const wchar_t* name) const {
    const auto [store, key] = QueueStoreOf(Hub());
    return store ? store->QueryPrinterDwordValue(key, name) : std::nullopt;
}

bool CDialogPinfo::WriteStoredDword(const wchar_t* name, DWORD value) const {
    const auto [store, key] = QueueStoreOf(Hub());
    return store && store->SetPrinterDwordValue(key, name, value);
}

std::optional<Bytes> CDialogPinfo::ReadStoredBytes(const wchar_t* name) const {
    const auto [store, key] = QueueStoreOf(Hub());
    return store ? store->QueryPrinterBinaryValue(key, name) : std::nullopt;
}

bool CDialogPinfo::WriteStoredBytes(const wchar_t* name, ByteView bytes) const {
    const auto [store, key] = QueueStoreOf(Hub());
    return store && store->SetPrinterBinaryValue(key, name, bytes);
}

bool CDialogPinfo::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    const PRINTER_INFO_2W* printer = hub ? hub->GetPrinterInfo2() : nullptr;
    if (printer) {
        CommuUtil::CSTMCtrlInk monitor;
        monitor.LoadMonitorInfo(hub->GetPrinterHandle());
        const DataMgr::CLogPrinterInk* log = hub->GetLogPrinter();
        status_ = std::make_unique<CBidiInk>(hub->GetPrinterHandle(), hub, printer->pDriverName, printer->pPrinterName,
                                             log ? DataMgr::StatusLayoutOf(*log) : CommuUtil::StatusLayout{});
        // Set only after status_ has been created, which is why the branch on monitorPresent_
        // below uses status_ without a check.
        monitorPresent_ = monitor.IsMonitorInstalled();
    }
    bool ready = false;
    if (monitorPresent_) {
        // The counters are read anew each time the dialog opens, rather than from a reply of minutes ago.
        status_->LaunchStatusMonitor();
        // A reply that is already loaded is used straight away; otherwise the timer takes over, so
        // opening the dialog does not wait for the printer.
        if (status_->UpdateStatus() == CommuUtil::StatusUpdate::kLoaded) {
            statusReady_ = true;
            LoadCounters();
            ready = true;
        } else {
            SetTimer(GetHwnd(), kStatusTimer, kStatusWaitMs, nullptr);
        }
    } else {
        // With no monitor no reply will come, so neither state may be left at reading.
        counterState_ = adfCounterState_ = CounterState::kNotAvailable;
    }

    const auto* paths = hub ? hub->GetFilePathManager() : nullptr;
    for (TimerRecord& record : records_) {
        record.valid = paths && record.ReadAllowedValues(*paths);
        // A record without allowed values is emptied; later reads and SendTimer skip it because
        // valid is false.
        if (!record.valid) {
            record.busy = TimerBusy::kIdle;
            record.entries.clear();
        }
    }
    // Setup has to follow the loop above, which settles the records' validity and entries. Only
    // controls whose type is the condition or combo type of their record's row are set up.
    for (const auto& control : Controls()) {
        if (auto* timer = dynamic_cast<CTimerComCtrl*>(control.get())) {
            const TimerRow& row = TimerRowOf(timer->RecordIndex());
            if (control->IsType(static_cast<uint32_t>(row.conditionType)) ||
                control->IsType(static_cast<uint32_t>(row.comboType))) {
                timer->Setup();
            }
        }
    }
    UpdateInformation(ready, true);
    return true;
}

bool CDialogPinfo::OnDestroy() {
    // A timer message already in the queue can still arrive after this, when status_ is gone;
    // OnTimer then treats the missing status as no flag.
    for (const UINT_PTR timer : {kStatusTimer, kFirstReadTimer, kReadAfterSendTimer}) KillTimer(GetHwnd(), timer);
    status_.reset();
    return true;
}

// Applies the live controls in turn, but only the duplex box and the printer ID can make the
// result false.
bool CDialogPinfo::OnApply() {
    bool all = true;
    for (CComCtrl* control : LiveControls()) {
        if (dynamic_cast<CAutoDupCheck*>(control) || dynamic_cast<CPrinterID*>(control)) {
            // OnApply stands before the && so that it still runs after an earlier control has
            // failed.
            all = control->OnApply() && all;
        } else {
            control->OnApply();
        }
    }
    return all;
}

void CDialogPinfo::LoadCounters() {
    counterState_ = ReadPageCounters();
    const bool borderless = Hub() && Hub()->IsFunctionAvailable(fid::kBorderlessCounter);
    const auto entry = [this](size_t index) { return status_ ? status_->GetField36Entry(index) : std::nullopt; };
    // The borderless count needs both of its entries. If one is missing, the page counters as a
    // whole are marked not available.
    if (borderless && counterState_ == CounterState::kRead) {
        const auto first = entry(kBorderlessFirst);
        const auto second = entry(kBorderlessFirst + 1);
        if (first && second) {
            counters_.borderless = CounterText(uint64_t{*first} + *second);
        } else {
            counterState_ = CounterState::kNotAvailable;
        }
    }
    // Judged apart from the page counters, so the feeder count can be shown even when those could
    // not be read.
    const auto feeder = entry(kFeederEntry);
    adfCounterState_ = feeder ? CounterState::kRead : CounterState::kNotAvailable;
    if (feeder) counters_.adf = CounterText(*feeder);
}

CounterState CDialogPinfo::ReadPageCounters() {
    if (!status_ || !status_->GetField(StatusField::kPageCounters)) return CounterState::kNotAvailable;
    const auto entry = [this](size_t index) { return status_->GetField36Entry(index); };
    if (CapsInk1() & caps_ink1::kSinglePageCounter) {
        // The printer's own total is preferred. Failing that, the partial counts are added, a
        // missing part counting as nothing: 100, missing and 50 give 150. At least one part must
        // be present.
        if (const auto total = entry(kTotal)) {
            counters_.a = CounterText(*total);
            return CounterState::kRead;
        }
        uint64_t sum = 0;
        bool any = false;
        for (size_t i = kPartFirst; i < kPartFirst + 3; ++i) {
            if (const auto part = entry(i)) {
                sum += *part;
                any = true;
            }
        }
        if (!any) return CounterState::kNotAvailable;
        // The sum is kept in 64 bits, so it cannot wrap before it is capped.
        counters_.a = CounterText(std::min<uint64_t>(sum, kLargestCounter));
        return CounterState::kRead;
    }
    // The first entry is A + B and the second A + 2B, so B is their difference and A is twice the
    // first less the second. Entries 100 and 130 give A = 70 and B = 30. A second entry of 90
    // would make B -10, and one of 201 would make A -1; both are refused.
    const auto first = entry(kTotal);
    const auto second = entry(kSecond);
    if (!first || !second) return CounterState::kNotAvailable;
    // Counts that would fall below zero are a reply that does not add up.
    const int64_t a = 2 * int64_t{*first} - *second;
    const int64_t b = int64_t{*second} - *first;
    if (a < 0 || b < 0 || a > kLargestCounter) return CounterState::kNotAvailable;
    counters_.a = CounterText(static_cast<uint64_t>(a));
    counters_.b = CounterText(static_cast<uint64_t>(b));
    return CounterState::kRead;
}

// Takes counter A from the monitor's usage figure for the printer's name and leaves counter B
// untouched.
CounterState CDialogPinfoForFY11Model::ReadPageCounters() {
    CommuUtil::CSTMCtrlInk monitor;
    const PRINTER_INFO_2W* printer = Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    if (!printer || !monitor.LoadMonitorInfo(Hub()->GetPrinterHandle())) return CounterState::kNotAvailable;
    const auto usage = monitor.GetPrinterUsage(printer->pPrinterName);
    if (!usage) return CounterState::kNotAvailable;
    counters_.a = CounterText(*usage);
    return CounterState::kRead;
}

void CDialogPinfo::UpdateInformation(bool ready, bool first) {
    if (auto* duplex = FindControl<CAutoDupCheck>()) duplex->RefreshWith(ready);
    if (ready) {
        // Passing false also locks the ID field, so this is done only when a new status has
        // arrived.
        if (auto* id = FindControl<CPrinterID>()) id->RefreshWith(false);
    }
    // CPrinterCondition uses this number as an index into its texts. It must be set before the
    // update below, during which the controls read it.
    conditionState_ = ready ? 1 : first ? 0 : 2;
    UpdateControlsOfTypes({ControlType::kPrinterCondition, ControlType::kPrintPageEditA, ControlType::kPrintPageEditB,
                           ControlType::kPrinterBorderlessPageEdit, ControlType::kAdfPaperCountEdit,
                           ControlType::kPrinterCondition2, ControlType::kPrinterCondition2Alternate});
}

void CDialogPinfo::OnTimer(UINT_PTR timerId) {
    switch (timerId) {
        case kStatusTimer: {
            // Windows timers repeat, so this one is stopped first and set again only while the
            // request is still pending.
            KillTimer(GetHwnd(), kStatusTimer);
            const auto flag = status_ ? status_->GetQBFlag() : std::nullopt;
            if (flag == CommuUtil::StatusFlag::kRequested) {
                SetTimer(GetHwnd(), kStatusTimer, kStatusRetryMs, nullptr);
            } else if (flag == CommuUtil::StatusFlag::kFresh) {
                // RefreshWith tests this flag, and LoadCounters needs the loaded fields, so both
                // steps come before UpdateInformation.
                statusReady_ = true;
                status_->LoadStatusFromRegistry();
                LoadCounters();
                UpdateInformation(true, false);
            } else {
                counterState_ = adfCounterState_ = CounterState::kNotAvailable;
                UpdateInformation(false, false);
            }
            return;
        }
        case kFirstReadTimer:
        case kReadAfterSendTimer: {
            // Stopped before the reads, which can sleep for seconds, so that the timer does not
            // fire again for the same request.
            KillTimer(GetHwnd(), timerId);
            const int rounds = timerId == kFirstReadTimer ? kFirstReadRounds : kSendRounds;
            for (TimerRecord& record : records_) {
                if (!record.valid) continue;
                // Only a successful read replaces the value and clears the busy mark; after a
                // failure the record keeps both. Its controls are refreshed either way.
                if (const auto value = ReadTimerFromPrinter(record.index, rounds)) {
                    record.busy = TimerBusy::kIdle;
                    record.value = *value;
                }
                RefreshRecord(record.index);
            }
            return;
        }
        default: CDialogCommon::OnTimer(timerId);
    }
}

void CDialogPinfo::ScheduleRead(UINT_PTR timerId) {
    SetTimer(GetHwnd(), timerId, kReadDelayMs, nullptr);
}

void CDialogPinfo::RefreshRecord(int index) {
    for (const auto& control : Controls()) {
        auto* timer = dynamic_cast<CTimerComCtrl*>(control.get());
        if (timer && timer->RecordIndex() == index) timer->RefreshRecord();
    }
}

bool CDialogPinfo::WaitForPrinterLink(int rounds) {
    if (!status_) return false;
    const int channel = status_->CheckCurrentChannel();
    // Only the remote channel is polled; any other channel counts as ready unless it is the error
    // channel.
    if (channel != PR_CHANNEL_REMOTE) return channel != PR_CHANNEL_ERROR;
    for (int round = 0; round < rounds; ++round) {
        if (status_->QueryStatus() > 0) {
            // The first status byte obtained decides: idle succeeds, anything else fails at once.
            // Further rounds are spent only on getting a status at all.
            if (const auto state = status_->GetFieldByte(StatusField::kStatus)) return *state == CommuUtil::kStatusIdle;
        }
        Sleep(kLinkRetryMs);
    }
    return false;
}

// Gives an empty result if the link, the monitor or its status library is not available, or if the
// command brings no value.
std::optional<uint32_t> CDialogPinfo::ReadTimerFromPrinter(int index, int rounds) {
    if (!WaitForPrinterLink(rounds) || !Hub()) return std::nullopt;
    CommuUtil::CSTMCtrlInk monitor;
    const PRINTER_INFO_2W* printer = Hub()->GetPrinterInfo2();
    if (!printer || !monitor.LoadMonitorInfo(Hub()->GetPrinterHandle()) || !monitor.IsMonitorInstalled()) {
        return std::nullopt;
    }
    const auto library = monitor.GetStatusLibraryPath();
    if (!library) return std::nullopt;
    const auto value = CommuUtil::CRemoteCmd(static_cast<CommuUtil::RemoteSetting>(index))
                           .SendCommand(printer->pPrinterName, *library);
    if (!value) return std::nullopt;
    return static_cast<uint32_t>(*value);
}

// Sends the value already in the record, so the caller must set it first. When the record is
// invalid or the link is not ready, it returns before changing anything.
bool CDialogPinfo::SendTimer(int index) {
    TimerRecord& record = records_[index];
    if (!record.valid || !Hub() || !WaitForPrinterLink(kSendRounds)) return false;
    record.busy = TimerBusy::kSending;
    RefreshRecord(index);
    const bool sent = CommuUtil::CRemoteCmd(static_cast<CommuUtil::RemoteSetting>(index))
                          .SendSettingPackets(Hub()->GetPrinterHandle(), static_cast<int32_t>(record.value));
    // What never reached the printer is not kept as its value; the read that follows tells what it has.
    if (sent) WriteStoredDword(record.Row().name, record.value);
    // Set even after a failed send, since the read is scheduled in both cases; the mark is cleared
    // once that read succeeds.
    record.busy = TimerBusy::kReading;
    RefreshRecord(index);
    // Together with the 100 ms of ScheduleRead this puts about one second between the send and the
    // read.
    Sleep(kAfterSendMs);
    // A read still pending from an earlier send is dropped. One read is enough, as it covers every
    // valid record.
    KillTimer(GetHwnd(), kReadAfterSendTimer);
    ScheduleRead(kReadAfterSendTimer);
    return sent;
}

}  // namespace UIProc
