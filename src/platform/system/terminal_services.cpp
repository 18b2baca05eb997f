#include "platform/system/terminal_services.h"

HRESULT KXWTSAPIWrapper::Load() {
    functions_ = {};
    terminalServices_.Free();
    const bool bound = kernel_.LoadFromSystemFolder(L"kernel32.dll") &&
                       kernel_.Bind(functions_.getActiveConsoleSessionId, "WTSGetActiveConsoleSessionId") &&
                       terminalServices_.LoadFromSystemFolder(L"wtsapi32.dll") &&
                       terminalServices_.Bind(functions_.queryUserToken, "WTSQueryUserToken") &&
                       terminalServices_.Bind(functions_.sendMessage, "WTSSendMessageW") &&
                       terminalServices_.Bind(functions_.enumerateSessions, "WTSEnumerateSessionsW") &&
                       terminalServices_.Bind(functions_.freeMemory, "WTSFreeMemory");
    return bound ? S_OK : E_FAIL;
}

DWORD KXWTSAPIWrapper::GetActiveConsoleSessionId() const {
    return functions_.getActiveConsoleSessionId ? functions_.getActiveConsoleSessionId() : kNoSession;
}

UniqueHandle KXWTSAPIWrapper::QueryUserToken(DWORD session) const {
    HANDLE token = nullptr;
    if (!functions_.queryUserToken || !functions_.queryUserToken(session, &token)) return {};
    return UniqueHandle(token);
}
