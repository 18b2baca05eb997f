// The printer's status: fresh from the status library, or as the status monitor stored it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "commuutil/printer/status_reply.h"
#include "commuutil/printer_context.h"
#include "commuutil/stm_control.h"
#include "commuutil/stm_wrapper.h"
#include "platform/store/trvs_ctrl.h"

namespace CommuUtil {

enum class StatusUpdate { kLoaded = 0, kPending = 1, kFailed = 2 };

class CBidiInk : public CStatusReply {
public:
    /// Borrows the context and the handle, which may be null for the context's. Without the context or a name it stays
    /// empty.
    CBidiInk(HANDLE printer, IPrinterContext* context, const wchar_t* driverName, const wchar_t* printerName,
             StatusLayout layout = {});

    /// For an object that outlives its context: `Detach` ends the loan and keeps the reply, `Attach` begins another.
    void Attach(HANDLE printer, IPrinterContext& context);
    void Detach();

    /// Asks the printer. The size of its reply, valid or not; 0, keeping the earlier reply, when there is none.
    size_t QueryStatus();
    /// Whether the last query went through one of the library's newer entries, and the channel that it named.
    bool UsedNewerEntry() const { return channel_.has_value(); }
    std::optional<uint32_t> GetStatusChannel() const { return channel_; }
    bool GetStatusChannelFlag() const;
    /// A PR_CHANNEL value; -1 for a failure.
    int CheckCurrentChannel() const;

    /// Loads the monitor's reply when it is fresh, and otherwise asks for one unless that was just done.
    StatusUpdate UpdateStatus();
    /// Asks the monitor for a reply.
    bool LaunchStatusMonitor();
    /// True when a stored reply was there and is valid.
    bool LoadStatusFromRegistry();
    std::optional<StatusFlag> GetQBFlag() const;
    std::optional<SYSTEMTIME> ReadStoredTime() const;
    bool IsStoredStatusRecent(uint32_t minutes) const;

private:
    PrinterKey Key() const { return {kPrinterKeyBase, driverName_, printerName_}; }
    std::optional<Bytes> ReadStored(const wchar_t* name) const;
    void SetQBFlag(StatusFlag flag);

    HANDLE printer_ = nullptr;
    ITRVSCtrl* store_ = nullptr;
    std::wstring driverName_;
    std::wstring printerName_;
    CSTMCtrlInk monitor_;
    std::optional<uint32_t> channel_;
};

}  // namespace CommuUtil
