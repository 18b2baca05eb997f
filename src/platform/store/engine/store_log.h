// The store's diagnostic log.
#pragma once

namespace TRVS {

/// When the log is switched on in the registry, adds the message to the ten most recent ones.
void LogStoreEvent(const wchar_t* message);

}  // namespace TRVS
