#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "datamgr/data_manager.h"
#include "datamgr/devmode/layout.h"
#include "harness/test_printer.h"
#include "kxui/companion.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_data.h"
#include "platform/system/driver_keys.h"
#include "tests/support/custom_ui.h"
#include "uicore/ids.h"

namespace {

using harness::TestPrinter;
using ::testing::Contains;
using ::testing::Not;

constexpr DWORD kDiscTray = 261;  // prohibited by plain paper, the default media type
constexpr DWORD kRearFeed = 259;
constexpr DWORD kA4 = 9;

/// The exports of one printer's DLL and a handle opened on it.
class Kxdi2 : public ::testing::Test {
public:
    void SetUp() override { ASSERT_EQ(Open(KXDI2_MODE_PRINTER), KXDI2_OK); }
    void TearDown() override {
        if (handle) {
            EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(handle), KXDI2_OK);
        }
    }

    int Open(DWORD mode) { return DRIVER_EXPORT(printer, KXDI2_OpenW)(printer.name().c_str(), L"", mode, &handle); }

    /// The value record of a list or integer setting; the result in `result`.
    KXDI2_VALUE Get(DWORD fid, DWORD source = KXDI2_DATA_CURRENT) {
        KXDI2_VALUE value{};
        DWORD size = sizeof value;
        result = DRIVER_EXPORT(printer, KXDI2_GetData)(handle, fid, &value, &size, source);
        return value;
    }
    int Set(DWORD fid, DWORD number, DWORD flags = 0) {
        KXDI2_VALUE value{KXDI2_TYPE_LIST, 1, sizeof(KXDI2_VALUE), 0, {}};
        value.value.element = number;
        return DRIVER_EXPORT(printer, KXDI2_SetData)(handle, fid, &value, sizeof value, flags);
    }
    std::vector<WORD> Choices(DWORD fid, DWORD source) {
        DWORD size = 0;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRange)(handle, fid, nullptr, &size, source), KXDI2_SIZE_ANSWERED);
        std::vector<BYTE> bytes(size);
        auto* range = reinterpret_cast<KXDI2_RANGE*>(bytes.data());
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRange)(handle, fid, range, &size, source), KXDI2_OK);
        EXPECT_EQ(range->size, 16 + 4 * range->count);
        std::vector<WORD> ids(range->count);
        std::memcpy(ids.data(), bytes.data() + 16, 2 * ids.size());
        return ids;
    }
    ConvDev::DriverDevmode Devmode() {
        ConvDev::DriverDevmode devmode{};
        DWORD size = sizeof devmode;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetDevModeW)(handle, &devmode.pub, &size), KXDI2_OK);
        return devmode;
    }
    std::optional<DWORD> StoredForDriver(const wchar_t* name) {
        DataMgr::CDataManagerInk hub({.printer = printer.handle()});
        return hub.GetTRVSController()->QueryPrinterDwordValue({kPrinterKeyBase, printer.driverName()}, name);
    }

    const TestPrinter printer;
    KXDI2_HANDLE handle = nullptr;
    int result = 0;
};

TEST_F(Kxdi2, OpeningRefusesWhatItCannotServeAndLeavesNoHandle) {
    KXDI2_HANDLE other = reinterpret_cast<KXDI2_HANDLE>(1);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_OpenW)(printer.name().c_str(), L"", 3, &other), KXDI2_UNSUPPORTED);
    EXPECT_EQ(other, nullptr) << "null is written before the mode is checked";
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_OpenW)(nullptr, L"", 0, &other), KXDI2_BAD_ARGUMENT);
    other = reinterpret_cast<KXDI2_HANDLE>(1);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_OpenW)(L"no such printer", L"", 0, &other), KXDI2_FAILED);
    EXPECT_EQ(other, nullptr);

    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(nullptr), KXDI2_BAD_HANDLE);
    DWORD size = 24;
    KXDI2_VALUE value{};
    const auto unreadable = reinterpret_cast<KXDI2_HANDLE>(16);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(unreadable, fid::kCopies, &value, &size, 0), KXDI2_BAD_HANDLE);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(handle, fid::kCopies, reinterpret_cast<KXDI2_VALUE*>(16), &size, 0),
              KXDI2_BAD_HANDLE);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(unreadable), KXDI2_BAD_HANDLE);
}

TEST_F(Kxdi2, AProhibitedElementIsRefusedUnlessForced) {
    EXPECT_THAT(Choices(fid::kInputBin, KXDI2_RANGE_SELECTABLE), Not(Contains(kDiscTray)));
    EXPECT_THAT(Choices(fid::kInputBin, KXDI2_RANGE_ALL), Contains(kDiscTray));

    EXPECT_EQ(Set(fid::kInputBin, kDiscTray), KXDI2_REFUSED);
    EXPECT_NE(Get(fid::kInputBin).value.element, kDiscTray);
    EXPECT_EQ(Set(fid::kInputBin, kDiscTray, KXDI2_SET_FORCED), KXDI2_OK);
    EXPECT_EQ(Get(fid::kInputBin).value.element, kDiscTray);
    EXPECT_EQ(result, KXDI2_OK);

    EXPECT_EQ(Set(fid::kInputBin, kRearFeed), KXDI2_OK);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_SetData)(handle, fid::kInputBin, nullptr, 0, KXDI2_SET_DEFAULT), KXDI2_OK);
    EXPECT_EQ(Get(fid::kInputBin).value.element, Get(fid::kInputBin, KXDI2_DATA_DEFAULT).value.element);
    EXPECT_EQ(Set(fid::kCopies, 1000), KXDI2_REFUSED) << "beyond the range";
}

TEST_F(Kxdi2, AChosenElementBringsWhatItRecommends) {
    constexpr DWORD kGlossy = 258;
    constexpr DWORD kPhotoResolution = 4;
    for (const DWORD flags : {0u, static_cast<unsigned>(KXDI2_SET_FORCED)}) {
        ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_SetData)(handle, fid::kMediaType, nullptr, 0, KXDI2_SET_DEFAULT),
                  KXDI2_OK);
        ASSERT_NE(Get(fid::kPrintQuality).value.element, print_quality::kHigh);
        ASSERT_EQ(Set(fid::kMediaType, kGlossy, flags), KXDI2_OK);
        EXPECT_EQ(Get(fid::kPrintQuality).value.element, print_quality::kHigh) << "flags " << flags;
        EXPECT_EQ(Get(fid::kResolution).value.element, kPhotoResolution) << "flags " << flags;
    }
}

TEST(Kxdi2Message, AnElementsMessageTakesItsNameAsEveryMessageDoes) {
    const TestPrinter printer;
    constexpr WORD kText = 60000;
    custom_ui::AddString(printer, kText, L"%s at 100%% ink");
    custom_ui::AddStyle(printer, custom_ui::Section::kMessages,
                        custom_ui::Xml("<Message mid='920' captionid='-1' textid='{}' buttontype='0' flag='{}'/>",
                                       {kText, UIRes::message_flag::kNamesValue}));
    custom_ui::EditDriverFile(printer, L"kx100.cfgx", R"(<E e="258" F="8192")", R"(<E e="258" m="920" F="8192")");

    KXDI2_HANDLE handle = nullptr;
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_OpenW)(printer.name().c_str(), L"", KXDI2_MODE_PRINTER, &handle), KXDI2_OK);
    wchar_t text[64] = {};
    DWORD size = std::size(text);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_ELEMENT_MESSAGE, fid::kMediaType, 258,
                                                          text, &size),
              KXDI2_OK);
    EXPECT_STREQ(text, L"KAVON Photo Glossy at 100% ink");
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(handle), KXDI2_OK);
}

TEST_F(Kxdi2, AnswersSizeQuestionsAndShortBuffers) {
    const struct {
        const char* what;
        int (*call)(Kxdi2& test, void* buffer, DWORD* size);
        DWORD needed;
    } cases[] = {
        {"value",
         [](Kxdi2& t, void* b, DWORD* s) {
             return DRIVER_EXPORT(t.printer, KXDI2_GetData)(t.handle, fid::kCopies, static_cast<KXDI2_VALUE*>(b), s, 0);
         },
         24},
        {"integer range",
         [](Kxdi2& t, void* b, DWORD* s) {
             return DRIVER_EXPORT(t.printer, KXDI2_GetRange)(t.handle, fid::kCopies, static_cast<KXDI2_RANGE*>(b), s,
                                                             0);
         },
         32},
        {"attribute",
         [](Kxdi2& t, void* b, DWORD* s) {
             return DRIVER_EXPORT(t.printer, KXDI2_GetAttributeValue)(
                 t.handle, 1, fid::kPaperSize, kA4, KXDI2_ATTR_PAPER_SIZE, static_cast<KXDI2_ATTRIBUTE*>(b), s);
         },
         24},
        {"DEVMODE",
         [](Kxdi2& t, void* b, DWORD* s) {
             return DRIVER_EXPORT(t.printer, KXDI2_GetDevModeW)(t.handle, static_cast<DEVMODEW*>(b), s);
         },
         ConvDev::kDevmodeSize},
        {"function info",
         [](Kxdi2& t, void* b, DWORD* s) {
             return DRIVER_EXPORT(t.printer, KXDI2_GetFunctionInfo)(t.handle, 1, fid::kCopies, static_cast<DWORD*>(b),
                                                                    s);
         },
         4},
    };
    for (const auto& c : cases) {
        DWORD size = 0;
        EXPECT_EQ(c.call(*this, nullptr, &size), KXDI2_SIZE_ANSWERED) << c.what;
        EXPECT_EQ(size, c.needed) << c.what;
        std::vector<BYTE> buffer(c.needed, 0xCC);
        size = 2;
        EXPECT_EQ(c.call(*this, buffer.data(), &size), KXDI2_BUFFER_TOO_SMALL) << c.what;
        EXPECT_EQ(size, c.needed) << c.what;
        EXPECT_EQ(buffer[0], 0xCC) << c.what << ": nothing is written";
        EXPECT_EQ(c.call(*this, buffer.data(), nullptr), KXDI2_BAD_ARGUMENT) << c.what;
    }
}

TEST_F(Kxdi2, ReadsAndReplacesTheWholeDevmode) {
    ASSERT_EQ(Set(fid::kCopies, 3), KXDI2_OK);
    ConvDev::DriverDevmode devmode = Devmode();
    EXPECT_EQ(devmode.pub.dmCopies, 3);
    EXPECT_EQ(std::wstring(devmode.pub.dmDeviceName), printer.name().substr(0, 31));

    devmode.pub.dmCopies = 7;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_SetDevModeW)(handle, &devmode.pub, sizeof devmode - 1),
              KXDI2_BUFFER_TOO_SMALL);
    EXPECT_EQ(Get(fid::kCopies).value.integer, 3) << "nothing applied";
    devmode.pub.dmDriverExtra += 100;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_SetDevModeW)(handle, &devmode.pub, sizeof devmode), KXDI2_BAD_ARGUMENT)
        << "a DEVMODE that claims more than it was given";
    devmode.pub.dmDriverExtra -= 100;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_SetDevModeW)(handle, &devmode.pub, sizeof devmode), KXDI2_OK);
    EXPECT_EQ(Get(fid::kCopies).value.integer, 7);
    EXPECT_EQ(Devmode().pub.dmCopies, 7);
}

TEST_F(Kxdi2, GivesThePseudoAttributesOfAnElement) {
    KXDI2_ATTRIBUTE value{};
    DWORD size = sizeof value;
    const auto get = [&](DWORD level, DWORD fid, DWORD eid, DWORD attribute) {
        value = {};
        size = sizeof value;
        return DRIVER_EXPORT(printer, KXDI2_GetAttributeValue)(handle, level, fid, eid, attribute, &value, &size);
    };
    ASSERT_EQ(get(1, fid::kPaperSize, kA4, KXDI2_ATTR_PAPER_SIZE), KXDI2_OK);
    EXPECT_EQ(value.kind, KXDI2_VALUE_PAIR);
    EXPECT_EQ(value.attribute, KXDI2_ATTR_PAPER_SIZE);
    EXPECT_EQ(value.value.pair[0], 2100u);
    EXPECT_EQ(value.value.pair[1], 2970u);

    ASSERT_EQ(get(1, fid::kPaperSize, kA4, KXDI2_ATTR_PAPER_MARGINS), KXDI2_OK);
    EXPECT_EQ(value.kind, KXDI2_VALUE_FOUR);
    ASSERT_EQ(get(1, fid::kPaperSize, kA4, KXDI2_ATTR_USER_DEFINED), KXDI2_OK);
    EXPECT_EQ(value.kind, KXDI2_VALUE_BOOLEAN);
    EXPECT_EQ(value.value.integer, 0u);
    ASSERT_EQ(get(1, fid::kPaperSize, kA4, KXDI2_ATTR_EXPANSION), KXDI2_OK);
    EXPECT_EQ(value.kind, KXDI2_VALUE_FOUR);

    EXPECT_EQ(get(0, fid::kPaperSize, kA4, KXDI2_ATTR_CUSTOM_LIMITS), KXDI2_BAD_ARGUMENT);
    EXPECT_EQ(get(1, fid::kPaperSize, kA4, 1008), KXDI2_UNSUPPORTED);
    EXPECT_EQ(get(5, fid::kPaperSize, kA4, 41), KXDI2_UNSUPPORTED) << "no such level";
    EXPECT_EQ(get(1, fid::kPaperSize, kA4, 999), KXDI2_UNSUPPORTED_ATTRIBUTE);

    ASSERT_EQ(get(1, fid::kPaperSize, kA4, 41), KXDI2_OK) << "paper_width";
    EXPECT_EQ(value.kind, KXDI2_VALUE_INTEGER);
    EXPECT_EQ(value.value.integer, 2100u);
}

TEST_F(Kxdi2, ListsTheFunctionsAndNamesThem) {
    DWORD count = 0;
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetSupportFunction)(handle, nullptr, &count), KXDI2_SIZE_ANSWERED);
    std::vector<DWORD> ids(count);
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetSupportFunction)(handle, ids.data(), &count), KXDI2_OK);
    EXPECT_THAT(ids, Contains(fid::kPaperSize));
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_SetSupportFunction)(handle, nullptr, 1), KXDI2_BAD_ARGUMENT);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_SetSupportFunction)(handle, ids.data(), count), KXDI2_OK);

    DWORD state = 9, size = sizeof state;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetFunctionInfo)(handle, KXDI2_FUNCTION_TYPE, fid::kCopies, &state, &size),
              KXDI2_OK);
    EXPECT_EQ(state, DWORD{KXDI2_TYPE_INTEGER});
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetFunctionInfo)(handle, 3, fid::kCopies, &state, &size), KXDI2_UNSUPPORTED);

    wchar_t name[64];
    size = 2;
    EXPECT_EQ(
        DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_ELEMENT_NAME, fid::kPaperSize, kA4, name, &size),
        KXDI2_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, std::size(L"A4 210 x 297 mm"));
    EXPECT_EQ(
        DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_ELEMENT_NAME, fid::kPaperSize, kA4, name, &size),
        KXDI2_OK);
    EXPECT_STREQ(name, L"A4 210 x 297 mm");
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, 7, 0, 0, name, &size), KXDI2_UNSUPPORTED);
}

TEST_F(Kxdi2, NamesAnElementByThePrintersCodeAndRefusesACodeOfNone) {
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    const auto code = hub.ElementIdToCode(fid::kPaperSize, kA4);
    ASSERT_TRUE(code);
    wchar_t name[64];
    DWORD size = std::size(name);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_ELEMENT_NAME_BY_CODE, fid::kPaperSize,
                                                          static_cast<DWORD>(*code), name, &size),
              KXDI2_OK);
    EXPECT_STREQ(name, L"A4 210 x 297 mm");
    constexpr DWORD kNoSuchCode = 0x7FFF;
    ASSERT_FALSE(hub.CodeToElementId(fid::kPaperSize, kNoSuchCode));
    size = std::size(name);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_ELEMENT_NAME_BY_CODE, fid::kPaperSize,
                                                          kNoSuchCode, name, &size),
              KXDI2_UNSUPPORTED);
}

TEST_F(Kxdi2, KeepsTheDeviceSwitchesAndRestoresTheMonitorSwitch) {
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(handle), KXDI2_OK);
    SetPrinterDataDword(printer.handle(), L"STMSetting", 0);
    ASSERT_EQ(Open(KXDI2_MODE_PRINTER_RESTORING), KXDI2_OK);
    EXPECT_EQ(Get(fid::kStatusMonitor).value.element, 1u) << "from the queue's switch";

    ASSERT_EQ(Set(fid::kStatusMonitor, 0), KXDI2_OK);
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), L"STMSetting"), 1u);
    const struct {
        DWORD fid;
        const wchar_t* stored;
    } switches[] = {{fid::kQuietMode, L"SilentMode"},
                    {fid::kFastFeed, L"FastFeedMode"},
                    {fid::kCheckPaperThickness, L"CheckPaperThick"},
                    {fid::kCheckPaperWidth, L"CheckPaperWidth"}};
    for (const auto& s : switches) {
        ASSERT_EQ(Set(s.fid, 1), KXDI2_OK) << s.stored;
        EXPECT_EQ(StoredForDriver(s.stored), 1u) << s.stored;
    }

    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(handle), KXDI2_OK);
    handle = nullptr;
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), L"STMSetting"), 0u) << "the monitor is on again";
    EXPECT_EQ(StoredForDriver(L"SilentMode"), 1u) << "the stored copies stay";
}

TEST_F(Kxdi2, ReadsAndSetsTextsWithinTheirBounds) {
    constexpr DWORD kFont = 417;  // a text setting whose default is "Arial"
    std::vector<BYTE> bytes(64, 0xCC);
    auto* value = reinterpret_cast<KXDI2_VALUE*>(bytes.data());
    DWORD size = 0;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(handle, kFont, nullptr, &size, 0), KXDI2_SIZE_ANSWERED);
    EXPECT_EQ(size, 16 + 2 * std::size(L"Arial"));
    size = 20;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(handle, kFont, value, &size, 0), KXDI2_BUFFER_TOO_SMALL);
    EXPECT_EQ(bytes[16], 0xCC);
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(handle, kFont, value, &size, 0), KXDI2_OK);
    EXPECT_EQ(value->type, DWORD{KXDI2_TYPE_STRING});
    EXPECT_EQ(value->count, std::size(L"Arial"));
    EXPECT_STREQ(value->value.text + 0, L"Arial");

    const auto setText = [&](std::wstring_view text, DWORD recordSize) {
        std::vector<BYTE> record(16 + 2 * text.size() + 2);
        std::memcpy(record.data() + 16, text.data(), 2 * text.size());
        return DRIVER_EXPORT(printer, KXDI2_SetData)(handle, kFont, reinterpret_cast<KXDI2_VALUE*>(record.data()),
                                                     recordSize, 0);
    };
    EXPECT_EQ(setText(L"Courier", 16 + 16), KXDI2_OK);
    size = 64;
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(handle, kFont, value, &size, 0), KXDI2_OK);
    EXPECT_STREQ(value->value.text + 0, L"Courier");
    EXPECT_EQ(setText(L"Times New Roman", 16 + 2 * 5), KXDI2_OK) << "read no further than the size given";
    size = 64;
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetData)(handle, kFont, value, &size, 0), KXDI2_OK);
    EXPECT_STREQ(value->value.text + 0, L"Times");
    const std::wstring tooLong(40, L'x');
    EXPECT_EQ(setText(tooLong, static_cast<DWORD>(16 + 2 * tooLong.size() + 2)), KXDI2_REFUSED);

    wchar_t text[64];
    size = std::size(text);
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_QUALITY_NAME, 3, 0, text, &size),
              KXDI2_OK);
    EXPECT_STREQ(text, L"Custom");
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetRscStringW)(handle, KXDI2_TEXT_QUALITY_NAME, 3, 5, text, &size),
              KXDI2_UNSUPPORTED);

    size = 0;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetDriverInfo)(handle, KXDI2_INFO_TEMP_FOLDER, nullptr, &size),
              KXDI2_SIZE_ANSWERED);
    std::vector<wchar_t> folder(size / 2, L'?');
    DWORD small = 2;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetDriverInfo)(handle, KXDI2_INFO_TEMP_FOLDER, folder.data(), &small),
              KXDI2_BUFFER_TOO_SMALL);
    EXPECT_EQ(small, size);
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetDriverInfo)(handle, KXDI2_INFO_TEMP_FOLDER, folder.data(), &size),
              KXDI2_OK);
    EXPECT_EQ(GetFileAttributesW(folder.data()) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});
    DWORD number = 0;
    size = sizeof number;
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_GetDriverInfo)(handle, 5, &number, &size), KXDI2_UNSUPPORTED);
}

TEST_F(Kxdi2, TheTemporaryFolderIsTheUsersOwnWhateverTheStoreSays) {
    // Every user may write the store, also the value noted for another user by name.
    wchar_t user[kNameCapacity];
    DWORD length = kNameCapacity;
    ASSERT_TRUE(GetUserNameW(user, &length));
    const PrinterKey key{kPrinterKeyBase, printer.driverName(), user};
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    const harness::TempFolder planted;
    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterStringValue(key, L"TempFilePath", planted / L""));

    wchar_t folder[MAX_PATH] = {};
    DWORD size = sizeof folder;
    ASSERT_EQ(DRIVER_EXPORT(printer, KXDI2_GetDriverInfo)(handle, KXDI2_INFO_TEMP_FOLDER, folder, &size), KXDI2_OK);
    EXPECT_EQ(std::wstring(folder), GetTemporaryFolder()) << "the spooler here names no spool folder";
    EXPECT_EQ(hub.GetTRVSController()->QueryPrinterStringValue(key, L"TempFilePath"), GetTemporaryFolder())
        << "and the value is noted again";
}

TEST_F(Kxdi2, KeepsItsChangesToItself) {
    ASSERT_EQ(Set(fid::kCopies, 5), KXDI2_OK);
    KXDI2_HANDLE mine = handle;
    ASSERT_EQ(Open(KXDI2_MODE_DEFAULT), KXDI2_OK);
    EXPECT_EQ(Get(fid::kCopies).value.integer, 1) << "a second handle starts from the stored settings";
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDI2_Close)(handle), KXDI2_OK);
    handle = mine;
    EXPECT_EQ(Get(fid::kCopies).value.integer, 5);
}

TEST_F(Kxdi2, OffersThePageOrdersThatFitThePagesPerSheet) {
    using ::testing::ElementsAre;
    EXPECT_THAT(Choices(fid::kPageOrder, KXDI2_RANGE_ALL), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_THAT(Choices(fid::kPageOrder, KXDI2_RANGE_SELECTABLE), ElementsAre(page_order::kRightThenDown));
    ASSERT_EQ(Set(fid::kPagesPerSheet, pages_per_sheet::kFour), KXDI2_OK);
    EXPECT_THAT(Choices(fid::kPageOrder, KXDI2_RANGE_SELECTABLE), ElementsAre(0, 1, 2, 3));
    ASSERT_EQ(Set(fid::kPagesPerSheet, pages_per_sheet::kTwo), KXDI2_OK);
    EXPECT_THAT(Choices(fid::kPageOrder, KXDI2_RANGE_SELECTABLE),
                ElementsAre(page_order::kLeftToRight, page_order::kRightToLeft))
        << "a portrait page on portrait paper";
    ASSERT_EQ(Set(fid::kOrientation, orientation::kLandscape), KXDI2_OK);
    EXPECT_THAT(Choices(fid::kPageOrder, KXDI2_RANGE_SELECTABLE), ElementsAre(page_order::kTopToBottom));
}

}  // namespace
