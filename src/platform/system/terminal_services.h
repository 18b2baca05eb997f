// The terminal-services functions, bound at run time.
#pragma once

#include <windows.h>
#include <wtsapi32.h>

#include "platform/system/dll_module.h"

class KXWTSAPIWrapper {
public:
    static constexpr DWORD kNoSession = 0xFFFFFFFF;

    /// E_FAIL at the first module or function that is missing; what was bound before it stays bound.
    HRESULT Load();

    /// kNoSession when not bound.
    DWORD GetActiveConsoleSessionId() const;
    /// The token of the session's user; empty when not bound or refused.
    UniqueHandle QueryUserToken(DWORD session) const;

    /// For direct calls; null until bound.
    struct Functions {
        DWORD(WINAPI* getActiveConsoleSessionId)() = nullptr;
        BOOL(WINAPI* queryUserToken)(ULONG, HANDLE*) = nullptr;
        decltype(&WTSSendMessageW) sendMessage = nullptr;
        decltype(&WTSEnumerateSessionsW) enumerateSessions = nullptr;
        decltype(&WTSFreeMemory) freeMemory = nullptr;
    };
    const Functions& GetFunctions() const { return functions_; }

private:
    FileUtil::CDllModule kernel_;
    FileUtil::CDllModule terminalServices_;
    Functions functions_;
};
