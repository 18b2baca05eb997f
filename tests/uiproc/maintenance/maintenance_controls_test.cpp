/*
 * Checks the controls of the maintenance page by building small pages from XML text and working
 * them as a user would. Each test opens a page through the shared bench, clicks or picks by
 * control id, and then looks at the place that the control should have reached: the logged utility
 * calls, the started processes, the shell, the registry or the data model. Scripts, INI entries
 * and redirected Windows functions decide what the outside answers, and those that shape how a
 * page opens have to be set before it opens. The bench takes message texts from strings and
 * replies from answers, and records the messages in shown.
 */
#include <gmock/gmock.h>

#include <kxui/status_library.h>
#include <shellapi.h>

#include "commuutil/stm_control.h"
#include "commuutil/stm_wrapper.h"
#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "platform/store/trvs_ctrl.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"
#include "uiproc/framework/controls/standard/buttons.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace status = harness::status_library;

using MaintenanceControls = ControlBench;

// Each fid becomes a list function of two elements without attributes, and the functions are
// simply joined. Items({a, b}) thus gives two functions in that order.
std::string Items(std::initializer_list<int> fids) {
    std::string xml;
    for (const int fid : fids) xml += List(fid, {"", ""});
    return xml;
}

TEST_F(MaintenanceControls, EachButtonRunsTheCommandOfItsItem) {
    const struct {
        int fid;
        const wchar_t* call;  // the utility's entry; null for none
    } cases[] = {
        {fid::kNozzleCheck, L"UtPrintNozzleTestPattern"},
        {fid::kHeadCleaning, L"UtCleanHead"},
        {fid::kHeadAlignment, L"UtAlignGap"},
        {fid::kInkReplacement, L"UtAbsInkRep"},
        {fid::kRollerCleaning, L"UtCleanRoller"},
        {fid::kPowerInkFlush, L"UtPowerInkFlush"},
        {fid::kPanelSettings, L"UtPanelSet"},
        {609, nullptr},
        {611, nullptr},
    };
    for (const auto& c : cases) {
        // Each case opens a page of its own that holds just this item and one button, so a call
        // seen after the click can only belong to this fid.
        Open({.functions = Items({c.fid}), .controls = Control(kMaintenanceButton, 10, c.fid)});
        // The log keeps the calls of the earlier cases, so the test compares sizes. The size is
        // taken after Open, which keeps anything that opening the page may log out of the count.
        const size_t before = harness::RecordedCalls(L"Ut").size();
        EXPECT_EQ(StateOf(10), kNormal) << c.fid;
        Click(10);
        const auto calls = harness::RecordedCalls(L"Ut");
        // A button without a command is still enabled, and its click must leave the log exactly as
        // long as it was.
        if (!c.call) {
            EXPECT_EQ(calls.size(), before) << c.fid << " runs nothing";
            continue;
        }
        // This must stop the test and not merely report: back() below needs at least one entry.
        ASSERT_EQ(calls.size(), before + 1) << c.fid;
        // Only the start is compared, because a logged call can carry its arguments after the
        // name.
        EXPECT_THAT(calls.back(), testing::StartsWith(c.call)) << c.fid;
    }
}

TEST_F(MaintenanceControls, ButtonsWaitForTheirLibrary) {
    // Both entries are written before Open, so that the page is built with library names that lead
    // nowhere.
    printer_.SetIni(L"DependDrvInfo", L"UtilModuleI", L"none.dll");
    printer_.SetIni(L"PanelSetting", L"PanelModule", L"none.dll");
    Open({.functions = Items({fid::kNozzleCheck, fid::kPanelSettings, 609}),
          .controls = Control(kMaintenanceButton, 10, fid::kNozzleCheck) +
                      Control(kMaintenanceButton, 11, fid::kPanelSettings) + Control(kMaintenanceButton, 12, 609)});
    EXPECT_EQ(StateOf(10), kDisabled);
    EXPECT_EQ(StateOf(11), kDisabled);
    EXPECT_EQ(StateOf(12), kNormal) << "no library is needed for an item without a command";
}

TEST_F(MaintenanceControls, StatusMonitorButtonsStartTheirCommandOrSayWhyNot) {
    int started = 0;
    // The redirect counts and then passes the call on, so the control sees the same result as it
    // would without the test.
    const auto start = REDIRECT(CreateProcessW, [&](auto original, auto... arguments) {
        ++started;
        return original(arguments...);
    });
    Open({.functions = Items({fid::kOpenStatusMonitor, fid::kMonitorPreferences}),
          .controls = Control(kStatusMonitorButton, 10, fid::kOpenStatusMonitor) +
                      Control(kStatusMonitorButton, 11, fid::kMonitorPreferences),
          .messages = Message(device_message::kMonitorNotStarted, 0)});
    // The text is not needed by the two clicks that follow, which must show nothing. It stays in
    // strings for the second half, where the message does appear.
    strings[device_message::kMonitorNotStarted] = L"no monitor";
    Click(10);
    Click(11);
    EXPECT_EQ(started, 2);
    EXPECT_THAT(shown, IsEmpty());

    // The same page is opened twice, once for each answer of the status library, so only that
    // answer can explain the different states.
    const Sources withoutMonitor{
        .functions = Items({fid::kOpenStatusMonitor, fid::kStatusMonitor}),
        .controls = Control(kStatusMonitorButton, 10, fid::kOpenStatusMonitor) + Control(kInkLevelsButton, 11, 0),
        .messages = Message(device_message::kMonitorNotStarted, 0)};
    // Absent and unsupported are different cases. With an absent monitor the button stays enabled
    // and the click shows the message; with an unsupported one both buttons are disabled and there
    // is nothing to click.
    status::Script(status::kMonitor, L"Result", QSM_STATE_ABSENT);
    Open(withoutMonitor);
    EXPECT_EQ(StateOf(10), kNormal) << "a monitor that is not installed is the click's to report";
    EXPECT_EQ(StateOf(11), kNormal);
    Click(10);
    EXPECT_THAT(shown, ElementsAre(L"no monitor"));

    status::Script(status::kMonitor, L"Result", QSM_STATE_UNSUPPORTED);
    Open(withoutMonitor);
    EXPECT_EQ(StateOf(10), kDisabled) << "a printer that has no use for a monitor";
    EXPECT_EQ(StateOf(11), kDisabled);
}

TEST_F(MaintenanceControls, TheMonitorsButtonsFollowTheLibraryAsItAnswersAtEachRefresh) {
    Open({.functions = Items({fid::kOpenStatusMonitor, fid::kStatusMonitor}),
          .controls = Control(kStatusMonitorButton, 10, fid::kOpenStatusMonitor) + Control(kInkLevelsButton, 11, 0)});
    ASSERT_EQ(StateOf(10), kNormal);
    // Another program leaves the printer without a use for a monitor while the page is open, and back.
    status::Script(status::kMonitor, L"Result", QSM_STATE_UNSUPPORTED);
    // Writes the value that the setting already has. Nothing changes in the model; the write only
    // makes the page refresh, and at that refresh the buttons must ask the library again instead
    // of keeping the state they opened with.
    Set(fid::kStatusMonitor, Value(fid::kStatusMonitor));
    EXPECT_EQ(StateOf(10), kDisabled);
    EXPECT_EQ(StateOf(11), kDisabled);
    // The way back is tested as well, since a button that was disabled once must not stay so.
    status::Script(status::kMonitor, L"Result", QSM_STATE_INSTALLED);
    Set(fid::kStatusMonitor, Value(fid::kStatusMonitor));
    EXPECT_EQ(StateOf(10), kNormal);
    EXPECT_EQ(StateOf(11), kNormal);
}

TEST_F(MaintenanceControls, InkLevelsAskToSwitchTheMonitorOnFirst) {
    std::vector<std::wstring> commands;
    const auto start = REDIRECT(CreateProcessW, [&](auto original, LPCWSTR program, LPWSTR line, auto... rest) {
        // CreateProcessW allows a null command line, from which a wstring must not be built. The
        // line is copied before the call goes on, because CreateProcessW may alter that buffer.
        commands.push_back(line ? line : L"");
        return original(program, line, rest...);
    });
    const Sources sources{
        .functions = Items({fid::kStatusMonitor}),
        .controls = Control(kInkLevelsButton, 10, 0),
        .messages = Message(device_message::kMonitorSwitchOn, 0) + Message(device_message::kMonitorNotStarted, 0)};
    strings = {{device_message::kMonitorSwitchOn, L"switch on?"}};
    // The monitor is switched off in the printer's data before Open, so that the page starts with
    // it off.
    CommuUtil::CSTMCtrlInk().SetSTMSetting(printer_.handle(), CommuUtil::kMonitorOff);
    Open(sources);
    // One reply for the one question that the click should ask.
    answers = {IDNO};
    Click(10);
    EXPECT_THAT(shown, ElementsAre(L"switch on?"));
    EXPECT_THAT(commands, IsEmpty()) << "No leaves the monitor off";
    EXPECT_EQ(CommuUtil::GetSTMSettingPrinterData(printer_.handle()), CommuUtil::kMonitorOff);

    answers = {IDYES};
    Click(10);
    // The switch has to arrive in two places: the printer's data, checked here, and the setting in
    // the data model, checked next.
    EXPECT_EQ(CommuUtil::GetSTMSettingPrinterData(printer_.handle()), CommuUtil::kMonitorOn);
    EXPECT_EQ(Value(fid::kStatusMonitor), toggle::kOn);
    ASSERT_EQ(commands.size(), 2u) << "the ink levels, then the watching that the switch starts";
    // The order counts: the command for the ink levels comes first, and the one that the switch
    // brings comes after it.
    EXPECT_THAT(commands[0], HasSubstr(L"/ZM"));

    // Emptied so that the next count covers the third click alone.
    commands.clear();
    Click(10);
    EXPECT_EQ(commands.size(), 1u) << "a monitor that is on is not asked about";
    // The question was shown for the No and for the Yes. The third click adds none, so the total
    // stays at two.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MaintenanceControls, QuietModeIsStoredForTheDriverOnlyWhenApplied) {
    // Reads the printer store and not the model, so it tells what was really written. The key
    // names the driver but no printer, and nullopt means that the value does not exist.
    const auto stored = [this]() -> std::optional<DWORD> {
        auto* store = package_->GetDataManager()->GetTRVSController();
        return store->QueryPrinterDwordValue({kPrinterKeyBase, printer_.driverName()}, L"SilentMode");
    };
    const Sources sources{
        .functions = List(fid::kQuietMode, {"", "", ""}) + Integer(fid::kChangeFlags, 0, 0x7FFFFFFF, 0),
        .controls = Control(kQuietModeCombo, 10, fid::kQuietMode) + Control(kQuietModeCheckBox, 11, fid::kQuietMode)};
    Open(sources);
    // Rows joins the entries with bars and puts the selected one in brackets; the bare elements
    // are named E0, E1 and E2.
    EXPECT_EQ(Rows(10), L"[E0]|E1|E2");
    Pick(10, 2);
    // The mask leaves out the other change flags. Within it, picking mode 2 must set the bit for
    // quieter and leave the bit for quiet clear.
    EXPECT_EQ(Value(fid::kChangeFlags) & (quiet_change_flag::kQuiet | quiet_change_flag::kQuieter),
              quiet_change_flag::kQuieter);
    // Opening the page again without OnApply gives up the pick, and the store must show no trace
    // of it.
    Open(sources);
    EXPECT_EQ(stored(), std::nullopt) << "the sheet was not applied";

    Pick(10, 1);
    // The check box may follow the pick at once or only at the next refresh. The comma expression
    // refreshes and reads again only if the first look found it unchecked.
    EXPECT_TRUE(IsChecked(11) || (dialog_->Refresh(), IsChecked(11))) << "both show the shared value";
    int writes = 0;
    // Installed after the pick, so that it counts the registry writes of the two applies alone. It
    // counts every value name, not just SilentMode.
    const auto count = REDIRECT(RegSetValueExW, [&](auto original, auto... arguments) {
        ++writes;
        return original(arguments...);
    });
    ASSERT_TRUE(dialog_->OnApply());
    EXPECT_EQ(stored(), 1u);
    EXPECT_EQ(Value(fid::kQuietMode), 1u);
    // How many values the first apply writes is left open; what matters is that the second one
    // adds none.
    const int afterFirst = writes;
    ASSERT_TRUE(dialog_->OnApply());
    EXPECT_EQ(writes, afterFirst) << "an unchanged mode is not written again";
}

TEST_F(MaintenanceControls, PaperSourceRefusesWhatTheMediaCannotTake) {
    strings = {
        {device_message::kPaperSourceRefused, L"refused"}, {77, L"media's own"}, {IDS_FIXED_PAPER_SOURCE, L"Fixed"}};
    // A refusal needs two sides. Card among the media and Rear among the sources both carry flag
    // 128, while Plain and Tray do not. Card also names message 77, which is its own wording for
    // the refusal.
    const std::string media = R"(<Function fid="1" ftype="0"><Element eid="0" default="true"><Name>Plain</Name>
        </Element><Element eid="1" flag="128" mid="77"><Name>Card</Name></Element></Function>)";
    const std::string sources = R"(<Function fid="7" ftype="0"><Element eid="0" default="true"><Name>Tray</Name>
        </Element><Element eid="1" flag="128"><Name>Rear</Name></Element></Function>)";
    // Both kinds of combo box refuse the same pair and differ only in the message: the first shows
    // the general one, the second the one that the medium names.
    for (const bool second : {false, true}) {
        Open({.functions = media + sources + List(fid::kCardMode, {"", "", ""}),
              .controls = Control(second ? kPaperSourceComboInkV2 : kPaperSourceComboInk, 10, fid::kInputBin),
              .messages = Message(device_message::kPaperSourceRefused, 0) + Message(77, 0)});
        Pick(10, 1);
        EXPECT_EQ(Value(fid::kInputBin), 1u) << "plain paper goes anywhere";
        // Goes back to Tray before Card is chosen, so that the next pick of Rear is a real change
        // and the stored source to return to is 0.
        Pick(10, 0);
        Set(fid::kMediaType, 1);
        Pick(10, 1);
        // The refused pick must leave the model at 0 and must also be undone on the screen, since
        // the combo box has already moved to Rear by itself.
        EXPECT_EQ(Value(fid::kInputBin), 0u);
        EXPECT_EQ(Rows(10), L"[Tray]|Rear") << "the list returns to the stored source";
        EXPECT_EQ(shown.back(), second ? L"media's own" : L"refused");
    }
    // Here function 232 has element 2 as its default. The list then holds the single entry Fixed,
    // although Tray and Rear are still among the functions.
    const std::string fixed = R"(<Function fid="232" ftype="0"><Element eid="0"><Name>E0</Name></Element>
        <Element eid="2" default="true"><Name>E2</Name></Element></Function>)";
    Open({.functions = media + sources + fixed, .controls = Control(kPaperSourceComboInk, 10, fid::kInputBin)});
    EXPECT_EQ(Rows(10), L"[Fixed]") << "whatever the model offers";
    // A refresh must not fill the list with the model's sources again.
    dialog_->Refresh();
    EXPECT_EQ(Rows(10), L"[Fixed]");
}

TEST_F(MaintenanceControls, AlternativeDialogOpensOnlyWithBothKeys) {
    // Builds the smallest dialog that can be opened and closed again: an id and an OK button.
    const auto sub = [](int id) {
        return "<Dialog did=\"" + std::to_string(id) + "\">" + Control(kOkButton, IDOK, 0) + "</Dialog>";
    };
    bool control = false, three = false;
    // Stands in for the keyboard completely and never calls the original, so keys held on the test
    // machine have no effect. GetKeyState marks a pressed key with its high bit, hence 0x8000; any
    // key other than these two reads as up.
    const auto keys = REDIRECT(GetKeyState, [&](auto, int key) -> SHORT {
        const bool down = (key == VK_CONTROL && control) || (key == '3' && three);
        return down ? static_cast<SHORT>(0x8000) : 0;
    });
    Open({.functions = Items({fid::kQuietMode}),
          .controls = Control(kExtendSettingButton, 10, 0, R"(opendid="7001" opendid2="7002")"),
          .dialogs = sub(7001) + sub(7002)});
    // All four combinations are tried. Ctrl alone and 3 alone still open 7001, and only both
    // together open 7002.
    for (const auto& [ctrl, key, expected] :
         {std::tuple{false, false, 7001}, {true, false, 7001}, {false, true, 7001}, {true, true, 7002}}) {
        control = ctrl;
        three = key;
        openedDialogs.clear();
        Click(10);
        EXPECT_THAT(openedDialogs, ElementsAre(expected)) << ctrl << key;
    }
    // Set before Open, so that the new page is built with the other key.
    printer_.SetIni(L"UISettings", L"AltKey3", L"Q");
    Open({.functions = Items({fid::kQuietMode}),
          .controls = Control(kExtendSettingButton, 10, 0, R"(opendid="7001" opendid2="7002")"),
          .dialogs = sub(7001) + sub(7002)});
    // The same two keys that opened 7002 a moment ago. Q reads as up in the redirect, so the
    // ordinary dialog has to open.
    control = three = true;
    openedDialogs.clear();
    Click(10);
    EXPECT_THAT(openedDialogs, ElementsAre(7001)) << "the INI data file moved the key to Q";
}

// Adds the two things that an ink order is made from: a status reply in the printer's store and an
// order address in the registry. The address lies under HKEY_LOCAL_MACHINE and would outlast the
// test, so the destructor removes it.
class InkOrder : public ControlBench {
protected:
    // Opening the button asks the status monitor for a reply while none is stored. The monitor answers in a
    // process of its own, at a time of its own: were it to store its reply, that reply could land after the
    // test's own and replace it. So it stores nothing, and the test's reply is the one the printer reported.
    InkOrder() { harness::stand_in::Script(harness::stand_in::kStatusMonitor, L"Stores", 0); }
    // Needs an opened page, because the store is reached through the package. The reply goes in
    // together with the present local time and the flag for a fresh status, under a key that names
    // both driver and printer.
    void StoreStatus(const Bytes& reply) {
        auto* store = package_->GetDataManager()->GetTRVSController();
        const PrinterKey key{kPrinterKeyBase, printer_.driverName(), printer_.name()};
        SYSTEMTIME now;
        GetLocalTime(&now);
        store->SetPrinterBinaryValue(key, CommuUtil::monitor_value::kStatus, reply);
        store->SetPrinterBinaryValue(key, CommuUtil::monitor_value::kTime, BytesOf(now));
        store->SetPrinterBinaryValue(key, CommuUtil::monitor_value::kFlag,
                                     BytesOf(static_cast<uint32_t>(CommuUtil::StatusFlag::kFresh)));
    }
    // The size is in bytes and includes the closing null: WEBPORT has 7 characters, so (7 + 1) * 2
    // = 16 bytes.
    void OrderAddress(const wchar_t* address) {
        const std::wstring key = L"SOFTWARE\\KAVON\\" + printer_.driverName() + L" IO_URL";
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"INK_OrderURL", REG_SZ, address,
                        (lstrlenW(address) + 1) * sizeof(wchar_t));
    }
    ~InkOrder() override {
        // Also runs for tests that wrote no address; the result is ignored, so a key that does not
        // exist does no harm.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\KAVON\\" + printer_.driverName() + L" IO_URL").c_str());
    }

    /// Inks K, C and M at 45, 5 and 80, the cyan one low.
    static Bytes ThreeInks() {
        const std::string_view text = "@BDC ST2\r\n";
        Bytes reply(text.begin(), text.end());
        const uint8_t fields[] = {0x01, 0x01, 0x04, 0x0F, 0x0A, 0x03, 0x01, 0x00, 45,
                                  0x03, 0x01, 5,    0x04, 0x01, 80,   0x04, 0x01, 0x11};  // the second ink runs low
        // The length in front of the fields counts its own two bytes as well: 18 bytes of fields
        // give 20.
        Append(reply, static_cast<uint16_t>(sizeof fields + 2));
        AppendBytes(reply, fields);
        return reply;
    }
};

// This is the list of inks from the capabilities, while ThreeInks is what the printer reports.
// They are separate, so a test can let the two disagree.
const std::string kThreeInks = R"(<InkCartridgeInfo type="0" number="3"/><InkCartridgeDetail iid="1"/>
    <InkCartridgeDetail iid="2"/><InkCartridgeDetail iid="3"/>)";

TEST_F(InkOrder, AddressCarriesTheLevelsThatThePrinterReported) {
    status::Script(status::kMonitor, L"Library", L"kxstatus1.dll");  // without the portal's functions
    OrderAddress(L"https://order.example/ink");
    printer_.SetIni(L"CommonDrvInfo", L"VetramJpSiteNum", L"S");
    std::vector<std::wstring> opened;
    // Nothing is really opened. The result 42 counts as success, since ShellExecuteW reports
    // failures with values up to 32.
    const auto shell = REDIRECT(ShellExecuteW, [&](auto, HWND, LPCWSTR, LPCWSTR file, auto...) {
        opened.push_back(file);
        return reinterpret_cast<HINSTANCE>(42);
    });
    Sources sources{
        .functions = Items({fid::kQuietMode}), .capabilities = kThreeInks, .controls = Control(kInkOrderButton, 10, 0)};
    // The page is first opened without the button, because StoreStatus needs the package that Open
    // provides and the reply has to be there before the button opens.
    Open({.functions = sources.functions, .capabilities = sources.capabilities});  // asks the monitor nothing
    StoreStatus(ThreeInks());
    Open(sources);
    EXPECT_EQ(StateOf(10), kNormal);
    Click(10);
    ASSERT_EQ(opened.size(), 1u);
    // The cyan ink at 5 is the one that runs low and gets an L; 45 and 80 go without. The last
    // part repeats the S from the INI entry.
    EXPECT_THAT(opened[0], testing::EndsWith(L"&ICNUM=3&IC01=K,45&IC02=C,5,L&IC03=M,80&clk=0&s=S"));
    EXPECT_THAT(opened[0], testing::StartsWith(L"https://order.example/ink?p="));
}

TEST_F(InkOrder, InksBeyondTheReplyAreNotAvailable) {
    status::Script(status::kMonitor, L"Library", L"kxstatus1.dll");
    OrderAddress(L"https://order.example/ink");
    std::wstring opened;
    const auto shell = REDIRECT(ShellExecuteW, [&](auto, HWND, LPCWSTR, LPCWSTR file, auto...) {
        opened = file;
        return reinterpret_cast<HINSTANCE>(42);
    });
    // The capabilities promise four inks while the reply has levels for three, so the fourth has
    // nothing to match.
    const std::string fourInks = R"(<InkCartridgeInfo type="0" number="4"/><InkCartridgeDetail iid="1"/>
        <InkCartridgeDetail iid="2"/><InkCartridgeDetail iid="3"/><InkCartridgeDetail iid="16"/>)";
    Sources sources{
        .functions = Items({fid::kQuietMode}), .capabilities = fourInks, .controls = Control(kInkOrderButton, 10, 0)};
    Open({.functions = sources.functions, .capabilities = sources.capabilities});  // asks the monitor nothing
    StoreStatus(ThreeInks());
    Open(sources);
    Click(10);
    // The ampersand after NA makes sure that nothing else, such as a low mark, follows the missing
    // level.
    EXPECT_THAT(opened, HasSubstr(L"&IC03=M,80&IC04=X,NA&")) << "an unknown ink is X, and has no level";
}

TEST_F(InkOrder, NeitherAMissingAddressNorAnUnresolvedPortalReachesTheShell) {
    int opened = 0;
    const auto shell = REDIRECT(ShellExecuteW, [&](auto, auto...) {
        ++opened;
        return reinterpret_cast<HINSTANCE>(2);  // file not found
    });
    // No address has been written at this point, so the button hides and there is no click to try.
    Open({.functions = Items({fid::kQuietMode}),
          .capabilities = kThreeInks,
          .controls = Control(kInkOrderButton, 10, 0)});
    EXPECT_EQ(StateOf(10), kHidden);

    // The address is now there, but it is the word WEBPORT, which has to be resolved through a
    // library first. The INI entry and the script together leave no library that could do so.
    OrderAddress(L"WEBPORT");
    printer_.SetIni(L"CommonDrvInfo", L"WebPortModule", L"none.dll");
    // An older status library, which knows no portal.
    harness::status_library::Script(harness::status_library::kMonitor, L"Library", L"kxstatus1.dll");
    Open({.functions = Items({fid::kQuietMode}),
          .capabilities = kThreeInks,
          .controls = Control(kInkOrderButton, 10, 0)});
    // Calls the handler directly to see its result, which has to be false here.
    EXPECT_FALSE(ControlOf<CButton>(10).OnClick());
    // Covers both halves of the test, as the counter is never reset.
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace control_test
