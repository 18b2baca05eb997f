#include "commuutil/programs/rdxp.h"
#include "commuutil/setup/install_values.h"
#include "commuutil/setup/silent_elevation.h"
#include "commuutil/setup/stm_registration.h"
#include "commuutil/setup/temp_path.h"
#include "helper_queue.h"
#include "platform/files/folder.h"
#include "platform/files/path.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace CommuUtil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Installation = HelperQueue;

constexpr wchar_t kPolicyKeyBase[] = L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\";

TEST_F(Installation, CopiesTheDriverDataSectionSplittingEachEntryAtItsFirstSign) {
    printer.SetIni(L"PrinterDriverData", L"QBName", L"1");
    printer.SetIni(L"PrinterDriverData", L"Address", L"host=printer;port=9100");
    EXPECT_TRUE(CRegQBAPICommon(printer.handle(), hub.GetFilePathManager()).Setup());
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"QBName"), 4u);
    EXPECT_EQ(GetPrinterDataString(printer.handle(), L"QBName"), L"1");
    EXPECT_EQ(GetPrinterDataString(printer.handle(), L"Address"), L"host=printer;port=9100");
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"host"), std::nullopt);
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"QBPMON24Name"), std::nullopt) << "only on the oldest systems";
}

TEST_F(Installation, WritesTheUpdateSettingFromTheInstallerOrTheIni) {
    const auto write = [&] {
        EXPECT_TRUE(CRegUpdaterCommon(printer.handle(), hub.GetFilePathManager()).WriteUpdateSetting());
        return GetPrinterDataDword(printer.handle(), L"UpdateSetting");
    };
    EXPECT_EQ(write(), 0u);
    printer.SetIni(L"Download", L"AutoUpdateDefaultOff", L"1");
    EXPECT_EQ(write(), 1u);
    printer.SetIni(L"Download", L"AutoUpdateDefaultOff", L"0");
    EXPECT_EQ(write(), 0u);
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
    ASSERT_TRUE(key.SetDword(L"UpdateSetting", 6));
    EXPECT_EQ(write(), 6u);
}

TEST_F(Installation, CopiesTheInstallersRestrictions) {
    CInitRegCopy copy;
    ASSERT_TRUE(copy.Init(printer.handle()));
    EXPECT_FALSE(copy.CopyValues()) << "nothing to copy";

    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
    ASSERT_TRUE(key.SetDword(L"KX_DISABLE_UPDATE", 1));
    ASSERT_TRUE(key.SetBinary(L"KX_DISABLE_STMFUNC", Bytes{1, 2, 3}));
    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"KX_DISABLE_UPDATE", 7), ERROR_SUCCESS);
    EXPECT_TRUE(copy.CopyValues());
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), L"KX_DISABLE_UPDATE"), 7u) << "the queue's own value stays";
    EXPECT_EQ(GetPrinterDataBinary(printer.handle(), L"KX_DISABLE_STMFUNC"), (Bytes{1, 2, 3}));
}

TEST_F(Installation, NotesTheDataFolderAndTheUsersTemporaryFolders) {
    EXPECT_TRUE(UpdateFilesPathValue(hub));
    ITRVSCtrl& store = *hub.GetTRVSController();
    EXPECT_EQ(store.QueryPrinterStringValue({kPrinterKeyBase, printer.driverName()}, L"KXFilesPath"),
              printer.dataFolder());

    EXPECT_TRUE(CRegTempPath::ResolveTempFolderByDataManager(printer.handle(), hub));
    wchar_t user[kNameCapacity];
    DWORD length = kNameCapacity;
    ASSERT_TRUE(GetUserNameW(user, &length));
    const PrinterKey key{kPrinterKeyBase, printer.driverName(), user};
    EXPECT_EQ(store.QueryPrinterStringValue(key, L"TempFilePathUser"), GetTemporaryFolder());
    EXPECT_EQ(store.QueryPrinterStringValue(key, L"TempFilePath"), GetTemporaryFolder())
        << "the spooler names no spool folder";
    EXPECT_TRUE(IsFolderWritable(*GetTemporaryFolder()));
    EXPECT_FALSE(IsFolderWritable(L"C:\\no such folder"));
}

class Elevation : public Installation {
protected:
    Elevation() {
        EXPECT_TRUE(elevation.Init(printer.driverName().c_str(), hub.GetFilePathManager(), printer.handle()));
    }
    ~Elevation() override {
        for (const HelperApp helper : kHelperApps) elevation.UnregisterHelperApp(helper);
    }

    std::optional<std::wstring> Registration(HelperApp helper) {
        return hub.GetTRVSController()->QueryPrinterStringValue({kPrinterKeyBase, printer.driverName()},
                                                                (L"APP" + std::to_wstring(int(helper))).c_str());
    }
    std::optional<std::wstring> ReadRecorded(HelperApp helper) const {
        CKXRegCtrl machine;
        if (!machine.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName()))) return std::nullopt;
        return machine.QueryString((L"APP" + std::to_wstring(int(helper)) + L"Program").c_str());
    }
    std::wstring PolicyKey(const std::wstring& guid) const { return kPolicyKeyBase + (L"{" + guid) + L"}"; }

    CRegSilentElevationInk elevation;
};

TEST_F(Elevation, RegistersEachHelperOnce) {
    const struct {
        HelperApp helper;
        const wchar_t* program;
    } cases[] = {
        {HelperApp::kPreview, L"kxpreview.exe"},
        {HelperApp::kStatusMonitor, L"kxstmsvc.exe"},
        {HelperApp::kJobCombining, L"kxstacker.exe"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(elevation.RegisterHelperApp(c.helper, kSilentMediumPolicy));
        const auto guid = Registration(c.helper);
        ASSERT_TRUE(guid);
        CKXRegCtrl key;
        ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, PolicyKey(*guid)));
        const auto name = key.QueryValue(L"AppName");
        ASSERT_TRUE(name);
        EXPECT_EQ(TextFromBytes(name->data), c.program);
        EXPECT_EQ(TextFromBytes(key.QueryValue(L"AppPath")->data),
                  WithoutTrailingBackslash(FolderOf(printer.iniPath())));
        EXPECT_EQ(key.QueryDword(L"Policy"), kSilentMediumPolicy);

        EXPECT_TRUE(elevation.RegisterHelperApp(c.helper, kSilentMediumPolicy));
        EXPECT_EQ(Registration(c.helper), guid) << "registered once";
        EXPECT_EQ(ReadRecorded(c.helper), c.program);
        EXPECT_TRUE(elevation.UnregisterHelperApp(c.helper));
        EXPECT_FALSE(key.Open(HKEY_LOCAL_MACHINE, PolicyKey(*guid)));
        EXPECT_EQ(Registration(c.helper), std::nullopt);
        EXPECT_EQ(ReadRecorded(c.helper), std::nullopt);
    }
    EXPECT_TRUE(elevation.UnregisterHelperApp(HelperApp::kPreview)) << "nothing to remove";
}

TEST_F(Elevation, RecordsNoRegistrationWhoseWritesFailed) {
    constexpr GUID kGuid{0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    const auto made = REDIRECT(CoCreateGuid, [&](auto, GUID* guid) {
        *guid = kGuid;
        return S_OK;
    });
    const auto refused = REDIRECT(RegSetValueExW, [](auto original, HKEY key, const wchar_t* name, auto... rest) {
        return std::wstring_view(name ? name : L"") == L"Policy" ? ERROR_ACCESS_DENIED : original(key, name, rest...);
    });
    EXPECT_FALSE(elevation.RegisterHelperApp(HelperApp::kPreview, kSilentMediumPolicy));
    EXPECT_EQ(Registration(HelperApp::kPreview), std::nullopt);
    EXPECT_TRUE(CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, PolicyKey(L"12345678-9abc-def0-0102-030405060708")))
        << "the key is left as far as it got";
}

TEST_F(Elevation, ARegistrationThatIsNoGuidIsMadeAgain) {
    const PrinterKey driverKey{kPrinterKeyBase, printer.driverName()};
    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterStringValue(driverKey, L"APP1", L"planted"));
    EXPECT_TRUE(elevation.RegisterHelperApp(HelperApp::kPreview, kSilentMediumPolicy));
    const auto guid = Registration(HelperApp::kPreview);
    ASSERT_TRUE(guid && *guid != L"planted");
    CKXRegCtrl key;
    EXPECT_TRUE(key.Open(HKEY_LOCAL_MACHINE, PolicyKey(*guid)));
}

TEST_F(Elevation, DeletesOnlyTheKeyOfAGuid) {
    // Another program's policy, whose name someone wrote into the store.
    const std::wstring other = L"other " + printer.driverName();
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, PolicyKey(other)));
    ASSERT_TRUE(
        hub.GetTRVSController()->SetPrinterStringValue({kPrinterKeyBase, printer.driverName()}, L"APP1", other));
    elevation.UnregisterHelperApp(HelperApp::kPreview);
    EXPECT_TRUE(key.Open(HKEY_LOCAL_MACHINE, PolicyKey(other)));
    CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, PolicyKey(other));
}

TEST_F(Elevation, DeletesOnlyAPolicyThatNamesThisDriversOwnProgram) {
    // The driver folder is shared by every driver of its kind, and the store that names the key by every user.
    const std::wstring folder = WithoutTrailingBackslash(FolderOf(printer.iniPath()));
    CRegSilentElevationInk removal;  // as at the driver's removal, with no queue left to ask
    ASSERT_TRUE(removal.Init(printer.driverName().c_str(), hub.GetFilePathManager()));
    const struct {
        const char* what;
        HelperApp helper;
        std::wstring path, name;
        bool deleted;
    } cases[] = {
        {"this driver's preview", HelperApp::kPreview, folder, L"kxpreview.exe", true},
        {"another program beside it", HelperApp::kPreview, folder, L"kxother.exe", false},
        {"the preview elsewhere", HelperApp::kPreview, L"C:\\elsewhere", L"kxpreview.exe", false},
        {"the monitor's bare name", HelperApp::kStatusMonitor, folder, L"kxstmsvc.exe", true},
        {"a monitor with a path", HelperApp::kStatusMonitor, folder, L"C:\\elsewhere\\kxstmsvc.exe", false},
        {"another maker's monitor beside it", HelperApp::kStatusMonitor, folder, L"kxothermon.exe", false},
    };
    // What registration recorded where only administrators write.
    CKXRegCtrl machine;
    ASSERT_TRUE(machine.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
    for (const auto& c : cases) {
        ASSERT_TRUE(machine.SetString(L"APP2Program", L"kxstmsvc.exe"));
        const std::wstring guid =
            L"0badc0de-0000-0000-0000-" + std::wstring(L"00000000000") + std::to_wstring(static_cast<int>(c.helper));
        CKXRegCtrl key;
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, PolicyKey(guid)));
        const auto text = [](const std::wstring& value) {
            return ByteView(reinterpret_cast<const uint8_t*>(value.data()), value.size() * sizeof(wchar_t));
        };
        ASSERT_TRUE(key.SetValue(L"AppPath", REG_SZ, text(c.path)) && key.SetValue(L"AppName", REG_SZ, text(c.name)) &&
                    key.SetDword(L"Policy", kSilentMediumPolicy));
        ASSERT_TRUE(hub.GetTRVSController()->SetPrinterStringValue(
            {kPrinterKeyBase, printer.driverName()}, (L"APP" + std::to_wstring(int(c.helper))).c_str(), guid));
        EXPECT_TRUE(removal.UnregisterHelperApp(c.helper)) << c.what;
        EXPECT_EQ(!key.Open(HKEY_LOCAL_MACHINE, PolicyKey(guid)), c.deleted) << c.what;
        EXPECT_EQ(Registration(c.helper), std::nullopt) << c.what;
        CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, PolicyKey(guid));
    }
}

TEST_F(Installation, InstallsTheMonitorWithItsSwitches) {
    const std::wstring data = Quoted(Program(L"kxsainst.dat"));
    const std::wstring ini = Quoted(printer.iniPath());
    const std::wstring install = L"kxsainst.exe  /IU:" + data + L" /P:" + Quoted(Name()) + L" /V:" + ini;
    const struct {
        std::optional<uint32_t> setting;
        bool banding;
        std::wstring line;
    } cases[] = {
        {0, false, install + L" /TION"},
        {1, true, install + L" /TIOFF /BRS"},
        {std::nullopt, false, install},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(CRegSTMInk(hub.GetFilePathManager(), c.setting, nullptr, Name().c_str())
                        .Register(MonitorEvent::kPrinterAdded, c.banding));
        EXPECT_EQ(harness::RecordedCalls(L"kxsainst.exe").back(), c.line) << "waited for";
    }
    EXPECT_TRUE(CRegSTMInk(hub.GetFilePathManager(), {}, nullptr, nullptr).Register(MonitorEvent::kSecondInstall));
    EXPECT_EQ(harness::RecordedCalls(L"kxsainst.exe").back(),
              L"kxsainst.exe  /IS:\"" + Program(L"kxsainst.dat") + L" \"");

    DRIVER_INFO_3W driver{.pName = const_cast<wchar_t*>(printer.driverName().c_str())};
    EXPECT_TRUE(CRegSTMInk(hub.GetFilePathManager(), {}, &driver, nullptr).Unregister(MonitorEvent::kDriverRemoved));
    EXPECT_EQ(harness::RecordedCalls(L"kxsainst.exe").back(),
              L"kxsainst.exe  /RU:" + Quoted(printer.driverName()) + L" /V:" + ini);
    EXPECT_TRUE(
        CRegSTMInk(hub.GetFilePathManager(), {}, &driver, Name().c_str()).Unregister(MonitorEvent::kPrinterRemoved));
    EXPECT_EQ(harness::RecordedCalls(L"kxsainst.exe").back(), L"kxsainst.exe  /RU:" + Quoted(Name()) + L" /V:" + ini);
    EXPECT_FALSE(
        CRegSTMInk(hub.GetFilePathManager(), {}, &driver, Name().c_str()).Unregister(MonitorEvent::kPrinterAdded));

    // A hub reads each INI value once, as a call of the driver does: one that follows a change is a new one.
    printer.SetIni(L"CommonDrvInfo", L"QBAPIX", L"3");
    hub.Initialize({.printer = printer.handle()});
    EXPECT_TRUE(CRegSTMInk(hub.GetFilePathManager(), {}, nullptr, nullptr).Register(MonitorEvent::kSecondInstall))
        << "the generation was read, and needs no second form";
    printer.SetIni(L"CommonDrvInfo", L"QBAPIX", nullptr);
    hub.Initialize({.printer = printer.handle()});
    EXPECT_FALSE(CRegSTMInk(hub.GetFilePathManager(), {}, nullptr, nullptr).Register(MonitorEvent::kSecondInstall));
    EXPECT_EQ(harness::RecordedCalls(L"kxsainst.exe").size(), 6u);
}

TEST_F(Installation, LetsNoNameAddAnArgument) {
    for (const wchar_t* name : {L"Queue\" /RU:\"all", L"Queue\r\n/RU:all"}) {
        EXPECT_FALSE(CRegSTMInk(hub.GetFilePathManager(), 0, nullptr, name).Register(MonitorEvent::kPrinterAdded));
        EXPECT_FALSE(CRegSTMInk(hub.GetFilePathManager(), 0, nullptr, name).Unregister(MonitorEvent::kPrinterRemoved));
    }
    EXPECT_THAT(harness::RecordedCalls(L"kxsainst.exe"), IsEmpty());
}

TEST_F(Installation, StartsTheSharingHelpers) {
    const auto folder = GetShellFolder(CSIDL_PROGRAM_FILES_COMMON);
    ASSERT_TRUE(folder);
    const std::wstring helpers = *folder + L"\\KAVON\\KXW!3 RDXP\\";
    printer.SetIni(L"CommonDrvInfo", L"QBPPrgSrv", (L"x:\\elsewhere\\" + printer.driverName() + L".exe").c_str());
    const std::wstring program = helpers + printer.driverName() + L".exe";
    ASSERT_TRUE(CKXDirCtrl::CreateTree(helpers));
    ASSERT_TRUE(CopyFileW(Program(L"kxpreview.exe").c_str(), program.c_str(), FALSE));

    EXPECT_TRUE(CCtrlRDXP::RunQBPPrgSrv(hub, SharingMode::kShared));
    EXPECT_THAT(AwaitCalls(printer.driverName()),
                ElementsAre(printer.driverName() + L".exe " + Quoted(program) + L" /IS /PN:" + Quoted(Name())));
    EXPECT_FALSE(CCtrlRDXP::RunQBPQBAPISrv(hub, SharingMode::kUnshared)) << "not installed";
    for (int wait = 0; wait < 100 && !DeleteFileW(program.c_str()); ++wait) Sleep(50);
}

}  // namespace
}  // namespace CommuUtil
