#include "platform/trace/trace.h"

#include <mmsystem.h>

#include <string>

#include "platform/text.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/trace_mode.h"

bool IsPerformanceLogOn(HANDLE printer) {
    DWORD value = 0;
    DWORD needed = 0;
    wchar_t name[] = L"KXPerformanceLog";
    return printer &&
           GetPrinterDataW(printer, name, nullptr, reinterpret_cast<BYTE*>(&value), sizeof value, &needed) ==
               ERROR_SUCCESS &&
           value != 0;
}

void WritePerformanceTrace(std::wstring_view category, std::wstring_view message) {
    constexpr UINT kResolutionMs = 1;
    timeBeginPeriod(kResolutionMs);
    const DWORD now = timeGetTime();
    timeEndPeriod(kResolutionMs);

    wchar_t line[128];
    SafeFormatString(line, L"%s, %s, %d\n", std::wstring(category).c_str(), std::wstring(message).c_str(), now);
    const DWORD error = GetLastError();  // the caller's, which a trace line must not change
    OutputDebugStringW(line);
    if (ReadTraceMode() != 0) AppendToTraceLog(line);
    SetLastError(error);
}
