/*
 * Drives the wrappers around the core, utility and panel modules and compares the calls that the
 * modules record with those expected. Scripted answers decide what a module returns, and
 * gHiddenExports makes ScriptedLookup report an entry as missing, so one module can play several
 * versions of itself. Changes to the ini file count only after the hub is initialised again. Where
 * a wrapper must fail early, the number of recorded calls shows that the module was not reached.
 */
#include "commuutil/modules/core_module.h"
#include "commuutil/modules/ijp_utility.h"
#include "harness/stand_in_script.h"
#include "helper_queue.h"

namespace CommuUtil {
namespace {

using IJPUtil::CIJPUtility;
using IJPUtil::UtilityCommand;
using IJPUtil::UtilityResult;
using testing::ElementsAre;
using OutsideModules = HelperQueue;
namespace script = harness::stand_in;

TEST_F(OutsideModules, CoreModuleOpensASessionAndClosesIt) {
    {
        // The block destroys the wrapper before the records are read, as its destructor is what
        // produces the final "Release".
        CMORVACoreModule core;
        ASSERT_TRUE(core.Load(Name(), 18, Program(L"kxcore.dll")));
        // Starts at 1 so that the 0 expected below proves that the call wrote to it.
        DWORD value = 1;
        EXPECT_EQ(core.GetDWORDValue(3, 4, value), 1);
        EXPECT_EQ(value, 0u);
        EXPECT_EQ(core.UpdatePrinterInfo(1, 2, 3), 0);
        EXPECT_EQ(core.ClearStringValue10(), 1);
    }
    // No prefix is given, so the whole sequence is compared and any additional call fails the
    // test.
    EXPECT_THAT(harness::RecordedCalls(),
                ElementsAre(L"Initialize " + Name() + L" 18", L"GetDWORDValue 3 4", L"UpdatePrinterInfo 1 2 3",
                            L"SetStringValueW 10 0 \"\"", L"Release"));
}

TEST_F(OutsideModules, CoreModuleNeedsItsRequiredEntries) {
    gHiddenExports = {"PrintJobsExists"};
    // The module would answer 1, so the 0 below can only come from the wrapper's handling of the
    // missing entry.
    script::Script(script::kCore, L"PrintJobsExists", 1);
    CMORVACoreModule core;
    ASSERT_TRUE(core.Load(Name(), 18, Program(L"kxcore.dll")));
    EXPECT_EQ(core.PrintJobsExists(), 0) << "an optional entry";

    gHiddenExports = {"SetStructValue"};
    EXPECT_FALSE(core.Load(Name(), 18, Program(L"kxcore.dll")));
    // The object had a working session before the failed Load. That session must not be used any
    // longer.
    EXPECT_EQ(core.UpdatePrinterInfo(1, 2, 3), CMORVACoreModule::kUpdateUnavailable);
    gHiddenExports = {};
    // All entries are present again, and now it is the answer 0 from Initialize that makes Load
    // fail.
    script::Script(script::kCore, L"Initialize", 0);
    EXPECT_FALSE(core.Load(Name(), 18, Program(L"kxcore.dll"))) << "no session";
    EXPECT_FALSE(core.Load(Name(), 18, Program(L"none.dll")));
}

TEST_F(OutsideModules, UtilityPrefersTheCommandWithTheHandle) {
    const std::wstring names = L" \"" + Name() + L"\" \"" + printer.driverName() + L"\" 0 \"KAVON KX-100\"";
    CIJPUtility utility(&hub);
    EXPECT_TRUE(utility.IsUtilityModulePresent());
    EXPECT_EQ(utility.CleanHead(), UtilityResult::kDone);
    // The same object must switch to UtCleanHeadW, so the entry has to be looked up anew for a
    // command.
    gHiddenExports = {"UtCleanHeadExW"};
    EXPECT_EQ(utility.CleanHead(), UtilityResult::kDone);
    EXPECT_EQ(utility.RunUtility(UtilityCommand::kAlignCutter), UtilityResult::kDone);
    EXPECT_EQ(utility.RunUtility(UtilityCommand::kGetBrsResponse, 9), UtilityResult::kDone);
    // The value 4 must be refused before any module call: the list below holds four records, one
    // for each of the other commands.
    EXPECT_EQ(utility.RunUtility(static_cast<UtilityCommand>(4)), UtilityResult::kFailed) << "no such command";
    EXPECT_THAT(harness::RecordedCalls(L"Ut"),
                ElementsAre(L"UtCleanHeadExW handle" + names, L"UtCleanHeadW" + names, L"UtAlignCutterW" + names,
                            L"UtGetBRSResponseExW handle" + names + L" \"SOFTWARE\\KAVON\\PRINTER\\" +
                                printer.driverName() + L"\" 9"));
}

TEST_F(OutsideModules, UtilityCountsTheLowWordOfAnAnswer) {
    const struct {
        int answer;
        // 0x10000 has a low word of 0 and counts as done, although the whole number is not 0. With
        // 1 the low word is 1, a failure.
        UtilityResult result;
    } cases[] = {{0, UtilityResult::kDone}, {0x10000, UtilityResult::kDone}, {1, UtilityResult::kFailed}};
    for (const auto& c : cases) {
        script::Script(script::kUtility, L"UtAlignGapExW", c.answer);
        EXPECT_EQ(CIJPUtility(&hub).AlignGap(), c.result) << c.answer;
    }
    EXPECT_EQ(CIJPUtility(nullptr).AlignGap(), UtilityResult::kFailed);
    printer.SetIni(L"CommonDrvInfo", L"ModelName", nullptr);
    // The hub has already read the ini file, so it must be initialised again to notice that the
    // model name is gone.
    hub.Initialize({.printer = printer.handle()});
    EXPECT_EQ(CIJPUtility(&hub).AlignGap(), UtilityResult::kFailed) << "without a model name";
    // Three calls for the three cases: neither the null hub nor the missing model name got as far
    // as the module.
    EXPECT_EQ(harness::RecordedCalls(L"Ut").size(), 3u);
}

TEST_F(OutsideModules, PanelSettingSucceedsOnOne) {
    EXPECT_EQ(CIJPUtility(&hub).RunPanelSetting(), UtilityResult::kDone);
    // Here 0 means failure, the reverse of the utility commands, where a low word of 0 means done.
    script::Script(script::kPanel, L"UtPanelSet", 0);
    EXPECT_EQ(CIJPUtility(&hub).RunPanelSetting(), UtilityResult::kFailed);
    EXPECT_THAT(harness::RecordedCalls(L"UtPanelSet").front(), testing::EndsWith(L"\"KAVON KX-100\" handle"));
    printer.SetIni(L"PanelSetting", L"PanelModule", L"none.dll");
    hub.Initialize({.printer = printer.handle()});
    EXPECT_FALSE(CIJPUtility(&hub).IsPanelModulePresent());
    EXPECT_EQ(CIJPUtility(&hub).RunPanelSetting(), UtilityResult::kFailed);
}

}  // namespace
}  // namespace CommuUtil
