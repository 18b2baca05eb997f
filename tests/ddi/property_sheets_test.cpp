#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <kxui/resource_ids.h>

#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/devmode/layout.h"
#include "datamgr/property/property_data.h"
#include "harness/call_log.h"
#include "harness/driver_calls.h"
#include "harness/redirect.h"
#include "harness/sheets.h"
#include "platform/system/driver_keys.h"
#include "platform/system/protected_text.h"
#include "platform/system/registry.h"
#include "sample/ui/device/ids.h"
#include "sample/ui/main/ids.h"
#include "sample/ui/manual_info/ids.h"
#include "sample/ui/more_options/ids.h"
#include "sample/ui/passwords/ids.h"
#include "sample/ui/shared/ids.h"
#include "tests/support/custom_ui.h"
#include "uicore/ids.h"

namespace {

using namespace custom_ui;
using harness::Preferences;
using harness::Properties;
using harness::RecordedCalls;
using harness::TestPrinter;
using testing::ElementsAre;
using UIProc::ControlType;

const DEVMODEW& Public(const Bytes& devmode) {
    return *reinterpret_cast<const DEVMODEW*>(devmode.data());
}

/// Calls a sheet's entry reason by reason, in compstui's place.
template <class Header>
struct Callbacks {
    Callbacks(SheetCallback entry, Header header) : entry(entry), header(header) {
        info.hComPropSheet = this;
        info.lParamInit = reinterpret_cast<LPARAM>(&this->header);
        info.pfnComPropSheet = [](HANDLE self, UINT function, LPARAM first, LPARAM) WINAPI -> LONG_PTR {
            if (function == CPSFUNC_ADD_HPROPSHEETPAGE)
                DestroyPropertySheetPage(reinterpret_cast<HPROPSHEETPAGE>(first));
            return static_cast<Callbacks*>(self)->acceptPages;
        };
    }
    LONG operator()(WORD reason, void* parameter = nullptr) {
        info.Reason = reason;
        return entry(&info, reinterpret_cast<LPARAM>(parameter));
    }

    SheetCallback entry;
    Header header;
    PROPSHEETUI_INFO info{};
    bool acceptPages = true;
};

TEST(PrintingPreferences, OkHandsBackWhatWasChosenAndCancelNothing) {
    const TestPrinter printer;
    Bytes chosen;
    {
        Preferences ui(printer);
        EXPECT_THAT(ui.PageTitles(), ElementsAre(L"Main", L"More Options", L"Maintenance"));
        EXPECT_THAT(ui.Title(), testing::HasSubstr(printer.name()));
        ui.Press(IDC_GRAYSCALE);
        ui.OpenPageWith(IDC_MIRROR);
        ui.Press(IDC_MIRROR);
        chosen = ui.Finish();
    }
    EXPECT_EQ(Public(chosen).dmColor, DMCOLOR_MONOCHROME);

    Preferences ui(printer, {.devmode = chosen});
    EXPECT_TRUE(ui.IsChecked(IDC_GRAYSCALE));
    ui.Press(IDC_COLOR);
    ui.OpenPageWith(IDC_MIRROR);
    EXPECT_TRUE(ui.IsChecked(IDC_MIRROR));
    ui.Cancel();
    EXPECT_FALSE(ui.result());
}

TEST(PrintingPreferences, TheResultCarriesNoLoginPassword) {
    const TestPrinter printer;
    const std::wstring key = DriverKeyPath(printer.driverName());
    const ScopeExit clean([&] { CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, key); });
    CKXRegCtrl login;
    ASSERT_TRUE(login.Create(HKEY_CURRENT_USER, key));
    ASSERT_TRUE(SetProtectedString(login, L"KXRFPW", L"secret"));
    Preferences ui(printer);
    ui.Press(IDC_GRAYSCALE);
    const Bytes chosen = ui.Finish();
    ASSERT_EQ(chosen.size(), sizeof(ConvDev::DriverDevmode));
    EXPECT_STREQ(reinterpret_cast<const ConvDev::DriverDevmode*>(chosen.data())->common.accessPassword, L"");
}

TEST(PrintingPreferences, KeepTheJobPasswordOnlyForAJob) {
    const TestPrinter printer;
    ConvDev::DriverDevmode job = harness::DriverCalls(printer).Default();
    ASSERT_TRUE(ConvDev::SetDevmodeField(job, fid::kConfidentialJob, 1));
    wcscpy(job.common.jobPassword, L"4711");
    const Bytes in(reinterpret_cast<const BYTE*>(&job), reinterpret_cast<const BYTE*>(&job + 1));
    const struct {
        bool userDefault;
        const wchar_t* jobPassword;
    } cases[] = {{false, L"4711"}, {true, L""}};
    for (const auto& c : cases) {
        Preferences ui(printer, {.devmode = in, .userDefault = c.userDefault});
        ui.Press(IDC_GRAYSCALE);
        const Bytes chosen = ui.Finish();
        ASSERT_EQ(chosen.size(), sizeof(ConvDev::DriverDevmode));
        const auto& out = *reinterpret_cast<const ConvDev::DriverDevmode*>(chosen.data());
        EXPECT_STREQ(out.common.jobPassword, c.jobPassword) << "a user default: " << c.userDefault;
    }
}

TEST(PrintingPreferences, TheMainPagesOwnControlsReachTheDevmode) {
    const TestPrinter printer;
    {
        Preferences ui(printer);
        ui.Press(IDC_LANDSCAPE);
        ui.Cancel();
        EXPECT_FALSE(ui.result());
    }
    Preferences ui(printer);
    ui.Press(IDC_LANDSCAPE);
    EXPECT_TRUE(ui.IsChecked(IDC_LANDSCAPE));
    ASSERT_GE(ui.Entries(IDC_TWO_SIDED).size(), 3u);
    for (const int row : {2, 1}) {
        ui.PickIndex(IDC_TWO_SIDED, row);
        EXPECT_EQ(ui.Selection(IDC_TWO_SIDED), ui.Entries(IDC_TWO_SIDED)[row]) << "the choice stays shown";
    }
    const auto layouts = ui.Entries(IDC_MULTI_PAGE);
    ASSERT_GE(layouts.size(), 3u);
    ui.PickIndex(IDC_MULTI_PAGE, static_cast<int>(layouts.size()) - 1);
    EXPECT_EQ(ui.Selection(IDC_MULTI_PAGE), layouts.back());
    ui.PickIndex(IDC_MULTI_PAGE, 0);
    EXPECT_FALSE(ui.Selection(IDC_QUALITY).empty());
    const DEVMODEW devmode = Public(ui.Finish());
    EXPECT_EQ(devmode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_NE(devmode.dmDuplex, DMDUP_SIMPLEX);
}

TEST(PrintingPreferences, RestoreDefaultsAsksThenBringsBackSettingsAndMessagesTurnedOff) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.Press(IDC_BORDERLESS);
    ASSERT_EQ(ui.Depth(), 1) << "the note on borderless printing";
    ui.Press(IDC_MESSAGE_DONT_SHOW);
    ui.Press(IDC_MESSAGE_FIRST_BUTTON);
    ui.Press(IDC_BORDERLESS);
    ui.Press(IDC_BORDERLESS);
    EXPECT_EQ(ui.Depth(), 0) << "the note is not shown again";
    EXPECT_TRUE(ui.IsChecked(IDC_BORDERLESS));

    ui.Press(IDC_RESTORE_DEFAULTS);
    ASSERT_EQ(ui.Depth(), 1);
    ui.Cancel();
    EXPECT_TRUE(ui.IsChecked(IDC_BORDERLESS)) << "declined";
    ui.Press(IDC_RESTORE_DEFAULTS);
    ui.Ok();
    EXPECT_FALSE(ui.IsChecked(IDC_BORDERLESS));
    ui.Press(IDC_BORDERLESS);
    EXPECT_EQ(ui.Depth(), 1) << "the note comes back after the reset";
    ui.Press(IDC_MESSAGE_FIRST_BUTTON);
}

TEST(PrintingPreferences, TheStyleTemplateDecidesPagesStartPageAndBindings) {
    constexpr WORD kUseless = 60000;
    const TestPrinter printer;
    AddStyle(printer, Section::kDocumentPages,
             Xml("<PropertySheet did='{}'/><PropertySheet did='{}' default='true'/>", {kUseless, IDD_DEVICE}));
    AddStyle(printer, Section::kDialogs,
             Xml("<Dialog did='{}'><Control ctrlid='5'/><Control ctrlid='6' fid='{}'/></Dialog>"
                 "<Dialog did='{}'><Control type='{}' ctrlid='{}' fid='{}'><On><Element eid='2'/></On></Control>"
                 "<Control type='{}' ctrlid='{}' show='false'/></Dialog>",
                 {kUseless, fid::kFoldedCard, IDD_MAIN, ControlType::kCheckBox, IDC_COLLATE, fid::kOrientation,
                  ControlType::kCheckBox, IDC_REVERSE_ORDER}));

    Preferences ui(printer);
    EXPECT_EQ(ui.PageTitles().size(), 4u) << "a page of absent functions is left out";
    EXPECT_EQ(ui.PageIndex(), 1) << "the last default wins";
    EXPECT_FALSE(ui.IsShown(IDC_REVERSE_ORDER));
    ui.Press(IDC_COLLATE);
    EXPECT_EQ(Public(ui.Finish()).dmOrientation, DMORIENT_LANDSCAPE);
}

TEST(PrintingPreferences, WithoutPermissionNothingCanBeChanged) {
    const TestPrinter printer;
    Preferences ui(printer, {.permission = false});
    EXPECT_FALSE(ui.IsEnabled(IDC_COPIES));
    ui.OpenPageWith(IDC_MIRROR);
    EXPECT_FALSE(ui.IsEnabled(IDC_MIRROR));
}

TEST(PrintingPreferences, ThePagesHelpIsShownAndClosedWithTheSheet) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.Press(IDHELP);
    ui.Cancel();
    EXPECT_THAT(RecordedCalls(),
                testing::IsSupersetOf({L"ShowHelp topic=" + std::to_wstring(IDD_MAIN) + L" parameter=1 display=0",
                                       std::wstring(L"CloseHelp"), std::wstring(L"ReleaseHelp")}));
}

TEST(PrintingPreferences, OnlyThoseWhoMayAdministerAreTreatedSo) {
    for (const bool allowed : {true, false}) {
        const TestPrinter printer;
        AddStyle(printer, Section::kDialogs,
                 Xml("<Dialog did='{}'><Control type='{}' ctrlid='{}' fid='{}'/></Dialog>",
                     {IDD_MAIN, ControlType::kButton, IDC_INK_LEVELS, fid::kPanelSettings}));
        const auto access =
            REDIRECT(OpenPrinterW, [&](auto original, LPWSTR name, HANDLE* handle, PRINTER_DEFAULTSW* wish) {
                return (allowed || !wish || wish->DesiredAccess != PRINTER_ACCESS_ADMINISTER) &&
                       original(name, handle, wish);
            });
        EXPECT_EQ(Preferences(printer).IsEnabled(IDC_INK_LEVELS), allowed);
    }
}

TEST(PrinterProperties, OkStoresTheDeviceSettingsAndCancelDoesNot) {
    const TestPrinter printer;
    bool installed = false;
    {
        Properties ui(printer);
        installed = !ui.IsChecked(IDC_SETTINGS_LOCK);
        ui.Press(IDC_SETTINGS_LOCK);
        ui.Cancel();
    }
    EXPECT_FALSE(ConvDev::ReadValidPropertyData(printer.handle()));
    {
        Properties ui(printer);
        ui.Press(IDC_SETTINGS_LOCK);
        ui.Ok();
    }
    EXPECT_TRUE(ConvDev::ReadValidPropertyData(printer.handle()));
    EXPECT_EQ(Properties(printer).IsChecked(IDC_SETTINGS_LOCK), installed);
}

TEST(PrinterProperties, ALockedSettingHoldsInPrintingPreferences) {
    const TestPrinter printer;
    {
        Properties ui(printer);
        EXPECT_FALSE(ui.IsEnabled(IDC_LOCKED_COLOR));
        ui.Press(IDC_COLOR_LOCK);
        ASSERT_EQ(ui.Entries(IDC_LOCKED_COLOR).size(), 2u);
        ui.PickIndex(IDC_LOCKED_COLOR, 1);
        ui.Ok();
    }
    Preferences ui(printer);
    EXPECT_TRUE(ui.IsChecked(IDC_GRAYSCALE));
    EXPECT_FALSE(ui.IsEnabled(IDC_COLOR));
}

TEST(PrinterProperties, WithoutPermissionNothingCanBeChanged) {
    const TestPrinter printer;
    EXPECT_TRUE(Properties(printer).IsEnabled(IDC_SETTINGS_LOCK));
    EXPECT_FALSE(Properties(printer, {.permission = false}).IsEnabled(IDC_SETTINGS_LOCK));
}

TEST(PrinterProperties, AFailedWriteIsReported) {
    static std::vector<LONG> answers;
    static SheetCallback entry;
    const TestPrinter printer;
    entry = DRIVER_EXPORT(printer, DrvDevicePropertySheets);
    const SheetCallback spy = [](PROPSHEETUI_INFO* info, LPARAM parameter) WINAPI {
        const LONG answer = entry(info, parameter);
        if (info->Reason == PROPSHEETUI_REASON_SET_RESULT) answers.push_back(answer);
        return answer;
    };
    std::wstring name = printer.name();
    DEVICEPROPERTYHEADER header{sizeof header, 0, printer.handle(), name.data()};
    const UniqueModule host(LoadLibraryW((harness::ProgramFolder() + L"\\compstui.dll").c_str()));
    harness::UiDriver ui([&] {
        EXPORT_OF(host.get(), CommonPropertySheetUIW)
        (nullptr, reinterpret_cast<PFNPROPSHEETUI>(spy), reinterpret_cast<LPARAM>(&header), nullptr);
    });

    ui.Press(IDC_SETTINGS_LOCK);
    ui.Apply();
    const auto denied = REDIRECT(SetPrinterDataW, [](auto, auto...) { return ERROR_ACCESS_DENIED; });
    ui.Ok();
    EXPECT_THAT(answers, ElementsAre(1, -1));
}

TEST(SheetCallbacks, OnlyPrintingPreferencesCountsItsOpening) {
    const TestPrinter printer;
    const auto opened = [&] {
        Context context(printer);
        DWORD count = 0;
        context.manager().LogAppletEvent(L"OpenDriverUI", UIProc::CounterOperation::kRead, &count);
        return count;
    };
    Context(printer).hub().GetTRVSController()->SetPrinterStringValue(
        {kPrinterKeyBase, printer.driverName(), printer.name()}, L"USBID", L"X42");

    Preferences(printer).Cancel();
    EXPECT_EQ(opened(), 1u);
    Properties(printer).Cancel();
    EXPECT_EQ(opened(), 1u);
}

TEST(SheetCallbacks, TheUserDataHoldsTheSheetFromAGoodInitToDestroy) {
    const TestPrinter printer;
    std::wstring name = printer.name();
    Callbacks call(DRIVER_EXPORT(printer, DrvDocumentPropertySheets),
                   DOCUMENTPROPERTYHEADER{.hPrinter = printer.handle(), .pszPrinterName = name.data()});
    SETRESULT_INFO result{.Result = CPSUI_OK};

    EXPECT_EQ(call(PROPSHEETUI_REASON_BEFORE_INIT), -1);
    ASSERT_EQ(call(PROPSHEETUI_REASON_INIT), 1);
    EXPECT_EQ(call(PROPSHEETUI_REASON_GET_ICON), -1);
    EXPECT_EQ(call(PROPSHEETUI_REASON_GET_INFO_HEADER), -1);
    EXPECT_EQ(call(PROPSHEETUI_REASON_SET_RESULT, &result), 1);
    EXPECT_EQ(call.info.Result, ULONG_PTR{CPSUI_OK});
    EXPECT_EQ(call(PROPSHEETUI_REASON_DESTROY), 1);
    EXPECT_EQ(call(PROPSHEETUI_REASON_DESTROY), -1);
    EXPECT_EQ(call(PROPSHEETUI_REASON_SET_RESULT, &result), -1);

    call.acceptPages = false;
    EXPECT_EQ(call(PROPSHEETUI_REASON_INIT), -1);
    EXPECT_EQ(call.info.UserData, 0u);

    call.acceptPages = true;
    printer.SetIni(L"CommonDrvInfo", L"HelpModule", L"kxportal.dll");
    EXPECT_EQ(call(PROPSHEETUI_REASON_INIT), -1) << "no working help module, no sheet";
}

TEST(SheetCallbacks, TheDeviceSheetsResultNeedsThePrinter) {
    const TestPrinter printer;
    std::wstring name = printer.name();
    Callbacks call(
        DRIVER_EXPORT(printer, DrvDevicePropertySheets),
        DEVICEPROPERTYHEADER{
            .cbSize = sizeof(DEVICEPROPERTYHEADER), .hPrinter = printer.handle(), .pszPrinterName = name.data()});
    SETRESULT_INFO result{.Result = CPSUI_OK};

    ASSERT_EQ(call(PROPSHEETUI_REASON_INIT), 1);
    EXPECT_EQ(call(PROPSHEETUI_REASON_SET_RESULT, &result), 1);
    call.header.hPrinter = nullptr;
    EXPECT_EQ(call(PROPSHEETUI_REASON_SET_RESULT, &result), -1) << "even with nothing to store";
    EXPECT_EQ(call(PROPSHEETUI_REASON_DESTROY), 1);
}

}  // namespace

TEST(PrintingPreferences, ConfidentialPrintingAsksForThePasswordAndCancelSwitchesItOff) {
    const TestPrinter printer;
    Preferences ui(printer);
    EXPECT_FALSE(ui.Entries(IDC_MEDIA_TYPE).empty()) << "the paper type combo lists the media types";
    ui.OpenPageWith(IDC_CONFIDENTIAL_JOB);
    ASSERT_FALSE(ui.IsChecked(IDC_CONFIDENTIAL_JOB));
    ui.Press(IDC_CONFIDENTIAL_JOB);
    ASSERT_EQ(ui.Depth(), 1) << "the job has no password yet";
    EXPECT_TRUE(ui.IsShown(IDC_JOB_PASSWORD));
    ui.Cancel();
    EXPECT_EQ(ui.Depth(), 0);
    EXPECT_FALSE(ui.IsChecked(IDC_CONFIDENTIAL_JOB));

    ui.Press(IDC_CONFIDENTIAL_JOB);
    ASSERT_EQ(ui.Depth(), 1);
    ui.Type(IDC_JOB_PASSWORD, L"4711");
    ui.Ok();
    EXPECT_EQ(ui.Depth(), 0);
    EXPECT_TRUE(ui.IsChecked(IDC_CONFIDENTIAL_JOB));
    ui.Press(IDC_CONFIDENTIAL_JOB_SETTINGS);
    ASSERT_EQ(ui.Depth(), 1) << "the button opens the same dialog";
    EXPECT_TRUE(ui.IsShown(IDC_JOB_PASSWORD));
    ui.Cancel();
    EXPECT_TRUE(ui.IsChecked(IDC_CONFIDENTIAL_JOB)) << "only the check box's dialog switches it off";
}

TEST(PrintingPreferences, TheKx200AsksForTheCommunicationPasswordForAConfidentialJob) {
    const TestPrinter printer({.dataFile = L"kx200.ini"});
    Preferences ui(printer);
    ui.OpenPageWith(IDC_CONFIDENTIAL_JOB);
    ui.Press(IDC_CONFIDENTIAL_JOB);
    ASSERT_EQ(ui.Depth(), 1);
    EXPECT_TRUE(ui.IsShown(IDC_COMM_PASSWORD));
    ui.Cancel();
    EXPECT_FALSE(ui.IsChecked(IDC_CONFIDENTIAL_JOB));
}

TEST(PrinterProperties, ThePrinterModelDialogConnectsAgainAndTakesInTheReportedModel) {
    const auto awaitCall = [](std::wstring_view prefix) {
        for (int wait = 0; wait < 200 && RecordedCalls(prefix).empty(); ++wait) Sleep(50);  // the program runs alone
        return RecordedCalls(prefix);
    };
    for (const auto& [dataFile, connection] : {std::pair{L"kx100.ini", L"/D:1"}, std::pair{L"kx200.ini", L"/D:0"}}) {
        const TestPrinter printer({.dataFile = dataFile});
        Properties ui(printer);
        ui.Press(IDC_PRINTER_MODEL);
        ASSERT_EQ(ui.Depth(), 1);
        ui.Press(IDC_MANUAL_RETRY);
        const auto started = awaitCall(L"kxdevop.exe");
        ASSERT_EQ(started.size(), 1u) << dataFile;
        EXPECT_THAT(started[0], testing::EndsWith(connection)) << dataFile;

        ui.Press(IDC_MANUAL_DESTINATION);
        EXPECT_THAT(
            RecordedCalls(L"QCDAuthenticate"),
            ElementsAre(testing::HasSubstr(L" 2 " + printer.name() + L" " + printer.driverName() + L" window")));
        EXPECT_EQ(ui.Depth(), 1) << "an unchanged model shows no message";
        ui.Cancel();
    }
}
