// The calls that every printing program makes, against what they cannot do without.
#include "bench/bench.h"
#include "datamgr/factories.h"
#include "datamgr/stored_values.h"
#include "harness/driver_calls.h"
#include "platform/files/file.h"
#include "platform/files/ini.h"
#include "platform/spooler/printer_info.h"

namespace {

using harness::Require;
using harness::TestPrinter;

constexpr double kLimit = 2;

/// The system's share of one call: the queue's records and data, the modules, the INI, the store and the cache.
void RunFloor(const TestPrinter& printer, HANDLE handle, const std::wstring& cache) {
    Require(GetPrinterInfo2(handle) && QueryPrinterDriverInfo2(handle), "read the queue's records");
    for (std::wstring name : {L"KXPerformanceLog", L"KXCFGXFileInfo", L"KXAdminUCFData", L"KXDeviceProperty",
                              L"InstallDefaultDevmode", L"STMSetting", L"KXPerformanceLog"}) {
        DWORD size = 0;
        GetPrinterDataW(handle, name.data(), nullptr, nullptr, 0, &size);
    }

    for (const wchar_t* key :
         {L"DriverNameForInstall", L"KXTRVS01", L"VNXModule", L"CFGXFile", L"CFGBFile", L"UCFBFile"}) {
        Require(ReadIniString(L"CommonDrvInfo", key, printer.iniPath()).has_value(), "read the INI data file");
    }
    ReadIniString(L"Region Setting", L"Region", printer.iniPath());

    const UniqueModule language(LoadLibraryW(printer.driverFile(L"kxvnx.dll").c_str()));
    const auto store = DataMgr::CreateTRVSController(printer.driverFile(L"kxtrvs01.dll"), handle);
    Require(language && store, "load the language and store modules");
    using namespace DataMgr::stored_value;
    const PrinterKey driverKey{kPrinterKeyBase, printer.driverName()};
    store->QueryPrinterDwordValue(driverKey, kSilentMode);
    store->QueryPrinterDwordValue(driverKey, kFastFeedMode);  // the four device switches share one opening of the key
    store->QueryPrinterDwordValue({kPrinterKeyBase, printer.driverName(), printer.name()}, kPointAndPrintClient);

    Require(ReadWholeFile(cache).has_value(), "read the model's cache");
}

void MeasureMainRoad() {
    const TestPrinter printer;
    const harness::DriverCalls driver(printer);

    // As on an installed queue: a default DEVMODE of the driver's, and a cache, which the first query writes.
    auto devmode = driver.Default();
    PRINTER_INFO_8W defaults{&devmode.pub};
    Require(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&defaults), 0), "store the default DEVMODE");
    std::vector<WORD> papers = driver.List<WORD>(DC_PAPERS);

    const std::wstring cache =
        DataMgr::CreateLightFilePathManager(printer.iniPath())->GetFilePath(DriverFileId::kCfgbFile).value();

    auto times = bench::TimeInTurns([&] { driver.Capability(DC_PAPERS, &devmode.pub, papers.data()); },
                                    [&] { RunFloor(printer, printer.handle(), cache); });
    bench::Report("DC_PAPERS with a DEVMODE / the system's share", times.work, times.base, kLimit);
    times = bench::TimeInTurns([&] { driver.Convert(devmode.pub); },
                               [&] { RunFloor(printer, harness::OpenQueue(printer.name()).get(), cache); });
    bench::Report("DrvConvertDevMode / the system's share", times.work, times.base, kLimit);
}

const bench::Group kMainRoad("road", MeasureMainRoad);

}  // namespace
