/*
 * Answers both requests for a link with a fixed address that ends in the link kind, and records
 * each call. Both go through Answer, and the string it allocates is the caller's until WP_freeW
 * frees it.
 */
#include "kxui/web_portal.h"

#include "harness/call_log.h"
#include "platform/module_unload.h"

namespace {

int Answer(const wchar_t* entry, DWORD linkKind, LPCWSTR name, LPCWSTR options, LPWSTR* url) {
    const std::wstring kind = std::to_wstring(linkKind);
    harness::RecordCall(entry + (L" " + kind) + L" " + name + L" " + options);
    const std::wstring address = L"https://portal.kavon.example/?link=" + kind;
    *url = _wcsdup(address.c_str());
    // The length leaves out the terminator. The name and options reach only the log, not the
    // address.
    return static_cast<int>(address.size());
}

}  // namespace

int WINAPI WP_GetURLW(DWORD linkKind, LPCWSTR modelName, LPCWSTR options, LPWSTR* url) {
    return Answer(L"WP_GetURLW", linkKind, modelName, options, url);
}

int WINAPI WP_GetURL2W(DWORD linkKind, LPCWSTR printerName, LPCWSTR options, LPWSTR* url) {
    return Answer(L"WP_GetURL2W", linkKind, printerName, options, url);
}

void WINAPI WP_freeW(LPWSTR url) {
    harness::RecordCall(L"WP_freeW");
    free(url);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
