#include <windows.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include "harness/test_printer.h"
#include "harness/wine_gaps.h"
#include "tests/support/rights_stand_in.h"

namespace {

/// Gives each test an empty common application-data folder, and fails one that leaves a heap damaged.
class Housekeeper : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // A test that starts this program again shares its folder with that process.
        if (!GetEnvironmentVariableW(harness::kCommonDataVariable, nullptr, 0)) commonData_.emplace();
        // Tests share the user's registry: a store that another test found locked for too long must not lock this
        // one out for the rest of the day.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\KAVON\\PRINTER\\KXTRVS", L"DFOF");
    }

    void OnTestEnd(const testing::TestInfo&) override {
        commonData_.reset();
        EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr)) << "the process heap is damaged";
        EXPECT_TRUE(HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, nullptr))
            << "the C runtime's heap is damaged";
    }

    std::optional<harness::PrivateCommonData> commonData_;
};

}  // namespace

int wmain(int count, wchar_t** words) {
    testing::InitGoogleTest(&count, words);
    harness::FillWineGaps();
    const harness::ImportPatch descriptors("GetKernelObjectSecurity",
                                           reinterpret_cast<void*>(&testsupport::KernelObjectSecurityAsReported));
    testing::UnitTest::GetInstance()->listeners().Append(new Housekeeper);
    return RUN_ALL_TESTS();
}
