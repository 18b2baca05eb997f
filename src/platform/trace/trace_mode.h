// The trace log's level, read from the shared store by the built-in engine.
#pragma once

#include <windows.h>

/// The machine-wide value in the shared store, below `kPrinterKey`, that holds the trace log's level (0 off; the
/// trace-log dialog offers 1, 3 and 19).
inline constexpr wchar_t kTraceModeValue[] = L"TraceMode2";

/// The trace log's level; 0 when the store has none or cannot be read. The built-in engine reads the store's own
/// files, so no module needs to be found for a trace line.
DWORD ReadTraceMode();
