#pragma once

#include "tests/commuutil/port_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <kxui/status_library.h>

#include <string>
#include <vector>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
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
    bool unterminated = false;
};

inline MonitorScript gMonitor;

inline int WINAPI ScriptedGetInfo(LPCWSTR, LPCWSTR, DWORD, LPBYTE buffer, DWORD size, LPDWORD needed) {
    const std::wstring texts[] = {gMonitor.identity, L"kxstm.exe",   L"kxstmset.exe",
                                  L"kxstmsvc.exe",   L"kxstmid.exe", gMonitor.library};
    DWORD total = sizeof(QSM_INFO_3W);
    for (const auto& text : texts) total += static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    // The last text's terminator is left out of an unterminated record.
    const DWORD reported = gMonitor.cutRecord ? sizeof(QSM_INFO_3W) - 4 : total - (gMonitor.unterminated ? 2 : 0);
    *needed = reported;
    if (!buffer || size < reported) return gMonitor.result;
    std::vector<BYTE> block(total);
    auto* record = reinterpret_cast<QSM_INFO_3W*>(block.data());
    record->generation = gMonitor.generation;
    LPWSTR* fields[] = {&record->identity,       &record->mainProgram,     &record->secondProgram,
                        &record->serviceProgram, &record->identityProgram, &record->statusLibrary};
    auto* next = reinterpret_cast<wchar_t*>(record + 1);
    for (size_t i = 0; i < std::size(texts); ++i) {
        *fields[i] = reinterpret_cast<LPWSTR>(buffer + (reinterpret_cast<BYTE*>(next) - block.data()));
        next = std::copy(texts[i].begin(), texts[i].end(), next);
        *next++ = L'\0';
    }
    if (gMonitor.textOutsideBlock) record->identity = reinterpret_cast<LPWSTR>(buffer + size + 64);
    memcpy(buffer, block.data(), reported);
    return gMonitor.result;
}

/// Two counters, of which the first is the one that the driver reads.
inline int WINAPI ScriptedGetUsage(LPCWSTR, DWORD selector, LPDWORD count, LPBYTE buffer, LPDWORD size) {
    constexpr uint32_t kCounters[] = {1234, 99, 0, 0};
    if (!buffer) {
        *count = 2;
        *size = sizeof kCounters;
        return selector == PR_USAGE_SELECT_COUNT ? PR_USAGE_COUNT_REPORTED : PR_USAGE_SIZE_REPORTED;
    }
    if (*size < sizeof kCounters) return -1;
    memcpy(buffer, kCounters, sizeof kCounters);
    return 0;
}

inline int WINAPI ScriptedGetUrl(LPCWSTR printer, DWORD kind, DWORD subKind, LPDWORD, LPWSTR* url) {
    const std::wstring address = L"https://kavon.example/" + std::wstring(printer) + L"/" + std::to_wstring(kind) +
                                 L"/" + std::to_wstring(subKind);
    *url = _wcsdup(address.c_str());
    return 0;
}

inline void WINAPI ScriptedFreeUrl(LPWSTR url) {
    free(url);
}

/// Exports that the modules of a test lack.
inline std::vector<std::string> gHiddenExports;

using GetProcAddressFunction = decltype(&GetProcAddress);

inline FARPROC ScriptedLookup(GetProcAddressFunction original, HMODULE module, LPCSTR name) {
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0) {
        if (std::ranges::find(gHiddenExports, name) != gHiddenExports.end()) return nullptr;
        const std::pair<std::string_view, void*> scripted[] = {
            {"QSM_GetInfoW", reinterpret_cast<void*>(&ScriptedGetInfo)},
            {"PrGetPrinterUsage", reinterpret_cast<void*>(&ScriptedGetUsage)},
            {"PrGetWebPortUrlForDriver", reinterpret_cast<void*>(&ScriptedGetUrl)},
            {"PrWebPortUrlFreeForDriver", reinterpret_cast<void*>(&ScriptedFreeUrl)},
        };
        for (const auto& [entry, function] : scripted) {
            if (entry == name) return reinterpret_cast<FARPROC>(function);
        }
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

/// A job in the queue with the driver's DEVMODE, in which the settings are as given.
class QueuedJob {
public:
    /// Without `settings` the job has only the public part of a DEVMODE.
    QueuedJob(harness::TestPrinter& printer, DataMgr::CDataManagerInk& hub,
              std::optional<std::vector<std::pair<uint32_t, int32_t>>> settings) {
        hub.GetConvDev();
        for (const auto& [function, value] : settings.value_or(std::vector<std::pair<uint32_t, int32_t>>{}))
            hub.SetFunctionValue(function, value);
        devmode_ = hub.GetConvDev()->ModelToDevmode();
        if (!settings) devmode_.pub.dmDriverExtra = 0;
        turn_.emplace();
        std::wstring name = printer.name();
        PRINTER_DEFAULTSW defaults{nullptr, &devmode_.pub, PRINTER_ACCESS_USE};
        harness::Require(OpenPrinterW(name.data(), handle_.put(), &defaults), "open the queue for a job");
        DOC_INFO_1W document{const_cast<wchar_t*>(L"job"), nullptr, const_cast<wchar_t*>(L"RAW")};
        id_ = StartDocPrinterW(handle_.get(), 1, reinterpret_cast<BYTE*>(&document));
        harness::Require(id_ != 0, "start a job");
    }
    ~QueuedJob() {
        EndDocPrinter(handle_.get());
        handle_.reset();
    }

    HANDLE handle() const { return handle_.get(); }
    DWORD id() const { return id_; }

private:
    std::optional<JobTurn> turn_;
    ConvDev::DriverDevmode devmode_;
    UniquePrinter handle_;
    DWORD id_ = 0;
};

}  // namespace CommuUtil
