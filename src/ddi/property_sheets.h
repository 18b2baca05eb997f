#pragma once

#include "platform/driver_interface.h"

namespace DDI {

/// Answers one of compstui's callbacks for Printing Preferences: 1 for success, -1 for failure.
LONG ServeDocumentSheet(PROPSHEETUI_INFO& info, const DOCUMENTPROPERTYHEADER& header, LPARAM parameter);

}  // namespace DDI
