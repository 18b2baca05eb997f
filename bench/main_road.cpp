// The calls that every printing program makes, against what they cannot do without.
#include "bench/bench.h"
#include "datamgr/access_without_hub.h"
#include "harness/driver_calls.h"
#include "harness/installed_queue.h"
#include "harness/ticket_provider.h"
#include "platform/files/ini.h"
#include "platform/files/machine_folders.h"
#include "platform/locator/file_path.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/stored_values.h"
#include "uicore/facade/user_locale.h"

namespace {

using harness::Require;
using harness::TestPrinter;

constexpr double kLimit = 1.25;

/// The system's share of one call: the queue's records and data, the modules, the INI, the store, and the cache with
/// the rights checks of its folder and itself.
void RunFloor(const TestPrinter& printer, HANDLE handle, const std::wstring& cache) {
    Require(GetPrinterInfo2(handle) && QueryPrinterDriverInfo2(handle), "read the queue's records");
    for (std::wstring name : {L"KXPerformanceLog", L"KXCFGXFileInfo", L"KXAdminUCFData", L"KXDeviceProperty",
                              L"InstallDefaultDevmode", L"STMSetting", L"KXPerformanceLog"}) {
        DWORD size = 0;
        GetPrinterDataW(handle, name.data(), nullptr, nullptr, 0, &size);
    }

    const auto installName = ReadIniString(L"CommonDrvInfo", L"DriverNameForInstall", printer.iniPath());
    for (const wchar_t* key : {L"KXTRVS01", L"VNXModule", L"CFGXFile", L"CFGBFile", L"UCFBFile"}) {
        Require(ReadIniString(L"CommonDrvInfo", key, printer.iniPath()).has_value(), "read the INI data file");
    }
    ReadIniString(L"Region Setting", L"Region", printer.iniPath());

    const UniqueModule language(LoadLibraryW(printer.driverFile(L"kxvnx.dll").c_str()));
    const auto store = DataMgr::CreateTRVSController(printer.driverFile(L"kxtrvs01.dll"), handle);
    Require(language && store, "load the language and store modules");
    // One reading of the store, under the driver's key and the queue's below it, serves the call's values.
    using namespace stored_value;
    const auto driverKey = store->MakePrinterKeyPath({kPrinterKeyBase, printer.driverName()});
    const auto queueKey = store->MakePrinterKeyName(printer.name());
    HKEY driver = nullptr;
    HKEY queue = nullptr;
    Require(driverKey && queueKey &&
                store->OpenKey(HKEY_LOCAL_MACHINE, driverKey->c_str(), 0, KEY_READ, &driver) == 0 &&
                store->OpenKey(driver, queueKey->c_str(), 0, KEY_READ, &queue) == 0,
            "open the driver's and the queue's keys in the store");
    for (const auto& [key, name] :
         {std::pair{driver, kSilentMode}, {driver, kFastFeedMode}, {queue, kPointAndPrintClient}}) {
        DWORD value = 0;
        DWORD size = sizeof value;
        store->QueryValue(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    }
    store->CloseKey(queue);
    store->CloseKey(driver);

    // The rights checks that no call can skip: the driver's data folder, which the locator finds for the cache, and
    // the cache in it.
    Require(installName && IFilePath::CreateCommonDataFolder(*installName), "open the driver's data folder");
    Require(ReadTrustedFile(cache).has_value(), "read the model's cache");
}

/// The installed queue, with the path of the model's cache that its first query wrote.
struct InstalledQueue : harness::InstalledQueue {
    void RunFloor() const { ::RunFloor(printer, printer.handle(), cache); }

    std::wstring cache =
        DataMgr::CreateLightFilePathManager(printer.iniPath())->GetFilePath(DriverFileId::kCfgbFile).value();
};

void MeasureMainRoad() {
    InstalledQueue queue;
    const auto& printer = queue.printer;
    auto times =
        bench::TimeInTurns([&] { queue.driver.Capability(DC_PAPERS, &queue.devmode.pub, queue.papers.data()); },
                           [&] { queue.RunFloor(); });
    bench::Report("DC_PAPERS with a DEVMODE / the system's share", times.work, times.base, kLimit);
    // The conversion opens the queue itself, and reads the locale of the console session's user.
    times = bench::TimeInTurns([&] { queue.driver.Convert(queue.devmode.pub); },
                               [&] {
                                   RunFloor(printer, harness::OpenQueue(printer.name()).get(), queue.cache);
                                   Require(UICore::ReadUserLocale(true).has_value(), "read the console user's locale");
                               });
    bench::Report("DrvConvertDevMode / the system's share", times.work, times.base, kLimit);
}

const bench::Group kMainRoad("road", MeasureMainRoad);

/// The print system's ticket service asks a bound provider for these on every job and every settings change.
void MeasureTickets() {
    constexpr double kTicketLimit = 2;
    InstalledQueue queue;
    auto& devmode = queue.devmode;
    const ComScope com;
    const harness::BoundProvider provider(queue.printer.dll(), queue.printer.handle());
    const std::wstring& ini = queue.printer.iniPath();
    // A ticket also names its keywords and options: the Print Ticket resource module, and the language's resource
    // module, which the language module finds through its [Languages] and the language's own section.
    const auto floor = [&] {
        queue.RunFloor();
        Require(!ReadIniSection(L"Languages", ini).empty(), "read the languages");
        ReadIniString(L"CommonDrvInfo.en", L"UILResModule", ini);
        const auto language = ReadIniString(L"CommonDrvInfo", L"UILResModule", ini);
        const auto tickets = ReadIniString(L"CommonDrvInfo", L"UIPTResModule", ini);
        Require(language && tickets, "read the resource modules' names");
        const UniqueModule languageModule(LoadLibraryW(queue.printer.driverFile(*language).c_str()));
        const UniqueModule ticketModule(LoadLibraryW(queue.printer.driverFile(*tickets).c_str()));
        Require(languageModule && ticketModule, "load the resource modules");
    };

    auto times = bench::TimeInTurns(
        [&] {
            harness::TicketXml capabilities;
            Require(provider->GetPrintCapabilities(nullptr, capabilities.put()) == S_OK && capabilities,
                    "get the Print Capabilities");
        },
        floor);
    bench::Report("Print Capabilities / the system's share", times.work, times.base, kTicketLimit);

    const harness::TicketXml filled = harness::EmptyTicket();
    Require(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, filled.get()) == S_OK,
            "convert the default DEVMODE to a ticket");
    const std::wstring ticketText = harness::XmlText(filled);
    const harness::TicketXml ticket = harness::LoadXml(ticketText, "the default ticket");
    times = bench::TimeInTurns(
        [&] {
            auto in = devmode;
            ULONG size = 0;
            DEVMODEW* out = nullptr;
            const HRESULT converted =
                provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out);
            const UniqueTaskMemory<DEVMODEW> owned(out);
            Require(converted == S_OK && out, "convert the ticket to a DEVMODE");
        },
        floor);
    bench::Report("A ticket to a DEVMODE / the system's share", times.work, times.base, kTicketLimit);

    times = bench::TimeInTurns(
        [&] {
            auto in = devmode;
            const harness::TicketXml empty = harness::EmptyTicket();
            Require(provider->ConvertDevModeToPrintTicket(sizeof in, &in.pub, empty.get()) == S_OK,
                    "convert the DEVMODE to a ticket");
        },
        floor);
    bench::Report("A DEVMODE to a ticket / the system's share", times.work, times.base, kTicketLimit);
}

const bench::Group kTickets("tickets", MeasureTickets);

}  // namespace
