#include <windows.h>
#include <gtest/gtest.h>
#include <icm.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/file.h"
#include "platform/files/security.h"
#include "platform/language/language_manager.h"
#include "platform/locator/file_path_manager.h"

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

TEST_F(Locator, WorksWithoutADataFolder) {
    harness::PutFile(commonData / L"KAVON", "a file in the way");
    CFilePathManagerInk locator;
    ASSERT_TRUE(locator.Initialize(L"", ini));
    EXPECT_FALSE(locator.GetFilePath(kCfgxFile) || locator.GetFilePath(kCfgbFile) || locator.GetCommonDataFolder());
    EXPECT_TRUE(locator.GetFilePath(kPackageCfgxFile));
}

TEST_F(Locator, OpensOnlyANewDataFolderToEveryone) {
    std::vector<std::wstring> granted;
    const auto grant =
        REDIRECT(SetFileSecurityW, [&](auto, const wchar_t* path, auto, PSECURITY_DESCRIPTOR descriptor) {
            ACL* dacl = static_cast<SECURITY_DESCRIPTOR*>(descriptor)->Dacl;
            ACCESS_ALLOWED_ACE* ace = nullptr;
            for (DWORD index = 0; GetAce(dacl, index, reinterpret_cast<void**>(&ace)); ++index) {
                if (ace->Mask == 0x12019F && IsWellKnownSid(&ace->SidStart, WinWorldSid)) granted.push_back(path);
            }
            return TRUE;
        });
    const std::wstring folder = commonData / L"KAVON\\New";
    EXPECT_EQ(IFilePath::CreateCommonDataFolder(L"New"), folder);
    EXPECT_EQ(IFilePath::CreateCommonDataFolder(L"New"), folder);
    EXPECT_EQ(granted, std::vector{folder});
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
