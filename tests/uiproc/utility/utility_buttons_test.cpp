/*
 * Checks what utility and maintenance buttons do when pressed, by catching the calls they make to
 * the shell, the printer and helper modules instead of letting them take effect. Bench tests first
 * write ini or registry values and install redirects, then Open a dialog with the control under
 * test, Click it by id and compare the recorded calls, texts or states. Because controls take up
 * their settings through Open, a changed setting is followed by another Open. The last two tests
 * drive the whole preferences sheet through the harness.
 */
#include <gmock/gmock.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <sstream>

#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/sheets.h"
#include "harness/test_printer.h"
#include "kxui/resource_ids.h"
#include "sample/ui/maintenance/ids.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"
#include "uiproc/framework/controls/standard/buttons.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using testing::ElementsAre;

using UtilityButtons = ControlBench;

// Bench tests pass this to every Open as the function list; what they check comes from the
// controls, ini values and registry keys they add themselves.
const std::string kOneFunction = List(fid::kQuietMode, {"", ""});

TEST_F(UtilityButtons, QueueWindowFallsBackToTheNetworkPrinterAction) {
    std::vector<UINT> actions;
    BOOL answer = FALSE;
    // answer is captured by reference, so setting it to TRUE later changes what the same redirect
    // returns. With FALSE one click must try both actions in order; with TRUE the first attempt
    // ends the search.
    const auto shell = REDIRECT(SHInvokePrinterCommandW, [&](auto, HWND, UINT action, LPCWSTR name, auto...) {
        actions.push_back(action);
        EXPECT_EQ(std::wstring(name), printer_.name());
        return answer;
    });
    Open({.functions = kOneFunction, .controls = Control(kPrintQueueButton, 10, 0)});
    Click(10);
    EXPECT_THAT(actions, ElementsAre(PRINTACTION_OPEN, PRINTACTION_OPENNETPRN));
    answer = TRUE;
    // Without this the second click would be appended to the two actions already recorded.
    actions.clear();
    Click(10);
    EXPECT_THAT(actions, ElementsAre(PRINTACTION_OPEN));
}

TEST_F(UtilityButtons, SoftwareUpdateNamesThePrinterAndRefusesANameThatWouldEndItsQuotes) {
    std::vector<std::wstring> parameters;
    const auto shell = REDIRECT(ShellExecuteExW, [&](auto, SHELLEXECUTEINFOW* execute) {
        parameters.emplace_back(execute->lpParameters ? execute->lpParameters : L"");
        return TRUE;
    });
    printer_.SetIni(L"DownLoad", L"RENOVAEXE", L"kxpreview.exe");
    constexpr int kNewerProgram = 3392;
    Open({.functions = kOneFunction, .controls = Control(kDriverUpdateButton, kNewerProgram, 0)});
    Click(kNewerProgram);
    ASSERT_EQ(parameters.size(), 1u);
    // The expected text stops just after the opening quotation mark of /W, because the window
    // handle that follows differs from run to run. What remains is eight digits and the closing
    // mark, hence the 9 below.
    const std::wstring named = L" /RUN /MANUAL /P \"" + printer_.name() + L"\" /W \"";
    EXPECT_EQ(parameters[0].substr(0, named.size()), named);
    EXPECT_EQ(parameters[0].size(), named.size() + 9) << "the sheet's window in eight hexadecimal digits, quoted";

    // A printer's name is anybody's to choose; this one would hand the elevated program an option of its own.
    std::wstring name = L"Office\" /EXTRA \"x";
    // Placed between the quotation marks of /P, this name would read /P "Office" /EXTRA "x", so
    // /EXTRA would stand as an option. The pointer refers to name's own buffer, which must stay
    // alive and unchanged during the click.
    const_cast<PRINTER_INFO_2W*>(package_->GetDataManager()->GetPrinterInfo2())->pPrinterName = name.data();
    Click(kNewerProgram);
    // The count is still the 1 left by the first click, so the redirect was not reached a second
    // time.
    EXPECT_EQ(parameters.size(), 1u) << "nothing is started";
}

TEST_F(UtilityButtons, TheOlderSoftwareUpdateGetsTheDriversFolderAsAnArgumentOfItsOwn) {
    std::wstring parameters;
    const auto shell = REDIRECT(ShellExecuteExW, [&](auto, SHELLEXECUTEINFOW* execute) {
        parameters = execute->lpParameters ? execute->lpParameters : L"";
        return TRUE;
    });
    printer_.SetIni(L"DownLoad", L"DOWN_EXE", L"kxpreview.exe");
    printer_.SetIni(L"DownLoad", L"DOWN_DLL", L"kxpreview.exe");
    constexpr int kOlderProgram = 3384;
    Open({.functions = kOneFunction, .controls = Control(kDriverUpdateButton, kOlderProgram, 0)});
    Click(kOlderProgram);
    const auto ini = package_->GetDataManager()->GetFilePathManager()->GetFilePath(DriverFileId::kIniFile);
    ASSERT_TRUE(ini);
    // Cutting at the last backslash leaves it out: C:\\dir\\a.ini gives C:\\dir. With the usual
    // Windows argument rules, a backslash right before the closing quotation mark would escape it
    // and run /D into the text of /W.
    const std::wstring folder = ini->substr(0, ini->rfind(L'\\'));
    const std::wstring named = L" /P \"" + printer_.driverName() + L"\" /D \"" + folder + L"\" /W \"";
    EXPECT_EQ(parameters.substr(0, named.size()), named) << "no backslash before a closing quotation mark";
}

TEST_F(UtilityButtons, RemotePrintLogAsksTheCommunicationModule) {
    Open({.functions = kOneFunction, .controls = Control(kRemotePrintLogButton, 10, 0)});
    Click(10);
    EXPECT_THAT(harness::RecordedCalls(L"QCDServerQueue"),
                ElementsAre(L"QCDServerQueue " + printer_.name() + L" window"));
    printer_.SetIni(L"CommonDrvInfo", L"QCDComModuleDll", L"none.dll");
    Open({.functions = kOneFunction, .controls = Control(kRemotePrintLogButton, 10, 0)});
    // OnClick is called directly because its return value is the thing checked: with a module name
    // that cannot be loaded it must report false.
    EXPECT_FALSE(ControlOf<CButton>(10).OnClick());
}

TEST_F(UtilityButtons, ThoseThatOpenSomethingOutsideTheSheetArePlainButtons) {
    // Each button is given an image id, so an absent image shows that the button type ignores it,
    // not that the layout lacked one.
    const std::string icon = "imageid=\"" + std::to_string(IDI_COPIES) + "\"";
    for (const ControlType type :
         {kPrintQueueButton, kDocStackerMiniButton, kPrinterAndOptionInfoButton, kRemotePrintLogButton}) {
        Open({.functions = kOneFunction, .controls = Control(type, 10, 0, icon)});
        EXPECT_EQ(SendMessageW(Item(10), BM_GETIMAGE, IMAGE_ICON, 0), 0) << static_cast<int>(type);
        EXPECT_EQ(dynamic_cast<CPictureButton*>(&ControlOf(10)), nullptr) << static_cast<int>(type);
    }
}

TEST_F(UtilityButtons, InformationButtonOpensTheAlternativeOfTheKeysHeld) {
    int held = 0;  // the number key held with Ctrl
    const auto keys = REDIRECT(GetKeyState, [&](auto, int key) -> SHORT {
        // GetKeyState reports a pressed key in the high bit. The test of held comes first because
        // with 0 both Ctrl and the 0 key would otherwise count as pressed.
        return (held && (key == VK_CONTROL || key == '0' + held)) ? static_cast<SHORT>(0x8000) : 0;
    });
    const auto sub = [](int id) {
        return "<Dialog did=\"" + std::to_string(id) + "\">" + Control(kOkButton, IDOK, 0) + "</Dialog>";
    };
    const std::string dialogs = sub(7001) + sub(IDD_TRACE_LOG) + sub(IDD_SPOOL_CAPTURE);
    for (const bool spoolShown : {true, false}) {
        // The second round hides entry 512, so Ctrl+2 must fall back to the button's own dialog
        // 7001, while Ctrl+1 still reaches the trace log.
        const std::string shown =
            R"(<DrvSubFunction iid="511"/>)" +
            std::string(spoolShown ? R"(<DrvSubFunction iid="512"/>)" : R"(<DrvSubFunction iid="512" show="false"/>)");
        Open({.functions = kOneFunction,
              .uiInformation = shown,
              .controls = Control(kPrinterAndOptionInfoButton, 10, 0, R"(opendid="7001")"),
              .dialogs = dialogs});
        for (const auto& [key, expected] :
             {std::pair{0, 7001}, {1, IDD_TRACE_LOG}, {2, spoolShown ? IDD_SPOOL_CAPTURE : 7001}}) {
            held = key;
            openedDialogs.clear();
            Click(10);
            EXPECT_THAT(openedDialogs, ElementsAre(expected)) << key << spoolShown;
        }
    }
}

TEST_F(UtilityButtons, SupportProgramWinsOverTheAddressAndAFailedStartIsReported) {
    const std::wstring driver = printer_.driverName();
    // The words after the first in another order, as after a rename: "...\\KAVON X Y QHELPER" as "...\\KAVON QHELPER Y
    // X".
    std::vector<std::wstring> words;
    // Splitting at spaces keeps the key path and the first driver word together as words[0], which
    // stays in front. For a driver "X Y" the words are the path with X, then Y, then QHELPER.
    std::wistringstream split(L"SOFTWARE\\KAVON\\" + driver + L" QHELPER");
    for (std::wstring word; split >> word;) words.push_back(word);
    // With two words the reversal below would change nothing and the test would not cover another
    // word order.
    ASSERT_GE(words.size(), 3u);
    std::reverse(words.begin() + 1, words.end());
    std::wstring reordered;
    for (const auto& word : words) reordered += (reordered.empty() ? L"" : L" ") + word;
    const auto put = [](const std::wstring& key, const wchar_t* name, const wchar_t* value) {
        // The size is in bytes and includes the terminating null: the 19 characters of the program
        // path give (19 + 1) * 2 = 40.
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, value, (lstrlenW(value) + 1) * sizeof(wchar_t));
    };
    put(reordered + L"\\E", L"KeyFile", L"C:\\help\\trouble.exe");
    put(L"SOFTWARE\\KAVON\\" + driver + L" TS_URL\\E", L"TSupportURL", L"https://support.example/");
    std::vector<std::wstring> opened;
    const auto shell = REDIRECT(ShellExecuteW, [&](auto, HWND, LPCWSTR, LPCWSTR file, auto...) {
        opened.push_back(file);
        // ShellExecuteW signals success with a value above 32, so 2 is a failed start. The message
        // is expected to carry 3, so its number is not this raw result.
        return reinterpret_cast<HINSTANCE>(2);
    });
    strings = {{device_message::kSupportNotStarted, L"not started %d"}};
    Open({.functions = kOneFunction,
          .controls = Control(kTechnicalSupportButton, 10, 0),
          .messages = Message(device_message::kSupportNotStarted, 0)});
    EXPECT_EQ(StateOf(10), kNormal);
    Click(10);
    // A single entry shows that the address is not tried as a substitute when the program fails to
    // start.
    EXPECT_THAT(opened, ElementsAre(L"C:\\help\\trouble.exe"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], L"not started 3");
    // Both sources must go before the next Open, since either one could keep the button visible.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, reordered.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\KAVON\\" + driver + L" TS_URL").c_str());
    Open({.functions = kOneFunction, .controls = Control(kTechnicalSupportButton, 10, 0)});
    EXPECT_EQ(StateOf(10), kHidden) << "with neither";
}

TEST_F(UtilityButtons, VersionTextsFillThemselvesFromTheDriversFiles) {
    strings = {{IDS_VERSION_LABEL, L"Version"}, {IDS_COPYRIGHT_FORMAT, L"(c) %s KAVON %d%%"}};
    printer_.SetIni(L"VersionInformation", L"DriverVersion", L"2.5");
    printer_.SetIni(L"VersionInformation", L"CopyrightYear", L"2026");
    printer_.SetIni(L"Region Setting", L"Region", L"J");
    // The build number comes from a separate file that BuildInfo names, and is joined to the
    // driver version: 2.5 and 7 give 2.5.7.
    harness::PutFile(printer_.driverFile(L"build.ini"), "[version]\r\nBuild=7\r\n");
    printer_.SetIni(L"DownLoad", L"BuildInfo", L"build.ini");
    Open(
        {.functions = kOneFunction,
         .controls = Control(kVersionText, 10, 0) + Control(kCopyrightText, 11, 0) + Control(kProductNameText, 12, 0)});
    EXPECT_EQ(TextOf(10), L"Version 2.5.7");
    EXPECT_EQ(TextOf(11), L"(c) 2026 KAVON %d%") << "the text is filled, not used as a format";
    EXPECT_EQ(TextOf(12), L" (J)") << "appended to the dialog's own text, which is empty here";

    // build.ini is still in place, so this also shows that a build number alone produces no text.
    printer_.SetIni(L"VersionInformation", L"DriverVersion", nullptr);
    Open({.functions = kOneFunction, .controls = Control(kVersionText, 10, 0)});
    EXPECT_EQ(TextOf(10), L"") << "without a version the text stays";
}

TEST(MaintenancePage, ButtonsReachTheirModulesFromTheSheet) {
    const harness::TestPrinter printer;
    harness::Preferences ui(printer);
    ui.OpenPageWith(IDC_NOZZLE_CHECK);
    ui.Press(IDC_NOZZLE_CHECK);
    ui.Press(IDC_HEAD_CLEANING);
    ui.Press(IDC_PRINT_QUEUE);
    const std::wstring names = L" \"" + printer.name() + L"\" \"" + printer.driverName() + L"\" 0 \"KAVON KX-100\"";
    // The prefix Ut gathers the calls of both maintenance functions in the order pressed; the
    // print queue call is recorded under another name and checked separately.
    EXPECT_THAT(harness::RecordedCalls(L"Ut"),
                ElementsAre(L"UtPrintNozzleTestPatternExW handle" + names, L"UtCleanHeadExW handle" + names));
    EXPECT_THAT(harness::RecordedCalls(L"SHInvokePrinterCommandW"),
                ElementsAre(L"SHInvokePrinterCommandW " + std::to_wstring(PRINTACTION_OPEN) + L" " + printer.name()));
}

TEST(LanguageList, NextSheetOpensInTheLanguageChosen) {
    const harness::TestPrinter printer;
    // Starting in English gives the first sheet a known page title, so the later title can only
    // come from the choice made in the list.
    printer.ChooseLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    {
        harness::Preferences ui(printer);
        ui.OpenPageWith(IDC_LANGUAGE);
        const auto entries = ui.Entries(IDC_LANGUAGE);
        const auto arabic = std::ranges::find_if(
            entries, [](const std::wstring& entry) { return entry.find(L"Arabic") != std::wstring::npos; });
        // Must stop the test here, because the iterator is dereferenced below.
        ASSERT_NE(arabic, entries.end()) << "the list names each language also in English";
        EXPECT_THAT(ui.PageTitles(), testing::Contains(L"Maintenance"));
        ui.Pick(IDC_LANGUAGE, *arabic);
        // The block ends after Ok so that the first sheet is gone before the second is created
        // from the same printer, which is what carries the choice over.
        ui.Ok();
    }
    harness::Preferences again(printer);
    EXPECT_THAT(again.PageTitles(), testing::Contains(L"\u0627\u0644\u0635\u064A\u0627\u0646\u0629"));
}

}  // namespace
}  // namespace control_test
