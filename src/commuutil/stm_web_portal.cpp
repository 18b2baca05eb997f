// The web portal's addresses, which the status library knows for the printer.
#include "commuutil/stm_control.h"

#include <kxui/status_library.h>

#include "platform/text.h"

namespace CommuUtil {
namespace {

constexpr size_t kUrlCapacity = 2084;

}  // namespace

bool CSTMCtrlInk::OffersWebPortUrls() const {
    const auto library = LoadStatusLibrary();
    return library.Find<decltype(PrGetWebPortUrlForDriver)>("PrGetWebPortUrlForDriver") &&
           library.Find<decltype(PrWebPortUrlFreeForDriver)>("PrWebPortUrlFreeForDriver");
}

std::optional<std::wstring> CSTMCtrlInk::GetWebPortUrl(uint32_t kind, uint32_t subKind) const {
    const auto library = LoadStatusLibrary();
    const auto getUrl = library.Find<decltype(PrGetWebPortUrlForDriver)>("PrGetWebPortUrlForDriver");
    const auto freeUrl = library.Find<decltype(PrWebPortUrlFreeForDriver)>("PrWebPortUrlFreeForDriver");
    if (!getUrl || !freeUrl) return std::nullopt;
    DWORD reserved = 0;
    wchar_t* url = nullptr;
    const int result = getUrl(printerName_.c_str(), kind, subKind, &reserved, &url);
    std::optional<std::wstring> answer;
    if (result == 0 && url) answer = std::wstring(url, SafeStringLength(url, kUrlCapacity));
    freeUrl(url);
    return answer;
}

}  // namespace CommuUtil
