// What the printer reports about itself, and its three power timers.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "uiproc/dialogs/printer_info/timer_record.h"
#include "uiproc/framework/windows/dialog.h"

namespace CommuUtil {
class CBidiInk;
}

namespace UIProc {

/// 1 while the counters are being read, 0 once they were, 2 when the printer cannot tell them.
enum class CounterState : uint32_t { kRead = 0, kReading = 1, kNotAvailable = 2 };

struct PageCounters {
    std::wstring a, b, adf, borderless;
};

class CDialogPinfo : public CDialogCommon {
public:
    static constexpr UINT_PTR kStatusTimer = 3;
    static constexpr UINT_PTR kFirstReadTimer = 5;
    static constexpr UINT_PTR kReadAfterSendTimer = 6;

    explicit CDialogPinfo(const DialogRequest& request);
    ~CDialogPinfo() override;

    bool OnInitDialog() override;
    bool OnDestroy() override;
    /// Stores the duplex unit and the printer ID; the timers are sent only by their buttons.
    bool OnApply() override;
    void OnTimer(UINT_PTR timerId) override;

    TimerRecord& Record(int index) { return records_[index]; }
    bool IsMonitorPresent() const { return monitorPresent_; }
    bool IsStatusReady() const { return statusReady_; }
    /// Null until set-up, and without a printer.
    CommuUtil::CBidiInk* Status() const { return status_.get(); }
    CounterState GetCounterState() const { return counterState_; }
    CounterState GetAdfCounterState() const { return adfCounterState_; }
    const PageCounters& Counters() const { return counters_; }
    /// 1 when the information was read, 0 while it is awaited at first, 2 when it could not be read.
    uint32_t GetConditionState() const { return conditionState_; }
    /// The log printer's `caps_ink1` bits.
    uint32_t CapsInk1() const;

    /// Reads and writes a DWORD or the printer-ID record under the printer's key of the shared store.
    std::optional<DWORD> ReadStoredDword(const wchar_t* name) const;
    bool WriteStoredDword(const wchar_t* name, DWORD value) const;
    std::optional<Bytes> ReadStoredBytes(const wchar_t* name) const;
    bool WriteStoredBytes(const wchar_t* name, ByteView bytes) const;

    /// Sends the record's value to the printer, then asks for it again after a while.
    bool SendTimer(int index);
    /// Refreshes the value display and the list of one record.
    void RefreshRecord(int index);
    /// Starts the timer that reads every record's value from the printer.
    void ScheduleRead(UINT_PTR timerId);

protected:
    /// Fills counters A and B from the status.
    virtual CounterState ReadPageCounters();

    PageCounters counters_;

private:
    bool WaitForPrinterLink(int rounds);
    std::optional<uint32_t> ReadTimerFromPrinter(int index, int rounds);
    void LoadCounters();
    void UpdateInformation(bool ready, bool first);

    bool statusReady_ = false;
    bool monitorPresent_ = false;
    CounterState counterState_ = CounterState::kReading;
    CounterState adfCounterState_ = CounterState::kReading;
    uint32_t conditionState_ = 0;
    std::unique_ptr<CommuUtil::CBidiInk> status_;
    std::array<TimerRecord, kTimerCount> records_{};
};

/// Newer models count their pages in the status library.
class CDialogPinfoForFY11Model : public CDialogPinfo {
public:
    using CDialogPinfo::CDialogPinfo;

protected:
    CounterState ReadPageCounters() override;
};

}  // namespace UIProc
