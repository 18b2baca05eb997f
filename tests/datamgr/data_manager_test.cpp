#include <gmock/gmock.h>

#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "harness/redirect.h"
#include "platform/files/io/file_replacement.h"
#include "sample_queue.h"
#include "tests/support/rights_stand_in.h"
#include "uiproc/framework/style/style_condition.h"

namespace DataMgr {
namespace {

using UICore::Attr;
using UIRes::ConditionEntry;
using Hub = SampleQueue;

TEST_F(Hub, LendsEachObjectOnceAndTriesAgainAfterAFailure) {
    const std::wstring modelFile = printer.driverFile(L"kx100.cfgx");
    const std::string content = harness::FileContent(modelFile);
    CDataManagerInk detached({.iniPath = printer.iniPath(), .pathMode = 1});
    ASSERT_TRUE(DeleteFileW(modelFile.c_str()));
    EXPECT_EQ(detached.GetUICore(), nullptr);
    EXPECT_EQ(detached.GetLogPrinter(), nullptr);
    EXPECT_TRUE(detached.IsFunctionAvailable(999)) << "without a model everything counts as available";

    harness::PutFile(modelFile, content);
    const auto* loaded = detached.GetUICore();
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(detached.GetUICore(), loaded);
    EXPECT_NE(detached.GetStampManagerB(), nullptr);
    EXPECT_EQ(detached.GetConvDev(), nullptr) << "a converter needs a queue";

    hub.Initialize({.printer = printer.handle(), .onlyFunctions = {fid::kCopies}});
    EXPECT_THAT(Required(hub.GetUICore()).GetFunctionIds(), testing::ElementsAre(fid::kCopies));
    EXPECT_EQ(hub.GetStampManagerA(), nullptr);
}

TEST_F(Hub, ViewsHoldTheModelsFixedData) {
    ExtendModel("</X>", R"(<J i="700" S="f"/><J i="701" S="f" E="f"/>)");
    const CLogPrinterInk& capabilities = Required(hub.GetLogPrinter());
    EXPECT_EQ(capabilities.printRatePpm, 15);
    EXPECT_EQ(capabilities.structVersionIndex, 1u);
    EXPECT_EQ(capabilities.customDriverVersion, std::nullopt);
    EXPECT_EQ(capabilities.GetInkEntry(1).value().color, 0x00AEEFu);
    EXPECT_FALSE(capabilities.GetInkEntry(4));
    EXPECT_EQ(capabilities.GetMarginEntry(1).value().margins, (ConvDev::Margins{18, 20, 18, 35}));

    const CUIInfoInk& info = Required(hub.GetUIInfo());
    EXPECT_EQ(info.apiVersion, L"1.50");
    EXPECT_EQ(info.GetFunctionUIState(fid::kNozzleCheck), UIState::kEnabled);
    EXPECT_EQ(info.GetFunctionUIState(fid::kUserPaperBorderless), UIState::kNotListed);
    EXPECT_EQ(info.GetFunctionUIState(700), UIState::kHidden);
    EXPECT_EQ(info.GetFunctionUIState(701), UIState::kDisabled);
    EXPECT_EQ(info.GetFunctionFlags(fid::kPanelSettings), ui_function_flag::kDisabledWithoutAdmin);
}

TEST_F(Hub, AvailabilityFollowsTheModelAndTheIni) {
    Choose(fid::kSettingsLock, toggle::kOn);
    EXPECT_TRUE(hub.IsFunctionAvailable(fid::kCopies)) << "locked";
    EXPECT_FALSE(hub.IsFunctionAvailable(fid::kCallerKind)) << "hidden";
    EXPECT_FALSE(hub.IsFunctionAvailable(499));
    EXPECT_FALSE(hub.IsFunctionAvailable(999));

    const struct {
        const wchar_t *section, *key, *value;
        uint32_t function;
        bool available;
    } steps[] = {
        {L"SecurityInfo", L"ConfidentialJob", L"0", fid::kJobPassword, false},
        {L"SecurityInfo", L"AccessControl", nullptr, fid::kAccessPassword, true},
        {L"SecurityInfo", L"AccessControl", L"0", fid::kAccessControl, false},
        {L"PowerOffInfo", L"Def", L"-", fid::kPowerOffTimer, false},
        {L"PowerOffInfo", L"TimeVal", L"3", fid::kPowerOffTimer, false},
        {L"PowerOffInfo", L"Def", L"30", fid::kPowerOffTimer, true},
        {L"PowerOffInfo", L"TimeVal", L"0", fid::kPowerOffTimer, false},
        {L"PowerOffInfo", L"TimeVal", L"many", fid::kPowerOffTimer, false},
    };
    for (const auto& step : steps) {
        printer.SetIni(step.section, step.key, step.value);
        Reopen();
        EXPECT_EQ(hub.IsFunctionAvailable(step.function), step.available) << "step " << &step - steps;
    }
}

TEST_F(Hub, EvaluatesStyleConditions) {
    Choose(fid::kMediaType, kx100::kGlossy);
    const ConditionEntry glossy{.fid = fid::kMediaType, .eid = kx100::kGlossy, .subEntries = {}};
    const auto test = [](uint32_t fid, uint32_t eid, int32_t exists, uint32_t flag = 0, bool inverted = false) {
        return ConditionEntry{
            .fid = fid, .eid = eid, .flag = flag, .whetherExist = exists, .inversion = inverted, .subEntries = {}};
    };
    const auto printerTest = [](uint32_t type, uint32_t ink1, bool inverted = false) {
        return ConditionEntry{.inversion = inverted, .printerType = type, .capsInk1 = ink1, .subEntries = {}};
    };
    const ConditionEntry never = printerTest(0, 0, true);
    const struct {
        const char* what;
        UIRes::ConditionList list;
        bool holds;
    } cases[] = {
        {"empty", {}, false},
        {"no mask at all", {never}, false},
        {"any entry", {never, glossy}, true},
        {"all of a group", {{.subEntries = {glossy, never}}}, false},
        {"a group", {{.subEntries = {glossy, printerTest(0x20, 0)}}}, true},
        {"part of a mask", {printerTest(0, 0x50)}, false},
        {"part of a mask, inverted", {printerTest(0, 0x50, true)}, true},
        {"current, inverted", {test(fid::kMediaType, kx100::kGlossy, -1, 0, true)}, false},
        {"current flag", {test(fid::kMediaType, 0, -1, media_flag::kBandingReduction | 1)}, true},
        {"prohibited element", {test(fid::kPaperSize, DMPAPER_LEGAL, 1)}, false},
        {"among all elements", {test(fid::kPaperSize, DMPAPER_LEGAL, 1, 0x100)}, true},
        {"must not exist", {test(fid::kPaperSize, DMPAPER_LEGAL, 0)}, true},
        {"no other element", {test(fid::kPaperSize, DMPAPER_A4, 0, 0, true)}, false},
        {"sub-function", {test(fid::kNozzleCheck, 0, 1)}, true},
        {"absent sub-function", {test(999, 0, 0)}, true},
        {"sub-function without a test", {test(fid::kNozzleCheck, 0, -1, 0, true)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(hub.CheckUSTItemConditions(c.list), c.holds) << c.what;
}

TEST_F(Hub, BuildsMessagesFromTheStyleTemplate) {
    const std::string text = std::to_string(model().FunctionAttribute(fid::kMediaType, Attr::kRscid).value());
    const std::string messages =
        R"(<MG m="1" CI="-1" TI="#" BT="5" c="-3"><AF><E f="6" e="1"/><E f="499"/><E f="1" CI="#" TI="#"/></AF>)"
        R"(<MG mi="7" CI="-2" TI="#" BT="6" c="12" F="3"><H><E f="1" e="1"/></H></MG></MG>)"
        R"(<MG m="2" CI="#" TI="#" BT="0"><AF><E f="6" e="1"/><E f="6" e="99"/></AF></MG><MG m="3" CI="#" TI="#"/>)";
    std::string style = harness::FileContent(printer.driverFile(L"kx100.ustx"));
    style.insert(style.find("<MI>") + 4, messages);
    for (size_t at; (at = style.find("\"#\"")) != std::string::npos;) style.replace(at + 1, 1, text);
    harness::PutFile(printer.driverFile(L"kx100.ustx"), style);

    ASSERT_NE(hub.GetUIResource(), nullptr);
    const MessageInfo plain = hub.BuildMessageInfo(1, {.itemId = 8}).value();
    EXPECT_EQ(plain.caption, printer.driverName());
    EXPECT_EQ(plain.text, L"Paper type Color: Grayscale\r\n Paper type: Paper type");
    EXPECT_EQ(plain.style, UINT{MB_YESNO | MB_ICONQUESTION});
    EXPECT_TRUE(plain.show && !plain.customDialog && !plain.offerDontShowAgain);

    const MessageInfo item = hub.BuildMessageInfo(1, {fid::kMediaType, kx100::kPlain, 7}).value();
    EXPECT_EQ(item.caption, L"Plain paper");
    EXPECT_EQ(std::tuple(item.style, item.buttonType, item.iconId, item.messageId), std::tuple(0u, 6u, 12, 1u));
    EXPECT_TRUE(!item.show && item.customDialog && item.offerDontShowAgain);

    EXPECT_EQ(hub.BuildMessageInfo(2).value().text, L"Paper type") << "one unknown name drops the whole list";
    EXPECT_FALSE(hub.BuildMessageInfo(3)) << "no buttons";
}

TEST_F(Hub, MapsPrinterCodesToSelectableElements) {
    constexpr size_t kRecordSize = 108, kFirstRecord = 60;
    Bytes table(kFirstRecord + 3 * kRecordSize);
    const auto put = [&](size_t offset, const auto& value) { std::ranges::copy(BytesOf(value), &table[offset]); };
    put(2, uint16_t{1});
    put(32, std::array<uint32_t, 5>{3010, 0, kRecordSize, 3, kFirstRecord});
    const struct {
        uint16_t paper;
        char code[3];
    } records[] = {{DMPAPER_LEGAL, "41"}, {DMPAPER_LETTER, "41"}, {paper_size::kCustom, "99"}};
    for (size_t i = 0; i < std::size(records); ++i) {
        put(kFirstRecord + i * kRecordSize, records[i].paper);
        put(kFirstRecord + i * kRecordSize + 72, records[i].code);
    }
    ASSERT_TRUE(ReplaceFileContents(printer.driverFile(L"codes.bin"), table));
    printer.SetIni(L"DependDrvInfo", L"BinaryResFileID000", L"codes.bin");
    Reopen();

    EXPECT_EQ(hub.CodeToElementId(fid::kPaperSize, 41), uint32_t{DMPAPER_LEGAL});
    Choose(fid::kMediaType, kx100::kGlossy);
    EXPECT_EQ(hub.CodeToElementId(fid::kPaperSize, 41), uint32_t{DMPAPER_LETTER});
    EXPECT_EQ(hub.CodeToElementId(fid::kPaperSize, 42), std::nullopt);
    EXPECT_EQ(hub.ElementIdToCode(fid::kOutputPaper, DMPAPER_LETTER), 41);
    EXPECT_EQ(hub.ElementIdToCode(fid::kPaperSize, DMPAPER_LEGAL), std::nullopt);

    Choose(fid::kMediaType, kx100::kPlain);
    constexpr uint32_t kUsersPaper = eid::kFirstUserDefined + 1;
    ASSERT_EQ(model().AddElement(fid::kPaperSize, kUsersPaper), S_OK);
    EXPECT_EQ(hub.ElementIdToCode(fid::kPaperSize, kUsersPaper), 99) << "as the custom size";

    model().SetNodeIntAttribute(UICore::MakeElementKey(fid::kInputBin, kx100::kRearFeed), Attr::kPrtParam1, 77);
    EXPECT_EQ(hub.CodeToElementId(fid::kInputBin, 77), kx100::kRearFeed);
    EXPECT_EQ(hub.ElementIdToCode(fid::kInputBin, kx100::kRearFeed), 77);
}

TEST_F(Hub, StoresAModelFileOnlyWhenItIsNewer) {
    const std::wstring path = printer.driverFile(L"copy.cfgx");
    const auto copy = [&](const char* version, char filler) {
        harness::PutFile(path, std::string("<c ctmver=\"") + version + "\">" + std::string(300, filler));
        return hub.StoreFileInPrinterData(L"Data", L"Info", path);
    };
    const auto stored = [&] {
        return std::pair(GetPrinterDataDword(printer.handle(), L"Info").value(),
                         char(GetPrinterDataBinary(printer.handle(), L"Data").value_or(Bytes{'-'}).back()));
    };
    EXPECT_FALSE(hub.StoreFileInPrinterData(L"Data", L"Info", path));
    EXPECT_TRUE(copy("5", 'a') && copy("5", 'b') && copy("4", 'c'));
    EXPECT_EQ(stored(), std::pair(DWORD{5}, 'a'));
    EXPECT_TRUE(copy("6", 'd'));
    EXPECT_EQ(stored(), std::pair(DWORD{6}, 'd'));

    const auto full =
        REDIRECT(SetPrinterDataW, [](auto original, HANDLE queue, auto name, DWORD type, auto data, DWORD size) {
            return size > sizeof(DWORD) ? DWORD{ERROR_DISK_FULL} : original(queue, name, type, data, size);
        });
    EXPECT_FALSE(copy("7", 'e'));
    EXPECT_EQ(stored(), std::pair(DWORD{0}, '-'));
}

TEST_F(Hub, StoresForEveryClientOnlyAModelFileThatNobodyWithFewerRightsCouldHaveWritten) {
    const std::wstring path = printer.driverFile(L"copy.cfgx");
    harness::PutFile(path, "<c ctmver=\"5\">" + std::string(300, ' '));
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    {
        const auto reported = testsupport::ReportRights(
            [&](const std::wstring& object) { return object == path ? testsupport::kForeignOwned : nullptr; });
        EXPECT_FALSE(hub.StoreFileInPrinterData(L"Data", L"Info", path));
        EXPECT_FALSE(GetPrinterDataSize(printer.handle(), L"Data"));
    }
    const auto reported = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
    EXPECT_TRUE(hub.StoreFileInPrinterData(L"Data", L"Info", path));
}

TEST_F(Hub, KeepsTheWorkingQuietModeApartFromTheStoredOne) {
    Choose(fid::kQuietMode, quiet_mode::kOn);
    EXPECT_EQ(hub.GetSilentMode(), quiet_mode::kOn) << "the model's, while nothing is stored";
    ASSERT_TRUE(store().SetPrinterDwordValue(DriverKey(), L"SilentMode", quiet_mode::kQuieter));
    EXPECT_EQ(hub.GetSilentMode(), quiet_mode::kQuieter);
    EXPECT_EQ(hub.GetWorkingSilentMode(), quiet_mode::kOff);
    Reopen();
    EXPECT_EQ(hub.GetWorkingSilentMode(), quiet_mode::kQuieter);
}

TEST_F(Hub, QueueOfAnotherComputerIsAClientUnlessStoredOtherwise) {
    EXPECT_FALSE(hub.IsPointAndPrintClient());
    EXPECT_EQ(hub.GetRegionCode(), L'W');

    wchar_t remote[] = L"\\\\elsewhere\\queue";
    const auto renamed = REDIRECT(GetPrinterW, [&](auto original, HANDLE queue, DWORD level, BYTE* info, auto... rest) {
        const BOOL filled = original(queue, level, info, rest...);
        if (filled && level == 2) reinterpret_cast<PRINTER_INFO_2W*>(info)->pPrinterName = remote;
        return filled;
    });
    Reopen();
    EXPECT_TRUE(hub.IsPointAndPrintClient());
    EXPECT_TRUE(hub.SetPointAndPrintClient(0));
    EXPECT_FALSE(hub.IsPointAndPrintClient());
}

}  // namespace
}  // namespace DataMgr
