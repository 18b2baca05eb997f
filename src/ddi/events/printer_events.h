// The roads of the spooler's events of one queue. Each is defined in the file of its subject; none keeps anything from
// one call to the next.
#pragma once

#include "platform/driver_interface.h"

namespace DDI {

/// The two roads that install the driver for a queue.
enum class InstallRoad { kQueue, kConnection };

// The queue is open, with the access that its road needs.

/// A queue made on this computer, or a connection to another computer's queue.
BOOL InstallQueue(HANDLE printer, const wchar_t* printerName, InstallRoad road);
/// Keeps the administrator's configuration and undoes what the installation registered.
BOOL ForgetDeletedQueue(HANDLE printer, const wchar_t* printerName);
/// A connection whose server no longer offers a model file must not go on using its own copy of it.
BOOL RefreshConnectionCache(HANDLE printer, const wchar_t* printerName);

/// A queue that is shared starts the helpers that show its status to other computers, unless its monitor is off.
BOOL FollowSharingChange(const wchar_t* printerName, const PRINTER_EVENT_ATTRIBUTES_INFO* attributes);

}  // namespace DDI
