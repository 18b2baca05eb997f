// What one call of the sheets' callback, or one message that a page or dialog handles, reads once.
#pragma once

#include "commuutil/stm_control.h"
#include "platform/store/store_read_scope.h"

namespace UIProc {

/// While it lives, the call reads the store once and asks the status monitor once: each of the two scopes says how a
/// message sent inside another shares with it. Another program may change either while a sheet is open, so nothing of
/// them outlives the call.
class CallReads {
public:
    /// `window` is the window whose message this is; null for a call of the sheets' callback.
    explicit CallReads(const void* window = nullptr) : monitor_(window) {}

private:
    StoreReadScope store_;
    CommuUtil::MonitorCallScope monitor_;
};

}  // namespace UIProc
