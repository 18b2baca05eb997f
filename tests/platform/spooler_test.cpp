#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/spooler/printer_name.h"
#include "platform/store/trvs_controller.h"
#include "platform/system/computer_name.h"
#include "platform/text.h"
#include "platform/trace.h"

namespace {

TEST(PrinterData, IsReadWholeOrInTheExactSize) {
    const harness::TestPrinter printer;
    const HANDLE queue = printer.handle();
    const Bytes large(5000, 7);
    ASSERT_EQ(SetPrinterDataBinary(queue, L"large", large), ERROR_SUCCESS);
    EXPECT_EQ(GetPrinterDataBinary(queue, L"large"), large);
    EXPECT_EQ(GetPrinterDataSize(queue, L"large"), 5000u);
    for (const DWORD size : {4999, 5001}) {
        Bytes buffer(size);
        EXPECT_EQ(GetPrinterDataBinary(queue, L"large", buffer.data(), size), kPrinterDataSizeDiffers);
        EXPECT_EQ(buffer, Bytes(size));
    }

    DWORD number = 0;
    SetPrinterDataBinary(queue, L"empty", {});
    EXPECT_EQ(GetPrinterDataBinary(queue, L"empty", &number, sizeof number), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrinterDataBinary(nullptr, L"large", &number, sizeof number), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DeletePrinterDataValue(queue, L"large"), ERROR_SUCCESS);
    EXPECT_EQ(GetPrinterDataSize(queue, L"large"), std::nullopt);

    SetPrinterDataBinary(queue, L"unterminated", ViewOf(L"abcdefgh", 10));
    EXPECT_EQ(GetPrinterDataString(queue, L"unterminated", 6), L"abcde");
    EXPECT_EQ(GetPrinterDataString(queue, L"unterminated", 5), std::nullopt);
}

TEST(PrinterInfo, IsFetchedAgainWhenItGrewMeanwhile) {
    const harness::TestPrinter printer;
    const auto growing =
        REDIRECT(GetPrinterW, [](auto original, HANDLE queue, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
            const BOOL result = original(queue, level, buffer, size, needed);
            if (!buffer) *needed -= 10;
            return result;
        });
    const auto info = GetPrinterInfo2(printer.handle());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pPrinterName, printer.name());
    EXPECT_FALSE(GetPrinterInfo2(nullptr));
}

TEST(PrinterName, ARenderingConnectionResolvesToItsPublishedName) {
    const harness::TestPrinter printer;
    const wchar_t* connection = L"\\\\CSR|srv\\{guid}";
    EXPECT_EQ(GetCsrPrinterUncName(printer.handle(), connection), std::nullopt);

    Bytes published = BytesFromText(L"Office");
    SetPrinterDataExW(printer.handle(), L"DsSpooler", L"printerName", REG_SZ, published.data(), published.size());
    EXPECT_EQ(GetCsrPrinterUncName(printer.handle(), connection), L"\\\\srv\\Office");
    for (const wchar_t* other : {L"\\\\srv\\q", L"\\\\CSR|\\q", L"\\\\CSR|srv"}) {
        EXPECT_EQ(GetCsrPrinterUncName(printer.handle(), other), std::nullopt) << other;
    }

    TRVS::CTRVSController store;
    store.Initialize(TRVS::StoreMode::kEngine, printer.handle(), L"");
    EXPECT_EQ(store.MakePrinterKeyName(connection), L",,srv,Office");
}

TEST(PrinterName, OnlyAnotherComputersQueueIsRemote) {
    std::wstring here = AppendComputerName(L"\\\\").value();
    CharLowerW(here.data());
    EXPECT_FALSE(IsRemotePrinterConnection(here + L"\\q"));
    EXPECT_TRUE(IsRemotePrinterConnection(here + L"2\\q"));
    EXPECT_FALSE(IsRemotePrinterConnection(L"local"));
}

TEST(Trace, IsSwitchedOnByPrinterDataAndWritesBoundedLines) {
    const harness::TestPrinter printer;
    EXPECT_FALSE(IsPerformanceLogOn(printer.handle()));
    SetPrinterDataDword(printer.handle(), L"KXPerformanceLog", 2);
    EXPECT_TRUE(IsPerformanceLogOn(printer.handle()));

    std::vector<std::wstring> lines;
    const auto clock = REDIRECT(timeGetTime, [](auto) { return 1234; });
    const auto output = REDIRECT(OutputDebugStringW, [&](auto, const wchar_t* line) { lines.push_back(line); });
    WritePerformanceTrace(L"UICore", L"Start");
    WritePerformanceTrace(L"UICore", std::wstring(200, L'x'));
    EXPECT_THAT(lines, testing::ElementsAre(L"UICore, Start, 1234\n", testing::SizeIs(127)));
}

}  // namespace
