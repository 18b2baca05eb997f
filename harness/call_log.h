#pragma once

// What the stand-in modules and programs were asked to do, one line a call, in the running test's own folder.
// All of it is inline, since the stand-ins link nothing of the harness.

#include <windows.h>

#include <string>
#include <vector>

#include "harness/wine_gaps.h"
#include "platform/handles.h"

namespace harness {

/// A file in the running test's folder; empty outside a test.
inline std::wstring TestFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    return GetEnvironmentVariableW(kCommonDataVariable, folder, MAX_PATH) ? folder + (L"\\" + std::wstring(name)) : L"";
}

inline UniqueHandle OpenCallLog(DWORD access) {
    return UniqueHandle(CreateFileW(TestFile(L"calls.log").c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, 0, nullptr));
}

/// False outside a test.
inline bool RecordCall(std::wstring call) {
    const UniqueHandle log = OpenCallLog(FILE_APPEND_DATA);
    call += L'\0';
    DWORD written = 0;
    return log && WriteFile(log.get(), call.data(), call.size() * sizeof(wchar_t), &written, nullptr);
}

/// Forgets the calls so far. The log is emptied rather than deleted: a stand-in program that has just written its
/// line may still hold the log open, and a deletion would then fail and keep the line.
inline bool ClearRecordedCalls() {
    return static_cast<bool>(
        UniqueHandle(CreateFileW(TestFile(L"calls.log").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, TRUNCATE_EXISTING, 0, nullptr)));
}

/// The calls so far that begin with `prefix`.
inline std::vector<std::wstring> RecordedCalls(std::wstring_view prefix = {}) {
    const UniqueHandle log = OpenCallLog(GENERIC_READ);
    std::wstring all(log ? GetFileSize(log.get(), nullptr) / sizeof(wchar_t) : 0, L'\0');
    DWORD read = 0;
    ReadFile(log.get(), all.data(), all.size() * sizeof(wchar_t), &read, nullptr);
    std::vector<std::wstring> calls;
    for (size_t start = 0; start < all.size();) {
        const std::wstring call = all.c_str() + start;
        if (call.starts_with(prefix)) calls.push_back(call);
        start += call.size() + 1;
    }
    return calls;
}

}  // namespace harness
