#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <icm.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/rights/security.h"
#include "platform/language/language_manager.h"
#include "platform/locator/file_path_manager.h"
#include "platform/text.h"
#include "tests/support/rights_stand_in.h"

namespace {

using enum DriverFileId;
using FileUtil::CFilePathManagerInk;
using FileUtil::CLightFilePathManager;
using Path = std::optional<std::wstring>;

class Locator : public testing::Test {
protected:
    void SetUp() override {
        harness::PutFile(
            ini,
            "[CommonDrvInfo]\nDriverNameForInstall=Model\nKXTRVS01=store.dll\nCFGXFile=m.cfgx\nUSTXFile=m.ustx\n"
            "UCFXFile=m.ucfx\nCFGBFile=m.cfgb\nUCFBFile=m.ucfb\nUSTBFile=m.ustb\nCFGXFileI=i.cfgx\n"
            "UILResModule=l.dll\nHelpModule=h.dll\nStandardICCProfile=p.icm\nHelpFile=\nSAInst=sa.exe\n");
    }
    void Remove(const wchar_t* key) const { WritePrivateProfileStringW(L"CommonDrvInfo", key, nullptr, ini.c_str()); }

    harness::PrivateCommonData commonData;
    harness::TempFolder package;
    const std::wstring ini = package / L"m.ini";
    const std::wstring data = commonData / L"KAVON\\Model\\";
    const std::wstring own = commonData / L"LocalAppData\\KAVON\\Model\\";
};

TEST_F(Locator, EachIdHasItsFolderInBothLocators) {
    CFilePathManagerInk full;
    CLightFilePathManager light;
    EXPECT_EQ(full.GetFilePath(kIniFile), std::nullopt);
    EXPECT_FALSE(full.IsPathModeNotOne());
    ASSERT_TRUE(full.Initialize(L"", ini));
    ASSERT_TRUE(light.Initialize(ini));
    wchar_t colors[MAX_PATH];
    DWORD size = sizeof colors;
    GetColorDirectoryW(nullptr, colors, &size);

    const struct {
        DriverFileId id;
        Path full, light;
    } cases[] = {
        {kIniFile, ini, ini},
        {kCfgxFile, data + L"m.cfgx", data + L"m.cfgx"},
        {kCfgbFile, data + L"ConvBinData\\m.cfgb", data + L"ConvBinData\\m.cfgb"},
        {kUcfbFile, data + L"m.ucfb", data + L"m.ucfb"},
        {kUcfxFile, data + L"m.ucfx", data + L"m.ucfx"},
        {kUnpackedCfgxFile, data + L"ConvBinData\\m.cfgx", package / L"m.cfgx"},
        {kPackageCfgxFile, package / L"m.cfgx", package / L"m.cfgx"},
        {kLanguageResModule, package / L"l.dll", package / L"l.dll"},
        {kStandardIccProfile, colors + std::wstring(L"\\p.icm"), package / L"p.icm"},
        {kHelpFile, package / L"", package / L""},
        {kHelpModule, package / L"h.dll", {}},
        {kSaInst, package / L"sa.exe", {}},
        {kCfgxFileI, {}, data + L"i.cfgx"},
        {kPreviewExe, {}, {}},
        {DriverFileId{37}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(full.GetFilePath(c.id), c.full) << static_cast<int>(c.id);
        EXPECT_EQ(light.GetFilePath(c.id), c.light) << static_cast<int>(c.id);
    }
    EXPECT_EQ(full.GetFilePath(kCfgbFile, L"sub"), data + L"ConvBinData\\sub\\m.cfgb");
    EXPECT_EQ(full.GetFilePath(kStoreModule, L"sub"), package / L"store.dll");
    EXPECT_EQ(full.GetFolderPath(kIniFile, L"sub"), package / L"sub\\");
}

TEST_F(Locator, APathModeWithholdsLocalFilesExceptFromTheOverrideFolder) {
    CFilePathManagerInk locator;
    ASSERT_TRUE(locator.Initialize(L"", ini, {.pathMode = 2}));
    EXPECT_TRUE(locator.IsPathModeSet() && locator.IsPathModeNotOne() && locator.IsPathModeTwo());
    for (const auto id : {kCfgxFile, kUcfxFile, kUstxFile, kCfgbFile, kUcfbFile, kUstbFile}) {
        EXPECT_FALSE(locator.GetFilePath(id)) << static_cast<int>(id);
    }
    for (const auto id :
         {kPackageCfgxFile, kPackageUstxFile, kUnpackedCfgxFile, kUnpackedUstxFile, kDataFolderCfgxFile}) {
        EXPECT_TRUE(locator.GetFilePath(id)) << static_cast<int>(id);
    }
    ASSERT_TRUE(locator.Initialize(L"", ini, {.overrideFolder = L"D:\\edit", .pathMode = 1}));
    EXPECT_EQ(locator.GetFilePath(kUstxFile), L"D:\\edit\\m.ustx");
    EXPECT_FALSE(locator.GetFilePath(kUcfxFile));
}

TEST_F(Locator, NeedsTheInstallNameAndTheFullOneAlsoTheStore) {
    CFilePathManagerInk full;
    CLightFilePathManager light;
    EXPECT_FALSE(full.InitializeWithLanguageManager(nullptr, ini));
    ASSERT_TRUE(full.Initialize(L"", ini));
    Remove(L"KXTRVS01");
    EXPECT_FALSE(full.Initialize(L"", ini));
    EXPECT_EQ(full.GetIniString(kCfgxFile), std::nullopt);
    EXPECT_TRUE(light.Initialize(ini));
    Remove(L"DriverNameForInstall");
    EXPECT_FALSE(light.Initialize(ini));
}

TEST_F(Locator, KeepsWhatAUserWritesWithThatUserAndTheMachinesInTheDataFolder) {
    ASSERT_TRUE(IFilePath::CreateCommonDataFolder(L"Model")) << "as the installation makes it";
    const struct {
        CallerKind caller;
        Path cache, userConfiguration;
    } cases[] = {
        {CallerKind::kUser, own + L"ConvBinData\\m.cfgb", own + L"m.ucfb"},
        {CallerKind::kAdministrator, data + L"ConvBinData\\m.cfgb", data + L"m.ucfb"},
        {CallerKind::kSystem, data + L"ConvBinData\\m.cfgb", data + L"m.ucfb"},
    };
    for (const auto& c : cases) {
        const auto caller = testsupport::ActAs(c.caller);
        const auto administrators = testsupport::WithAdministrators(c.caller != CallerKind::kUser);
        const auto machine = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
        CFilePathManagerInk locator;
        ASSERT_TRUE(locator.Initialize(L"", ini));
        EXPECT_EQ(locator.GetFilePath(kCfgbFile), c.cache) << static_cast<int>(c.caller);
        EXPECT_EQ(locator.GetFilePath(kUcfbFile), c.userConfiguration) << static_cast<int>(c.caller);
        EXPECT_EQ(locator.GetFilePath(kCfgxFile), data + L"m.cfgx") << static_cast<int>(c.caller);
    }
}

// The maker's folder, the data folder and the user's place are all judged for the caller of one asking.
TEST_F(Locator, BindingAsksWhoTheCallerIsOnce) {
    ASSERT_TRUE(IFilePath::CreateCommonDataFolder(L"Model")) << "as the installation makes it";
    for (const CallerKind who : {CallerKind::kUser, CallerKind::kAdministrator, CallerKind::kSystem}) {
        const auto caller = testsupport::ActAs(who);
        const auto administrators = testsupport::WithAdministrators(who != CallerKind::kUser);
        const auto machine = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
        int asked = 0;
        const auto counted =
            REDIRECT(GetTokenInformation, [&](auto original, HANDLE token, TOKEN_INFORMATION_CLASS what, auto... rest) {
                if (what == TokenUser) ++asked;
                return original(token, what, rest...);
            });
        CFilePathManagerInk locator;
        ASSERT_TRUE(locator.Initialize(L"", ini));
        EXPECT_TRUE(locator.GetCommonDataFolder()) << static_cast<int>(who);
        EXPECT_EQ(asked, 1) << static_cast<int>(who);
    }
}

TEST_F(Locator, WorksWithoutADataFolder) {
    harness::PutFile(commonData / L"KAVON", "a file in the way");
    CFilePathManagerInk locator;
    ASSERT_TRUE(locator.Initialize(L"", ini));
    EXPECT_FALSE(locator.GetFilePath(kCfgxFile) || locator.GetFilePath(kCfgbFile) || locator.GetCommonDataFolder());
    EXPECT_TRUE(locator.GetFilePath(kPackageCfgxFile));
    const auto user = testsupport::WithAdministrators(false);
    ASSERT_TRUE(locator.Initialize(L"", ini));
    EXPECT_EQ(locator.GetFilePath(kCfgbFile), own + L"ConvBinData\\m.cfgb")
        << "a user's own caches need no data folder";
}

/// The access that a descriptor's entries give a trustee, by kind.
ACCESS_MASK GrantedTo(PSECURITY_DESCRIPTOR descriptor, WELL_KNOWN_SID_TYPE trustee) {
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) return GENERIC_ALL;
    ACCESS_MASK granted = 0;
    ACCESS_ALLOWED_ACE* ace = nullptr;
    for (DWORD index = 0; GetAce(dacl, index, reinterpret_cast<void**>(&ace)); ++index) {
        if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && IsWellKnownSid(&ace->SidStart, trustee)) {
            granted |= ace->Mask;
        }
    }
    return granted;
}

TEST_F(Locator, MakesTheDataFolderSoThatOnlyTheMachineMayChangeIt) {
    std::vector<std::wstring> made;
    int grants = 0;
    const auto created =
        REDIRECT(CreateDirectoryW, [&](auto original, const wchar_t* path, SECURITY_ATTRIBUTES* security) {
            made.push_back(path);
            EXPECT_TRUE(security && security->lpSecurityDescriptor) << harness::Utf8(path);
            if (!security || !security->lpSecurityDescriptor) return original(path, security);
            PSECURITY_DESCRIPTOR descriptor = security->lpSecurityDescriptor;
            SECURITY_DESCRIPTOR_CONTROL control = 0;
            DWORD revision = 0;
            EXPECT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED))
                << "nothing inherited from the common application data, which users may write";
            EXPECT_EQ(GrantedTo(descriptor, WinLocalSystemSid), FILE_ALL_ACCESS);
            EXPECT_EQ(GrantedTo(descriptor, WinBuiltinAdministratorsSid), FILE_ALL_ACCESS);
            const ACCESS_MASK everyone = GrantedTo(descriptor, WinWorldSid);
            EXPECT_EQ(everyone & (FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES | DELETE |
                                  FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL),
                      0u);
            // What the driver asks when it opens the folder again lies within what every user gets.
            EXPECT_EQ(~everyone & (FILE_LIST_DIRECTORY | FILE_TRAVERSE | READ_CONTROL | FILE_READ_ATTRIBUTES), 0u);
            return original(path, security);
        });
    const auto grant = REDIRECT(SetFileSecurityW, [&](auto original, auto... rest) {
        ++grants;
        return original(rest...);
    });
    const std::wstring folder = commonData / L"KAVON\\New";
    EXPECT_EQ(IFilePath::CreateCommonDataFolder(L"New"), folder);
    EXPECT_EQ(IFilePath::CreateCommonDataFolder(L"New"), folder);
    EXPECT_THAT(made, testing::IsSupersetOf({commonData / L"KAVON", folder}));
    EXPECT_EQ(grants, 0) << "no folder is opened to everyone afterwards";
}

TEST_F(Locator, TakesOnlyADataFolderThatNobodyWithFewerRightsCouldHaveChanged) {
    const std::wstring folder = commonData / L"KAVON\\Taken";
    ASSERT_TRUE(IFilePath::CreateCommonDataFolder(L"Taken"));
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    const struct {
        const char* what;
        const wchar_t* rights;
        DWORD attributes;
        bool taken;
    } cases[] = {
        {"the machine's", testsupport::kMachineOwned, 0, true},
        {"another user's", testsupport::kForeignOwned, 0, false},
        {"written by everyone", L"O:SYD:(A;;FA;;;SY)(A;;0x12019f;;;WD)", 0, false},
        {"a link", testsupport::kMachineOwned, FILE_ATTRIBUTE_REPARSE_POINT, false},
    };
    // The data folders alone: the maker's folder that holds them is the machine's.
    const auto planted = [&](const std::wstring& path) { return path == folder || path + L"\\" == data; };
    const wchar_t* kMachine = testsupport::kMachineOwned;
    for (const auto& c : cases) {
        const auto rights =
            testsupport::ReportRights([&](const std::wstring& path) { return planted(path) ? c.rights : kMachine; });
        const auto link =
            testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
                if (planted(path)) info.dwFileAttributes |= c.attributes;
            });
        EXPECT_EQ(IFilePath::CreateCommonDataFolder(L"Taken").has_value(), c.taken) << c.what;
        CFilePathManagerInk locator;
        ASSERT_TRUE(locator.Initialize(L"", ini));
        EXPECT_EQ(locator.GetCommonDataFolder().has_value(), c.taken) << c.what;
    }
    EXPECT_TRUE(PathExists(folder));
}

TEST(LocatorWithLanguages, AsksTheLanguageModule) {
    const harness::TestPrinter printer;
    printer.SetIni(L"CommonDrvInfo.W", L"CFGXFile", L"elsewhere\\west.cfgx");
    KXVNX::CKXMLManager languages;
    languages.Initialize(printer.driverName(), printer.iniPath());
    CFilePathManagerInk locator;
    ASSERT_TRUE(locator.InitializeWithLanguageManager(&languages, printer.iniPath()));
    EXPECT_EQ(locator.GetFilePath(kLanguageResModule), printer.driverFile(L"kxlres_en.dll"));
    languages.ReinitializeWithLanguage(0x1801);
    EXPECT_EQ(locator.GetFilePath(kLanguageResModule), printer.driverFile(L"kxlres_ar.dll"));
    EXPECT_EQ(locator.GetFilePath(kPackageCfgxFile), printer.driverFile(L"west.cfgx"));

    printer.SetIni(L"CommonDrvInfo", L"VNXModule", L"missing.dll");
    ASSERT_TRUE(locator.Initialize(L"", printer.iniPath()));
    EXPECT_EQ(locator.GetFilePath(kLanguageResModule), printer.driverFile(L"kxlres_en.dll"));
    EXPECT_EQ(locator.GetFilePath(kPackageCfgxFile), std::nullopt);

    // Without a language module the model configuration beside the INI stands.
    printer.SetIni(L"CommonDrvInfo", L"VNXModule", nullptr);
    ASSERT_TRUE(locator.Initialize(L"", printer.iniPath()));
    EXPECT_EQ(locator.GetFilePath(kPackageCfgxFile), printer.driverFile(L"kx100.cfgx"));
}

}  // namespace
