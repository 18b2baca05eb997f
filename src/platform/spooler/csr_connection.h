// Client-side-rendering connections: from the name that the spooler gives them to the queue's own name.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

/// Turns the name of a client-side-rendering connection ("\\CSR|server\queue") into "\\server\" and the queue's
/// published name. Nothing for any other name, or when the queue publishes none.
std::optional<std::wstring> GetCsrPrinterUncName(HANDLE printer, std::wstring_view printerName);
