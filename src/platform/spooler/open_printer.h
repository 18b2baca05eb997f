// Opening a queue by its name.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/handles.h"

/// A handle to the queue of that name with that access; empty when the spooler refuses.
UniquePrinter OpenPrinterByName(std::wstring_view printerName, ACCESS_MASK access);
