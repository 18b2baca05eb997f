// The trace log: a file of trace lines that every process of the machine appends to.
#pragma once

#include <string_view>

/// The trace log, below the common application-data folder.
inline constexpr wchar_t kTraceLogFile[] = L"\\KAVON\\PRINTER\\trace.log";

/// Appends the line in one write, which the system keeps whole against other processes appending at once. Only an
/// administrator creates the file; a log that cannot be written is passed over.
void AppendToTraceLog(std::wstring_view line);
