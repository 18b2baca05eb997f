// Many calls of each road, and many openings of the sheet, must leave the process as they found it: its heaps, its
// handles, its GDI and USER objects. Afterwards the DLL unloads. KXUI_LONG_USE=1 makes the counts a thousand calls
// and a hundred sheets, which takes some minutes.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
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

/// The process's open handles. GetProcessHandleCount is the plain way, but answers nothing under Wine; there each
/// handle value is tried in turn, since handles are given out from the lowest free value up. The system's list of
/// every process's handles is not asked for: Wine's server crashes when it lists a process that has no handles yet,
/// as one that is just starting beside this test.
DWORD CountHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted) return counted;
    constexpr uintptr_t kStep = 4, kGapAfterTheLast = 4096;
    DWORD flags = 0;
    for (uintptr_t value = kStep, last = 0; value <= last + kGapAfterTheLast * kStep; value += kStep) {
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++counted;
            last = value;
        }
    }
    return counted;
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

/// Runs `road` for a warm-up, and then `times` more, and answers what the process heap grew by.
long long ProcessHeapGrowth(int times, const std::function<void()>& road) {
    for (int i = 0; i < 3; ++i) road();
    const size_t before = UsedBytes(GetProcessHeap());
    for (int i = 0; i < times; ++i) road();
    return static_cast<long long>(UsedBytes(GetProcessHeap())) - static_cast<long long>(before);
}

/// Runs `road` for a warm-up, and then `times` more, and checks that the process grew by no more than noise, and
/// the process heap by no more than `processHeapFloor` besides: what the system's own code keeps for those runs.
void ExpectNoGrowth(const char* what, int times, const std::function<void()>& road, long long processHeapFloor = 0) {
    for (int i = 0; i < 3; ++i) road();
    const Footprint before = Footprint::Now();
    for (int i = 0; i < times; ++i) road();
    const Footprint after = Footprint::Now();
    EXPECT_GT(before.handles, 0u) << "the handles cannot be counted";
    // Allocators keep some free lists and caches of their own; a leak of one block a call exceeds this.
    constexpr size_t kHeapNoise = 16 * 1024;
    const auto floor = static_cast<size_t>(std::max(processHeapFloor, 0LL));
    EXPECT_LE(after.processHeap, before.processHeap + floor + kHeapNoise)
        << what << ": the process heap grew, beyond the " << floor << " bytes that the system keeps";
#if !defined(__i386__)
    // On 32-bit Windows each load of one of the driver's DLLs keeps a few hundred bytes of the C runtime's heap that
    // its threads runtime took as the DLL started; the roads load the language and store modules for each call.
    EXPECT_LE(after.runtimeHeap, before.runtimeHeap + kHeapNoise) << what << ": the C runtime's heap grew";
#endif
    EXPECT_LE(after.handles, before.handles + 2) << what << ": handles were kept";
    EXPECT_LE(after.gdiObjects, before.gdiObjects) << what << ": GDI objects were kept";
    EXPECT_LE(after.userObjects, before.userObjects) << what << ": USER objects were kept";
}

BOOL CALLBACK CountStaticWithAFont(HWND child, LPARAM counted) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, std::size(name));
    *reinterpret_cast<int*>(counted) += _wcsicmp(name, WC_STATICW) == 0 && SendMessageW(child, WM_GETFONT, 0, 0);
    return TRUE;
}

/// The static controls in `window` and below it that were given a font.
int CountStaticsWithAFont(HWND window) {
    int count = 0;
    EnumChildWindows(window, CountStaticWithAFont, reinterpret_cast<LPARAM>(&count));
    return count;
}

INT_PTR CALLBACK BarePage(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

/// A property sheet of the system's own, with one page of `statics` static controls in the dialog font and no code of
/// the driver's: opened as often as the driver's sheet, it shows what the system itself keeps of such sheets.
void ShowBareSheet(int statics) {
    std::vector<WORD> dialog;  // an in-memory dialog template; each item begins on a 4-byte boundary
    const auto put = [&](std::initializer_list<WORD> words) { dialog.insert(dialog.end(), words); };
    const auto putLong = [&](DWORD value) { put({LOWORD(value), HIWORD(value)}); };
    putLong(WS_CHILD | DS_SETFONT | DS_3DLOOK | DS_CONTROL);
    putLong(0);
    put({static_cast<WORD>(statics), 0, 0, 200, 150, 0, 0, 0});  // no menu, the dialog class, no title
    put({8});
    for (const wchar_t letter : std::wstring_view(L"MS Shell Dlg\0", 13)) put({letter});
    for (int i = 0; i < statics; ++i) {
        if (dialog.size() % 2) put({0});
        putLong(WS_CHILD | WS_VISIBLE | SS_LEFT);
        putLong(0);
        put({10, static_cast<WORD>(5 + 10 * i), 100, 8, static_cast<WORD>(100 + i), 0xFFFF, 0x0082, L'x', 0, 0});
    }
    PROPSHEETPAGEW page{.dwSize = sizeof page,
                        .dwFlags = PSP_DLGINDIRECT,
                        .pResource = reinterpret_cast<const DLGTEMPLATE*>(dialog.data()),
                        .pfnDlgProc = BarePage};
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
    PROPSHEETHEADERW sheet{.dwSize = sizeof sheet, .pszCaption = L"Bare", .nPages = 1, .phpage = &handle};
    PropertySheetW(&sheet);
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
    const int times = Repeats(100, 8);
    int statics = 0;
    const auto open = [&] {
        harness::UiDriver sheet([&] { harness::ShowPreferences(dll.get(), printer.handle(), printer.name()); });
        ASSERT_TRUE(sheet.IsOpen());
        statics = CountStaticsWithAFont(sheet.Top());
        sheet.Cancel();
    };
    open();
    // The system's static controls may keep a block for each one that was given a font, after its window is gone:
    // Wine's keep 24 bytes each. That much of the heap's growth is theirs, not the driver's.
    const long long floor = ProcessHeapGrowth(times, [&] {
        harness::UiDriver sheet([&] { ShowBareSheet(statics); });
        ASSERT_TRUE(sheet.IsOpen());
        sheet.Cancel();
    });
    ExpectNoGrowth("Printing Preferences", times, open, floor);
    ExpectUnloads();
}

}  // namespace
