// The spooler's records about a queue and its driver, each in a buffer of its own.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <memory>
#include <utility>

/// A spooler record with the texts that it points to. Empty (false) when it could not be had.
template <class Record>
class SpoolerInfo {
public:
    /// Sizes and fills the buffer through `BOOL call(BYTE* buffer, DWORD size, DWORD* needed)`.
    template <class Call>
    static SpoolerInfo Query(Call call) {
        // The record can grow between the two calls when someone changes the queue.
        constexpr int kMaxFills = 3;
        DWORD needed = 0;
        if (call(nullptr, 0, &needed)) return {};
        for (int fill = 0; fill < kMaxFills && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed != 0; ++fill) {
            SpoolerInfo info;
            info.buffer_ = std::make_unique<BYTE[]>(needed < sizeof(Record) ? sizeof(Record) : needed);
            if (call(info.buffer_.get(), needed, &needed)) return info;
        }
        return {};
    }

    explicit operator bool() const { return buffer_ != nullptr; }
    Record* get() const { return reinterpret_cast<Record*>(buffer_.get()); }
    Record* operator->() const { return get(); }
    Record& operator*() const { return *get(); }

private:
    std::unique_ptr<BYTE[]> buffer_;
};

/// `Record` is the PRINTER_INFO of that level.
template <class Record>
SpoolerInfo<Record> QueryPrinterInfo(HANDLE printer, DWORD level) {
    if (!printer) return {};
    return SpoolerInfo<Record>::Query(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, level, buffer, size, needed); });
}

/// `Record` is the DRIVER_INFO of that level.
template <class Record>
SpoolerInfo<Record> QueryPrinterDriverInfo(HANDLE printer, DWORD level) {
    if (!printer) return {};
    return SpoolerInfo<Record>::Query([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetPrinterDriverW(printer, nullptr, level, buffer, size, needed);
    });
}

inline SpoolerInfo<PRINTER_INFO_2W> GetPrinterInfo2(HANDLE printer) {
    return QueryPrinterInfo<PRINTER_INFO_2W>(printer, 2);
}

inline SpoolerInfo<DRIVER_INFO_2W> QueryPrinterDriverInfo2(HANDLE printer) {
    return QueryPrinterDriverInfo<DRIVER_INFO_2W>(printer, 2);
}
