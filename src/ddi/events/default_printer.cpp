#include "ddi/events/default_printer.h"

#include <sddl.h>
#include <winspool.h>

#include "platform/handles.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/caller_rights.h"
#include "platform/system/registry.h"
#include "platform/system/terminal_services.h"

namespace DDI {
namespace {

constexpr wchar_t kPreInstallKey[] = L"SOFTWARE\\KAVON\\PreInstall\\";
constexpr wchar_t kDefaultPrinterValue[] = L"DefaultPrinter";
constexpr wchar_t kDevicesKey[] = L"\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices";
constexpr wchar_t kWindowsKey[] = L"\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
constexpr size_t kNameCapacity = MAX_PATH;

}  // namespace

std::wstring PreInstallKeyPath(const std::wstring& driverName) {
    return kPreInstallKey + driverName;
}

bool PreInstCommon::Init(HANDLE printer, const wchar_t* printerName) {
    if (!printer || !printerName) return false;
    const auto info = GetPrinterInfo2(printer);
    if (!info || !info->pDriverName) return false;
    printer_ = printer;
    driverName_ = std::wstring(info->pDriverName).substr(0, kNameCapacity - 1);
    printerName_ = std::wstring(printerName).substr(0, kNameCapacity - 1);
    initialized_ = true;
    return true;
}

bool PreInstCommon::ApplyDefaultPrinter() {
    CKXRegCtrl key;
    if (!initialized_ || !key.Open(HKEY_LOCAL_MACHINE, PreInstallKeyPath(driverName_), KEY_ALL_ACCESS)) return false;
    const auto marker = key.QueryDword(kDefaultPrinterValue);
    if (!marker || (*marker != default_printer::kApplyOnce && *marker != default_printer::kApplyAlways)) return false;
    if (SetConsoleUserDefaultPrinter(printerName_) && marker == default_printer::kApplyOnce) {
        key.SetDword(kDefaultPrinterValue, default_printer::kApplied);
    }
    return true;
}

bool PreInstCommon::MarkDefaultPending() {
    CKXRegCtrl key;
    if (!initialized_ || !key.Open(HKEY_LOCAL_MACHINE, PreInstallKeyPath(driverName_), KEY_ALL_ACCESS)) return false;
    if (key.QueryDword(kDefaultPrinterValue) == default_printer::kApplied) {
        key.SetDword(kDefaultPrinterValue, default_printer::kApplyOnce);
    }
    return true;
}

std::optional<std::wstring> GetConsoleUserSid() {
    KXWTSAPIWrapper terminalServices;
    terminalServices.Load();
    const DWORD session = terminalServices.GetActiveConsoleSessionId();
    if (session == KXWTSAPIWrapper::kNoSession) return std::nullopt;
    const UniqueHandle token = terminalServices.QueryUserToken(session);
    if (!token) return std::nullopt;
    const auto user = TokenUserSid(token.get());
    wchar_t* text = nullptr;
    if (!user || !ConvertSidToStringSidW(const_cast<uint8_t*>(user->data()), &text)) return std::nullopt;
    const UniqueLocal<wchar_t> owned(text);
    std::wstring sid = text;
    if (sid.size() >= kNameCapacity) return std::nullopt;
    return sid;
}

bool SetConsoleUserDefaultPrinter(const std::wstring& printerName) {
    const auto sid = GetConsoleUserSid();
    if (!sid) return SetDefaultPrinterW(printerName.c_str());

    // The devices list names a queue by its own name, without the server or a port after a comma.
    std::wstring shortName = printerName.substr(printerName.find_last_of(L'\\') + 1);
    shortName = shortName.substr(0, shortName.find(L','));
    const auto device = ReadRegistryString(HKEY_USERS, *sid + kDevicesKey, shortName.c_str());
    if (!device) return false;
    CKXRegCtrl windows;
    return windows.Create(HKEY_USERS, *sid + kWindowsKey, KEY_ALL_ACCESS) &&
           windows.SetString(L"Device", printerName + L"," + *device);
}

}  // namespace DDI
