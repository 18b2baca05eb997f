// Names of queues on other computers.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/handles.h"

/// Turns the name of a client-side-rendering connection ("\\CSR|server\queue") into "\\server\" and the queue's
/// published name. Nothing for any other name, or when the queue publishes none.
std::optional<std::wstring> GetCsrPrinterUncName(HANDLE printer, std::wstring_view printerName);

/// Whether the name is "\\server\printer" with a server other than this computer.
bool IsRemotePrinterConnection(std::wstring_view printerName);

/// A handle to the queue of that name with that access; empty when the spooler refuses.
UniquePrinter OpenPrinterByName(std::wstring_view printerName, ACCESS_MASK access);
