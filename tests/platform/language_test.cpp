#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/language/language_manager.h"
#include "platform/spooler/printer_data.h"
#include "platform/store/trvs_controller.h"

namespace {

using KXVNX::CKXMLManager;
using testing::ElementsAre;

constexpr LANGID kEnglish = 0x0409;
constexpr LANGID kArabic = 0x1801;

class Language : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(machine.Create(HKEY_LOCAL_MACHINE, driverKey)); }

    std::unique_ptr<CKXMLManager> Manager() const {
        auto manager = std::make_unique<CKXMLManager>();
        manager->InitializeForPrinter(printer.driverName(), printer.iniPath(), printer.name(), printer.handle(), true);
        return manager;
    }
    void AddToIni(const std::string& text) const {
        harness::PutFile(printer.iniPath(), harness::FileContent(printer.iniPath()) + "\n" + text);
        WritePrivateProfileStringW(nullptr, nullptr, nullptr, printer.iniPath().c_str());
    }

    harness::TestPrinter printer;
    const std::wstring driverKey = DriverKeyPath(printer.driverName());
    CKXRegCtrl machine;
};

TEST_F(Language, AChoiceLastsButAReinitialisationDoesNot) {
    const auto manager = Manager();
    EXPECT_THAT(manager->GetLanguageList().value(), ElementsAre(kEnglish, kArabic));
    EXPECT_TRUE(manager->IsAutoLanguageAvailable());
    EXPECT_EQ(manager->GetSelectedLanguage(), KXVNX::kAutomaticLanguage);
    EXPECT_EQ(manager->ReinitializeWithLanguage(kArabic), S_OK);
    EXPECT_EQ(manager->GetCurrentLanguage(), kArabic);
    EXPECT_EQ(Manager()->GetCurrentLanguage(), kEnglish);

    EXPECT_EQ(manager->SwitchLanguage(0x0411), E_INVALIDARG);
    EXPECT_EQ(manager->SwitchLanguage(kArabic), S_OK);
    EXPECT_EQ(Manager()->GetCurrentLanguage(), kArabic);

    EXPECT_EQ(manager->SwitchLanguage(KXVNX::kAutomaticLanguage), S_OK);
    EXPECT_EQ(manager->GetCurrentLanguage(), kEnglish);
    const auto egyptian = REDIRECT(GetUserDefaultUILanguage, [](auto) { return 0x0C01; });
    EXPECT_EQ(manager->GetCurrentLanguage(), kArabic);
}

TEST_F(Language, WithoutAModuleEverythingFails) {
    printer.SetIni(L"CommonDrvInfo", L"VNXModule", nullptr);
    const auto manager = Manager();
    EXPECT_EQ(manager->SwitchLanguage(kArabic), E_FAIL);
    EXPECT_EQ(manager->InstallRegion(false), E_FAIL);
    EXPECT_FALSE(manager->GetCurrentLanguage() || manager->GetLanguageList() || manager->IsAutoLanguageAvailable());

    printer.SetIni(L"CommonDrvInfo", L"VNXModule", L"kxtrvs01.dll");  // loads, but has none of the exports
    EXPECT_EQ(Manager()->CleanUp(), E_FAIL);
}

TEST_F(Language, TextsOfAnyLengthComeFromTheModule) {
    AddToIni("[SOFTWARE\\KAVON\\Shop]\nAddress=" + std::string(1000, 'u') + "\n");
    EXPECT_EQ(Manager()->GetRegistryString(L"SOFTWARE\\KAVON\\Shop", L"Address"), std::wstring(1000, L'u'));
    EXPECT_EQ(Manager()->GetRegistryString(L"SOFTWARE\\KAVON\\Shop", L"Other"), std::nullopt);
}

TEST_F(Language, TokensExpandToTextsAndFoldersButNotForEver) {
    AddToIni("[T]\na=<%b%>\nb=%40000%\nloop=x%loop%\n");
    const std::wstring package = WithoutTrailingBackslash(printer.driverFile(L""));
    const auto manager = Manager();
    EXPECT_EQ(manager->ExpandTokens(L"%a% %12% 100%", L"T"), L"<" + package + L"> %12% 100%");
    EXPECT_EQ(manager->ExpandTokens(L"%11%|%16419%", L"T"), *GetSystemFolder() + L"|" + printer.commonDataFolder());
    EXPECT_EQ(manager->ExpandTokens(L"%loop%", L"T"), std::nullopt);
}

TEST_F(Language, AddRegInfoWritesEachSoundLineInTheInstallLanguage) {
    machine.SetDword(L"InstallDefaultLang", kArabic);
    machine.SetBinary(L"same", BytesOf(DWORD{5}));
    AddToIni("[AddRegInfo.Strings]\nK=80000002,\"" + harness::Utf8(driverKey) + "\"\nHello=hello\nloop=%loop%\n" +
             "[AddRegInfo.Strings.ar]\nHello=salam\n[AddRegInfo]\n"
             "1=%K%,\"endless\",0,%loop%\n2=%K%,\"huge\",0," +
             std::string(8150, 'x') +
             "\n3=%K%,\"odd\",2,1\n4=%K%,\"short\"\n"
             "5=%K%,\"text\",0,\"%Hello%, \"\"you\"\"\"\n6=%K%,\"number\",0x10001,10\n7=%K%,\"byte\",1,1ff\n"
             "8=%K%,\"same\",10001,5\n");
    Manager()->ApplyAddRegInfo();
    EXPECT_EQ(machine.QueryString(L"text"), L"salam, \"you\"");
    EXPECT_EQ(machine.QueryDword(L"number"), 16u);
    EXPECT_EQ(machine.QueryValue(L"byte").value().data, Bytes{0xFF});
    EXPECT_EQ(machine.QueryValue(L"same").value().type, REG_BINARY);
    for (const wchar_t* skipped : {L"endless", L"huge", L"odd", L"short"}) EXPECT_FALSE(machine.QueryValue(skipped));
}

TEST_F(Language, TheRegionIsInstalledOnce) {
    printer.SetIni(L"Region Setting", L"Region", L"W,J");
    machine.SetString(L"InstalledRegion", L"J");
    EXPECT_EQ(Manager()->InstallRegion(true), S_FALSE);
    EXPECT_EQ(Manager()->InstallRegion(false), S_OK);
    EXPECT_EQ(Manager()->GetRegionString(), L"J");
    EXPECT_FALSE(machine.QueryValue(L"InstalledRegion"));

    machine.SetString(L"InstalledRegion", L"X");
    EXPECT_EQ(Manager()->InstallRegion(false), S_OK);
    EXPECT_EQ(Manager()->InstallRegion(true), E_INVALIDARG);
    EXPECT_EQ(GetPrinterDataString(printer.handle(), L"InstalledRegion"), L"W,J");
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"InstalledRegion"), 64u);

    EXPECT_EQ(Manager()->CleanUp(), S_OK);
    EXPECT_EQ(Manager()->GetRegionString(), L"W");
}

TEST_F(Language, APackageWithoutShortcutsIsMarkedDoneAllTheSame) {
    CTRVSWrapper store;
    ASSERT_EQ(store.Load(printer.iniPath()), S_OK);
    Manager()->CreateShortcuts(&store);
    EXPECT_TRUE(store.QueryDwordValue(driverKey, L"ShortcutLangID"));
}

class Shortcuts : public Language {
protected:
    void SetUp() override {
        Language::SetUp();
        ASSERT_EQ(store.Load(printer.iniPath()), S_OK);
        AddToIni(
            "[ShortcutInfo]\nProfilePath=%40000%\\Menu\nProfileItems=SC_A,SC_B,SC_STM_NT\n"
            "[SC_A]\nSubDir=KAVON\nName=%Guide%\nAppName=%11%\\notepad.exe\nCmdLine=/x %Guide%\n"
            "[SC_B]\nSubDir=KAVON\\Tools\nName=B\nAppName=%11%\\notepad.exe\nCmdLine=\n"
            "[SC_STM_NT]\nSubDir=KAVON\nName=Monitor\nAppName=%11%\\notepad.exe\nCmdLine=\n"
            "[ShortcutInfo.Strings]\nGuide=Guide\n[ShortcutInfo.Strings.ar]\nGuide=Dalil\n");
    }

    CTRVSWrapper store;
    const std::wstring menu = printer.driverFile(L"Menu\\");
};

TEST_F(Shortcuts, AreCreatedOnceAndDeletedUnderTheirOwnNames) {
    machine.SetDword(L"InstallDefaultLang", kArabic);
    Manager()->CreateShortcuts(&store, std::array{KXVNX::ShortcutId::kStatusMonitor});
    Manager()->CreateShortcuts(&store);
    EXPECT_EQ(store.QueryDwordValue(driverKey, L"ShortcutLangID"), kArabic);
    EXPECT_TRUE(PathExists(menu + L"KAVON\\Tools\\B.lnk"));
    EXPECT_FALSE(PathExists(menu + L"KAVON\\Monitor.lnk"));
    {
        const ComScope com;
        ComPtr<IShellLinkW> link;
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void());
        ASSERT_EQ(link.As<IPersistFile>(IID_IPersistFile)->Load((menu + L"KAVON\\Dalil.lnk").c_str(), STGM_READ), S_OK);
        wchar_t text[MAX_PATH];
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        EXPECT_EQ(FileNameOf(text), L"notepad.exe");
        link->GetArguments(text, MAX_PATH);
        EXPECT_STREQ(text, L"/x Dalil");
    }

    const auto noWait = REDIRECT(Sleep, [](auto, DWORD) { ADD_FAILURE(); });
    Manager()->DeleteShortcuts(&store);
    EXPECT_FALSE(PathExists(menu + L"KAVON"));
    EXPECT_TRUE(PathExists(menu));
    Manager()->DeleteShortcuts(&store);
}

TEST_F(Shortcuts, AFolderThatHoldsAnotherFileIsGivenUp) {
    Manager()->CreateShortcuts(&store);
    harness::PutFile(menu + L"KAVON\\Tools\\mine.txt", "");
    DWORD waited = 0;
    const auto wait = REDIRECT(Sleep, [&](auto, DWORD milliseconds) { waited += milliseconds; });
    Manager()->DeleteShortcuts(&store);
    EXPECT_EQ(waited, 5000u);
    EXPECT_THAT(harness::FileNamesIn(menu + L"KAVON\\Tools"), ElementsAre(L"mine.txt"));
}

TEST_F(Shortcuts, AreNotCreatedFromWindows8On) {
    for (const auto& version : {std::pair{6, 2}, std::pair{10, 0}}) {
        const auto windows = REDIRECT(GetVersionExW, [&](auto, OSVERSIONINFOW* info) {
            std::tie(info->dwMajorVersion, info->dwMinorVersion) = version;
            return TRUE;
        });
        Manager()->CreateShortcuts(&store);
        EXPECT_FALSE(PathExists(menu));
    }
}

}  // namespace
