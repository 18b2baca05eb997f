#pragma once

#include <windows.h>

#include <string>

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

enum class CounterOperation { kReset = 0, kIncrement = 1, kDecrement = 2, kRead = 3 };

/// Counts events of the user interface in the shared store, for each printer that has a USB identity.
class CAppletLog {
public:
    explicit CAppletLog(DataMgr::CDataManagerInk& hub) : hub_(hub) {}

    /// False when the printer has no counters or the store fails. Only `kRead` uses `value`.
    bool UpdateCounter(const std::wstring& event, CounterOperation operation, DWORD* value = nullptr);

private:
    DataMgr::CDataManagerInk& hub_;
};

}  // namespace UIProc
