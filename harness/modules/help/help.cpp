// The sample has no help content. In a test each request is recorded; a person is told which topic was asked for.

#include "harness/call_log.h"
#include "kxui/help_module.h"
#include "platform/module_unload.h"

int WINAPI InitializeHelp(DWORD* handle, LPCWSTR /*helpFile*/) {
    *handle = 1;
    return 1;
}

int WINAPI ShowHelp(DWORD /*handle*/, DWORD /*command*/, const KXHELP_REQUEST* request) {
    const std::wstring topic = std::to_wstring(request->topic);
    if (!harness::RecordCall(L"ShowHelp topic=" + topic + L" parameter=" + std::to_wstring(request->parameter) +
                             L" display=" + std::to_wstring(request->display))) {
        MessageBoxW(GetActiveWindow(), (L"The maker's help would show topic " + topic + L" here.").c_str(), L"Help",
                    MB_ICONINFORMATION);
    }
    return 1;
}

int WINAPI CloseHelp(DWORD /*handle*/) {
    return harness::RecordCall(L"CloseHelp");
}

int WINAPI ReleaseHelp(DWORD /*handle*/) {
    return harness::RecordCall(L"ReleaseHelp");
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
