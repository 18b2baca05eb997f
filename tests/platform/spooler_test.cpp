/*
 * Exercises the printer data helpers, the level 2 printer info, the printer names and the trace
 * writer. Most tests make a harness printer first and hand its handle to the functions under test.
 * Where a test must steer or watch a system call, such as GetPrinterW, timeGetTime or
 * OutputDebugStringW, it redirects the call and keeps the result in a local, so that the
 * redirection lasts to the end of the scope. The last trace test works on the store and the log in
 * the common application data folder, and deletes the log before and after.
 */
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <sstream>
#include <thread>
#include <vector>

#include "harness/print_system.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/path.h"
#include "platform/spooler/csr_connection.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/spooler/remote_connection.h"
#include "platform/store/trvs_controller.h"
#include "platform/system/computer_name.h"
#include "platform/system/driver_keys.h"
#include "platform/text.h"
#include "platform/trace/trace.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/trace_mode.h"

namespace {

TEST(PrinterData, IsReadWholeOrInTheExactSize) {
    const harness::TestPrinter printer;
    const HANDLE queue = printer.handle();
    const Bytes large(5000, 7);
    ASSERT_EQ(SetPrinterDataBinary(queue, L"large", large), ERROR_SUCCESS);
    EXPECT_EQ(GetPrinterDataBinary(queue, L"large"), large);
    EXPECT_EQ(GetPrinterDataSize(queue, L"large"), 5000u);
    // One byte too few and one too many are both refused, and the buffer keeps its zeros, so a
    // caller never sees part of a value.
    for (const DWORD size : {4999, 5001}) {
        Bytes buffer(size);
        EXPECT_EQ(GetPrinterDataBinary(queue, L"large", buffer.data(), size), kPrinterDataSizeDiffers);
        EXPECT_EQ(buffer, Bytes(size));
    }

    DWORD number = 0;
    // An empty value reads back as missing, not as one of a different size.
    SetPrinterDataBinary(queue, L"empty", {});
    EXPECT_EQ(GetPrinterDataBinary(queue, L"empty", &number, sizeof number), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrinterDataBinary(nullptr, L"large", &number, sizeof number), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DeletePrinterDataValue(queue, L"large"), ERROR_SUCCESS);
    EXPECT_EQ(GetPrinterDataSize(queue, L"large"), std::nullopt);

    // Ten bytes are the five characters "abcde" without a terminator. A limit of 6 has room for
    // them and a terminator; 5 has not, and the result is then nothing instead of a shortened
    // text.
    SetPrinterDataBinary(queue, L"unterminated", ViewOf(L"abcdefgh", 10));
    EXPECT_EQ(GetPrinterDataString(queue, L"unterminated", 6), L"abcde");
    EXPECT_EQ(GetPrinterDataString(queue, L"unterminated", 5), std::nullopt);
}

TEST(PrinterInfo, IsFetchedAgainWhenItGrewMeanwhile) {
    const harness::TestPrinter printer;
    // Only the size query, which passes no buffer, is told 10 bytes too few. The fetch with a
    // buffer of that size then fails and reports the true size, so GetPrinterInfo2 has to try once
    // more.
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

    // The server comes from the connection, between the bar and the next backslash, and the
    // printer from the published value: "srv" and "Office" give \\srv\Office, and the part in
    // braces is dropped.
    Bytes published = BytesFromText(L"Office");
    SetPrinterDataExW(printer.handle(), L"DsSpooler", L"printerName", REG_SZ, published.data(), published.size());
    EXPECT_EQ(GetCsrPrinterUncName(printer.handle(), connection), L"\\\\srv\\Office");
    // In turn: no CSR prefix, an empty server, and nothing after the server.
    for (const wchar_t* other : {L"\\\\srv\\q", L"\\\\CSR|\\q", L"\\\\CSR|srv"}) {
        EXPECT_EQ(GetCsrPrinterUncName(printer.handle(), other), std::nullopt) << other;
    }

    TRVS::CTRVSController store;
    store.Initialize(TRVS::StoreMode::kEngine, printer.handle(), L"");
    // The key name is made from the resolved name, with a comma for each backslash.
    EXPECT_EQ(store.MakePrinterKeyName(connection), L",,srv,Office");
}

TEST(PrinterName, OnlyAnotherComputersQueueIsRemote) {
    std::wstring here = AppendComputerName(L"\\\\").value();
    // In lower case, so that a comparison that minds case would take this computer for another
    // one.
    CharLowerW(here.data());
    EXPECT_FALSE(IsRemotePrinterConnection(here + L"\\q"));
    // The name with a "2" behind it begins like this computer's, so comparing only the beginning
    // would be wrong.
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
    // The second line would have 208 characters before its time ("UICore, " and 200 times x); it
    // is cut to 127.
    EXPECT_THAT(lines, testing::ElementsAre(L"UICore, Start, 1234\n", testing::SizeIs(127)));

    const auto failing = REDIRECT(OutputDebugStringW, [](auto, const wchar_t*) { SetLastError(ERROR_ACCESS_DENIED); });
    SetLastError(ERROR_MORE_DATA);
    WritePerformanceTrace(L"UICore", L"End");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA)) << "the caller's error survives a trace line";
}

TEST(Trace, WhileTheStoredLevelIsOnLinesAreAlsoAppendedWholeToTheLog) {
    TRVS::CTRVSController store;
    ASSERT_EQ(store.Initialize(TRVS::StoreMode::kModule, nullptr, harness::PackageFolder() + L"\\kxtrvs01.dll"), S_OK);
    const std::wstring log = *GetShellFolder(CSIDL_COMMON_APPDATA) + kTraceLogFile;
    // A log left by an earlier run would spoil both the check that there is none and the count at
    // the end.
    DeleteFileW(log.c_str());
    const auto quiet = REDIRECT(OutputDebugStringW, [](auto, const wchar_t*) {});

    WritePerformanceTrace(L"UICore", L"before");
    EXPECT_EQ(GetFileAttributesW(log.c_str()), INVALID_FILE_ATTRIBUTES) << "no level, no log";

    ASSERT_TRUE(store.SetDwordValue(kPrinterKey, kTraceModeValue, 3));
    EXPECT_EQ(ReadTraceMode(), 3u);
    constexpr int kThreads = 4, kLines = 50;
    std::vector<std::thread> writers;
    writers.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) WritePerformanceTrace(L"Writer" + std::to_wstring(t), L"line");
        });
    }
    // Joined before the level goes back to 0, or lines still to be written would be missing from
    // the count.
    for (auto& writer : writers) writer.join();
    ASSERT_TRUE(store.SetDwordValue(kPrinterKey, kTraceModeValue, 0));
    WritePerformanceTrace(L"UICore", L"after");

    std::istringstream lines(harness::FileContent(log));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // "Writer" and one digit take 7 characters, so the separator must stand at 7. A line mixed
        // from two threads would shift it, as would a tenth thread's successor with two digits.
        EXPECT_TRUE(line.starts_with("Writer") && line.find(", line, ") == 7) << line;
    }
    EXPECT_EQ(count, kThreads * kLines) << "every line once, and none after the level went back to off";
    DeleteFileW(log.c_str());
}

}  // namespace
