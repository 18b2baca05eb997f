/*
 * Exercises the manager behind the dialogs without showing one: stored values and snapshots, names
 * and icons, the usage log, the web addresses, the status monitor and the language. A test sets up
 * a TestPrinter, builds a Context or a sheets manager on it, and reads the results from the
 * manager, the printer's data or the log of recorded calls. Settings that are read during
 * construction have to be stored before the Context exists. The tests named InkjetSheets go
 * through CPropertySheetsManagerInk instead, which does its work in Initialize and AddDevicePages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <kxui/status_library.h>
#include <kxui/web_portal.h>

#include <thread>

#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "platform/language/language_wrapper.h"
#include "platform/spooler/printer_data.h"
#include "platform/store/stored_values.h"
#include "tests/support/custom_ui.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/resources/ui_resource_ink.h"

namespace {

using namespace custom_ui;
using namespace UIProc;
using harness::RecordedCalls;
using harness::TestPrinter;
using testing::ElementsAre;

// Copies is 1 when the first snapshot is taken and 11 at the last, so nested[2] brings back 3. The
// eleventh finds no room and cannot restore. Levels 0 to 9 must stay unused, which DeleteSnapshot
// shows by failing for them.
TEST(UiContext, TemporarySnapshotsNeverTakeADialogsLevel) {
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    std::vector<std::unique_ptr<TemporarySnapshot>> nested;
    for (uint32_t copies = 1; copies <= 11; ++copies) {
        manager.SetValue(fid::kCopies, copies);
        nested.push_back(std::make_unique<TemporarySnapshot>(manager));
    }
    for (int level = 0; level <= 9; ++level) EXPECT_FALSE(manager.DeleteSnapshot(level));
    EXPECT_FALSE(nested[10]->Restore()) << "only ten at a time";
    EXPECT_TRUE(nested[2]->Restore());
    EXPECT_EQ(manager.GetValue(fid::kCopies), 3u);
    // Destroying the snapshots gives their places back; without that the new one in the next line
    // would fail like the eleventh.
    nested.clear();
    EXPECT_TRUE(TemporarySnapshot(manager));
}

TEST(UiContext, FlagsForceFunctionsOffForOtherSettingsAndForNonAdministrators) {
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    EXPECT_TRUE(manager.IsFunctionEnabled(fid::kBorderless));
    // Combining jobs disables the function as a whole, even its "off" element, yet leaves it
    // visible. Being enabled and being visible are separate answers.
    manager.SetValue(fid::kJobCombining, job_combining::kOn);
    EXPECT_FALSE(manager.IsFunctionEnabled(fid::kBorderless));
    EXPECT_FALSE(manager.IsElementEnabled(fid::kBorderless, toggle::kOff));
    EXPECT_TRUE(manager.IsFunctionVisible(fid::kBorderless));
    EXPECT_TRUE(manager.IsFunctionVisible(fid::kFoldedCard)) << "this model lacks it: shown, and disabled";
    EXPECT_FALSE(manager.IsFunctionEnabled(fid::kFoldedCard));
    EXPECT_TRUE(manager.IsElementVisible(fid::kFoldedCard, toggle::kOn));

    for (const uint32_t administrator : {toggle::kOn, toggle::kOff}) {
        manager.SetValue(fid::kAdministrator, administrator);
        EXPECT_EQ(manager.IsFunctionForcedDisabled(fid::kPanelSettings), !administrator);
        // The counterpart that is never forced off here, which shows that the administrator's flag
        // applies per function and not to everything.
        EXPECT_FALSE(manager.IsFunctionForcedDisabled(fid::kNozzleCheck));
    }
}

TEST(UiContext, NamesAndValuesAreCheckedAndShownAsTheModelHasThem) {
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    manager.SetValue(fid::kCopies, 12);
    EXPECT_EQ(manager.GetValueText(fid::kCopies), L"12");
    // With true the text is that of the default, not of the current value: 1 although 12 is set.
    // The reset below arrives at the same 1.
    EXPECT_EQ(manager.GetValueText(fid::kCopies, true), L"1");
    EXPECT_EQ(manager.GetValueText(fid::kOrientation), L"Portrait");
    EXPECT_TRUE(manager.ResetFunctionToDefault(fid::kCopies));
    EXPECT_EQ(manager.GetValue(fid::kCopies), 1u);

    // The mask adds bits or clears them and leaves the others alone: 0x6 set and 0x2 cleared
    // leaves 0x4.
    manager.SetChangeFlags(0x6, true);
    manager.SetChangeFlags(0x2, false);
    EXPECT_EQ(manager.GetValue(fid::kChangeFlags), 0x4u);

    EXPECT_FALSE(manager.GetStringLengthRange(fid::kCopies));
    EXPECT_TRUE(manager.IsCommExJobNameValid(L"", false)) << "the switch is off";
    manager.SetValue(fid::kConfidentialJob, toggle::kOn);
    // These are the lengths on both sides of each limit: 1 and 15 are accepted, 0 and 16 are
    // refused.
    for (const size_t length : {0, 1, 15, 16}) {
        EXPECT_EQ(manager.IsCommExJobNameValid(std::wstring(length, L'a'), false), length == 1 || length == 15)
            << length;
    }
    EXPECT_TRUE(manager.IsCommExJobNameValid(L"", true)) << "the stored job's switch is off";
    EXPECT_FALSE(manager.IsCommExPasswordValid()) << "none is stored";
}

TEST(UiContext, TheInkjetComponentAnswersForTheModelAtHand) {
    for (const auto& [dataFile, dialog] : {std::pair(L"kx100.ini", 3860), std::pair(L"kx200.ini", 6300)}) {
        const TestPrinter printer({.dataFile = dataFile});
        EXPECT_EQ(Context(printer).manager().GetFamilyIdRecord25().customSizeDialog, dialog);
    }

    // Has to be there before the Context; it is the text expected below for the second resolution
    // when the quality is custom.
    const TestPrinter printer;
    AddString(printer, 10286, L"Level 2");
    Context context(printer);
    auto& manager = context.manager();
    auto& resource = *context.hub().GetUIResource();
    // A resource number travels as a pointer, so the name is compared as an integer and never read
    // as a string. CopyIcon is needed because an icon from LoadIconW is shared, while the caller
    // may destroy what it gets here.
    const auto someIcons = REDIRECT(LoadImageW, [](auto, HINSTANCE, LPCWSTR name, auto...) -> HANDLE {
        const std::set<ULONG_PTR> present{4769, 4770, 4799, 4800, 4802, 4849, 4850};
        return present.contains(reinterpret_cast<ULONG_PTR>(name)) ? CopyIcon(LoadIconW(nullptr, IDI_HAND)) : nullptr;
    });
    const HIMAGELIST icons = manager.GetImageList();
    EXPECT_EQ(manager.GetImageList(), icons);
    EXPECT_EQ(ImageList_GetImageCount(icons), 5);
    EXPECT_EQ(manager.GetPresetIconCount(), 2);
    EXPECT_EQ(manager.GetUserPresetIconCount(), 3);

    EXPECT_EQ(manager.GetPrintQualityText(),
              resource.GetElementName(fid::kPrintQuality, manager.GetValue(fid::kPrintQuality)));
    manager.SetValue(fid::kPrintQuality, print_quality::kCustom);
    manager.SetValue(fid::kResolution, manager.GetElementList(fid::kResolution)->at(1).GetEid());
    EXPECT_EQ(manager.GetPrintQualityText(), L"Level 2");

    manager.SetValue(fid::kQuietMode, quiet_mode::kOn);
    // The quiet mode is kept twice, as a value and as the hub's working state. Both are switched
    // on first so that the reset has to clear both.
    context.hub().SetWorkingSilentMode(quiet_mode::kOn);
    manager.OnResetToDefaults();
    EXPECT_EQ(manager.GetValue(fid::kQuietMode), quiet_mode::kOff);
    EXPECT_EQ(context.hub().GetWorkingSilentMode(), quiet_mode::kOff);
}

TEST(UiContext, TheUsageLogCountsOnlyForPrintersWithAUsbIdentity) {
    using enum CounterOperation;
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    auto& store = *context.hub().GetTRVSController();
    EXPECT_FALSE(manager.LogAppletEvent(L"Event"));

    // Without its terminator, as another program may have stored it.
    store.SetPrinterBinaryValue({kPrinterKeyBase, printer.driverName(), printer.name()}, L"USBID", ViewOf(L"X42", 6));
    const std::wstring key = L"SOFTWARE\\KAVON\\PRINTER\\Log\\" +
                             *context.hub().GetFilePathManager()->GetIniString(DriverFileId::kModelName) + L"\\X42";
    // The first step takes one from an empty counter, which must stay at 0 and not wrap to the
    // largest DWORD. The rest count 1, 2, 1 and back to 0.
    const std::pair<CounterOperation, DWORD> steps[] = {
        {kDecrement, 0}, {kIncrement, 1}, {kIncrement, 2}, {kDecrement, 1}, {kReset, 0}};
    for (const auto& [operation, expected] : steps) {
        EXPECT_TRUE(manager.LogAppletEvent(L"Event", operation));
        EXPECT_EQ(store.QueryDwordValue(key, L"Event"), expected);
    }
    manager.ShowHelp(nullptr, 1);
    DWORD clicks = 0;
    EXPECT_TRUE(manager.LogAppletEvent(L"HelpClick", kRead, &clicks));
    EXPECT_EQ(clicks, 1u);
}

TEST(UiContext, ThePortalIsAskedByPrinterWhereItCanBeAndElseByModel) {
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    EXPECT_EQ(manager.GetWebPortUrlByModule(WP_LINK_SUPPORT), L"https://portal.kavon.example/?link=6");

    std::string_view missing = "WP_GetURL2W";
    // The name can be an ordinal instead of a string, so IS_INTRESOURCE is asked before it is
    // compared. The lambda holds missing by reference; assigning another name below changes which
    // function is lacking without a new redirect.
    const auto older = REDIRECT(GetProcAddress, [&](auto original, HMODULE module, LPCSTR name) {
        return !IS_INTRESOURCE(name) && name == missing ? nullptr : original(module, name);
    });
    EXPECT_TRUE(manager.GetWebPortUrlByModule(WP_LINK_INK_ORDER));
    missing = "WP_freeW";
    EXPECT_FALSE(manager.GetWebPortUrlByModule(WP_LINK_INK_ORDER));

    const auto model = *context.hub().GetFilePathManager()->GetIniString(DriverFileId::kModelName);
    // Two answers and their two releases. The request made while WP_freeW was lacking leaves no
    // entry, so nothing is fetched that could not be released. The fallback passes the model name
    // where the first call passed the printer's.
    EXPECT_THAT(RecordedCalls(L"WP_"), ElementsAre(L"WP_GetURL2W 6 " + printer.name() + L" CLK=0", L"WP_freeW",
                                                   L"WP_GetURLW 2 " + model + L" CLK=0", L"WP_freeW"));
}

// Reports a non-zero result yet hands back no text. It is put in place of WP_GetURL2W through a
// cast that the compiler does not check, so its parameters and calling convention must stay the
// same as that function's.
int WINAPI AnswerWithoutUrl(DWORD, LPCWSTR, LPCWSTR, LPWSTR* url) {
    *url = nullptr;
    return 1;
}

TEST(UiContext, APortalAnswerWithoutAUrlNamesNoAddress) {
    const TestPrinter printer;
    Context context(printer);
    const auto lookup = REDIRECT(GetProcAddress, [&](auto original, HMODULE module, LPCSTR name) {
        return !IS_INTRESOURCE(name) && std::string_view(name) == "WP_GetURL2W"
                   ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&AnswerWithoutUrl))
                   : original(module, name);
    });
    EXPECT_FALSE(context.manager().GetWebPortUrlByModule(WP_LINK_SUPPORT));
}

namespace status_library = harness::status_library;

std::optional<DWORD> MonitorSetting(const TestPrinter& printer) {
    return GetPrinterDataDword(printer.handle(), L"STMSetting");
}

// The stored number runs against the switch: 0 means on and 1 means off. With a monitor installed,
// a missing value becomes 0; without one, or with another maker's, 1 is written even over a stored
// 0.
TEST(UiContext, TheMonitorSwitchFollowsTheQueueAndTheInstalledMonitor) {
    const struct {
        const char* what;
        std::optional<DWORD> stored;
        int libraryAnswer;
        uint32_t shown;
        DWORD storedAfter;
    } cases[] = {
        {"installed, first time", std::nullopt, QSM_STATE_INSTALLED, toggle::kOn, 0},
        {"installed, switched on", 0, QSM_STATE_INSTALLED, toggle::kOn, 0},
        {"switched off", 1, QSM_STATE_INSTALLED, toggle::kOff, 1},
        {"none installed", std::nullopt, QSM_STATE_ABSENT, toggle::kOff, 1},
        {"another maker's", 0, QSM_STATE_OTHER_MONITOR, toggle::kOff, 1},
    };
    for (const auto& c : cases) {
        const TestPrinter printer;
        if (c.stored) {
            ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"STMSetting", *c.stored), ERROR_SUCCESS);
        }
        status_library::Script(status_library::kMonitor, L"Result", c.libraryAnswer);
        // The log of calls keeps growing over the cases, so the count is taken just before the
        // Context is built, which is when the library may be asked.
        const auto asked = RecordedCalls(L"QSM_GetInfoW").size();
        Context context(printer);
        EXPECT_EQ(context.manager().GetValue(fid::kStatusMonitor), c.shown) << c.what;
        EXPECT_EQ(MonitorSetting(printer), c.storedAfter) << c.what;
        EXPECT_EQ(GetPrinterDataDword(printer.handle(), L"Def_STM"), c.stored.value_or(0)) << "the model's default";
        if (c.stored == 1u) {
            EXPECT_EQ(RecordedCalls(L"QSM_GetInfoW").size(), asked) << "the library is left alone";
        }
    }
}

TEST(UiContext, TheStatusLibraryGivesThePortalsAddressWhereItHasOne) {
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    EXPECT_EQ(manager.GetWebPortUrl(2, 1), L"https://portal.kavon.example/?page=2.1");
    EXPECT_THAT(RecordedCalls(L"PrGetWebPortUrl"),
                ElementsAre(L"PrGetWebPortUrlForDriver " + printer.name() + L" 2 1"));
    EXPECT_THAT(RecordedCalls(L"PrWebPortUrlFree"), ElementsAre(L"PrWebPortUrlFreeForDriver"));

    {
        const auto older = REDIRECT(GetProcAddress, [&](auto original, HMODULE module, LPCSTR name) {
            return !IS_INTRESOURCE(name) && std::string_view(name) == "PrWebPortUrlFreeForDriver"
                       ? nullptr
                       : original(module, name);
        });
        // The call count stays at 1 in this block: the lookup of the release function comes before
        // the request. The block's end brings the function back, and the next request has to
        // succeed.
        EXPECT_EQ(manager.GetWebPortUrl(2, 1), std::nullopt) << "a library that cannot free its answer is not asked";
        EXPECT_EQ(RecordedCalls(L"PrGetWebPortUrl").size(), 1u);
    }
    EXPECT_EQ(manager.GetWebPortUrl(2, 2), L"https://portal.kavon.example/?page=2.2")
        << "a whole library is asked again";
    status_library::Script(status_library::kMonitor, L"Result", QSM_STATE_ABSENT);
    EXPECT_EQ(manager.GetWebPortUrl(2, 1), std::nullopt) << "the monitor is asked each time";
    EXPECT_EQ(RecordedCalls(L"PrGetWebPortUrl").size(), 2u);
}

TEST(UiContext, ThePortalsAddressIsAskedOfTheMonitorAsItStandsAtEachCall) {
    // A monitor that goes while the sheet is open has no address to give.
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    ASSERT_EQ(manager.GetWebPortUrl(2, 1), L"https://portal.kavon.example/?page=2.1");
    // Only the library's answer changes while the Context stays, so an address or a monitor state
    // kept from the first call would show up here.
    status_library::Script(status_library::kMonitor, L"Result", QSM_STATE_ABSENT);
    EXPECT_EQ(manager.GetWebPortUrl(2, 1), std::nullopt);
}

/// Adds the pages as compstui does, without showing them.
LONG_PTR CALLBACK AcceptPages(HANDLE, UINT function, LPARAM page, LPARAM) {
    // A non-zero result tells the caller that the page was taken. From then on the page belongs to
    // the sheet, which is why it is destroyed here and not by the caller.
    if (function != CPSFUNC_ADD_HPROPSHEETPAGE) return 0;
    DestroyPropertySheetPage(reinterpret_cast<HPROPSHEETPAGE>(page));
    return 1;
}

// The monitor starts switched off with a stored 1. The lists differ in one letter: with W the
// switch goes on and the stored value becomes 0, with J both stay as they were.
TEST(InkjetSheets, SwitchTheMonitorOnForAPrinterOfARegionThatTheDriverLists) {
    for (const auto& [regions, listed] : {std::pair(L"A,W", true), std::pair(L"A,J", false)}) {
        const TestPrinter printer;
        printer.SetIni(L"Region Setting", L"AOWSF", regions);
        ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"STMSetting", 1), ERROR_SUCCESS);
        CPropertySheetsManagerInk sheets;
        ASSERT_TRUE(sheets.Initialize({.printer = printer.handle()}));
        EXPECT_TRUE(GetPrinterDataString(printer.handle(), L"KX_DEVSTR")) << "the printer was asked for its device ID";
        EXPECT_EQ(sheets.GetDataPackage()->GetUIProcManager()->GetValue(fid::kStatusMonitor),
                  listed ? toggle::kOn : toggle::kOff);
        EXPECT_EQ(MonitorSetting(printer), listed ? 0u : 1u);
    }
}

TEST(InkjetSheets, ADeviceSheetAsksThePrinterAgainOnceItsPagesAreThere) {
    const TestPrinter printer;
    CPropertySheetsManagerInk sheets;
    ASSERT_TRUE(sheets.Initialize({.printer = printer.handle(), .sheet = DataMgr::SheetKind::kDevice}));
    auto& store = *sheets.GetDataManager()->GetTRVSController();
    const PrinterKey key{kPrinterKeyBase, printer.driverName(), printer.name()};
    EXPECT_EQ(store.QueryPrinterDwordValue(key, stored_value::kDuplexInfo), 1u);

    // Initialize has already fetched the device ID. Deleting it makes its return after
    // AddDevicePages proof of a second query.
    ASSERT_EQ(DeletePrinterDataW(printer.handle(), const_cast<wchar_t*>(L"KX_DEVSTR")), ERROR_SUCCESS);
    ASSERT_TRUE(sheets.AddDevicePages({.sheet = reinterpret_cast<HANDLE>(1), .callback = AcceptPages}));
    EXPECT_TRUE(GetPrinterDataString(printer.handle(), L"KX_DEVSTR"));
}

TEST(InkjetSheets, APageThatTheSheetRefusesIsDestroyed) {
    const TestPrinter printer;
    CPropertySheetsManagerInk sheets;
    ASSERT_TRUE(sheets.Initialize({.printer = printer.handle(), .sheet = DataMgr::SheetKind::kDevice}));
    int created = 0, destroyed = 0;
    const auto create = REDIRECT(CreatePropertySheetPageW, [&](auto original, LPCPROPSHEETPAGEW page) {
        ++created;
        return original(page);
    });
    const auto destroy = REDIRECT(DestroyPropertySheetPage, [&](auto original, HPROPSHEETPAGE page) {
        ++destroyed;
        return original(page);
    });
    const auto refuse = [](HANDLE, UINT, LPARAM, LPARAM) WINAPI -> LONG_PTR { return 0; };
    EXPECT_FALSE(sheets.AddDevicePages({.sheet = reinterpret_cast<HANDLE>(1), .callback = refuse}));
    // Without this check, no page created and none destroyed would also count as equal.
    EXPECT_GT(created, 0);
    EXPECT_EQ(destroyed, created);
}

TEST(UiContext, TheLanguageIsTheModulesUnlessTheCallerNamesOne) {
    constexpr LANGID kEnglish = 0x409, kArabic = 0x1801;
    const TestPrinter printer;
    Context context(printer);
    auto& manager = context.manager();
    manager.SetValue(fid::kCallerKind, caller_kind::kCompanionWithLanguage);
    // A language of 0 leaves the choice open, and InitLanguage then settles on English and reports
    // it as automatic. A named language, as in the second half, is kept. InitLanguage has to run
    // after each change for this to take effect.
    manager.SetValue(fid::kLanguage, 0);
    manager.InitLanguage();
    EXPECT_THAT(manager.GetLanguageList(), ElementsAre(KXVNX::kAutomaticLanguage, kEnglish, kArabic));
    EXPECT_EQ(manager.GetValue(fid::kLanguage), kEnglish);
    EXPECT_TRUE(manager.IsAutomaticLanguage());

    manager.SetValue(fid::kLanguage, kArabic);
    manager.InitLanguage();
    EXPECT_FALSE(manager.IsAutomaticLanguage());
    EXPECT_TRUE(manager.HasRightToLeftText(*manager.GetValueText(fid::kOrientation)));
}

// OleInitialize fails on a thread that has joined the multithreaded apartment, so the help object
// has nothing to undo and must not call OleUninitialize. A thread of its own keeps that apartment
// away from the test's thread. The inner braces destroy the object while COM is still initialized,
// and join lets the count be read without a race.
TEST(UiContext, AThreadOfTheMultithreadedApartmentKeepsItsCom) {
    int unbalanced = 0;
    const auto uninitialize = REDIRECT(OleUninitialize, [&](auto original) { original(), ++unbalanced; });
    std::thread([] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        { const CCustomHtmlHelp help; }
        CoUninitialize();
    }).join();
    EXPECT_EQ(unbalanced, 0);
}

}  // namespace
