/*
 * Gets the printer's status reply in two ways: fresh from the status library, or from the store
 * where the status monitor left it. Both hand their bytes to Parse of the base class, so the
 * status is read alike whatever its source. Attach lends the printer handle and the store, and
 * without a store the stored values read as missing. A library query also records the channel that
 * was used, which the stored reply does not have.
 */
#include "commuutil/printer/printer_status.h"

#include <kxui/status_library.h>

#include "platform/locator/file_path_manager.h"
#include "platform/store/trvs_controller.h"
#include "platform/text.h"

namespace CommuUtil {
namespace {

/// The hour and minute of `now` less those of `stored`, when both lie in the same hour or in two that follow.
std::optional<uint32_t> MinutesSince(const SYSTEMTIME& stored, const SYSTEMTIME& now) {
    if (stored.wYear != now.wYear || stored.wMonth != now.wMonth || stored.wDay != now.wDay) return std::nullopt;
    if (now.wHour == stored.wHour) {
        // An earlier minute in the same hour means that the clock went back; subtracting would
        // wrap around to a huge age.
        if (now.wMinute < stored.wMinute) return std::nullopt;
        return now.wMinute - stored.wMinute;
    }
    // Stored at 10:50 and read at 11:05, this gives 5 + 60 - 50 = 15. Seconds are ignored. The
    // date check above means that 23:59 and 00:00 do not count as hours that follow.
    if (now.wHour == stored.wHour + 1) return now.wMinute + 60u - stored.wMinute;
    return std::nullopt;
}

}  // namespace

CBidiInk::CBidiInk(HANDLE printer, IPrinterContext* context, const wchar_t* driverName, const wchar_t* printerName,
                   StatusLayout layout)
    : CStatusReply(layout) {
    if (!context || !driverName || !printerName) return;
    driverName_ = driverName;
    printerName_ = printerName;
    Attach(printer, *context);
}

void CBidiInk::Attach(HANDLE printer, IPrinterContext& context) {
    printer_ = printer ? printer : context.GetPrinterHandle();
    store_ = context.GetTRVSController();
    // Without a monitor the object still reads what a monitor stored, and asks the library that it can find,
    // through the queue's records and the locator that the context holds.
    monitor_.LoadMonitorInfo(printer_, context);
}

void CBidiInk::Detach() {
    printer_ = nullptr;
    store_ = nullptr;
}

size_t CBidiInk::QueryStatus() {
    // Cleared first, so that a failed query does not leave the channel of an earlier one.
    channel_.reset();
    FileUtil::CDllModule library = monitor_.LoadStatusLibrary();
    if (!library.IsLoaded()) return 0;
    const auto status3 = library.Find<decltype(PrGetPrinterStatus3)>("PrGetPrinterStatus3");
    const auto status2 = library.Find<decltype(PrGetPrinterStatus2)>("PrGetPrinterStatus2");
    const auto release = library.Find<decltype(PrReleasePrinterStatus)>("PrReleasePrinterStatus");
    const auto status1 = library.Find<decltype(PrGetPrinterStatus)>("PrGetPrinterStatus");
    // The newer entries count only together with their release function, since their reply could
    // not be freed without it. Otherwise the oldest entry is used, which takes an ANSI name and
    // reports no channel.
    const bool newer = (status3 || status2) && release;
    if (!newer && !status1) return 0;

    LPBYTE reply = nullptr;
    DWORD channel = 0;
    int size = 0;
    if (newer) {
        size = status3 ? status3(printerName_.c_str(), &reply, &channel, printer_)
                       : status2(printerName_.c_str(), &reply, &channel);
    } else {
        size = status1(WideToAnsiAlloc(printerName_).c_str(), &reply);
    }
    Bytes copy;
    // The reply is the library's memory, so it is copied before it is freed.
    if (size > 0 && reply) copy.assign(reply, reply + size);
    // The memory must go back the way it came: through the library's release for a newer entry,
    // through GlobalFree for the oldest. This happens also when the size is 0 or negative.
    if (reply) newer ? release(reply) : static_cast<void>(GlobalFree(reply));
    if (copy.empty()) return 0;
    if (newer) channel_ = channel;
    Parse(copy);
    return copy.size();
}

// False for channel 1, and also when no channel is known, so false alone does not prove that
// channel 1 was used.
bool CBidiInk::GetStatusChannelFlag() const {
    return channel_ && *channel_ != 1;
}

int CBidiInk::CheckCurrentChannel() const {
    FileUtil::CDllModule library = monitor_.LoadStatusLibrary();
    const auto check = library.Find<decltype(PrCheckCurrentChannel2)>("PrCheckCurrentChannel2");
    return check ? check(printerName_.c_str()) : PR_CHANNEL_ERROR;
}

std::optional<Bytes> CBidiInk::ReadStored(const wchar_t* name) const {
    if (!store_ || printerName_.empty()) return std::nullopt;
    return store_->QueryPrinterBinaryValue(Key(), name);
}

void CBidiInk::SetQBFlag(StatusFlag flag) {
    if (store_) WriteStatusFlag(*store_, Key(), flag);
}

bool CBidiInk::LoadStatusFromRegistry() {
    const auto stored = ReadStored(monitor_value::kStatus);
    return stored && Parse(*stored);
}

std::optional<StatusFlag> CBidiInk::GetQBFlag() const {
    if (!store_ || printerName_.empty()) return std::nullopt;
    return ReadStatusFlag(*store_, Key());
}

std::optional<SYSTEMTIME> CBidiInk::ReadStoredTime() const {
    const auto stored = ReadStored(monitor_value::kTime);
    // The bytes are read as the structure itself, so any other size is refused.
    if (!stored || stored->size() != sizeof(SYSTEMTIME)) return std::nullopt;
    return ByteReader(*stored).At<SYSTEMTIME>(0);
}

bool CBidiInk::IsStoredStatusRecent(uint32_t minutes) const {
    const auto stored = ReadStoredTime();
    if (!stored || !monitor_.IsMonitorInstalled()) return false;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const auto since = MinutesSince(*stored, now);
    // The limit itself is too old: with 5 minutes, an age of 4 is recent and 5 is not, and a limit
    // of 0 accepts nothing.
    return since && *since < minutes;
}

}  // namespace CommuUtil
