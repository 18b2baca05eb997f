// This computer's network address.
#pragma once

#include <optional>
#include <string>

/// This computer's address as text, of a protocol that is bound to an adapter: IPv4 for preference, and a loopback
/// address only when there is no choice of protocol.
std::optional<std::wstring> GetNetworkAddress();
