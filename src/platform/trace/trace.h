// The performance trace, which goes to the debugger output and, while the trace log is switched on, to its file.
#pragma once

#include <windows.h>

#include <string_view>

/// Whether the queue's printer data switches the trace on. False for a null handle.
bool IsPerformanceLogOn(HANDLE printer);

/// Writes "category, message, milliseconds". Callers ask IsPerformanceLogOn first. While the trace log's level is not
/// 0 the line is also appended to the trace log; a log that cannot be written is passed over.
void WritePerformanceTrace(std::wstring_view category, std::wstring_view message);
