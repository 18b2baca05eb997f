#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "harness/installed_queue.h"
#include "harness/system_calls.h"
#include "harness/ticket_provider.h"
#include "platform/com.h"

namespace {

using harness::SystemCallCounter;

/// What one warm call of a road may ask of the system: the work that it cannot skip, and no more.
struct Floor {
    const char* road;
    int iniReads, queueRecordReads, driverRecordReads, printerOpens, storeOpens;
    std::map<std::wstring, int> modules;
    /// Values read more than once, and how often.
    std::map<std::wstring, int> repeatedValues{};
};

int Expected(const Floor& floor, const std::wstring& value) {
    const auto repeated = floor.repeatedValues.find(value);
    return repeated == floor.repeatedValues.end() ? 1 : repeated->second;
}

void ExpectAtFloor(const harness::InstalledQueue& queue, const Floor& floor, const std::function<void()>& call) {
    const SystemCallCounter counter(queue.printer.iniPath());
    call();
    const auto& tally = counter.tally();
    for (const auto& [value, count] : tally.iniReads) {
        EXPECT_EQ(count, Expected(floor, value)) << floor.road << ": " << testing::PrintToString(value);
    }
    EXPECT_EQ(tally.TotalIniReads(), floor.iniReads) << floor.road;
    // Each record costs a call for its size and one for itself.
    EXPECT_EQ(tally.queueRecordReads, floor.queueRecordReads) << floor.road << ": the queue's record once";
    EXPECT_EQ(tally.driverRecordReads, floor.driverRecordReads) << floor.road << ": the driver's record once";
    EXPECT_EQ(tally.printerOpens, floor.printerOpens) << floor.road;
    EXPECT_EQ(tally.storeOpens, floor.storeOpens) << floor.road << ": the store's data file";
    EXPECT_EQ(tally.modules, floor.modules) << floor.road;
    EXPECT_THAT(tally.writes, testing::IsEmpty()) << floor.road << ": a warm read changes nothing";
    for (const auto& [name, count] : tally.printerData) {
        EXPECT_EQ(count, Expected(floor, name)) << floor.road << ": " << testing::PrintToString(name);
    }
}

// The queue keeps its status-monitor setting, so no road needs the status library.
const std::map<std::wstring, int> kStore = {{L"kxtrvs01.dll", 1}};
// The ticket provider also names its keywords in the user's language.
const std::map<std::wstring, int> kTicketModules = {
    {L"kxlres_en.dll", 1}, {L"kxptres.dll", 1}, {L"kxtrvs01.dll", 1}, {L"kxvnx.dll", 1}};
// The language module reads the name of its resource module itself, after the locator.
constexpr wchar_t kResourceModule[] = L"CommonDrvInfo/UILResModule";

TEST(WarmCalls, AskTheSystemOnlyForWhatTheyCannotDoWithout) {
    harness::InstalledQueue queue;
    // The performance switch is asked for each trace line, at the start and the end of the call.
    ExpectAtFloor(queue, {"DC_PAPERS", 5, 2, 2, 0, 1, kStore, {{L"KXPerformanceLog", 2}}},
                  [&] { queue.driver.Capability(DC_PAPERS, &queue.devmode.pub, queue.papers.data()); });
    // The conversion also asks which session it runs in.
    const std::map<std::wstring, int> withSession = {{L"kernel32.dll", 1}, {L"kxtrvs01.dll", 1}, {L"wtsapi32.dll", 1}};
    ExpectAtFloor(queue, {"DrvConvertDevMode", 5, 2, 2, 1, 1, withSession},
                  [&] { queue.driver.Convert(queue.devmode.pub); });
}

TEST(WarmCalls, OfTheTicketProviderAskTheSystemOnlyForWhatTheyCannotDoWithout) {
    harness::InstalledQueue queue;
    const ComScope com;
    const harness::BoundProvider provider(queue.printer.dll(), queue.printer.handle());
    const harness::TicketXml ticket = harness::EmptyTicket();
    ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof queue.devmode, &queue.devmode.pub, ticket.get()), S_OK);

    // The dump switch comes from the machine key, not the store.
    ExpectAtFloor(queue, {"Print Capabilities", 11, 2, 2, 0, 1, kTicketModules, {{kResourceModule, 2}}}, [&] {
        harness::TicketXml capabilities;
        EXPECT_EQ(provider->GetPrintCapabilities(nullptr, capabilities.put()), S_OK);
    });
    ExpectAtFloor(queue, {"a DEVMODE to a ticket", 11, 2, 2, 0, 1, kTicketModules, {{kResourceModule, 2}}}, [&] {
        auto devmode = queue.devmode;
        const harness::TicketXml empty = harness::EmptyTicket();
        EXPECT_EQ(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, empty.get()), S_OK);
    });
    // The base DEVMODE and the merged one are each read into the model, and each asks for the monitor's setting.
    ExpectAtFloor(
        queue, {"a ticket to a DEVMODE", 11, 2, 2, 0, 1, kTicketModules, {{kResourceModule, 2}, {L"STMSetting", 2}}},
        [&] {
            auto devmode = queue.devmode;
            ULONG size = 0;
            DEVMODEW* out = nullptr;
            EXPECT_EQ(provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof devmode, &devmode.pub, &size, &out),
                      S_OK);
            CoTaskMemFree(out);
        });
}

}  // namespace
