#include "ddi/dispatcher.h"

#include "platform/trace/trace.h"

namespace DDI {

bool CKXInkDDI::IsPerformanceLogEnabled(HANDLE printer) {
    if (!performanceLog_) performanceLog_ = IsPerformanceLogOn(printer);
    return performanceLog_;
}

void CKXInkDDI::Trace(HANDLE printer, std::wstring_view message) {
    const DWORD error = GetLastError();
    if (IsPerformanceLogEnabled(printer)) WritePerformanceTrace(L"UICore", message);
    SetLastError(error);
}

}  // namespace DDI
