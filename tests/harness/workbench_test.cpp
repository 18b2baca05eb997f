#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/bytes.h"

namespace harness {
namespace {

std::string PathOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    return Utf8({path, GetModuleFileNameW(module, path, MAX_PATH)});
}

TEST(Package, InstallsAsADriverAndLoadsFromTheSpoolersFolder) {
    const std::wstring name = L"KAVON installed " + std::to_wstring(GetCurrentProcessId());
    InstallPackage(name, L"kx100.ini");
    const ScopeExit remove([&] { RemoveDriver(name); });

    Bytes list(1 << 20);
    DWORD needed = 0, count = 0;
    // Other tests add and remove drivers meanwhile, which can spoil one listing: it fails, or walks past a driver
    // whose neighbour was just removed.
    const DRIVER_INFO_2W* driver = nullptr;
    for (int attempt = 0; attempt < 10 && !driver; ++attempt) {
        if (EnumPrinterDriversW(nullptr, nullptr, 2, list.data(), list.size(), &needed, &count)) {
            const std::span drivers(reinterpret_cast<DRIVER_INFO_2W*>(list.data()), count);
            const auto found = std::ranges::find(drivers, name, &DRIVER_INFO_2W::pName);
            if (found != drivers.end()) driver = &*found;
        }
        if (!driver) Sleep(100);
    }
    ASSERT_NE(driver, nullptr);
    const UniqueModule dll(LoadLibraryW(driver->pConfigFile));
    ASSERT_TRUE(dll);
    EXPECT_THAT(PathOf(dll.get()),
                testing::AllOf(testing::HasSubstr("\\spool\\drivers\\"), testing::EndsWith("kxui.dll")));
}

TEST(TestPrinter, HasItsOwnFilesAndPrinterDataAndLeavesNothing) {
    std::wstring name, ini;
    {
        const TestPrinter first, second;
        name = first.name();
        ini = first.iniPath();
        EXPECT_EQ(PathOf(first.dll()), Utf8(first.driverFile(L"kxui.dll")));
        EXPECT_NE(first.dll(), second.dll());

        wchar_t value[] = L"Value";
        DWORD number = 7, size = 0;
        const auto read = [&](const TestPrinter& printer) {
            return GetPrinterDataW(printer.handle(), value, nullptr, WritableBytesOf(number).data(), 4, &size);
        };
        SetPrinterDataW(first.handle(), value, REG_DWORD, WritableBytesOf(number).data(), sizeof number);
        EXPECT_EQ(read(first), DWORD{ERROR_SUCCESS});
        EXPECT_EQ(read(second), DWORD{ERROR_FILE_NOT_FOUND});
        EXPECT_EQ(DeletePrinterDataW(first.handle(), value), DWORD{ERROR_SUCCESS});
        EXPECT_EQ(read(first), DWORD{ERROR_FILE_NOT_FOUND});
    }
    EXPECT_FALSE(OpenQueue(name));
    EXPECT_EQ(GetFileAttributesW(ini.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Redirect, NestsAndEndsWithItsScope) {
    const UINT real = GetDoubleClickTime();
    {
        const auto outer = REDIRECT(GetDoubleClickTime, [](auto original) { return original() + 1; });
        const auto inner = REDIRECT(GetDoubleClickTime, [](auto original) { return original() * 2; });
        EXPECT_EQ(GetDoubleClickTime(), (real + 1) * 2);
        EXPECT_EQ(EXPORT_OF(GetModuleHandleW(L"user32.dll"), GetDoubleClickTime)(), (real + 1) * 2);
    }
    EXPECT_EQ(GetDoubleClickTime(), real);
}

TEST(Redirect, ReachesAModuleThatIsLoadedLater) {
    const TestPrinter printer;
    int calls = 0;
    // The C runtime of every DLL makes a lock while it starts.
    const auto count = REDIRECT(InitializeCriticalSection, [&](auto original, CRITICAL_SECTION* lock) {
        ++calls;
        original(lock);
    });
    printer.dll();
    EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace harness
