// The printer's usage counter, as the status library counts it.
#include "commuutil/stm_control.h"

#include <kxui/status_library.h>

#include "platform/bytes.h"

namespace CommuUtil {

std::optional<uint32_t> CSTMCtrlInk::GetPrinterUsage(const std::wstring& printerName) const {
    if (!IsMonitorInstalled()) return std::nullopt;
    const auto library = LoadStatusLibrary();
    const auto getUsage = library.Find<decltype(PrGetPrinterUsage)>("PrGetPrinterUsage");
    if (!getUsage) return std::nullopt;
    DWORD count = 0, size = 0;
    if (getUsage(printerName.c_str(), PR_USAGE_SELECT_COUNT, &count, nullptr, &size) != PR_USAGE_COUNT_REPORTED ||
        count == 0) {
        return std::nullopt;
    }
    if (getUsage(printerName.c_str(), PR_USAGE_SELECT_DATA, &count, nullptr, &size) != PR_USAGE_SIZE_REPORTED ||
        size < PR_USAGE_MINIMUM_SIZE) {
        return std::nullopt;
    }
    Bytes counters(size);
    if (getUsage(printerName.c_str(), PR_USAGE_SELECT_DATA, &count, counters.data(), &size) < 0) return std::nullopt;
    return ByteReader(counters).At<uint32_t>(0);
}

}  // namespace CommuUtil
