// The names of the driver's keys, the same in the registry and in the shared store.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/text.h"

/// The maker's key, which holds the printer key and a key for each driver.
inline constexpr wchar_t kMakerKey[] = L"SOFTWARE\\KAVON";
/// The key above all drivers' keys, and the same as the base that a driver's name is appended to.
inline constexpr wchar_t kPrinterKey[] = L"SOFTWARE\\KAVON\\PRINTER";
inline constexpr wchar_t kPrinterKeyBase[] = L"SOFTWARE\\KAVON\\PRINTER\\";
/// The shared settings store's own key: its log switch below HKEY_LOCAL_MACHINE, its last failure below
/// HKEY_CURRENT_USER.
inline constexpr wchar_t kStoreKey[] = L"SOFTWARE\\KAVON\\PRINTER\\KXTRVS";

inline std::wstring DriverKeyPath(std::wstring_view driverName) {
    return std::wstring(kPrinterKeyBase).append(driverName);
}

/// The path of a queue's driver key; a record that names no driver gives the base key itself.
inline std::wstring DriverKeyPath(const PRINTER_INFO_2W& printer) {
    return DriverKeyPath(TextOrEmpty(printer.pDriverName));
}

/// A key below `base` (which ends with a backslash, as kPrinterKeyBase): a driver's, or with a second name one of its
/// printers' or users'. Write it as `{kPrinterKeyBase, driverName, printerName}`.
struct PrinterKey {
    std::wstring_view base;
    std::wstring_view first;
    std::wstring_view second{};
};

/// The key of a queue's driver, and of the queue itself below it; a name that the record lacks stands empty.
inline PrinterKey DriverKey(const PRINTER_INFO_2W& printer) {
    return {kPrinterKeyBase, TextOrEmpty(printer.pDriverName)};
}
inline PrinterKey QueueKey(const PRINTER_INFO_2W& printer) {
    return {kPrinterKeyBase, TextOrEmpty(printer.pDriverName), TextOrEmpty(printer.pPrinterName)};
}
