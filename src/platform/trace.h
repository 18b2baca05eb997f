// The performance trace, which goes to the debugger output.
#pragma once

#include <windows.h>

#include <string_view>

/// Whether the queue's printer data switches the trace on. False for a null handle.
bool IsPerformanceLogOn(HANDLE printer);

/// Writes "category, message, milliseconds". Callers ask IsPerformanceLogOn first.
void WritePerformanceTrace(std::wstring_view category, std::wstring_view message);
