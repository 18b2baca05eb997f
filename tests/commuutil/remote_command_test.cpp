#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <kxui/status_library.h>

#include "commuutil/printer/remote_command.h"
#include "commuutil/printer/setting_sheet.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "harness/test_printer.h"
#include "tests/commuutil/port_file.h"
#include "uicore/ids.h"

namespace {

using CommuUtil::CRemoteCmd;
using CommuUtil::RemoteSetting;
namespace script = harness::status_library;
using namespace std::string_view_literals;

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(RemoteCommand, EncodesEachSettingsValue) {
    const struct {
        RemoteSetting kind;
        int32_t value;
        Bytes packet;
    } cases[] = {
        {RemoteSetting::kPowerOffTime, 750, {'O', 'T', 4, 0, 0, 1, 0xEE, 0x02}},
        {RemoteSetting::kPowerOffTime, 0, {'O', 'T', 4, 0, 0, 1, 0xFF, 0xFF}},
        {RemoteSetting::kPowerOffTime, 751, {'O', 'T', 4, 0, 0, 1, 0xFF, 0xFF}},
        {RemoteSetting::kSleepTime, 720, {'E', 'X', 7, 0, 0, 0, 0, 0, 0x34, 0xC0, 0xA8}},
        {RemoteSetting::kSleepTime, 721, {'E', 'X', 7, 0, 0, 0, 0, 0, 0x34, 0xFF, 0xFF}},
        {RemoteSetting::kSleepTime, -1, {'E', 'X', 7, 0, 0, 0, 0, 0, 0x34, 0xFF, 0xFF}},
        {RemoteSetting::kAutoPowerOn, 1, {'O', 'N', 2, 0, 0, 1}},
        {RemoteSetting::kAutoPowerOn, 2, {'O', 'N', 2, 0, 0, 0}},
        {static_cast<RemoteSetting>(3), 1, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CRemoteCmd(c.kind).BuildSettingPacket(c.value), c.packet) << int(c.kind) << " " << c.value;
    }
}

TEST(RemoteCommand, SendsATimerOf750InARawJob) {
    const harness::TestPrinter printer;
    const JobTurn turn;
    ASSERT_TRUE(CRemoteCmd(RemoteSetting::kPowerOffTime).SendSettingPackets(printer.handle(), 750));
    Bytes expected{0x00, 0x00, 0x00, 0x1B, 0x01};
    for (const std::string_view text : {"@KJL 1284.4\n@KJL     \n"sv, "\x1B(R\x08\x00\x00REMOTE1"sv, "LD\x00\x00"sv,
                                        "OT\x04\x00\x00\x01\xEE\x02"sv, "SV\x00\x00"sv, "\x1B\x00\x00\x00"sv}) {
        AppendBytes(expected, Text(text));
    }
    EXPECT_EQ(WaitForPortFile(printer, expected.size()), expected);
    EXPECT_FALSE(CRemoteCmd(static_cast<RemoteSetting>(7)).SendSettingPackets(printer.handle(), 1));
}

TEST(RemoteCommand, AFailedOrShortWriteFailsTheJob) {
    const harness::TestPrinter printer;
    const JobTurn turn;
    // The spooler itself writes the whole job to the port at its end, so only the first write is spoilt.
    const auto spoilFirstWrite = [&](const std::function<BOOL(HANDLE, void*, DWORD, DWORD*)>& spoil) {
        int writes = 0;
        const auto patch =
            REDIRECT(WritePrinter, [&](auto original, HANDLE queue, void* data, DWORD size, DWORD* done) {
                return writes++ == 0 ? spoil(queue, data, size, done) : original(queue, data, size, done);
            });
        return CRemoteCmd(RemoteSetting::kAutoPowerOn).SendSettingPackets(printer.handle(), 1);
    };
    EXPECT_FALSE(spoilFirstWrite([](HANDLE, void*, DWORD, DWORD*) { return FALSE; }));
    EXPECT_FALSE(spoilFirstWrite([](HANDLE, void*, DWORD, DWORD* done) {
        *done = 0;
        return TRUE;
    }));
    EXPECT_FALSE(spoilFirstWrite(
        [](HANDLE queue, void* data, DWORD size, DWORD* done) { return WritePrinter(queue, data, size / 2, done); }));
    EXPECT_TRUE(spoilFirstWrite(
        [](HANDLE queue, void* data, DWORD size, DWORD* done) { return WritePrinter(queue, data, size, done); }));
}

TEST(RemoteCommand, ReadsTheValueOnTheChannelThatTheLibraryNames) {
    const harness::TestPrinter printer;
    const std::wstring library = printer.driverFile(L"kxstatus.dll");
    const CRemoteCmd timer(RemoteSetting::kPowerOffTime);
    script::Script(script::kCommand, L"Reply", Text("@BDC PS\r\nOT:012C01"));
    EXPECT_EQ(timer.SendCommand(printer.name(), library), 300);
    EXPECT_THAT(harness::RecordedCalls(L"PrSendReceive"),
                testing::ElementsAre(L"PrSendReceiveRemoteCommand " + printer.name() + L" 4F5402000101"));
    EXPECT_THAT(harness::RecordedCalls(L"PrRemoteReplyFree"), testing::SizeIs(1));

    script::Script(script::kChannel, L"Current", PR_CHANNEL_D4);
    script::Script(script::kCommand, L"Reply", Text("@BDC PS\r\not:01FFFF"));
    EXPECT_EQ(timer.SendCommand(printer.name(), library), 0);
    EXPECT_EQ(harness::RecordedCalls(L"PrSendReceiveD4Command").at(0),
              L"PrSendReceiveD4Command " + printer.name() + L" 6F7402000101");
    EXPECT_THAT(harness::RecordedCalls(L"PrD4ReplyFree"), testing::SizeIs(1));

    // The older library has only the D4 channel.
    script::Script(script::kChannel, L"Current", PR_CHANNEL_REMOTE);
    script::Script(script::kCommand, L"Reply", Text("@BDC PS\r\nex:00000034:100E"));
    EXPECT_EQ(CRemoteCmd(RemoteSetting::kSleepTime).SendCommand(printer.name(), printer.driverFile(L"kxstatus1.dll")),
              60);
}

TEST(RemoteCommand, AGarbledReplyOrAFailureGivesNoValue) {
    const harness::TestPrinter printer;
    const std::wstring library = printer.driverFile(L"kxstatus.dll");
    const CRemoteCmd timer(RemoteSetting::kPowerOffTime);
    const struct {
        const char* reply;
        std::optional<int32_t> value;
    } replies[] = {
        {"@BDC PS\r\nOT:01EE02", 750},
        {"@BDC PS\r\nOT:01EF02", std::nullopt},  // 751
        {"@BDC PS\r\nOT:012C", std::nullopt},
        {"@BDC PS\r\nOT:012C0G", std::nullopt},
        {"@BDC PS\r\not:012C01", std::nullopt},
        {"@BDC ST\r\nOT:012C01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : replies) {
        script::Script(script::kCommand, L"Reply", Text(r.reply));
        EXPECT_EQ(timer.SendCommand(printer.name(), library), r.value) << r.reply;
    }
    script::Script(script::kCommand, L"Reply", Text("@BDC PS\r\nON:02"));
    EXPECT_EQ(CRemoteCmd(RemoteSetting::kAutoPowerOn).SendCommand(printer.name(), library), std::nullopt);
    script::Script(script::kCommand, L"Reply", Text("@BDC PS\r\nEX:00000034:C1A8"));
    EXPECT_EQ(CRemoteCmd(RemoteSetting::kSleepTime).SendCommand(printer.name(), library), std::nullopt);

    script::Script(script::kCommand, L"Reply", Text("@BDC PS\r\nOT:012C01"));
    script::Script(script::kCommand, L"Result", 1);
    EXPECT_EQ(timer.SendCommand(printer.name(), library), std::nullopt);
    EXPECT_THAT(harness::RecordedCalls(L"PrRemoteReplyFree"), testing::SizeIs(std::size(replies) + 3));
    script::Script(script::kCommand, L"Result", 0);
    script::Script(script::kChannel, L"Current", PR_CHANNEL_ERROR);
    EXPECT_EQ(timer.SendCommand(printer.name(), library), std::nullopt);
    EXPECT_EQ(timer.SendCommand(printer.name(), printer.driverFile(L"missing.dll")), std::nullopt);
    EXPECT_EQ(timer.SendCommand(L"", library), std::nullopt);
}

TEST(SettingSheet, CarriesTheTimeAndTheInformationThatTheModelAsksFor) {
    const SYSTEMTIME now{2026, 12, 2, 29, 3, 4, 5, 0};
    const Bytes sheet =
        CommuUtil::CSettingSheetPrinter::BuildPrinterIdSheet(caps_ink1::kIdSheetInfo0 | caps_ink1::kRtInfo, now);
    EXPECT_EQ(sheet.size(), 91u);
    const Bytes time{'T', 'I', 8, 0, 0, 0x07, 0xEA, 12, 29, 3, 4, 5};
    EXPECT_NE(std::search(sheet.begin(), sheet.end(), time.begin(), time.end()), sheet.end());
    const Bytes info{'A', 'I', 3, 0, 0, 0, 0, 'A', 'I', 3, 0, 0, 0, 3};
    EXPECT_NE(std::search(sheet.begin(), sheet.end(), info.begin(), info.end()), sheet.end());
    EXPECT_EQ(CommuUtil::CSettingSheetPrinter::BuildPrinterIdSheet(caps_ink1::kSheetPreamble, now).size(), 77u + 27);
    EXPECT_EQ(CommuUtil::CSettingSheetPrinter::BuildStatusSheet(0).size(), 69u);
}

TEST(SettingSheet, PrintsTheStatusSheetOfTheHubsPrinter) {
    const harness::TestPrinter printer;
    const JobTurn turn;
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    ASSERT_TRUE(hub.GetLogPrinter());
    ASSERT_TRUE(CommuUtil::CSettingSheetPrinter::PrintStatusSheet(hub));
    const Bytes expected = CommuUtil::CSettingSheetPrinter::BuildStatusSheet(hub.GetLogPrinter()->GetCapsInk1());
    EXPECT_EQ(WaitForPortFile(printer, expected.size()), expected);

    DataMgr::CDataManagerInk empty(DataMgr::HubOptions{});
    EXPECT_FALSE(CommuUtil::CSettingSheetPrinter::PrintPrinterIdSheet(empty));
}

}  // namespace
