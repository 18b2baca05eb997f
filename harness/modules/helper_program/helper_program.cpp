// One program in the place of each helper that the driver starts: the preview, the job-combining and device-operation
// programs, the task scheduler, the monitor's installer, the RDXP helpers and the status monitor's programs. It records
// its name, its command line and the text of its command file; asked for the printer's status, it stores a reply
// through the shared store as the status monitor does.
#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "harness/wine_gaps.h"
#include "kxui/status_library.h"
#include "platform/bytes.h"
#include "platform/files/ini.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/trvs_controller.h"
#include "platform/system/dll_module.h"
#include "platform/text.h"

namespace {

namespace script = harness::stand_in;

/// The quoted text after `option`, or nothing.
std::optional<std::wstring> QuotedAfter(std::wstring_view text, std::wstring_view option) {
    const size_t at = text.find(option);
    if (at == std::wstring_view::npos) return std::nullopt;
    const size_t open = text.find(L'"', at + option.size());
    const size_t close = open == std::wstring_view::npos ? open : text.find(L'"', open + 1);
    if (close == std::wstring_view::npos) return std::nullopt;
    return std::wstring(text.substr(open + 1, close - open - 1));
}

/// What the status library that the printer's driver names answers; nothing without one.
std::optional<Bytes> AskStatusLibrary(const std::wstring& printerName) {
    std::wstring name = printerName;
    UniquePrinter printer;
    if (!OpenPrinterW(name.data(), printer.put(), nullptr)) return std::nullopt;
    const auto driver = QueryPrinterDriverInfo2(printer.get());
    const auto library =
        driver && driver->pDataFile ? ReadIniString(L"CommonDrvInfo", L"STMModule32", driver->pDataFile) : std::nullopt;
    FileUtil::CDllModule module;
    if (!library || !module.Load(FolderOf(driver->pDataFile) + *library)) return std::nullopt;
    const auto getStatus = module.Find<decltype(PrGetPrinterStatus2)>("PrGetPrinterStatus2");
    const auto release = module.Find<decltype(PrReleasePrinterStatus)>("PrReleasePrinterStatus");
    LPBYTE reply = nullptr;
    DWORD channel = 0;
    const int size = getStatus && release ? getStatus(printerName.c_str(), &reply, &channel) : 0;
    std::optional<Bytes> answer;
    if (size > 0 && reply) answer = Bytes(reply, reply + size);
    if (release && reply) release(reply);
    return answer;
}

/// Stores the printer's status under the key that the request names, as the status monitor does.
void StoreStatus(const std::wstring& request, const std::wstring& folder) {
    const auto printerName = QuotedAfter(request, L"/P ");
    const auto key = QuotedAfter(request, L"/RP ");
    if (!printerName || !key || !key->starts_with(kPrinterKeyBase) ||
        !script::ReadNumber(script::kStatusMonitor, L"Stores", 1)) {
        return;
    }
    // The key names the driver, then the printer; the store makes key names of both as the driver does.
    const std::wstring_view names = std::wstring_view(*key).substr(std::size(kPrinterKeyBase) - 1);
    const PrinterKey printerKey{kPrinterKeyBase, names.substr(0, names.find(L'\\')), *printerName};
    const auto scripted = script::Read(script::kStatusMonitor, L"Reply");
    const auto reply = scripted ? std::optional<Bytes>(script::FromHex(*scripted)) : AskStatusLibrary(*printerName);
    TRVS::CTRVSController store;
    if (!reply || FAILED(store.Initialize(TRVS::StoreMode::kModule, nullptr, folder + L"kxtrvs01.dll"))) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const DWORD flag = script::ReadNumber(script::kStatusMonitor, L"Flag", 2);
    store.SetPrinterBinaryValue(printerKey, L"QB_STATUS", *reply);
    store.SetPrinterBinaryValue(printerKey, L"QB_TIME", BytesOf(now));
    store.SetPrinterBinaryValue(printerKey, L"QB_FLAG", BytesOf(flag));
}

}  // namespace

int wmain() {
    harness::FillWineGaps();
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring name = FileNameOf(self);
    const std::wstring line = GetCommandLineW();
    harness::RecordCall(name + L" " + line);

    const auto file = QuotedAfter(line, L"/FU ");
    const auto bytes = file ? ReadWholeFile(*file) : std::nullopt;
    if (!bytes) return 0;
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes->data()), bytes->size() / sizeof(wchar_t));
    harness::RecordCall(name + L" file " + text);
    if (text.starts_with(L"/BSR")) StoreStatus(text, FolderOf(self));
    return 0;
}
