// Many calls of each road, and many openings of the sheet, must leave the process as they found it: its heaps, its
// handles, its GDI and USER objects. Afterwards the DLL unloads. KXUI_LONG_USE=1 makes the counts a thousand calls
// and a hundred sheets, which takes some minutes.
#include <gtest/gtest.h>
#include <malloc.h>
#include <winternl.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "datamgr/devmode/layout.h"
#include "harness/driver_calls.h"
#include "harness/sheets.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "platform/driver_interface.h"
#include "tests/robustness/ticket_road.h"

namespace {

using ConvDev::DriverDevmode;
using harness::DriverCalls;

int Repeats(int full, int quick) {
    return std::getenv("KXUI_LONG_USE") ? full : quick;
}

/// The bytes that a heap has lent and not had back.
size_t UsedBytes(HANDLE heap) {
    size_t used = 0;
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
    }
    HeapUnlock(heap);
    return used;
}

/// The process's open handles, as the system's list of all handles shows them. GetProcessHandleCount is the plain
/// way, but answers nothing under Wine.
DWORD CountHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted) return counted;
    using Query = LONG(WINAPI*)(SYSTEM_INFORMATION_CLASS, void*, ULONG, ULONG*);
    const auto query =
        reinterpret_cast<Query>(harness::ExportAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation"));
    std::vector<BYTE> list(1 << 20);
    ULONG size = 0;
    while (query(SystemHandleInformation, list.data(), static_cast<ULONG>(list.size()), &size) < 0) {
        if (list.size() >= (64u << 20)) return 0;
        list.resize(list.size() * 2);
    }
    const auto* handles = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(list.data());
    return static_cast<DWORD>(
        std::count_if(handles->Handle, handles->Handle + handles->Count,
                      [](const SYSTEM_HANDLE_ENTRY& entry) { return entry.OwnerPid == GetCurrentProcessId(); }));
}

struct Footprint {
    size_t processHeap, runtimeHeap;
    DWORD handles, gdiObjects, userObjects;

    static Footprint Now() {
        return {UsedBytes(GetProcessHeap()), UsedBytes(reinterpret_cast<HANDLE>(_get_heap_handle())), CountHandles(),
                GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
    }
};

/// Runs `road` for a warm-up, and then `times` more, and checks that the process grew by no more than noise.
void ExpectNoGrowth(const char* what, int times, const std::function<void()>& road) {
    for (int i = 0; i < 3; ++i) road();
    const Footprint before = Footprint::Now();
    for (int i = 0; i < times; ++i) road();
    const Footprint after = Footprint::Now();
    EXPECT_GT(before.handles, 0u) << "the handles cannot be counted";
    // Allocators keep some free lists and caches of their own; a leak of one block a call exceeds this.
    constexpr size_t kHeapNoise = 16 * 1024;
    EXPECT_LE(after.processHeap, before.processHeap + kHeapNoise) << what << ": the process heap grew";
#if !defined(__i386__)
    // On 32-bit Windows each load of one of the driver's DLLs keeps a few hundred bytes of the C runtime's heap that
    // its threads runtime took as the DLL started; the roads load the language and store modules for each call.
    EXPECT_LE(after.runtimeHeap, before.runtimeHeap + kHeapNoise) << what << ": the C runtime's heap grew";
#endif
    EXPECT_LE(after.handles, before.handles + 2) << what << ": handles were kept";
    EXPECT_LE(after.gdiObjects, before.gdiObjects) << what << ": GDI objects were kept";
    EXPECT_LE(after.userObjects, before.userObjects) << what << ": USER objects were kept";
}

class LongUse : public testing::Test {
protected:
    /// The module may unload once all that the test made of it is gone.
    void ExpectUnloads() {
        const auto canUnload = EXPORT_OF(dll.get(), DllCanUnloadNow);
        EXPECT_EQ(canUnload(), S_OK);
        dll.reset();
        EXPECT_EQ(GetModuleHandleW(L"kxui.dll"), nullptr) << "the DLL stays loaded";
    }

    harness::TestPrinter printer;
    UniqueModule dll = harness::LoadInterfaceDll(printer.handle());
    DriverCalls driver{dll.get(), printer.handle(), printer.name()};
};

TEST_F(LongUse, TheSpoolerRoadsKeepNothing) {
    const int times = Repeats(1000, 40);
    ExpectNoGrowth("capabilities", times, [&] {
        driver.List<WORD>(DC_PAPERS);
        driver.Names(DC_BINNAMES);
    });
    const DriverDevmode base = driver.Default();
    ExpectNoGrowth("the default DEVMODE", times, [&] { driver.Default(); });
    auto changed = base;
    changed.pub.dmCopies = 4;
    ExpectNoGrowth("a conversion", times, [&] { driver.Convert(changed.pub); });
    ExpectNoGrowth("document properties", times, [&] { driver.Validate(&changed.pub); });
    ExpectUnloads();
}

TEST_F(LongUse, TicketConversionsKeepNothing) {
    const DriverDevmode base = driver.Default();
    {
        const ComScope com;
        const auto provider = robustness::BoundProvider(EXPORT_OF(dll.get(), DllGetClassObject), printer.handle());
        ASSERT_TRUE(provider);

        ExpectNoGrowth("tickets", Repeats(1000, 40), [&] {
            const auto ticket = robustness::EmptyTicket();
            auto in = base;
            ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof in, &in.pub, ticket.get()), S_OK);
            ULONG size = 0;
            DEVMODEW* out = nullptr;
            ASSERT_EQ(provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out), S_OK);
            CoTaskMemFree(out);
        });
    }
    ExpectUnloads();
}

TEST_F(LongUse, OpeningTheSheetKeepsNothing) {
    ExpectNoGrowth("Printing Preferences", Repeats(100, 8), [&] {
        harness::UiDriver sheet([&] { harness::ShowPreferences(dll.get(), printer.handle(), printer.name()); });
        ASSERT_TRUE(sheet.IsOpen());
        sheet.Cancel();
    });
    ExpectUnloads();
}

}  // namespace
