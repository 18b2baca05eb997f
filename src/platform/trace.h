// The performance trace, which goes to the debugger output and, while the trace log is switched on, to its file.
#pragma once

#include <windows.h>

#include <string_view>

/// The trace log below the common application-data folder, and the machine-wide value in the shared store, below
/// `kPrinterKey`, that holds its level (0 off; the trace-log dialog offers 1, 3 and 19).
inline constexpr wchar_t kTraceLogFile[] = L"\\KAVON\\PRINTER\\trace.log";
inline constexpr wchar_t kTraceModeValue[] = L"TraceMode2";

/// Whether the queue's printer data switches the trace on. False for a null handle.
bool IsPerformanceLogOn(HANDLE printer);

/// The trace log's level; 0 when the store has none or cannot be read.
DWORD ReadTraceMode();

/// Writes "category, message, milliseconds". Callers ask IsPerformanceLogOn first. While the trace log's level is not
/// 0 the line is also appended to the trace log; a log that cannot be written is passed over.
void WritePerformanceTrace(std::wstring_view category, std::wstring_view message);
