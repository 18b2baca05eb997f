// The network address behind a printer's port, as its port monitor keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CommuUtil {

/// In characters, with the terminator. A longer address is not used.
constexpr size_t kAddressCapacity = 24;

/// The address (or host name) of a standard TCP/IP port, a port of the maker's network monitor or a web-services
/// port of that printer; nothing for any other port, and for a value that is not a text or does not fit.
std::optional<std::string> ResolvePortAddress(std::wstring_view portName, std::wstring_view printerName);

}  // namespace CommuUtil
