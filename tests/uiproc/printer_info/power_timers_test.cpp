/*
 * Drives the printer information dialog through its power-off, sleep and power-on timers, then
 * checks the list parsing and rounding of TimerRecord without a window. The fixture seeds the INI
 * values and display strings, and each dialog test opens an outer sheet whose button opens the
 * dialog. The checks run in a callback while that dialog is up, comparing what its controls show
 * with what is in the store. No real time passes: the tests send the WM_TIMER messages themselves,
 * so the order of reads and sends is fixed.
 */
#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "kxui/resource_ids.h"
#include "platform/locator/file_path.h"
#include "platform/store/trvs_ctrl.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/printer_info/printer_info_dialog.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
namespace status = harness::status_library;

// Used both as the button's opendid and as the dialog's did; the two must agree or the click opens
// nothing.
constexpr int kInfoDialog = 7100;
enum Item {
    kOpen = 10,
    kOffCondition = 20,
    kOffCombo,
    kOffButton,
    kSleepCondition = 30,
    kSleepCombo,
    kSleepButton,
    kOnGroup = 40,
    kOnCondition,
    kOnCombo,
    kOnButton
};

class PowerTimers : public ControlBench {
protected:
    // These are the values a test gets unless it overwrites them before opening the dialog. The
    // power-off list is given as single values and the sleep list as a range, so both notations go
    // through the dialog.
    PowerTimers() {
        strings = {{IDS_POWER_OFF_READING, L"Reading"}, {IDS_SLEEP_READING, L"Reading"},
                   {IDS_TIMER_SENDING, L"Sending"},     {IDS_TIMER_MINUTE, L"minute"},
                   {IDS_TIMER_MINUTES, L"minutes"},     {IDS_TIMER_HOUR, L"hour"},
                   {IDS_TIMER_HOURS, L"hours"},         {IDS_POWER_OFF_NEVER, L"Never"},
                   {IDS_POWER_ON_OFF, L"Off"},          {IDS_POWER_ON_ON, L"On"}};
        printer_.SetIni(L"PowerOffInfo", L"Def", L"30");
        printer_.SetIni(L"PowerOffInfo", L"TimeVal", L"30,60,120");
        printer_.SetIni(L"SleepInfo", L"Sleep_Def", L"5");
        printer_.SetIni(L"SleepInfo", L"Sleep_TimeVal", L"1-60");
        printer_.SetIni(L"PowerOnInfo", L"Def", L"1");
        printer_.SetIni(L"PowerOnInfo", L"Val", L"0,1");
        // The dialog asks the monitor for a reply; this one stores none, so the test alone decides what is stored.
        harness::stand_in::Script(harness::stand_in::kStatusMonitor, L"Stores", 0);
    }

    // An absent value comes back as an empty optional, so comparing the result with a number fails
    // cleanly instead of matching some default.
    std::optional<DWORD> Stored(const wchar_t* name) {
        auto* store = package_->GetDataManager()->GetTRVSController();
        return store->QueryPrinterDwordValue({kPrinterKeyBase, printer_.driverName(), printer_.name()}, name);
    }
    // Writes under the same key that Stored reads. It goes through package_, so the first test
    // opens a plain sheet before it calls this.
    void Store(const wchar_t* name, DWORD value) {
        auto* store = package_->GetDataManager()->GetTRVSController();
        store->SetPrinterDwordValue({kPrinterKeyBase, printer_.driverName(), printer_.name()}, name, value);
    }
    // The parent of any control in the dialog is the dialog itself. SendMessageW returns only
    // after the message was handled, so the next line can already check the result. It works only
    // inside a visit, while the controls exist.
    void Timer(UINT_PTR id) const { SendMessageW(GetParent(Item(kOffCondition)), WM_TIMER, id, 0); }

    /// Opens the dialog, and does `visit` in it.
    void OpenInformation(std::function<void()> visit) {
        const std::string controls =
            Control(kAutoPowerOffCondition, kOffCondition, 0) + Control(kAutoPowerOffCombo, kOffCombo, 0) +
            Control(kAutoPowerOffButton, kOffButton, 0) + Control(kSleepTimerCondition, kSleepCondition, 0) +
            Control(kSleepTimerCombo, kSleepCombo, 0) + Control(kSleepTimerButton, kSleepButton, 0) +
            Control(kAutoPowerOnGroup, kOnGroup, 0) + Control(kAutoPowerOnCondition, kOnCondition, 0) +
            Control(kAutoPowerOnCombo, kOnCombo, 0) + Control(kAutoPowerOnButton, kOnButton, 0);
        Open({.functions = List(fid::kQuietMode, {"", ""}),
              .controls = Control(kButton, kOpen, 0, "opendid=\"" + std::to_string(kInfoDialog) + "\""),
              .dialogs = "<Dialog did=\"" + std::to_string(kInfoDialog) + "\" type=\"307\">" + controls + "</Dialog>"});
        // The visit has to be in place before the click, because the click is what opens the
        // dialog.
        visits = {std::move(visit)};
        Click(kOpen);
    }
};

TEST_F(PowerTimers, AreReadFromAndSentToThePrinter) {
    const std::string_view reply = "@BDC PS\r\nOT:017800";  // 120 minutes
    status::Script(status::kCommand, L"Reply", Bytes(reply.begin(), reply.end()));
    Open({.functions = List(fid::kQuietMode, {"", ""})});
    // 90 is not one of 30, 60 and 120, so the dialog has to move it to an allowed value when it
    // opens.
    Store(L"AUTO_OFF_TIME", 90);
    // Expectations inside the visit count only if it runs. Without this flag the test would pass
    // even if the dialog never opened.
    bool visited = false;
    OpenInformation([&] {
        visited = true;
        EXPECT_EQ(TextOf(kOffCondition), L"Reading");
        // The brackets mark the selected row. 90 is 30 away from both neighbours and the lower one
        // wins; 60 minutes is then shown as one hour.
        EXPECT_EQ(Rows(kOffCombo), L"30 minutes|[1 hour]|2 hours") << "90 lies as near to 60 as to 120";
        // The corrected value is also written back to the store, not just shown.
        EXPECT_EQ(Stored(L"AUTO_OFF_TIME"), 60u);
        EXPECT_EQ(SendMessageW(Item(kSleepCombo), CB_GETCOUNT, 0, 0), 60) << "the range 1-60";
        EXPECT_EQ(Rows(kOnCombo), L"Off|[On]");

        // Up to here the list rested on the stored value. This read takes the 120 minutes of the
        // scripted reply, which replace the 60 in the text, the selection and the store.
        Timer(CDialogPinfo::kFirstReadTimer);
        EXPECT_EQ(TextOf(kOffCondition), L"2 hours") << "as the printer has it";
        EXPECT_EQ(Rows(kOffCombo), L"30 minutes|1 hour|[2 hours]");
        EXPECT_EQ(Stored(L"AUTO_OFF_TIME"), 120u);
        EXPECT_EQ(TextOf(kSleepCondition), L"Reading") << "the printer's answer is not a sleep time";

        // Row 0 is 30 minutes. A successful send stores the new value at once, but the condition
        // text goes back to "Reading", since only a reply of the printer may fill it.
        Pick(kOffCombo, 0);
        Click(kOffButton);
        EXPECT_EQ(Stored(L"AUTO_OFF_TIME"), 30u);
        EXPECT_EQ(TextOf(kOffCondition), L"Reading") << "until the printer is asked again";

        // Row 1 is 60 minutes, so a wrongly kept value would show up as 60 instead of the 30 from
        // the send before.
        Pick(kOffCombo, 1);
        {
            // The redirect lasts only to the end of this block, so the read that follows can write
            // to the printer again.
            const auto fail = REDIRECT(WritePrinter, [](auto, auto...) { return FALSE; });
            Click(kOffButton);
        }
        EXPECT_EQ(Stored(L"AUTO_OFF_TIME"), 30u) << "a value that never reached the printer is not kept";
        Timer(CDialogPinfo::kReadAfterSendTimer);
        // The scripted reply still says 120 minutes although 30 was sent, which shows that the
        // text comes from the printer and not from the store.
        EXPECT_EQ(TextOf(kOffCondition), L"2 hours") << "the read after a send still runs";
    });
    EXPECT_TRUE(visited);
}

TEST_F(PowerTimers, ShowEveryTimerWhoseListStartsWithOff) {
    // One case writes the lists as values, the other as ranges. In "0-0" the only entry is 0, so
    // the default of 30 is not in the list and "Never" is selected. In "0,30,60" the default is
    // there and is selected, with "Never" in front of it.
    const struct {
        const wchar_t* offList;
        const wchar_t* onList;
        const wchar_t* offRows;
    } cases[] = {{L"0,30,60", L"0,1", L"Never|[30 minutes]|1 hour"}, {L"0-0", L"0-1", L"[Never]"}};
    for (const auto& c : cases) {
        // Replaces the fixture's lists and must come before the dialog is opened for this case.
        printer_.SetIni(L"PowerOffInfo", L"TimeVal", c.offList);
        printer_.SetIni(L"PowerOnInfo", L"Val", c.onList);
        bool visited = false;
        OpenInformation([&] {
            visited = true;
            for (const int shown : {kOnGroup, kOnCondition, kOnCombo, kOnButton, kOffCombo}) {
                EXPECT_NE(StateOf(shown), kHidden) << c.onList;
            }
            EXPECT_EQ(Rows(kOnCombo), L"Off|[On]") << c.onList;
            EXPECT_EQ(Rows(kOffCombo), c.offRows) << c.offList;
        });
        EXPECT_TRUE(visited);
    }
}

/// The two INI values of the power-off timer.
class TimerIni final : public IFilePath {
public:
    // Keeps the pointers without copying the text, so the arguments must outlive the object. The
    // test passes string literals.
    TimerIni(const wchar_t* fallback, const wchar_t* list) : fallback_(fallback), list_(list) {}
    std::optional<std::wstring> GetFilePath(DriverFileId, std::wstring_view) const override { return {}; }
    // Any id other than kPowerOffDefault gets the list. A null pointer stands for an absent INI
    // entry, which differs from an entry with empty text.
    std::optional<std::wstring> GetIniString(DriverFileId id, size_t) const override {
        const wchar_t* text = id == DriverFileId::kPowerOffDefault ? fallback_ : list_;
        return text ? std::optional<std::wstring>(text) : std::nullopt;
    }
    std::optional<std::wstring> GetCommonDataFolder() const override { return {}; }

protected:
    std::optional<uint32_t> GetPathMode() const override { return 0; }

private:
    const wchar_t* fallback_;
    const wchar_t* list_;
};

// A list of values gives one entry for each value and a range one for each step, so "1-60" gives
// 60. The descending "60-1" is still valid but gives a single entry. "0-65535" gives 65536
// entries, while an end of 65536, which no longer fits in 16 bits, makes the whole record invalid.
TEST(TimerRecord, TakesTheListsAndRangesThatThePrinterCanHold) {
    const struct {
        const wchar_t* fallback;
        const wchar_t* list;
        size_t entries;  // 0: the record is invalid
    } cases[] = {
        {L"30", L"30,60,120", 3}, {L"5", L"1-60", 60},       {L"5", L"60-1", 1},
        {L"-", L"30,60", 0},      {L"30", L"-", 0},          {L"30", nullptr, 0},
        {L"30", L"", 0},          {L"1", L"0-65535", 65536}, {L"1", L"0-65536", 0},
    };
    for (const auto& c : cases) {
        TimerRecord record{.index = 0};
        // The return value and the number of entries have to agree: a refused record must hold no
        // entries. A bad default refuses the record even when its list is good.
        EXPECT_EQ(record.ReadAllowedValues(TimerIni(c.fallback, c.list)), c.entries > 0) << c.list;
        EXPECT_EQ(record.entries.size(), c.entries) << c.list;
    }
    // Filled by hand, so the rounding is checked apart from the parsing.
    TimerRecord off{.index = 0, .valid = true, .entries = {{0, 30}, {0, 60}, {0, 120}}};
    EXPECT_EQ(off.AdjustStoredValue(90), 60u) << "a tie takes the lower";
    // 100 is 40 away from 60 but only 20 away from 120.
    EXPECT_EQ(off.AdjustStoredValue(100), 120u);
    EXPECT_EQ(off.AdjustStoredValue(200), 120u) << "beyond the last";
    // Rounding works only from the first entry upwards, so 10 is not raised to 30.
    EXPECT_EQ(off.AdjustStoredValue(10), 10u) << "below the first it stays";
}

}  // namespace
}  // namespace control_test
