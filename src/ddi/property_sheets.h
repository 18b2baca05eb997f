// compstui's callbacks for the two sheets, which each sheet's export serves.
#pragma once

#include "platform/driver_interface.h"

namespace DDI {

/// What either sheet's export answers for a failure, with a sheet or without.
constexpr LONG kSheetFailure = -1;

/// Answers one of compstui's callbacks for Printing Preferences: 1 for success, -1 for failure.
LONG ServeDocumentSheet(PROPSHEETUI_INFO& info, const DOCUMENTPROPERTYHEADER& header, LPARAM parameter);
/// The same for Printer Properties.
LONG ServeDeviceSheet(PROPSHEETUI_INFO& info, const DEVICEPROPERTYHEADER& header, LPARAM parameter);

}  // namespace DDI
