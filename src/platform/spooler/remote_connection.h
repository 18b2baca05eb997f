// Names of queues on other computers: the server that a name gives, and whether that is another computer.
#pragma once

#include <string_view>

/// The text between `prefix` and the next backslash of a queue's name; empty when the name is not of that form.
std::wstring_view ServerOfPrinterName(std::wstring_view printerName, std::wstring_view prefix);

/// Whether the name is "\\server\printer" with a server other than this computer.
bool IsRemotePrinterConnection(std::wstring_view printerName);
