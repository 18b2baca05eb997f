#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <kxui/status_library.h>

#include <string>
#include <vector>

#include "datamgr/data_manager.h"
#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/file.h"
#include "platform/spooler/printer_data.h"

namespace CommuUtil {

/// The calls that begin with `prefix`, once `count` of them were recorded or ten seconds passed: the helper programs
/// run on their own.
inline std::vector<std::wstring> AwaitCalls(std::wstring_view prefix, size_t count = 1) {
    for (int wait = 0; wait < 200; ++wait) {
        if (auto calls = harness::RecordedCalls(prefix); calls.size() >= count) return calls;
        Sleep(50);
    }
    return harness::RecordedCalls(prefix);
}

/// The status monitor as the status library describes it. The test's own entry stands in for the library's.
struct MonitorScript {
    int result = QSM_STATE_INSTALLED;
    DWORD generation = 2;
    std::wstring identity = L"KAVON Status Monitor";
    std::wstring library = L"kxportal.dll";  ///< some module of the package; only its entries are the test's
    bool textOutsideBlock = false;
    bool cutRecord = false;
};

inline MonitorScript gMonitor;

inline int WINAPI ScriptedGetInfo(LPCWSTR, LPCWSTR, DWORD, LPBYTE buffer, DWORD size, LPDWORD needed) {
    const std::wstring texts[] = {gMonitor.identity, L"kxstm.exe",   L"kxstmset.exe",
                                  L"kxstmsvc.exe",   L"kxstmid.exe", gMonitor.library};
    DWORD total = sizeof(QSM_INFO_3W);
    for (const auto& text : texts) total += static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    *needed = gMonitor.cutRecord ? sizeof(QSM_INFO_3W) - 4 : total;
    if (!buffer || size < total) return gMonitor.result;
    auto* record = reinterpret_cast<QSM_INFO_3W*>(buffer);
    *record = {};
    record->generation = gMonitor.generation;
    LPWSTR* fields[] = {&record->identity,       &record->mainProgram,     &record->secondProgram,
                        &record->serviceProgram, &record->identityProgram, &record->statusLibrary};
    auto* next = reinterpret_cast<wchar_t*>(record + 1);
    for (size_t i = 0; i < std::size(texts); ++i) {
        *fields[i] = next;
        next = std::copy(texts[i].begin(), texts[i].end(), next);
        *next++ = L'\0';
    }
    if (gMonitor.textOutsideBlock) record->identity = reinterpret_cast<LPWSTR>(buffer + size + 64);
    return gMonitor.result;
}

/// Exports that the modules of a test lack.
inline std::vector<std::string> gHiddenExports;

using GetProcAddressFunction = decltype(&GetProcAddress);

inline FARPROC ScriptedLookup(GetProcAddressFunction original, HMODULE module, LPCSTR name) {
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0) {
        if (std::ranges::find(gHiddenExports, name) != gHiddenExports.end()) return nullptr;
        if (std::string_view(name) == "QSM_GetInfoW")
            return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&ScriptedGetInfo));
    }
    return original(module, name);
}

/// A queue of the sample printer whose status monitor is installed, and a hub on it.
class HelperQueue : public testing::Test {
protected:
    HelperQueue() {
        gMonitor = {};
        gHiddenExports.clear();
        printer.SetIni(L"CommonDrvInfo", L"STMModule32", L"kxportal.dll");
    }

    const std::wstring& Name() const { return printer.name(); }
    std::wstring Quoted(const std::wstring& text) const { return L"\"" + text + L"\""; }
    std::wstring Program(const wchar_t* name) const { return printer.driverFile(name); }

    harness::TestPrinter printer;
    DataMgr::CDataManagerInk hub{{.printer = printer.handle()}};

private:
    harness::Redirection<GetProcAddressFunction, decltype(&ScriptedLookup)> lookup_ =
        harness::Redirect<GetProcAddressFunction>("GetProcAddress", &ScriptedLookup);
};

}  // namespace CommuUtil
