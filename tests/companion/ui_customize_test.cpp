#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <vector>

#include "datamgr/devmode/layout.h"
#include "harness/test_printer.h"
#include "kxui/companion.h"
#include "uicore/ids.h"

namespace {

using harness::TestPrinter;
using ::testing::ElementsAre;

class UICustomize : public ::testing::Test {
public:
    void SetUp() override { ASSERT_EQ(Open(KXUICF_FROM_PRINTER), KXUICF_OK); }
    void TearDown() override {
        if (handle) {
            EXPECT_EQ(Call(KXUICF_CLOSE), KXUICF_OK);
        }
    }

    int Call(DWORD number, DWORD p2 = 0, ULONG_PTR p3 = 0, DWORD p4 = 0, void* p5 = nullptr, DWORD* p6 = nullptr,
             DEVMODEW* p7 = nullptr, DWORD* p8 = nullptr) {
        return DRIVER_EXPORT(printer, DRVUICustomizeFunc)(handle, number, p2, p3, p4, p5, p6, p7, p8);
    }
    int Open(DWORD source, DEVMODEW* devmode = nullptr, DWORD* devmodeSize = nullptr,
             DWORD handleSize = sizeof(void*)) {
        const std::wstring& name = printer.name();
        return Call(KXUICF_OPEN, source, reinterpret_cast<ULONG_PTR>(name.c_str()), DWORD(2 * name.size() + 2), &handle,
                    &handleSize, devmode, devmodeSize);
    }
    std::optional<DWORD> Value(DWORD id) {
        DWORD value = 0, size = sizeof value;
        if (Call(KXUICF_GET_VALUE, id, 0, 0, &value, &size) != KXUICF_OK) return std::nullopt;
        return value;
    }
    int SetValue(DWORD id, DWORD value) { return Call(KXUICF_SET_VALUE, id, value, sizeof(DWORD)); }
    std::vector<DWORD> List(DWORD number, DWORD id) {
        DWORD size = 0;
        EXPECT_EQ(Call(number, id, 0, 0, nullptr, &size), KXUICF_TOO_SMALL);
        std::vector<DWORD> values(size / 4);
        EXPECT_EQ(Call(number, id, 0, 0, values.data(), &size), KXUICF_OK);
        return values;
    }
    ConvDev::DriverDevmode Devmode() {
        ConvDev::DriverDevmode devmode{};
        DWORD size = sizeof devmode;
        EXPECT_EQ(Call(KXUICF_GET_DEVMODE, 0, 0, 0, &devmode, &size), KXUICF_OK);
        return devmode;
    }

    /// The bytes allocated on the process heap and on the C runtime's.
    static size_t BytesInUse() {
        size_t bytes = 0;
        for (const HANDLE heap : {GetProcessHeap(), reinterpret_cast<HANDLE>(_get_heap_handle())}) {
            PROCESS_HEAP_ENTRY entry{};
            HeapLock(heap);
            while (HeapWalk(heap, &entry)) {
                if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
            }
            HeapUnlock(heap);
        }
        return bytes;
    }

    const TestPrinter printer;
    KXUICF_HANDLE handle = nullptr;
};

TEST_F(UICustomize, OpensOnlyWithWhatItNeeds) {
    KXUICF_HANDLE mine = handle;
    handle = nullptr;
    EXPECT_EQ(Call(9), KXUICF_UNKNOWN);
    EXPECT_EQ(Call(KXUICF_GET_VALUE, KXUICF_ID_COPIES), KXUICF_FAILED) << "no handle";
    EXPECT_EQ(Open(KXUICF_FROM_PRINTER, nullptr, nullptr, 8 + sizeof(void*)), KXUICF_FAILED);
    EXPECT_EQ(handle, nullptr);
    ConvDev::DriverDevmode devmode{};
    DWORD shortSize = sizeof devmode - 4;
    EXPECT_EQ(Open(KXUICF_FROM_CALLER, &devmode.pub, &shortSize), KXUICF_FAILED);
    EXPECT_EQ(handle, nullptr);
    handle = reinterpret_cast<KXUICF_HANDLE>(16);
    EXPECT_EQ(Call(KXUICF_GET_VALUE, KXUICF_ID_COPIES), KXUICF_FAILED) << "an unreadable handle";
    handle = mine;

    DWORD size = 0;
    EXPECT_EQ(Call(KXUICF_GET_DEVMODE, 0, 0, 0, nullptr, &size), KXUICF_TOO_SMALL);
    EXPECT_EQ(size, ConvDev::kDevmodeSize);
    EXPECT_EQ(Value(KXUICF_ID_VERSION), DWORD{KXUICF_VERSION});
    EXPECT_EQ(Call(KXUICF_GET_VALUE, 12345, 0, 0, nullptr, &size), KXUICF_UNKNOWN);
}

TEST_F(UICustomize, AHandleBufferThatCannotBeWrittenLeavesNothingOpen) {
    void* readOnly = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READONLY);
    ASSERT_NE(readOnly, nullptr);
    const std::wstring& name = printer.name();
    const auto open = [&] {
        DWORD handleSize = sizeof(void*);
        return Call(KXUICF_OPEN, KXUICF_FROM_PRINTER, reinterpret_cast<ULONG_PTR>(name.c_str()),
                    DWORD(2 * name.size() + 2), readOnly, &handleSize);
    };
    EXPECT_EQ(open(), KXUICF_FAILED);  // whatever the first call sets up for good
    const size_t before = BytesInUse();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(open(), KXUICF_FAILED);
    // Each open that got as far as the printer left its settings model behind, far more than this.
    EXPECT_LT(BytesInUse(), before + 16 * 1024);
    VirtualFree(readOnly, 0, MEM_RELEASE);
}

TEST_F(UICustomize, MapsTheCallersValuesToTheSettings) {
    EXPECT_EQ(SetValue(KXUICF_ID_COPIES, 3), KXUICF_OK);
    EXPECT_EQ(Devmode().pub.dmCopies, 3);
    EXPECT_THAT(List(KXUICF_GET_CHOICES, KXUICF_ID_COPIES), ElementsAre(1, 999));

    EXPECT_EQ(SetValue(KXUICF_ID_COLOR, 0), KXUICF_OK);
    EXPECT_EQ(Devmode().pub.dmColor, DMCOLOR_MONOCHROME);
    EXPECT_EQ(Value(KXUICF_ID_COLOR_TOO), 0u);
    EXPECT_EQ(SetValue(KXUICF_ID_COLOR, 7), KXUICF_FAILED) << "no such value";

    ASSERT_EQ(SetValue(KXUICF_ID_PAGES_PER_SHEET, 1), KXUICF_OK);  // two pages
    ASSERT_EQ(SetValue(KXUICF_ID_PAGE_ORDER, 0), KXUICF_OK);
    EXPECT_EQ(Value(KXUICF_ID_PAGE_ORDER), 0u);
    DWORD name[32] = {};
    DWORD size = sizeof name;
    EXPECT_EQ(Call(KXUICF_GET_VALUE_NAME, KXUICF_ID_COLOR, 1, sizeof(DWORD), name, &size), KXUICF_OK);
    EXPECT_STRNE(reinterpret_cast<wchar_t*>(name), L"");
}

TEST_F(UICustomize, ListsThePairsOfMediaAndResolutionAndLeavesTheSettings) {
    const auto before = Devmode();
    const auto all = List(KXUICF_GET_ALL_CHOICES, KXUICF_ID_MEDIA_AND_QUALITY);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], 0u);
    EXPECT_GT(all[1], 1u) << "pairs";
    const auto now = List(KXUICF_GET_CHOICES, KXUICF_ID_MEDIA_AND_QUALITY);
    EXPECT_FALSE(now.empty());
    const auto after = Devmode();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0) << "listing changed nothing";

    wchar_t name[128] = {};
    DWORD size = sizeof name;
    ASSERT_EQ(Call(KXUICF_GET_VALUE_NAME, KXUICF_ID_MEDIA_AND_QUALITY, now.back(), sizeof(DWORD), name, &size),
              KXUICF_OK);
    EXPECT_NE(std::wstring(name).find(L','), std::wstring::npos) << "medium,resolution";
    EXPECT_EQ(SetValue(KXUICF_ID_MEDIA_AND_QUALITY, now.back()), KXUICF_OK);
    EXPECT_EQ(SetValue(KXUICF_ID_MEDIA_AND_QUALITY, all[1]), KXUICF_FAILED) << "beyond the list";
}

}  // namespace
