/*
 * Drives the exported `DRVUIExFunc1` entry against a test printer and checks its return codes, the
 * records it fills and the values it leaves in the printer's store. A test scripts a status reply,
 * builds a DEVMODE from chosen settings, makes the call, then compares bits or stored values.
 * Scripts, INI entries and stored values last from one call to the next within a test, so the
 * order of steps and table rows often matters. Status objects and device IDs handed out by the
 * entry belong to the caller, and the tests give them back through the same entry. Two derived
 * fixtures first rewrite the printer's model so that rules the sample model leaves idle come into
 * play.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "companion/exfunc/ex_functions.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/property/conv_prop.h"
#include "datamgr/property/property_data.h"
#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "harness/test_printer.h"
#include "kxui/companion.h"
#include "kxui/status_library.h"
#include "platform/spooler/printer_data.h"
#include "platform/store/stored_values.h"
#include "platform/store/trvs_controller.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "tests/commuutil/port_file.h"
#include "uicore/ids.h"

namespace {

using harness::TestPrinter;
namespace script = harness::status_library;

/// The sample's Letter paper.
constexpr uint32_t kLetter = 1;

/// A status reply of the healthy printer with more fields after its own.
Bytes ReplyWith(std::initializer_list<uint8_t> extra) {
    Bytes reply = script::HealthyStatusReply();
    // The subtraction reduces to the length of the header text, 10, so the 16-bit length is read
    // at offset 10, right behind "@BDC ST2\r\n".
    const size_t lengthAt = reply.size() - (reply.size() - std::string_view("@BDC ST2\r\n").size());
    uint16_t length = 0;
    std::memcpy(&length, reply.data() + lengthAt, sizeof length);
    // Only the size of the new fields is added, since the length already covers what the reply
    // held, its own two bytes included. The hand-written reply further down shows this count:
    // length 5 for two length bytes and a three-byte field.
    length = static_cast<uint16_t>(length + extra.size());
    std::memcpy(reply.data() + lengthAt, &length, sizeof length);
    // The fields are appended as given, each a tag byte, a count byte and that many data bytes.
    // {0x1F, 0x04, 'S', 'N', '4', '2'} is tag 0x1F with four bytes, "SN42". A wrong count byte
    // would shift the reading of the fields after it.
    reply.insert(reply.end(), extra.begin(), extra.end());
    return reply;
}

// Base fixture. gtest constructs it anew for each test, so every test gets its own `printer` and
// `storeHub`. The helpers split the work: `Devmode` makes the input, `PrePrint` and `Replay` wrap
// the call, and `Store` with `Key` reads back what the call left behind.
class ExFunctions : public ::testing::Test {
public:
    // Both pointers are untyped, so the compiler cannot check that the structures fit `function`
    // and `sub`; the caller has to pair them correctly.
    DWORD Call(DWORD function, DWORD sub, void* in, void* out) {
        return DRIVER_EXPORT(printer, DRVUIExFunc1)(function, sub, in, out);
    }
    /// The queue's DEVMODE with the settings as given.
    ConvDev::DriverDevmode Devmode(std::initializer_list<std::pair<uint32_t, int32_t>> settings = {},
                                   std::initializer_list<std::pair<uint32_t, const wchar_t*>> texts = {}) {
        // Uses a hub of its own for each DEVMODE, so settings made here do not carry over into
        // `storeHub` or into the next DEVMODE. Settings are applied in list order and before the
        // texts, and the model is turned into a DEVMODE last so that it holds them all.
        DataMgr::CDataManagerInk hub({.printer = printer.handle()});
        hub.GetConvDev();
        for (const auto& [function, value] : settings) hub.SetFunctionValue(function, value);
        for (const auto& [function, text] : texts) hub.GetUICore()->SetStringValue(function, text);
        return hub.GetConvDev()->ModelToDevmode();
    }
    // The value is inverted: 0 switches the fetching of status on, while 1 or no value at all
    // leaves it off. Tests that expect bits or stored values from a status reply need this first.
    void MonitorOn() { ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"STMSetting", 0), ERROR_SUCCESS); }
    // The key of this one queue, with three parts. Values kept for the driver as a whole use a key
    // without the printer's name, as the thick-paper test does.
    PrinterKey Key() const { return {kPrinterKeyBase, printer.driverName(), printer.name()}; }
    TRVS::CTRVSController& Store() { return *storeHub.GetTRVSController(); }
    template <class Record>
    DWORD PrePrint(DWORD sub, ConvDev::DriverDevmode& devmode, Record& record, void* status = nullptr, DWORD job = 0) {
        // `input` lives only for this call and points into the caller's `devmode`. A null `status`
        // makes the entry create a status object, which comes back in the record and must be
        // freed; a non-null one is used again.
        KXEF_PREPRINT_INPUT input{&devmode.pub, printer.handle(), status, job, 0};
        return Call(KXEF_GET_PREPRINT_DATA, sub, &input, &record);
    }
    /// The replay option of a status object made for the call, which is then freed.
    DWORD Replay(std::initializer_list<std::pair<uint32_t, int32_t>> settings = {}) {
        auto devmode = Devmode(settings);
        KXEF_PREPRINT_DATA1 data{};
        // These are EXPECT checks because an ASSERT cannot be used in a function that returns a
        // value. As the status object goes away with each call, whatever carries over between two
        // `Replay` calls has passed through the printer's store.
        EXPECT_EQ(PrePrint(KXEF_JOB_SETTINGS, devmode, data), DWORD{KXEF_OK});
        EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.status, nullptr), DWORD{KXEF_OK});
        return data.replayOption;
    }

    const TestPrinter printer;
    // Declared after `printer` because its initializer uses the printer's handle; members are
    // built in declaration order and destroyed in reverse, so the handle outlives the hub.
    DataMgr::CDataManagerInk storeHub{{.printer = printer.handle()}};
};

// Tells two refusals apart: a function or sub-function that does not exist gives KXEF_UNKNOWN,
// even with good pointers, while a known one lacking a pointer it needs gives KXEF_FAILED.
TEST_F(ExFunctions, AnswersUnknownAndMissingArgumentsWithoutTouchingAnything) {
    auto devmode = Devmode();
    KXEF_PREPRINT_INPUT input{&devmode.pub, printer.handle(), nullptr, 0, 0};
    KXEF_PREPRINT_DATA3 data{};
    DWORD word = 0;
    const struct {
        DWORD function, sub;
        void *in, *out;
        DWORD expected;
    } cases[] = {
        {7, 0, &input, &data, KXEF_UNKNOWN},
        {KXEF_GET_PREPRINT_DATA, 3, &input, &data, KXEF_UNKNOWN},
        {KXEF_CONVERT, 2, &input, &word, KXEF_UNKNOWN},
        {KXEF_GET_PREPRINT_DATA, KXEF_JOB_SETTINGS, nullptr, &data, KXEF_FAILED},
        {KXEF_GET_PREPRINT_DATA, KXEF_JOB_MONITOR, &input, nullptr, KXEF_FAILED},
        {KXEF_FREE_STATUS, 0, nullptr, nullptr, KXEF_FAILED},
        {KXEF_FREE_DEVICE_ID, 0, nullptr, nullptr, KXEF_FAILED},
        {KXEF_GET_DEVICE_ID, 0, nullptr, &data, KXEF_FAILED},
        {KXEF_NOTIFY_JOB, 0, nullptr, nullptr, KXEF_FAILED},
        {KXEF_CHECK_PRINT_MODE, 1, &input, nullptr, KXEF_FAILED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(c.function, c.sub, c.in, c.out), c.expected) << c.function << "." << c.sub;
    }
    // `data` was zeroed before the loop, so a null here shows that no refused call left a status
    // object in it.
    EXPECT_EQ(data.data2.status, nullptr);

    // A DEVMODE that cannot be read, and an input at an unreadable address, fail without harming the caller.
    input.devmode = nullptr;
    EXPECT_EQ(Call(KXEF_GET_PREPRINT_DATA, KXEF_JOB_SETTINGS, &input, &data), DWORD{KXEF_FAILED});
    // Address 16 lies in the lowest range of the address space, which Windows keeps unmapped, so
    // reading the input there faults. The entry has to turn that fault into a return code instead
    // of letting it end the process.
    EXPECT_EQ(Call(KXEF_GET_PREPRINT_DATA, KXEF_JOB_SETTINGS, reinterpret_cast<void*>(16), &data), DWORD{KXEF_FAILED});
}

TEST_F(ExFunctions, GivesTheJobsSettingsAsTextsAndAStatusObjectForTheCaller) {
    auto devmode = Devmode({{fid::kPaperSize, kLetter}});
    KXEF_PREPRINT_DATA1 data;
    // Filling the record with 0xCC makes any field the entry does not write stand out. The garbage
    // in `data.status` does no harm, because the object to use again is taken from the input,
    // where it is null here.
    std::memset(&data, 0xCC, sizeof data);
    ASSERT_EQ(PrePrint(KXEF_JOB_SETTINGS, devmode, data), DWORD{KXEF_OK});
    EXPECT_NE(data.status, nullptr);
    EXPECT_EQ(data.reserved8, 0u);
    EXPECT_EQ(data.paperSize, kLetter);
    EXPECT_THAT(std::wstring(data.paperName), testing::StartsWith(L"Letter"));
    EXPECT_GT(wcslen(data.inputBin), 0u);
    EXPECT_GT(wcslen(data.mediaType), 0u);
    // Looks one character past the terminator, where an ordinary string copy would have left the
    // 0xCCCC fill.
    EXPECT_EQ(data.paperName[wcslen(data.paperName) + 1], L'\0') << "the rest of a field is zero";
    EXPECT_EQ(std::count(std::begin(data.reserved1578), std::end(data.reserved1578), 0), 64);

    // The same object serves the next call, and is freed once.
    KXEF_PREPRINT_DATA2 second{};
    // Passes the first call's object back in, so no second one is created, and the single
    // KXEF_FREE_STATUS at the end covers both records.
    ASSERT_EQ(PrePrint(KXEF_JOB_IDENTITY, devmode, second, data.status), DWORD{KXEF_OK});
    EXPECT_EQ(second.status, data.status);
    EXPECT_STREQ(second.paperName, data.paperName);
    EXPECT_EQ(second.paperSize, kLetter);
    EXPECT_STREQ(second.userName, L"") << "not a confidential job";
    EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.status, nullptr), DWORD{KXEF_OK});
}

// The records are nested: record 3 is built on record 2, and record 2 on record 1. The trace must
// therefore open from the outside in and close from the inside out, on success as well as on
// failure.
TEST_F(ExFunctions, TracesEachRecordOnTheWayToTheOneAskedFor) {
    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"KXPerformanceLog", 1), ERROR_SUCCESS);
    std::vector<std::wstring> lines;
    // Each trace line ends in the time, so a clock fixed at 7 lets whole lines be compared. The
    // redirections last as long as `clock` and `output`; `lines` is declared before them because
    // the second one writes into it.
    const auto clock = REDIRECT(timeGetTime, [](auto) { return 7; });
    // Only the lines of the pre-print records: the hub traces its own steps too.
    const auto output = REDIRECT(OutputDebugStringW, [&](auto, const wchar_t* text) {
        if (std::wstring_view(text).find(L"PREPRINTDATA") != std::wstring_view::npos) lines.push_back(text);
    });
    const auto traced = [&](std::initializer_list<std::wstring> messages) {
        std::vector<std::wstring> expected;
        for (const std::wstring& message : messages) {
            // The prefix names PREPRINTDATA1 for all three records; only the message tells which
            // record a line belongs to.
            expected.push_back(std::wstring(L"UICore, DRVUIFNC_FNC_GET_PREPRINTDATA1_") + message + L", 7\n");
        }
        return expected;
    };

    auto devmode = Devmode();
    KXEF_PREPRINT_DATA2 data{};
    ASSERT_EQ(PrePrint(KXEF_JOB_IDENTITY, devmode, data), DWORD{KXEF_OK});
    wchar_t option[16] = {};
    // The expected text is built from the option actually returned, as lower-case hex without
    // leading zeros: 0x20 would be traced as "0x20".
    std::swprintf(option, std::size(option), L"%x", data.replayOption);
    EXPECT_EQ(lines, traced({L"Start(GetPrePrintData2)", L"Start",
                             L"End ----> dwReplayOption = 0x" + std::wstring(option), L"End(GetPrePrintData2)"}));
    EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.status, nullptr), DWORD{KXEF_OK});

    lines.clear();
    // The null DEVMODE makes the innermost record fail, and each level outside it must report
    // which inner one let it down: three starts, then three ends.
    KXEF_PREPRINT_INPUT input{nullptr, printer.handle(), nullptr, 0, 0};
    KXEF_PREPRINT_DATA3 third{};
    EXPECT_EQ(Call(KXEF_GET_PREPRINT_DATA, KXEF_JOB_MONITOR, &input, &third), DWORD{KXEF_FAILED});
    EXPECT_EQ(lines, traced({L"Start(GetPrePrintData3)", L"Start(GetPrePrintData2)", L"Start",
                             L"End(MergeInputDevMode is failed)", L"End(GetPrePrintData2)(GetPrePrintData1 is failed)",
                             L"End(GetPrePrintData3)(GetPrePrintData2 is failed)"}));
}

TEST_F(ExFunctions, WithTheMonitorOffOnlyTheStatusThatTheObjectHoldsCounts) {
    // The sample's queue starts without "STMSetting"; with it 1 no status is fetched either.
    EXPECT_EQ(Replay() & ~DWORD{KXEF_REPLAY_MEDIA_CHECK}, 0u);
    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"STMSetting", 1), ERROR_SUCCESS);
    EXPECT_EQ(Replay() & ~DWORD{KXEF_REPLAY_MEDIA_CHECK}, 0u);
    // The returned bits alone would not prove that nothing was fetched, so the recorded library
    // calls and the absence of a stored "QB_HEADID" are checked as well.
    EXPECT_THAT(harness::RecordedCalls(L"PrGetPrinterStatus"), testing::IsEmpty());
    EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), L"QB_HEADID"), std::nullopt);
}

// Follows one queue through several replies. The steps build on each other, since a call both
// reads what the previous one stored and stores its own result.
TEST_F(ExFunctions, TurnsThePrintersStatusIntoReplayBitsAndStoredValues) {
    MonitorOn();
    // The healthy printer, asked through the library's newest entry on channel 1, passes the ink check.
    DWORD option = Replay();
    EXPECT_TRUE(option & KXEF_REPLAY_INK_CHECK);
    EXPECT_EQ(option & (KXEF_REPLAY_STATUS_39 | KXEF_REPLAY_DISC_TRAY_REPORTED | KXEF_REPLAY_MECWT), 0u);
    const auto head = Store().QueryPrinterBinaryValue(Key(), L"QB_HEADID");
    ASSERT_TRUE(head);
    ASSERT_EQ(head->size(), 112u);
    EXPECT_EQ(ByteReader(*head).At<uint32_t>(0), 1u);
    EXPECT_EQ(ByteReader(*head).At<uint32_t>(4), 4u) << "the model's ink count";
    EXPECT_EQ(ByteReader(*head).At<uint32_t>(8), 50u);
    const auto status = Store().QueryPrinterBinaryValue(Key(), L"QB_PRNSTATUS");
    ASSERT_TRUE(status);
    // Twenty bytes whose last four, at offset 16, are the little-endian result of the ink check,
    // here 1. Later checks read just that word.
    EXPECT_EQ(*status, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"QBPaperFlag"), 1u);
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"CRIInfo"), 0u) << "no serial number";

    // Channel 2 fails the ink check; what the last call stored still passes it.
    script::Script(script::kStatus, L"Channel", 2);
    // The bit trails the printer by one call here. This call still finds the stored 1 and sets the
    // bit while storing 0; the next one finds that 0 and leaves the bit clear. Swapping the two
    // `Replay` checks would break the test.
    EXPECT_TRUE(Replay() & KXEF_REPLAY_INK_CHECK);
    EXPECT_EQ(ByteReader(*Store().QueryPrinterBinaryValue(Key(), L"QB_PRNSTATUS")).At<uint32_t>(16), 0u);
    EXPECT_FALSE(Replay() & KXEF_REPLAY_INK_CHECK);

    // A serial number, the disc tray in the paper path, the printer-ID block and field 0x39.
    Store().SetPrinterDwordValue(Key(), L"CRIInfo", 0x5);
    script::Script(script::kStatus, L"Reply",
                   ReplyWith({0x1F, 0x04, 'S', 'N', '4', '2', 0x06, 0x02, 0x02, 0x00, 0x1B, 0x03, 0x02, 0xA1, 0xB2,
                              0x39, 0x02, 0x00, 0x07}));
    printer.SetIni(L"CommonDrvInfo", L"MECWT", L"1");
    option = Replay();
    EXPECT_TRUE(option & KXEF_REPLAY_STATUS_39);
    EXPECT_TRUE(option & KXEF_REPLAY_DISC_TRAY_REPORTED) << "a paper tray is chosen, and the printer reports the disc";
    EXPECT_FALSE(option & KXEF_REPLAY_DISC_TRAY_NOT_REPORTED);
    EXPECT_TRUE(option & KXEF_REPLAY_MECWT);
    EXPECT_EQ(Store().QueryPrinterStringValue(Key(), L"SerialNo"), L"SN42");
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"CRIInfo"), 0x3u) << "bit 0 kept, bit 1 reported";
    const auto printerId = Store().QueryPrinterBinaryValue(Key(), L"KXHT_INFO");
    ASSERT_TRUE(printerId);
    // The value has a fixed size of eight bytes: the count 3, the three bytes of field 0x1B, and
    // zeros up to the end.
    EXPECT_EQ(*printerId, (Bytes{3, 0x02, 0xA1, 0xB2, 0, 0, 0, 0})) << "its length, then its bytes";
    EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), L"KXIWF_INFO"), std::nullopt) << "not a capability of the model";
}

TEST_F(ExFunctions, ChecksTheInksByTheModelsKindWhenTheStatusLibraryNamesNoChannel) {
    MonitorOn();
    script::Script(script::kMonitor, L"Library", L"kxstatus1.dll");
    // Without extra fields kind 2 stores 0 and kind 1 stores 1. For kind 1, field 0x24 holding a
    // single 0 turns the answer to 0, and field 0x29 holding 1 beside it turns it back to 1. The
    // row without a kind has to come first, because an INI entry written by one row stays for
    // those after it.
    const struct {
        const wchar_t* kind;  ///< "MKIWT"; the first row has none
        std::initializer_list<uint8_t> fields;
        uint32_t expected;
    } cases[] = {
        {nullptr, {0x0E, 0x01, 0x01}, 0},
        {L"2", {}, 0},
        {L"2", {0x0E, 0x01, 0x00}, 1},
        {L"2", {0x2A, 0x02, 0x00, 0x03}, 1},
        {L"2", {0x2A, 0x01, 0x00, 0x24, 0x01, 0x01}, 0},
        {L"1", {}, 1},
        {L"1", {0x24, 0x01, 0x00}, 0},
        {L"1", {0x24, 0x02, 0x00, 0x05}, 1},
        {L"1", {0x24, 0x01, 0x00, 0x29, 0x01, 0x01}, 1},
    };
    for (const auto& c : cases) {
        if (c.kind) printer.SetIni(L"CommonDrvInfo", L"MKIWT", c.kind);
        script::Script(script::kStatus, L"Reply", ReplyWith(c.fields));
        Replay();
        // The stored word is checked rather than the returned bit, because the bit can still
        // reflect the previous row's result.
        const auto stored = Store().QueryPrinterBinaryValue(Key(), L"QB_PRNSTATUS");
        ASSERT_TRUE(stored);
        EXPECT_EQ(ByteReader(*stored).At<uint32_t>(16), c.expected)
            << (c.kind ? harness::Utf8(c.kind) : "no kind") << ", " << c.fields.size() << " bytes of fields";
    }
    // One plain status call per row. The trailing space keeps entries with longer names that begin
    // the same way out of the count.
    EXPECT_THAT(harness::RecordedCalls(L"PrGetPrinterStatus "), testing::SizeIs(std::size(cases)));
}

// The warning needs the setting in the DEVMODE, a choice stored for the driver that is not 0, and
// no objection from the user. The three calls change one of these at a time and share a status
// object, which is freed once at the end.
TEST_F(ExFunctions, WarnsOfThickPaperOnceTheStoredChoiceIsKnown) {
    MonitorOn();
    const PrinterKey driverKey{kPrinterKeyBase, printer.driverName()};
    // Removes the stored choice so that the first call meets none. It must still warn, and must
    // write the default of 1 itself.
    Store().DeletePrinterValue(driverKey, L"CheckPaperThick");
    auto devmode = Devmode({{fid::kCheckPaperThickness, 1}});
    KXEF_PREPRINT_DATA1 data{};
    ASSERT_EQ(PrePrint(KXEF_JOB_SETTINGS, devmode, data), DWORD{KXEF_OK});
    EXPECT_TRUE(data.replayOption & KXEF_REPLAY_PAPER_THICKNESS);
    EXPECT_EQ(Store().QueryPrinterDwordValue(driverKey, L"CheckPaperThick"), 1u) << "written once";

    Store().SetPrinterDwordValue(driverKey, L"CheckPaperThick", 0);
    ASSERT_EQ(PrePrint(KXEF_JOB_SETTINGS, devmode, data, data.status), DWORD{KXEF_OK});
    EXPECT_FALSE(data.replayOption & KXEF_REPLAY_PAPER_THICKNESS);

    // Puts the choice back to 1 so that the user's flag is the only thing left that can silence
    // the warning.
    Store().SetPrinterDwordValue(driverKey, L"CheckPaperThick", 1);
    CKXRegCtrl user;
    ASSERT_TRUE(user.Create(HKEY_CURRENT_USER, std::wstring(kPrinterKeyBase) + printer.driverName()));
    // The flag is a single bit, 0x200000, in a value under the user's own registry hive, not in
    // the printer's store. It is deleted again below so that it does not silence the warning for
    // later tests.
    ASSERT_TRUE(user.SetDword(L"MESDLG_FLAG", 0x200000));
    ASSERT_EQ(PrePrint(KXEF_JOB_SETTINGS, devmode, data, data.status), DWORD{KXEF_OK});
    EXPECT_FALSE(data.replayOption & KXEF_REPLAY_PAPER_THICKNESS) << "the user asked for no more of these";
    user.DeleteValue(L"MESDLG_FLAG");
    EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.status, nullptr), DWORD{KXEF_OK});
}

/// A queue whose printer has every capability that the replay option reads, and a plain paper that every rule of
/// the media type's flags applies to.
class EveryCapability : public ExFunctions {
public:
    // Opens a configuration session, edits the model, writes it out and closes the session before
    // the test body runs. Edits have to come before `KX_CFGXUpdateREGData`, which writes them for
    // the queue. Status fetching is switched on at the end, so a derived test need not do it.
    void SetUp() override {
        KX_CFGX_HANDLE session = nullptr;
        ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXInitEx)(&session, L"", L"", printer.name().c_str(), 0), KX_CFGX_OK);
        const auto setLog = DRIVER_EXPORT(printer, KX_CFGXSetLogPrinterData);
        constexpr uint32_t kInk1 = caps_ink1::kCheck20 | caps_ink1::kInkCheck | caps_ink1::kPrinterId |
                                   caps_ink1::kIwfInfo | caps_ink1::kRtInfo | caps_ink1::kHighPrecisionId |
                                   caps_ink1::kSerialNumber | caps_ink1::kBandingReduction;
        constexpr uint32_t kInk2 = caps_ink2::kCheck200 | caps_ink2::kDiscTrayCheck | caps_ink2::kCompositeBlack |
                                   caps_ink2::kBlackOnly | caps_ink2::kCheck40000 | caps_ink2::kInkInfo |
                                   caps_ink2::kCheck200000;
        ASSERT_EQ(setLog(session, log_printer::kCapsInk1, kInk1), KX_CFGX_OK);
        ASSERT_EQ(setLog(session, log_printer::kCapsInk2, kInk2), KX_CFGX_OK);
        SetAttribute(session, fid::kMediaType, kPlain, kFlagAttribute, kPlainFlags);
        // Runs after this class's own edits and inside the open session, so a derived fixture can
        // replace an attribute set above and still have it written with the rest.
        EditModel(session);
        ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXSetCustomVersionAuto)(session, printer.handle()), KX_CFGX_OK);
        ASSERT_EQ(
            DRIVER_EXPORT(printer, KX_CFGXUpdateREGData)(session, printer.handle(), KX_CFGX_UPDATE_FILES, nullptr, 0),
            KX_CFGX_OK);
        DRIVER_EXPORT(printer, KX_CFGXExit)(session);
        MonitorOn();
    }

    /// What a fixture adds to the model in the same session.
    virtual void EditModel(KX_CFGX_HANDLE) {}
    // A failed ASSERT here returns only from this helper, but it counts as a fatal failure during
    // `SetUp`, and gtest then skips the test body.
    void SetAttribute(KX_CFGX_HANDLE session, uint32_t fid, uint32_t eid, int attribute, uint32_t value) {
        ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXSetFunctionElementAttribute)(
                      session, static_cast<int>(fid), static_cast<int>(eid), attribute, static_cast<int>(value)),
                  KX_CFGX_OK)
            << fid << "." << eid << " attribute " << attribute;
    }

    static constexpr uint32_t kPlain = 1;
    // The complete flag word of the media type. A fixture that wants one more flag has to pass
    // these again together with it, as the attribute takes the whole word.
    static constexpr uint32_t kPlainFlags = media_flag::kFastMonochrome | media_flag::kNeedsColorInk |
                                            media_flag::kCompositeBlack | media_flag::kCheck400000 |
                                            media_flag::kCheck80000 | media_flag::kBandingReduction;
    static constexpr int kFlagAttribute = 27;
};

TEST_F(EveryCapability, EachReplayBitFollowsItsCondition) {
    // In each row all bits of `set` must be on and all bits of `clear` off; bits named in neither
    // are left unchecked. For field 0x31, 0x80 and 0xA0 give the same answer although bit 5
    // differs, while 0x81, with bit 0 on, gives the other.
    const struct {
        const char* what;
        std::initializer_list<uint8_t> fields;
        DWORD set, clear;
    } cases[] = {
        {"healthy",
         {},
         KXEF_REPLAY_INK_CHECK | KXEF_REPLAY_COMPOSITE_BLACK_NO_WARNING | KXEF_REPLAY_BLACK_ONLY_NO_WARNING |
             KXEF_REPLAY_FAST_MONOCHROME | KXEF_REPLAY_MEDIA_CHECK | KXEF_REPLAY_BANDING_FILE_MISSING,
         KXEF_REPLAY_COMPOSITE_BLACK_WARNING | KXEF_REPLAY_STATUS_18 | KXEF_REPLAY_STATUS_1C |
             KXEF_REPLAY_PRINTER_STATE | KXEF_REPLAY_FAST_MONOCHROME_WARNING | KXEF_REPLAY_STATUS_39},
        {"a warning about the black ink",
         {0x04, 0x01, 0x10},
         KXEF_REPLAY_COMPOSITE_BLACK_WARNING,
         KXEF_REPLAY_COMPOSITE_BLACK_NO_WARNING | KXEF_REPLAY_BLACK_ONLY_WARNING | KXEF_REPLAY_BLACK_ONLY_NO_WARNING},
        {"a warning about a colour ink",
         {0x04, 0x01, 0x11},
         KXEF_REPLAY_COMPOSITE_BLACK_NO_WARNING | KXEF_REPLAY_BLACK_ONLY_WARNING,
         KXEF_REPLAY_COMPOSITE_BLACK_WARNING | KXEF_REPLAY_BLACK_ONLY_NO_WARNING},
        {"field 0x18 holding 2", {0x18, 0x01, 0x02}, KXEF_REPLAY_STATUS_18, 0},
        {"field 0x18 holding 1", {0x18, 0x01, 0x01}, 0, KXEF_REPLAY_STATUS_18},
        {"field 0x1C holding 1", {0x1C, 0x01, 0x01}, KXEF_REPLAY_STATUS_1C, 0},
        {"warning D",
         {0x04, 0x01, 'D'},
         KXEF_REPLAY_FAST_MONOCHROME_WARNING | KXEF_REPLAY_PRINTER_STATE | KXEF_REPLAY_MEDIA_CHECK,
         0},
        {"field 0x31 holding 0x80", {0x31, 0x01, 0x80}, KXEF_REPLAY_PRINTER_STATE, 0},
        {"field 0x31 holding 0xA0", {0x31, 0x01, 0xA0}, KXEF_REPLAY_PRINTER_STATE, 0},
        {"field 0x31 holding 0x81", {0x31, 0x01, 0x81}, 0, KXEF_REPLAY_PRINTER_STATE},
        {"field 0x39", {0x39, 0x01, 0x01}, KXEF_REPLAY_STATUS_39, 0},
        {"a serial number without a banding file", {0x1F, 0x02, 0xAB, 0x01}, KXEF_REPLAY_BANDING_FILE_MISSING, 0},
    };
    for (const auto& c : cases) {
        // The reply stays in force after the loop. The last row's serial number, bytes AB 01, is
        // the one the banding check below relies on, so that row must stay last.
        script::Script(script::kStatus, L"Reply", ReplyWith(c.fields));
        const DWORD option = Replay();
        EXPECT_EQ(option & c.set, c.set) << c.what << std::hex << " 0x" << option;
        EXPECT_EQ(option & c.clear, 0u) << c.what << std::hex << " 0x" << option;
    }

    // A banding file that exists, named under the serial number's key.
    const harness::TempFolder folder;
    harness::PutFile(folder / L"banding.dat", "x");
    // The key's last part is the serial number written as hex digits, so the bytes 0xAB 0x01
    // become "AB01". The file must exist while `Replay` runs, which holds because `folder` lives
    // to the end of the test.
    Store().SetPrinterStringValue({kPrinterKeyBase, printer.driverName(), L"AB01"}, L"BRSFileName",
                                  folder / L"banding.dat");
    EXPECT_FALSE(Replay() & KXEF_REPLAY_BANDING_FILE_MISSING);
}

TEST_F(EveryCapability, KeepsWhatThePrinterReportedForTheCompanion) {
    // Seeds values that the healthy reply has to change: 3 must lose bit 1 and become 1, and the
    // two-byte ink record must give way to the reply's ink field, stored with its tag 0x0F and its
    // count 0x0D, 13 data bytes.
    Store().SetPrinterDwordValue(Key(), L"HPIInfo", 0x3);
    Store().SetPrinterBinaryValue(Key(), L"IKInfo", Bytes{0x00, 0x05});
    Replay();
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"HPIInfo"), 0x1u) << "no field 0x20: bit 1 cleared";
    EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), L"IKInfo"),
              (Bytes{0x0F, 0x0D, 0x03, 0x01, 0x00, 80, 0x03, 0x01, 65, 0x04, 0x01, 50, 0x05, 0x01, 35}))
        << "the whole ink field";
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"KXRT_INFO"), 0u);

    // Three fields, stored in three ways: 0x20 is kept whole with its tag and count, the single
    // byte of 0x1D becomes the number 9, and 0x15 is kept as the count 2, its two bytes and zeros
    // up to eight bytes.
    script::Script(script::kStatus, L"Reply",
                   ReplyWith({0x20, 0x03, 0x01, 0x02, 0x03, 0x1D, 0x01, 0x09, 0x15, 0x02, 0x77, 0x88}));
    Replay();
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"HPIInfo"), 0x3u);
    EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), L"HighPrecisionID"), (Bytes{0x20, 0x03, 0x01, 0x02, 0x03}));
    EXPECT_EQ(Store().QueryPrinterDwordValue(Key(), L"KXRT_INFO"), 9u);
    EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), L"KXIWF_INFO"), (Bytes{2, 0x77, 0x88, 0, 0, 0, 0, 0}));

    // Without an ink field the companion's own record, 00 and a kind, stays; any other becomes 00 00.
    const struct {
        Bytes stored, expected;
    } cases[] = {{{0x00, 0x05}, {0x00, 0x05}}, {{0x00, 0x00, 0x07}, {0x00, 0x00}}, {{0x0F, 0x01}, {0x00, 0x00}}};
    for (const auto& c : cases) {
        Store().SetPrinterBinaryValue(Key(), L"IKInfo", c.stored);
        // Written by hand because `ReplyWith` starts from the healthy reply, which has an ink
        // field already. Behind the shorter header stands the length 5, counting its own two bytes
        // and the three of field 0x01.
        script::Script(script::kStatus, L"Reply", Bytes{'@', 'B', 'D', 'C', '\r', '\n', 0x05, 0x00, 0x01, 0x01, 0x04});
        Replay();
        EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), L"IKInfo"), c.expected);
    }
}

TEST_F(EveryCapability, ChecksThePrintModeForBandingReduction) {
    // The sample's A4, Plain (made so here) and its Photo resolution all allow banding reduction.
    constexpr uint32_t kPhoto = 4;
    // Media type and resolution are both chosen explicitly, since the answer depends on the
    // combination. The second DEVMODE changes the resolution to 2, and the bit stays off.
    auto devmode = Devmode({{fid::kMediaType, kPlain}, {fid::kResolution, kPhoto}});
    KXEF_PRINT_MODE_INPUT input{printer.handle(), &devmode.pub};
    // Starts with a foreign bit set, so 0x101 shows that the answer is added as bit 0 and the
    // caller's 0x100 is kept.
    DWORD flags = 0x100;
    ASSERT_EQ(Call(KXEF_CHECK_PRINT_MODE, KXEF_PRINT_MODE_BANDING, &input, &flags), DWORD{KXEF_OK});
    EXPECT_EQ(flags, 0x101u);
    auto normal = Devmode({{fid::kResolution, 2}});
    input.devmode = &normal.pub;
    flags = 0;
    ASSERT_EQ(Call(KXEF_CHECK_PRINT_MODE, KXEF_PRINT_MODE_BANDING, &input, &flags), DWORD{KXEF_OK});
    EXPECT_EQ(flags, 0u);
}

/// The sample's paper sources given printer codes, its cassette the disc tray's flag, and the exemptions of the
/// media check to the plain paper, the standard resolution and the sources.
class WrittenForTheRules : public EveryCapability {
public:
    void EditModel(KX_CFGX_HANDLE session) override {
        // Repeats the base fixture's flags, because this word takes the place of the one `SetUp`
        // has just set for the same element.
        SetAttribute(session, fid::kMediaType, kPlain, kFlagAttribute, kPlainFlags | media_flag::kCheck80000Exempt);
        SetAttribute(session, fid::kResolution, kNormal, kFlagAttribute,
                     resolution_flag::kCompositeBlack | resolution_flag::kCheck80000Exempt);
        SetAttribute(session, fid::kInputBin, kCassette, kFlagAttribute,
                     bin_flag::kAlwaysInstalled | bin_flag::kDisc | bin_flag::kCheck80000ExemptBorderless);
        SetAttribute(session, fid::kInputBin, kRearFeed, kFlagAttribute,
                     bin_flag::kAlwaysInstalled | bin_flag::kManualFeed | bin_flag::kCheck80000Exempt);
        // The codes 3 and 5 differ from the element IDs 257 and 259, so a conversion that handed
        // its input straight back would be noticed.
        SetAttribute(session, fid::kInputBin, kCassette, kPrinterCodeAttribute, kCassetteCode);
        SetAttribute(session, fid::kInputBin, kRearFeed, kPrinterCodeAttribute, kRearFeedCode);
    }

    static constexpr uint32_t kCassette = 257, kRearFeed = 259;
    static constexpr uint32_t kCassetteCode = 3, kRearFeedCode = 5;
    static constexpr uint32_t kNormal = 2, kFine = 3;
    static constexpr int kPrinterCodeAttribute = 135;
};

TEST_F(WrittenForTheRules, TheDiscTrayAndTheMediaCheckFollowTheChosenElements) {
    // Both disc-tray bits together, for rows where neither may be set: when choice and report
    // agree, or when no paper path is reported.
    constexpr DWORD kDisc = KXEF_REPLAY_DISC_TRAY_REPORTED | KXEF_REPLAY_DISC_TRAY_NOT_REPORTED;
    // Empty settings leave the model's own choices: the cassette, flagged here as the disc tray,
    // with the exempt paper and resolution. The media check goes away only if paper and resolution
    // are both exempt. Warning 'D' brings it back in spite of that, but an exempt source, or one
    // exempt for borderless printing with borderless on, still removes it.
    const struct {
        const char* what;
        std::initializer_list<uint8_t> fields;
        std::initializer_list<std::pair<uint32_t, int32_t>> settings;
        DWORD set, clear;
    } cases[] = {
        {"the disc tray chosen, a paper path reported",
         {0x06, 0x02, 0x01, 0x00},
         {},
         KXEF_REPLAY_DISC_TRAY_NOT_REPORTED,
         KXEF_REPLAY_DISC_TRAY_REPORTED},
        {"the disc tray chosen and reported", {0x06, 0x02, 0x02, 0x00}, {}, 0, kDisc},
        {"a paper tray chosen, the disc tray reported",
         {0x06, 0x02, 0x02, 0x00},
         {{fid::kInputBin, kRearFeed}},
         KXEF_REPLAY_DISC_TRAY_REPORTED,
         KXEF_REPLAY_DISC_TRAY_NOT_REPORTED},
        {"no paper path reported", {}, {}, 0, kDisc},

        {"media and resolution exempt", {}, {}, 0, KXEF_REPLAY_MEDIA_CHECK},
        {"exempt, but the printer's state asks for the check",
         {0x04, 0x01, 'D'},
         {},
         KXEF_REPLAY_PRINTER_STATE | KXEF_REPLAY_MEDIA_CHECK,
         0},
        {"a resolution without the exemption", {}, {{fid::kResolution, kFine}}, KXEF_REPLAY_MEDIA_CHECK, 0},
        {"a source that is exempt", {0x04, 0x01, 'D'}, {{fid::kInputBin, kRearFeed}}, 0, KXEF_REPLAY_MEDIA_CHECK},
        {"a source exempt when borderless, borderless",
         {0x04, 0x01, 'D'},
         {{fid::kBorderless, 1}},
         0,
         KXEF_REPLAY_MEDIA_CHECK},
    };
    for (const auto& c : cases) {
        script::Script(script::kStatus, L"Reply", ReplyWith(c.fields));
        const DWORD option = Replay(c.settings);
        EXPECT_EQ(option & c.set, c.set) << c.what << std::hex << " 0x" << option;
        EXPECT_EQ(option & c.clear, 0u) << c.what << std::hex << " 0x" << option;
    }
}

TEST_F(WrittenForTheRules, ConvertsPaperSourcesByTheirPrinterCodes) {
    const struct {
        DWORD sub, value;
        DWORD result, answer;
    } cases[] = {
        {KXEF_CONVERT_TO_CODE, kCassette, KXEF_OK, kCassetteCode},
        {KXEF_CONVERT_TO_CODE, kRearFeed, KXEF_OK, kRearFeedCode},
        {KXEF_CONVERT_TO_ELEMENT, kRearFeedCode, KXEF_OK, kRearFeed},
        {KXEF_CONVERT_TO_ELEMENT, kCassetteCode, KXEF_OK, kCassette},
        {KXEF_CONVERT_TO_ELEMENT, 9, KXEF_FAILED, 0xDEAD},
    };
    for (const auto& c : cases) {
        KXEF_CONVERT_INPUT input{printer.handle(), KXEF_CONVERT_INPUT_BIN, c.value};
        // A marker value: the row with the unknown code 9 expects it unchanged, so a failed
        // conversion must not write to the answer.
        DWORD answer = 0xDEAD;
        EXPECT_EQ(Call(KXEF_CONVERT, c.sub, &input, &answer), c.result) << c.sub << " of " << c.value;
        EXPECT_EQ(answer, c.answer) << c.sub << " of " << c.value;
    }
}

/// A job of the queue under a document name.
class NamedJob {
public:
    NamedJob(const TestPrinter& printer, const wchar_t* document) {
        // `OpenPrinterW` takes a writable string, hence the copy. The casts below exist for the
        // same reason: `DOC_INFO_1W` has non-const members.
        std::wstring name = printer.name();
        harness::Require(OpenPrinterW(name.data(), handle_.put(), nullptr), "open the queue for a job");
        DOC_INFO_1W info{const_cast<wchar_t*>(document), nullptr, const_cast<wchar_t*>(L"RAW")};
        // `StartDocPrinterW` returns the job's ID, or 0 on failure, so the ID doubles as the
        // success check.
        id_ = StartDocPrinterW(handle_.get(), 1, reinterpret_cast<BYTE*>(&info));
        harness::Require(id_ != 0, "start a job");
    }
    ~NamedJob() { EndDocPrinter(handle_.get()); }
    DWORD id() const { return id_; }

private:
    // Declared before the handle, so the turn is taken before the queue is opened and given back
    // only after the handle is closed.
    JobTurn turn_;
    UniquePrinter handle_;
    DWORD id_ = 0;
};

TEST_F(ExFunctions, NamesAConfidentialJobForThePrinter) {
    // Names are cut to 15 characters plus the terminator: "Quarterly report" has 16 and loses its
    // last letter, while "Minutes - draft" has exactly 15 and fits. A title is taken from the
    // document name unless `typedName` is 1, when the typed name wins. A null `expectedUser`
    // leaves the user name unchecked.
    const struct {
        const wchar_t* document;
        int32_t typedName;
        const wchar_t* user;
        const wchar_t* expectedUser;
        const wchar_t* expectedName;
    } cases[] = {
        {L"Microsoft Word - Quarterly report", 0, L"ana", L"ana", L"Quarterly repor"},
        {L"Microsoft - Minutes - draft", 0, L"", nullptr, L"Minutes - draft"},
        {L"Notes - Microsoft", 1, L"zed", L"zed", L"typed"},
    };
    for (const auto& c : cases) {
        auto devmode = Devmode({{fid::kConfidentialJob, 1}, {fid::kJobNameTyped, c.typedName}},
                               {{fid::kJobUserName, c.user}, {fid::kJobName, L"typed"}, {fid::kJobPassword, L"1234"}});
        // Lives for one row only, so each row's job is ended before the next one starts.
        const NamedJob job(printer, c.document);
        KXEF_PREPRINT_DATA2 data{};
        ASSERT_EQ(PrePrint(KXEF_JOB_IDENTITY, devmode, data, nullptr, job.id()), DWORD{KXEF_OK});
        EXPECT_STREQ(data.jobPassword, L"1234");
        if (c.expectedUser) {
            EXPECT_STREQ(data.userName, c.expectedUser) << harness::Utf8(c.document);
        }
        EXPECT_STREQ(data.jobName, c.expectedName) << harness::Utf8(c.document);
        EXPECT_EQ(data.userName[15], L'\0');
        EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.status, nullptr), DWORD{KXEF_OK});
    }

    // A job that has left the queue cannot be named, and the status object made for the call goes with it.
    auto devmode = Devmode({{fid::kConfidentialJob, 1}});
    KXEF_PREPRINT_DATA2 data{};
    // 0x7FFF stands for an ID with no job in the queue. The failing call has to clean up its own
    // status object, since the null it leaves gives the caller nothing to free.
    EXPECT_EQ(PrePrint(KXEF_JOB_IDENTITY, devmode, data, nullptr, 0x7FFF), DWORD{KXEF_FAILED});
    EXPECT_EQ(data.status, nullptr);
}

TEST_F(ExFunctions, BuildsTheMonitorsCommandForTheJob) {
    MonitorOn();
    script::Script(script::kStatus, L"Reply", ReplyWith({0x1F, 0x03, 'S', 'N', '7'}));
    auto devmode = Devmode();
    const NamedJob job(printer, L"job");
    KXEF_PREPRINT_DATA3 data;
    std::memset(&data, 0xCC, sizeof data);
    ASSERT_EQ(PrePrint(KXEF_JOB_MONITOR, devmode, data, nullptr, job.id()), DWORD{KXEF_OK});
    EXPECT_EQ(data.monitorCommandFilled, 1u);
    EXPECT_EQ(std::wstring(data.monitorProgram), printer.driverFile(L"kxstmsvc.exe"));
    EXPECT_THAT(std::wstring(data.monitorCommandLine),
                testing::StartsWith(L" /MON /P \"" + printer.name() + L"\" /J \"" + std::to_wstring(job.id()) + L"\""));
    // Compares ten raw bytes, "SN7" and seven zeros. The length is passed to both strings because
    // building them from a pointer alone would stop at the first zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.serialNumber), 10), std::string("SN7\0\0\0\0\0\0\0", 10))
        << "a short serial number is padded with zeros";
    EXPECT_EQ(std::count(std::begin(data.reserved2798), std::end(data.reserved2798), 0), 54);
    EXPECT_STREQ(data.data2.userName, L"");
    EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.data2.status, nullptr), DWORD{KXEF_OK});

    // Without an installed monitor nothing is built, and that is no failure.
    script::Script(script::kMonitor, L"Result", QSM_STATE_ABSENT);
    // `data` still holds the first call's command on purpose, so the empty command line below
    // proves that the entry clears the field and does not just skip it.
    ASSERT_EQ(PrePrint(KXEF_JOB_MONITOR, devmode, data, nullptr, job.id()), DWORD{KXEF_OK});
    EXPECT_EQ(data.monitorCommandFilled, 0u);
    EXPECT_STREQ(data.monitorCommandLine, L"");
    EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.data2.status, nullptr), DWORD{KXEF_OK});
}

TEST_F(ExFunctions, BuildsNoMonitorCommandForAQueueConfiguredWithoutIt) {
    MonitorOn();
    auto devmode = Devmode();
    const NamedJob job(printer, L"job");
    // Makes a full call each time so that changed settings are read afresh. With the 0xCC fill, a
    // result of 1 can only have been written by the entry.
    const auto commandFilled = [&] {
        KXEF_PREPRINT_DATA3 data;
        std::memset(&data, 0xCC, sizeof data);
        EXPECT_EQ(PrePrint(KXEF_JOB_MONITOR, devmode, data, nullptr, job.id()), DWORD{KXEF_OK});
        EXPECT_EQ(Call(KXEF_FREE_STATUS, 0, data.data2.status, nullptr), DWORD{KXEF_OK});
        return data.monitorCommandFilled == 1;
    };
    // Builds the queue's properties from the hub, sets the flag word to exactly `flags` and writes
    // them back to the printer; 0 therefore clears the flag again.
    const auto storeFlags = [&](uint32_t flags) {
        ConvDev::PropertyData properties = storeHub.GetConvProp()->BuildPropertyData();
        ConvDev::SetPropertyFlagWord(properties, flags);
        return ConvDev::WriteStoredPropertyData(printer.handle(), properties);
    };
    // The && makes `GetConvDev` run before the lambda first asks the hub for its properties.
    ASSERT_TRUE(storeHub.GetConvDev() && storeFlags(ConvDev::property_flag::kNoMonitorCommand));
    EXPECT_FALSE(commandFilled()) << "the tools configured the queue without the monitor";
    // The flag is cleared and a command is seen to be built again before the point-and-print value
    // is set. Otherwise the last refusal could still come from the flag.
    ASSERT_TRUE(storeFlags(0));
    EXPECT_TRUE(commandFilled());
    ASSERT_TRUE(Store().SetPrinterDwordValue(Key(), stored_value::kPointAndPrintClient, 1));
    EXPECT_FALSE(commandFilled()) << "the server's monitor serves a point-and-print client";
}

TEST_F(ExFunctions, HandsOutTheDeviceIdInABufferOfItsOwn) {
    KXEF_DEVICE_ID_INPUT input{printer.handle(), printer.driverName().c_str(), printer.name().c_str(), 1};
    KXEF_DEVICE_ID_OUTPUT output{};
    // With `noQuery` at 1 only a cached device ID may be returned. The steps go from an empty
    // cache, through a real query that fills it, to the same request succeeding from the cache.
    EXPECT_EQ(Call(KXEF_GET_DEVICE_ID, 0, &input, &output), DWORD{KXEF_FAILED}) << "nothing cached yet";
    EXPECT_EQ(output.deviceId, nullptr);

    input.noQuery = 0;
    ASSERT_EQ(Call(KXEF_GET_DEVICE_ID, 0, &input, &output), DWORD{KXEF_OK});
    ASSERT_NE(output.deviceId, nullptr);
    const std::string expected = script::kHealthyDeviceId;
    EXPECT_EQ(std::wstring(output.deviceId), std::wstring(expected.begin(), expected.end()));
    // The length counts characters including the terminator, hence the one added.
    EXPECT_EQ(output.length, expected.size() + 1);

    // A pointer left from the last call is refused before anything is asked.
    WCHAR* const earlier = output.deviceId;
    EXPECT_EQ(Call(KXEF_GET_DEVICE_ID, 0, &input, &output), DWORD{KXEF_FAILED});
    EXPECT_EQ(output.deviceId, earlier);
    EXPECT_EQ(Call(KXEF_FREE_DEVICE_ID, 0, output.deviceId, nullptr), DWORD{KXEF_OK});

    // The output has to be cleared before it is used again: its pointer has just been freed, and a
    // non-null pointer would make the call fail as above.
    output = {};
    input.noQuery = 1;
    EXPECT_EQ(Call(KXEF_GET_DEVICE_ID, 0, &input, &output), DWORD{KXEF_OK}) << "now cached";
    EXPECT_EQ(Call(KXEF_FREE_DEVICE_ID, 0, output.deviceId, nullptr), DWORD{KXEF_OK});
}

TEST_F(ExFunctions, SendsTheMonitorTheNoticeOfAJob) {
    const NamedJob job(printer, L"job");
    KXEF_JOB_NOTICE_INPUT input{printer.handle(), job.id()};
    EXPECT_EQ(Call(KXEF_NOTIFY_JOB, 0, &input, nullptr), DWORD{KXEF_OK});
    std::vector<std::wstring> calls;
    // The notice reaches another process, so its record can arrive after the call has returned.
    // The loop polls for up to 200 times 50 ms, ten seconds, and stops at the first record.
    for (int wait = 0; wait < 200 && calls.empty(); ++wait, Sleep(50)) {
        calls = harness::RecordedCalls(L"kxstmsvc.exe file ");
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], testing::StartsWith(L"kxstmsvc.exe file /P \"" + printer.name() + L"\""));

    script::Script(script::kMonitor, L"Result", QSM_STATE_ABSENT);
    EXPECT_EQ(Call(KXEF_NOTIFY_JOB, 0, &input, nullptr), DWORD{KXEF_OK}) << "nothing to notify is no failure";
}

TEST_F(ExFunctions, ConvertsBetweenElementsAndThePrintersCodes) {
    DataMgr::CDataManagerInk& hub = storeHub;
    // The sample's paper sources have no codes of the printer.
    for (const DWORD selector : {DWORD{KXEF_CONVERT_PAPER_SIZE}, DWORD{KXEF_CONVERT_MEDIA_TYPE}}) {
        // The variable may share its name with the namespace: in a name before `::` the compiler
        // considers only namespaces, types and templates, so `fid::kPaperSize` still resolves.
        const uint32_t fid = selector == KXEF_CONVERT_PAPER_SIZE ? fid::kPaperSize : fid::kMediaType;
        const auto eid = static_cast<DWORD>(hub.GetFunctionValue(fid));
        // The expected code comes from the hub, not from a constant, so the test holds for
        // whichever paper and media type the sample has selected.
        const auto code = hub.ElementIdToCode(fid, eid);
        ASSERT_TRUE(code) << selector;
        KXEF_CONVERT_INPUT input{printer.handle(), selector, eid};
        DWORD answer = 0xDEAD;
        ASSERT_EQ(Call(KXEF_CONVERT, KXEF_CONVERT_TO_CODE, &input, &answer), DWORD{KXEF_OK}) << selector;
        EXPECT_EQ(answer, static_cast<DWORD>(*code)) << selector;
        // Feeds the code back in, so the second call must return to the element the round trip
        // began with. Here the answer variable is overwritten, not compared with the marker.
        input.value = answer;
        ASSERT_EQ(Call(KXEF_CONVERT, KXEF_CONVERT_TO_ELEMENT, &input, &answer), DWORD{KXEF_OK}) << selector;
        EXPECT_EQ(answer, eid) << selector;
    }
    KXEF_CONVERT_INPUT unknown{printer.handle(), KXEF_CONVERT_MEDIA_TYPE, 0xFFFF};
    // No element has the ID 0xFFFF. The 7 must survive, as callers may rely on the answer being
    // untouched after a failure.
    DWORD answer = 7;
    EXPECT_EQ(Call(KXEF_CONVERT, KXEF_CONVERT_TO_CODE, &unknown, &answer), DWORD{KXEF_FAILED});
    EXPECT_EQ(answer, 7u);
}

TEST_F(ExFunctions, ChecksThePrintModeOnlyWhenAsked) {
    auto devmode = Devmode();
    KXEF_PRINT_MODE_INPUT input{printer.handle(), &devmode.pub};
    DWORD flags = 0xF0;
    // Sub-function 0 asks for no check, which counts as success and leaves the flags alone. Unlike
    // the other functions, it does not reject an unfamiliar request here.
    EXPECT_EQ(Call(KXEF_CHECK_PRINT_MODE, 0, &input, &flags), DWORD{KXEF_OK});
    EXPECT_EQ(flags, 0xF0u);
    // The sample printer has no banding reduction, so the bit stays clear and the caller's bits stay.
    EXPECT_EQ(Call(KXEF_CHECK_PRINT_MODE, KXEF_PRINT_MODE_BANDING, &input, &flags), DWORD{KXEF_OK});
    EXPECT_EQ(flags, 0xF0u);
    input.devmode = nullptr;
    EXPECT_EQ(Call(KXEF_CHECK_PRINT_MODE, KXEF_PRINT_MODE_BANDING, &input, &flags), DWORD{KXEF_FAILED});
}

// Calls `JobNameOf` directly, so it needs neither a printer nor the fixture. The part up to the
// first " - " is dropped only when the name begins with "Microsoft" and has such a separator;
// later separators stay in the title.
TEST(JobName, IsTheDocumentsTitleOrTheTimeOfItsSubmission) {
    const struct {
        const wchar_t* document;
        const wchar_t* expected;
    } cases[] = {
        {L"Microsoft Word - Report - final", L"Report - final"},
        {L"Microsoft Excel", L"Microsoft Excel"},
        {L"Notes - Microsoft Word", L"Notes - Microsoft Word"},
        {L"", L"Job05-03-14-07"},
        {nullptr, L"Job05-03-14-07"},
    };
    // Month 5, day 3, 14 hours and 7 minutes give "Job05-03-14-07"; year, seconds and the day of
    // the week do not appear in the name.
    SYSTEMTIME local{2026, 5, 0, 3, 14, 7, 30, 0};
    JOB_INFO_2W job{};
    // The spooler keeps `Submitted` in UTC while the name shows local time. Converting with the
    // machine's current zone makes the expected text the same wherever the test runs.
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &job.Submitted));
    for (const auto& c : cases) {
        job.pDocument = const_cast<wchar_t*>(c.document);
        EXPECT_EQ(UIExpFunc::JobNameOf(job), c.expected) << (c.document ? harness::Utf8(c.document) : "none");
    }
}

}  // namespace
