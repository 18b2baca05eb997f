/*
 * Checks the page counters, the printer id and the sheet-printing buttons of the printer
 * information dialog. StoreCounters builds a status reply byte by byte and puts it in the store,
 * where the dialog looks for it. OpenInformation then opens a sheet and, through its button, the
 * dialog, and runs the checks of a test while the dialog is up. The scripted monitor stores
 * nothing, so a test sets the flag and sends the timer message itself to have the counters read.
 * The store is reached through package_, so a sheet must be open before anything is put there.
 */
#include <gmock/gmock.h>

#include "commuutil/stm_wrapper.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "kxui/resource_ids.h"
#include "platform/store/stored_values.h"
#include "platform/store/trvs_ctrl.h"
#include "tests/commuutil/port_file.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/printer_info/printer_info_dialog.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;

constexpr int kInfoDialog = 7100;
enum Item { kOpen = 10, kState = 20, kPagesA, kPagesB, kPrinterIdField, kOk, kIdSheet, kStatusSheet, kPagesBorderless };

class PrinterInformation : public ControlBench {
protected:
    // The dialog asks the monitor for a reply; this one stores none, so the test alone decides what is stored.
    PrinterInformation() { harness::stand_in::Script(harness::stand_in::kStatusMonitor, L"Stores", 0); }

    // Made from the driver and printer name at each call, so the tests and StoreCounters address
    // the same entry.
    PrinterKey Key() const { return {kPrinterKeyBase, printer_.driverName(), printer_.name()}; }
    ITRVSCtrl& Store() { return *package_->GetDataManager()->GetTRVSController(); }

    /// A fresh reply of the status monitor with these page counters.
    void StoreCounters(const std::vector<uint32_t>& counters) {
        const std::string_view text = "@BDC ST2\r\n";
        Bytes reply(text.begin(), text.end());
        // The last byte is the size of the counters in bytes, 8 for two and 32 for eight. It is a
        // single byte, so more than 63 counters would not fit.
        const uint8_t head[] = {0x01, 0x01, 0x04, 0x36, static_cast<uint8_t>(counters.size() * sizeof(uint32_t))};
        Bytes fields(std::begin(head), std::end(head));
        for (const uint32_t counter : counters) Append(fields, counter);
        Append(reply, static_cast<uint16_t>(fields.size() + 2));
        AppendBytes(reply, fields);
        SYSTEMTIME now;
        GetLocalTime(&now);
        Store().SetPrinterBinaryValue(Key(), CommuUtil::monitor_value::kStatus, reply);
        Store().SetPrinterBinaryValue(Key(), CommuUtil::monitor_value::kTime, BytesOf(now));
        Store().SetPrinterBinaryValue(Key(), CommuUtil::monitor_value::kFlag,
                                      BytesOf(static_cast<uint32_t>(CommuUtil::StatusFlag::kFresh)));
    }

    /// `uiOnly` lists further functions of the sheet alone.
    void OpenInformation(const std::string& capabilities, std::function<void()> visit, const std::string& uiOnly = "") {
        const std::string controls =
            Control(kPrinterCondition, kState, 0) + Control(kPrintPageEditA, kPagesA, 0) +
            Control(kPrintPageEditB, kPagesB, 0) + Control(kPrinterBorderlessPageEdit, kPagesBorderless, 0) +
            Control(kPrinterId, kPrinterIdField, fid::kPrinterId) + Control(kOkButton, kOk, 0) +
            Control(kPrinterPrintButton, kIdSheet, 0) + Control(kStatusSheetPrintButton, kStatusSheet, 0);
        Open(
            {.functions = List(fid::kQuietMode, {"", ""}),
             .capabilities = capabilities,
             .uiInformation = R"(<DrvSubFunction iid="613"/>)" + uiOnly,
             .controls = Control(kButton, kOpen, 0, "opendid=\"" + std::to_string(kInfoDialog) + "\""),
             .dialogs = "<Dialog did=\"" + std::to_string(kInfoDialog) + "\" type=\"307\">" + controls + "</Dialog>",
             .messages = Message(device_message::kValueOutOfRange, 0) + Message(device_message::kPrintStatusSheet, 0)});
        // Set before the click, because the dialog opens during the click and the visit runs
        // inside it.
        visits = {std::move(visit)};
        Click(kOpen);
    }
};

TEST_F(PrinterInformation, CountersThatDoNotAddUpAreNotAvailable) {
    strings = {{IDS_PRINTER_INFO_READ, L"read"}, {IDS_PRINTER_INFO_READING, L"reading"}};
    // The numbers fit two parts that add up to the first counter, with one of them counted twice
    // in the second: 50 + 50 = 100 and 50 + 2 * 50 = 150. A second counter of 90 would need a part
    // of -10, and 201 would need parts of 101 and -1. Both fields then stay empty, not just the
    // one that would be negative.
    const struct {
        uint32_t first, second;
        const wchar_t* a;
        const wchar_t* b;
    } cases[] = {{100, 150, L"50", L"50"}, {100, 90, L"", L""}, {100, 201, L"", L""}};
    for (const auto& c : cases) {
        // Gives StoreCounters a store to write to. OpenInformation opens a second sheet
        // afterwards, and the stored reply is still found there.
        Open({.functions = List(fid::kQuietMode, {"", ""})});
        StoreCounters({c.first, c.second});
        OpenInformation(R"(<PrinterCapsCommon value="0"/>)", [&] {
            EXPECT_EQ(TextOf(kState), L"reading") << "a reply of minutes ago is not taken; the monitor is asked";
            // The counters stored before are left as they are. Only the flag is set again, as if
            // the monitor had answered, and the timer message then makes the dialog take them.
            Store().SetPrinterBinaryValue(Key(), CommuUtil::monitor_value::kFlag,
                                          BytesOf(static_cast<uint32_t>(CommuUtil::StatusFlag::kFresh)));
            SendMessageW(GetParent(Item(kState)), WM_TIMER, CDialogPinfo::kStatusTimer, 0);
            EXPECT_EQ(TextOf(kState), L"read");
            EXPECT_EQ(TextOf(kPagesA), c.a) << c.first << " " << c.second;
            EXPECT_EQ(TextOf(kPagesB), c.b) << c.first << " " << c.second;
        });
    }
}

TEST_F(PrinterInformation, TheBorderlessCountIsShownWholeBeyondThirtyTwoBits) {
    Open({.functions = List(fid::kQuietMode, {"", ""})});
    // The last two counters add up to 4294967295 + 2 = 4294967297, which a 32-bit sum would wrap
    // to 1. The first two are the good pair from the test above, so an ordinary field is checked
    // along with it.
    StoreCounters({100, 150, 0, 0, 0, 0, 0xFFFFFFFFu, 2});
    OpenInformation(R"(<PrinterCapsCommon value="0"/>)",
                    [&] {
                        Store().SetPrinterBinaryValue(Key(), CommuUtil::monitor_value::kFlag,
                                                      BytesOf(static_cast<uint32_t>(CommuUtil::StatusFlag::kFresh)));
                        SendMessageW(GetParent(Item(kState)), WM_TIMER, CDialogPinfo::kStatusTimer, 0);
                        EXPECT_EQ(TextOf(kPagesA), L"50");
                        EXPECT_EQ(TextOf(kPagesBorderless), L"4294967297");
                    },
                    "<DrvSubFunction iid=\"" + std::to_string(fid::kBorderlessCounter) + "\"/>");
}

TEST_F(PrinterInformation, PrinterIdIsKeptWithinItsBoundsAndAHiddenOneStoresNothing) {
    strings = {{device_message::kValueOutOfRange, L"from %d to %d"}};
    // This capability value makes the id field visible. The last part of the test uses 0 instead,
    // which hides it.
    const std::string withId = R"(<PrinterCapsInk1 value="0x80000"/>)";
    std::optional<Bytes> stored;
    OpenInformation(withId, [&] {
        EXPECT_EQ(TextOf(kPrinterIdField), L"0");
        // The field starts disabled and is normally freed by printing a sheet; enabling it
        // directly keeps this test free of print jobs.
        EnableWindow(Item(kPrinterIdField), TRUE);  // as after a sheet was printed
        SetWindowTextW(Item(kPrinterIdField), L"256");
        Click(kOk);
        stored = Store().QueryPrinterBinaryValue(Key(), stored_value::kHtInfo);
    });
    // Stops here if no message was shown, since the next line would read past the end of the
    // vector.
    ASSERT_EQ(shown.size(), 1u);
    // The two placeholders of the message are filled with the bounds, so 256 is the first value
    // that is too high.
    EXPECT_EQ(shown[0], L"from 0 to 255");
    ASSERT_TRUE(stored);
    // The first byte is already set without a valid id having been entered; the second byte is the
    // id itself.
    EXPECT_EQ((*stored)[0], 1) << "made at set-up";
    EXPECT_EQ((*stored)[1], 0) << "256 is refused";

    OpenInformation(withId, [&] {
        SetWindowTextW(Item(kPrinterIdField), L"7");
        Click(kOk);
    });
    // Both value() and at() throw when there is nothing to return, so an absent or short entry
    // fails the test instead of reading stray memory.
    EXPECT_EQ(Store().QueryPrinterBinaryValue(Key(), stored_value::kHtInfo).value().at(1), 7);

    // Anything found under this name at the end must then come from the OK click below. The
    // messages are cleared for the same reason.
    Store().DeletePrinterValue(Key(), stored_value::kHtInfo);
    shown.clear();
    int end = 0;
    OpenInformation(R"(<PrinterCapsInk1 value="0"/>)", [&] {
        EXPECT_EQ(StateOf(kPrinterIdField), kHidden);
        Click(kOk);
        // Set after the click, so a 1 shows that the visit ran to its end and not merely that it
        // began.
        end = 1;
    });
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Store().QueryPrinterBinaryValue(Key(), stored_value::kHtInfo)) << "nothing is written";
}

TEST_F(PrinterInformation, StatusSheetIsPrintedOnlyAfterOkAndEitherSheetFreesThePrinterId) {
    const JobTurn turn;  // the sheets are jobs of the spooler
    int jobs = 0;
    // Counts the jobs and passes each call on, so the sheets are really spooled.
    const auto spool = REDIRECT(StartDocPrinterW, [&](auto original, auto... arguments) {
        ++jobs;
        return original(arguments...);
    });
    strings = {{device_message::kPrintStatusSheet, L"load paper"}};
    OpenInformation(R"(<PrinterCapsInk1 value="0x80000"/>)", [&] {
        EXPECT_EQ(StateOf(kPrinterIdField), kDisabled);
        EXPECT_EQ(StateOf(kStatusSheet), kNormal);
        // The first click is answered with Cancel: no job starts and the id field stays disabled.
        // Only the click answered with OK prints and frees the field.
        answers = {IDCANCEL};
        Click(kStatusSheet);
        EXPECT_EQ(jobs, 0);
        EXPECT_EQ(StateOf(kPrinterIdField), kDisabled);
        answers = {IDOK};
        Click(kStatusSheet);
        // Asks only for more jobs than before, so the test does not depend on how many jobs a
        // sheet takes.
        EXPECT_GT(jobs, 0);
        const int afterStatusSheet = jobs;
        EXPECT_EQ(StateOf(kPrinterIdField), kNormal) << "editable once a sheet was printed";
        Click(kIdSheet);
        EXPECT_GT(jobs, afterStatusSheet);
    });
    // One message for each of the two clicks on the status sheet button; the id sheet prints
    // without asking.
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace control_test
