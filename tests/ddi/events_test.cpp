#include <memory>

#include <aclapi.h>
#include <sddl.h>
#include "../commuutil/helper_queue.h"

#include "commuutil/stm_control.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/install_default.h"
#include "datamgr/property/property_data.h"
#include "ddi/events/admin_backup.h"
#include "harness/driver_calls.h"
#include "harness/redirect.h"
#include "kxui/cfgx.h"
#include "platform/com.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/protected_text.h"
#include "platform/system/registry.h"
#include "tests/support/rights_stand_in.h"
#include "tests/uicore/files/model_files.h"
#include "uicore/files/model_file_head.h"
#include "uicore/files/model_sources.h"
#include "uicore/ids.h"

namespace {

using CommuUtil::AwaitCalls;
using CommuUtil::QueuedJob;
using harness::RecordedCalls;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr wchar_t kElevationPolicies[] = L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\";

/// A queue of the sample printer with a status monitor, and the driver's event exports.
class Events : public CommuUtil::HelperQueue {
protected:
    int DocumentEvent(HANDLE handle, int escape, void* in, void* out = nullptr) const {
        return DRIVER_EXPORT(printer, DrvDocumentEvent)(handle, nullptr, escape, in ? sizeof(void*) : 0, in,
                                                        out ? sizeof(void*) : 0, out);
    }
    BOOL PrinterEvent(int event, LPARAM parameter = 0) const {
        std::wstring name = Name();
        return DRIVER_EXPORT(printer, DrvPrinterEvent)(name.data(), event, 0, parameter);
    }
    BOOL DriverEvent(DWORD event, DWORD level) const {
        std::wstring name = printer.driverName(), dataFile = printer.iniPath();
        DRIVER_INFO_3W driver{.pName = name.data(), .pDataFile = dataFile.data()};
        return DRIVER_EXPORT(printer, DrvDriverEvent)(event, level, reinterpret_cast<BYTE*>(&driver), 0);
    }

    /// What CREATEDCPRE hands GDI for `in`, freed again by CREATEDCPOST.
    std::optional<ConvDev::DriverDevmode> DeviceContextDevmode(const ConvDev::DriverDevmode& in) {
        std::wstring name = Name();
        DOCEVENT_CREATEDCPRE create{nullptr, name.data(), const_cast<DEVMODEW*>(&in.pub), FALSE};
        DEVMODEW* out = nullptr;
        if (DocumentEvent(printer.handle(), DOCUMENTEVENT_CREATEDCPRE, &create, &out) != 1 || !out) return {};
        const auto copy = ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(out));
        EXPECT_EQ(out->dmSize + out->dmDriverExtra, sizeof(ConvDev::DriverDevmode));
        EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_CREATEDCPOST, &out), 1);
        return copy;
    }

    std::wstring BackupPath() const { return printer.dataFolder() + L"\\BackUpAdminData\\" + Name() + L".UCB"; }

    /// The queue's administrator configuration, with these function nodes.
    bool StoreAdminConfiguration(const std::string& functions) const {
        const ComScope com;
        UICore::CModelInfoXmlHandler xml;
        UICore::CModelInfoBinHandler configuration;
        return xml.LoadDocument(UICore::BytesIn(UICore::Document("d", R"(z="3" ctmver="7")", functions))) == S_OK &&
               configuration.LoadFromXml(xml) == S_OK &&
               configuration.SaveToPrinterData(printer.handle(), UICore::kAdminConfigurationValue);
    }
};

TEST_F(Events, DocumentEventsRefuseWhatTheyCannotServe) {
    ConvDev::DriverDevmode devmode = harness::DriverCalls(printer).Default();
    DOCEVENT_CREATEDCPRE create{nullptr, nullptr, &devmode.pub, FALSE};
    DEVMODEW* out = nullptr;
    EXPECT_EQ(DocumentEvent(nullptr, DOCUMENTEVENT_CREATEDCPRE, &create, &out), -1);
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_CREATEDCPRE, &create, nullptr), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_CREATEDCPOST, nullptr), -1);
    DEVMODEW* none = nullptr;
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_RESETDCPOST, &none), 1);
    for (const int escape : {0, 15}) EXPECT_EQ(DocumentEvent(printer.handle(), escape, nullptr), 0) << escape;
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_QUERYFILTER, nullptr), 0);
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_ENDPAGE, nullptr), 1);
}

TEST_F(Events, TheDeviceContextGetsTheDriversDevmode) {
    const auto plain = DeviceContextDevmode(harness::DriverCalls(printer).Default());
    ASSERT_TRUE(plain);
    EXPECT_EQ(ConvDev::GetDevmodeField(*plain, fid::kSpoolOnClient), 0) << "a local printer needs nothing else";

    ConvDev::DriverDevmode foreign{};
    foreign.pub.dmSize = sizeof(DEVMODEW);
    foreign.pub.dmSpecVersion = DM_SPECVERSION;
    EXPECT_TRUE(DeviceContextDevmode(foreign)) << "a DEVMODE of no use still gives the defaults";
}

TEST_F(Events, ANetworkPrinterRendersHereWhatNeedsThisComputer) {
    hub.GetConvDev();
    hub.SetFunctionValue(fid::kPrintPreview, 1);
    const ConvDev::DriverDevmode preview = hub.GetConvDev()->ModelToDevmode();
    const auto local = DeviceContextDevmode(preview);
    ASSERT_TRUE(local);
    EXPECT_EQ(ConvDev::GetDevmodeField(*local, fid::kSpoolOnClient), 0);

    auto info = GetPrinterInfo2(printer.handle());
    ASSERT_TRUE(info);
    info->Attributes |= PRINTER_ATTRIBUTE_NETWORK;
    info->pSecurityDescriptor = nullptr;
    ASSERT_TRUE(SetPrinterW(printer.handle(), 2, reinterpret_cast<BYTE*>(info.get()), 0));
    const auto network = DeviceContextDevmode(preview);
    ASSERT_TRUE(network);
    EXPECT_EQ(ConvDev::GetDevmodeField(*network, fid::kSpoolOnClient), 1) << "the preview runs on this computer";
    const auto plain = DeviceContextDevmode(harness::DriverCalls(printer).Default());
    ASSERT_TRUE(plain);
    EXPECT_EQ(ConvDev::GetDevmodeField(*plain, fid::kSpoolOnClient), 0);
}

TEST_F(Events, DevmodeDumpsAreWrittenAtTheirLevelOnlyAndWithoutCredentials) {
    ConvDev::DriverDevmode devmode = harness::DriverCalls(printer).Default();
    wcscpy(devmode.common.jobPassword, L"1234");
    const auto folder = GetTemporaryFolder();
    ASSERT_TRUE(folder);
    const std::wstring input = *folder + Name() + L"_CreateDCPre_inDev.dev";
    const std::wstring output = *folder + Name() + L"_CreateDCPre_outDev.dev";
    for (const DWORD level : {2u, 3u}) {
        CKXRegCtrl key;
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
        ASSERT_TRUE(key.SetDword(L"KXPrintTicketLog", level));
        ASSERT_TRUE(DeviceContextDevmode(devmode));
        EXPECT_EQ(PathExists(input), level == 3) << level;
    }
    const auto dumped = ReadWholeFile(input);
    ASSERT_TRUE(dumped);
    ASSERT_EQ(dumped->size(), sizeof devmode);
    const auto* copy = reinterpret_cast<const ConvDev::DriverDevmode*>(dumped->data());
    EXPECT_EQ(copy->common.jobPassword[0], L'\0');
    EXPECT_EQ(ReadWholeFile(output).value_or(Bytes{}).size(), sizeof devmode);
    DeleteFileW(input.c_str());
    DeleteFileW(output.c_str());
}

TEST_F(Events, TheLoginPasswordReachesOnlyTheDeviceContextAndTheJobPasswordOnlyAConfidentialJob) {
    const std::wstring key = DriverKeyPath(printer.driverName());
    const ScopeExit clean([&] { CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, key); });
    CKXRegCtrl login;
    ASSERT_TRUE(login.Create(HKEY_CURRENT_USER, key));
    ASSERT_TRUE(SetProtectedString(login, L"KXRFPW", L"secret"));

    const harness::DriverCalls calls(printer);
    ConvDev::DriverDevmode job = calls.Default();
    ASSERT_TRUE(ConvDev::SetDevmodeField(job, fid::kConfidentialJob, 1));
    wcscpy(job.common.jobPassword, L"4711");
    wcscpy(job.common.accessPassword, L"carried");
    ConvDev::DriverDevmode plain = job;
    ASSERT_TRUE(ConvDev::SetDevmodeField(plain, fid::kConfidentialJob, 0));
    {
        // An earlier version's default may hold both.
        PRINTER_INFO_8W info{&job.pub};
        ASSERT_TRUE(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&info), 0));
    }

    std::wstring name = Name();
    const auto resetDevmode = [&](const ConvDev::DriverDevmode& in) -> std::optional<ConvDev::DriverDevmode> {
        const DEVMODEW* input = &in.pub;
        DEVMODEW* out = nullptr;
        if (DocumentEvent(printer.handle(), DOCUMENTEVENT_RESETDCPRE, &input, &out) != 1 || !out) return {};
        const auto copy = ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(out));
        DocumentEvent(printer.handle(), DOCUMENTEVENT_RESETDCPOST, &out);
        return copy;
    };
    const struct {
        const char* road;
        std::optional<ConvDev::DriverDevmode> devmode;
        const wchar_t* login;
        const wchar_t* jobPassword;
    } cases[] = {
        {"the driver's default", calls.Default(), L"", L""},
        {"the printer's default", calls.Validate(nullptr), L"", L""},
        {"a conversion", calls.Convert(job.pub), L"", L"4711"},
        {"document properties", calls.Validate(&job.pub), L"", L"4711"},
        {"a job that is not confidential", calls.Convert(plain.pub), L"", L""},
        {"a device context", DeviceContextDevmode(job), L"secret", L"4711"},
        {"a device context reset", resetDevmode(job), L"secret", L"4711"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.devmode) << c.road;
        EXPECT_STREQ(c.devmode->common.accessPassword, c.login) << c.road;
        EXPECT_STREQ(c.devmode->common.jobPassword, c.jobPassword) << c.road;
    }
}

TEST_F(Events, AJobStartsThePreviewThatItAsksFor) {
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_STARTDOC, nullptr), 1);
    EXPECT_EQ(DocumentEvent(printer.handle(), DOCUMENTEVENT_STARTDOCPOST, nullptr), 1) << "no job, nothing started";

    DWORD id = 0;
    {
        const QueuedJob job(printer, hub, {{{fid::kPrintPreview, 1}}});
        id = job.id();
        EXPECT_EQ(DocumentEvent(job.handle(), DOCUMENTEVENT_STARTDOCPOST, &id), 1);
    }
    EXPECT_THAT(AwaitCalls(L"kxpreview.exe"), ElementsAre(L"kxpreview.exe  OCBBSTARGYWHLJBN" + std::to_wstring(id) +
                                                          L"," + printer.iniPath() + L"," + Name() + L",2,1,1033"));
    ASSERT_TRUE(harness::ClearRecordedCalls());

    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterDwordValue({kPrinterKeyBase, printer.driverName(), Name()},
                                                              stored_value::kPrintPreviewOff, 1));
    {
        const QueuedJob job(printer, hub, {{{fid::kPrintPreview, 1}}});
        id = job.id();
        EXPECT_EQ(DocumentEvent(job.handle(), DOCUMENTEVENT_STARTDOCPOST, &id), 1);
    }
    const std::wstring notice = L"kxstmsvc.exe file /P " + Quoted(Name()) + L"\r\n/J " + Quoted(std::to_wstring(id));
    EXPECT_THAT(AwaitCalls(notice), ElementsAre(StartsWith(notice))) << "the monitor hears of the job instead";
    EXPECT_THAT(RecordedCalls(L"kxpreview.exe"), IsEmpty());
}

TEST_F(Events, CreatingAQueueInstallsTheDriverForItAndDeletingItUndoes) {
    // The model files of a customised package, as its delta left them in the data folder.
    const struct {
        const UICore::ModelSources& source;
        DriverFileId package;
    } models[] = {{UICore::kModelConfigurationSources, DriverFileId::kPackageCfgxFile},
                  {UICore::kStyleTemplateSources, DriverFileId::kPackageUstxFile}};
    std::vector<std::wstring> customised;
    for (const auto& model : models) {
        const auto from = hub.GetFilePathManager()->GetFilePath(model.package);
        const auto to = hub.GetFilePathManager()->GetFilePath(model.source.customized);
        ASSERT_TRUE(from && to);
        ASSERT_TRUE(CKXDirCtrl::CreateTree(FolderOf(*to)));
        ASSERT_TRUE(CopyFileW(from->c_str(), to->c_str(), FALSE));
        customised.push_back(*to);
    }

    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"KXDeviceProperty"), 1548u);
    for (size_t i = 0; i < std::size(models); ++i) {
        const UICore::ModelSources& source = models[i].source;
        EXPECT_EQ(GetPrinterDataBinary(printer.handle(), source.dataValue), ReadWholeFile(customised[i]))
            << harness::Utf8(source.dataValue);
        EXPECT_TRUE(GetPrinterDataDword(printer.handle(), source.infoValue)) << harness::Utf8(source.infoValue);
    }
    EXPECT_THAT(RecordedCalls(L"kxsainst.exe"), ElementsAre(StartsWith(L"kxsainst.exe  /IU:")));
    EXPECT_THAT(AwaitCalls(L"kxtask.exe"), ElementsAre(L"kxtask.exe  /REG:" + Quoted(Name())));
    std::vector<std::wstring> policies;
    for (const int helper : {1, 2, 3}) {
        const auto guid = hub.GetTRVSController()->QueryPrinterStringValue({kPrinterKeyBase, printer.driverName()},
                                                                           (L"APP" + std::to_wstring(helper)).c_str());
        ASSERT_TRUE(guid) << helper;
        policies.push_back(kElevationPolicies + (L"{" + *guid) + L"}");
        EXPECT_TRUE(CKXRegCtrl().Open(HKEY_LOCAL_MACHINE, policies.back())) << helper;
    }
    EXPECT_TRUE(hub.GetTRVSController()->QueryPrinterDwordValue({kPrinterKeyBase, printer.driverName(), Name()},
                                                                stored_value::kPrintPreviewOff));

    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
    EXPECT_THAT(RecordedCalls(L"kxtask.exe  /DEL:"), ElementsAre(L"kxtask.exe  /DEL:" + Quoted(Name())));

    ASSERT_TRUE(DriverEvent(DRIVER_EVENT_DELETE, 3));
    EXPECT_THAT(RecordedCalls(L"kxsainst.exe  /RU:"), testing::Not(IsEmpty()));
    for (const auto& policy : policies) EXPECT_FALSE(CKXRegCtrl().Open(HKEY_LOCAL_MACHINE, policy));
}

TEST_F(Events, TheAdministratorConfigurationOutlivesItsQueue) {
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
    EXPECT_FALSE(PathExists(BackupPath())) << "nothing to keep";
    const Bytes configuration = {'K', 'X', 1, 2, 3};
    ASSERT_EQ(SetPrinterDataBinary(printer.handle(), UICore::kAdminConfigurationValue, configuration), 0u);
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
    ASSERT_EQ(ReadWholeFile(BackupPath()), configuration);
    printer.RecreateQueue();
    {
        // A restore that cannot read the backup leaves it for the next creation.
        const UniqueHandle held(CreateFileW(BackupPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
        EXPECT_FALSE(GetPrinterDataSize(printer.handle(), UICore::kAdminConfigurationValue));
    }
    EXPECT_TRUE(PathExists(BackupPath()));
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(GetPrinterDataBinary(printer.handle(), UICore::kAdminConfigurationValue), configuration);
    EXPECT_FALSE(PathExists(BackupPath()));
}

TEST_F(Events, ARecreatedQueueTakesItsDefaultsFromTheAdministratorsConfiguration) {
    // The administrator turned the duplex unit and the status monitor off, and the preview on.
    const std::string defaults = R"(<f>
      <F f="164"><E e="0" D="t"/><E e="1"/></F>
      <F f="222"><E e="0" D="t"/><E e="1"/></F>
      <F f="113"><E e="0"/><E e="1" D="t"/></F></f>)";
    ASSERT_TRUE(StoreAdminConfiguration(defaults));
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
    printer.RecreateQueue();
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));

    const auto properties = ConvDev::ReadValidPropertyData(printer.handle());
    ASSERT_TRUE(properties);
    EXPECT_EQ(ConvDev::GetPropertyItem(*properties, fid::kDuplexUnit), toggle::kOff);
    EXPECT_EQ(CommuUtil::GetSTMSettingPrinterData(printer.handle()), CommuUtil::kMonitorOff);
    EXPECT_EQ(CommuUtil::GetDefSTMPrinterData(printer.handle()), CommuUtil::kMonitorOff);
    EXPECT_EQ(hub.GetTRVSController()->QueryPrinterDwordValue({kPrinterKeyBase, printer.driverName(), Name()},
                                                              stored_value::kPrintPreviewOff),
              0u);
}

TEST_F(Events, ARecreatedQueueReappliesItsInstallDefaultsToTheAdministratorsSettings) {
    // The package's model lacks a setting that the administrator's configuration brings.
    const std::wstring model = printer.driverFile(L"kx100.cfgx");
    std::string content = harness::FileContent(model);
    const size_t start = content.find(R"(<F f="228" F=)");
    ASSERT_NE(start, std::string::npos);
    content.erase(start, content.find("</F>", start) + 4 - start);
    harness::PutFile(model, content);
    DeleteFileW(hub.GetFilePathManager()->GetFilePath(DriverFileId::kCfgbFile).value().c_str());
    ASSERT_TRUE(StoreAdminConfiguration(R"(<f><F f="228" F="4" t="0"><E e="0" D="t"/><E e="1"/></F></f>)"));
    // The installation asks for thick paper to be checked.
    ConvDev::InstallDefaultBlob blob{};
    blob.defaults = {.version = ConvDev::SDefaultRegData::kVersion, .revision = 1, .checkPaperThick = 1};
    printer.SetIni(L"CommonDrvInfo", L"DevFile", L"install.dev");
    ASSERT_TRUE(ReplaceFileContents(printer.driverFile(L"install.dev"), BytesOf(blob)));

    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
    printer.RecreateQueue();
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(hub.GetTRVSController()->QueryPrinterDwordValue({kPrinterKeyBase, printer.driverName()},
                                                              stored_value::kCheckPaperThick),
              1u);
}

TEST(AdminBackup, MakesThePrinterNameOneFileName) {
    const struct {
        const wchar_t* printer;
        const wchar_t* file;
    } cases[] = {
        {L"Queue 1", L"Queue 1.UCB"},
        {L"\\\\server\\Queue", L",,server,Queue.UCB"},
        {L"a/b:c*d?e\"f<g>h|i", L"a_b_c_d_e_f_g_h_i.UCB"},
        {L"..\\..\\x", L"..,..,x.UCB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DDI::AdminBackupPath(L"C:\\data", c.printer), std::wstring(L"C:\\data\\BackUpAdminData\\") + c.file)
            << harness::Utf8(c.printer);
    }
    EXPECT_FALSE(DDI::AdminBackupPath(L"C:\\data", std::wstring(400, L'q')));
}

TEST_F(Events, OnlyAdministratorsReachTheBackupAndAPlantedOneIsNotTaken) {
    ASSERT_EQ(SetPrinterDataBinary(printer.handle(), UICore::kAdminConfigurationValue, Bytes{1, 2}), 0u);
    std::wstring folderRights;
    {
        const auto created =
            REDIRECT(CreateDirectoryW, [&](auto original, LPCWSTR path, SECURITY_ATTRIBUTES* security) {
                wchar_t* text = nullptr;
                if (std::wstring_view(path).ends_with(L"BackUpAdminData") && security &&
                    ConvertSecurityDescriptorToStringSecurityDescriptorW(
                        security->lpSecurityDescriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
                    folderRights = text;
                    LocalFree(text);
                }
                return original(path, security);
            });
        ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
    }
    EXPECT_EQ(folderRights, L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)");
    printer.RecreateQueue();

    {
        // A backup that belongs to some other user could have been put there by that user.
        BYTE everyone[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof everyone;
        ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size));
        const auto owner = REDIRECT(GetSecurityInfo, [&](auto original, HANDLE object, SE_OBJECT_TYPE type,
                                                         SECURITY_INFORMATION what, PSID* ownerSid, auto... rest) {
            const DWORD result = original(object, type, what, ownerSid, rest...);
            if (ownerSid && testsupport::PathOfHandle(object).ends_with(L".UCB")) *ownerSid = everyone;
            return result;
        });
        // The restore itself refuses it, as it finds it; the installation's re-securing below would remove it first.
        EXPECT_FALSE(DDI::RestoreAdminConfiguration(printer.handle(), BackupPath()));
        EXPECT_TRUE(PathExists(BackupPath()));
        ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
        EXPECT_FALSE(GetPrinterDataSize(printer.handle(), UICore::kAdminConfigurationValue));
    }
    // The installation re-secures the data folder first: new rights would make it look like the machine's own.
    EXPECT_FALSE(PathExists(BackupPath())) << "a planted backup goes";

    // A second name of another file is a link that the restore must not follow.
    const std::wstring planted = printer.dataFolder() + L"\\planted.bin";
    harness::PutFile(planted, "evil");
    ASSERT_TRUE(CreateHardLinkW(BackupPath().c_str(), planted.c_str(), nullptr));
    EXPECT_FALSE(DDI::RestoreAdminConfiguration(printer.handle(), BackupPath()));
    EXPECT_FALSE(GetPrinterDataSize(printer.handle(), UICore::kAdminConfigurationValue));
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
    EXPECT_FALSE(GetPrinterDataSize(printer.handle(), UICore::kAdminConfigurationValue));
    EXPECT_FALSE(PathExists(BackupPath()));
    EXPECT_EQ(harness::FileContent(planted), "evil") << "what the second name named stays";
}

TEST_F(Events, ABackupFolderThatSomeoneElseMadeFirstOrOthersMayReadIsNeitherWrittenNorRead) {
    const std::wstring folder = WithoutTrailingBackslash(FolderOf(BackupPath()));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_EQ(SetPrinterDataBinary(printer.handle(), UICore::kAdminConfigurationValue, Bytes{1, 2}), 0u);
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    const struct {
        const char* what;
        const wchar_t* rights;
    } cases[] = {
        {"another user's", testsupport::kForeignOwned},
        // The administrator's configuration may hold settings that are not for every user.
        {"the machine's, but every user may read it", L"O:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FR;;;BU)"},
        {"the machine's, with the rights of the data folder",
         L"O:SYD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)"},
    };
    for (const auto& c : cases) {
        const auto rights = testsupport::ReportRights(
            [&](const std::wstring& path) { return path == folder ? c.rights : testsupport::kMachineOwned; });
        ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE)) << c.what;
        EXPECT_FALSE(PathExists(BackupPath())) << "another user could read or change it there: " << c.what;

        harness::PutFile(BackupPath(), "planted");
        EXPECT_FALSE(DDI::RestoreAdminConfiguration(printer.handle(), BackupPath())) << c.what;
        EXPECT_EQ(harness::FileContent(BackupPath()), "planted") << c.what;
        DeleteFileW(BackupPath().c_str());
    }
}

TEST_F(Events, RemovingTheDriverDeletesItsCachesAndModelFiles) {
    const auto cache = hub.GetFilePathManager()->GetFilePath(DriverFileId::kCfgbFile);
    const auto model = hub.GetFilePathManager()->GetFilePath(DriverFileId::kCfgxFile);
    ASSERT_TRUE(cache && model);
    const std::wstring cacheFolder = WithoutTrailingBackslash(FolderOf(*cache));
    ASSERT_TRUE(CKXDirCtrl::CreateTree(cacheFolder + L"\\sub\\"));
    harness::PutFile(*cache, "cache");
    harness::PutFile(cacheFolder + L"\\sub\\old.bin", "old");
    harness::PutFile(*model, "model");

    // Everything in the data folder goes through a handle that was opened on the name itself and looked at.
    std::vector<std::wstring> byName;
    const auto deleted = REDIRECT(DeleteFileW, [&](auto original, const wchar_t* path) {
        byName.emplace_back(path);
        return original(path);
    });
    const auto removed = REDIRECT(RemoveDirectoryW, [&](auto original, const wchar_t* path) {
        byName.emplace_back(path);
        return original(path);
    });
    ASSERT_TRUE(DriverEvent(DRIVER_EVENT_DELETE, 3));
    EXPECT_FALSE(PathExists(cacheFolder));
    EXPECT_FALSE(PathExists(*model));
    for (const auto& path : byName) EXPECT_FALSE(path.starts_with(printer.dataFolder())) << harness::Utf8(path);
}

TEST_F(Events, ARemovalThatNamesNoDriverDeletesNothing) {
    const std::wstring queueKey = DriverKeyPath(printer.driverName()) + L"\\" + Name();
    const std::wstring keys[] = {DriverKeyPath(L"Another Driver"), std::wstring(kPrinterKeyBase) + L"Log", queueKey};
    for (const auto& key : keys) {
        CKXRegCtrl created;
        ASSERT_TRUE(created.Create(HKEY_LOCAL_MACHINE, key) && created.SetDword(L"Kept", 1)) << harness::Utf8(key);
    }
    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterDwordValue({kPrinterKeyBase, L"Another Driver"}, L"Kept", 1));
    std::wstring dataFile = printer.iniPath(), empty;
    for (wchar_t* name : {static_cast<wchar_t*>(nullptr), empty.data()}) {
        DRIVER_INFO_3W driver{.pName = name, .pDataFile = dataFile.data()};
        SetLastError(0);
        EXPECT_FALSE(
            DRIVER_EXPORT(printer, DrvDriverEvent)(DRIVER_EVENT_DELETE, 3, reinterpret_cast<BYTE*>(&driver), 0));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << (name ? "empty" : "null");
    }
    for (const auto& key : keys)
        EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, key, L"Kept"), 1u) << harness::Utf8(key);
    EXPECT_EQ(hub.GetTRVSController()->QueryPrinterDwordValue({kPrinterKeyBase, L"Another Driver"}, L"Kept"), 1u);
    EXPECT_THAT(RecordedCalls(L"kxsainst.exe  /RU:"), IsEmpty());
    for (const auto& key : keys) CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, key);
}

TEST_F(Events, SharingAQueueStartsTheHelpersOfItsStatus) {
    const auto folder = GetShellFolder(CSIDL_PROGRAM_FILES_COMMON);
    ASSERT_TRUE(folder);
    const std::wstring helpers = *folder + L"\\KAVON\\KXW!3 RDXP\\";
    const std::wstring program = helpers + printer.driverName() + L".exe";
    printer.SetIni(L"CommonDrvInfo", L"QBPPrgSrv", (printer.driverName() + L".exe").c_str());
    ASSERT_TRUE(CKXDirCtrl::CreateTree(helpers));
    ASSERT_TRUE(CopyFileW(Program(L"kxpreview.exe").c_str(), program.c_str(), FALSE));
    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"STMSetting", 0), 0u);
    PRINTER_EVENT_ATTRIBUTES_INFO shared{sizeof shared, 0, PRINTER_ATTRIBUTE_SHARED};
    EXPECT_TRUE(PrinterEvent(PRINTER_EVENT_ATTRIBUTES_CHANGED, reinterpret_cast<LPARAM>(&shared)));
    EXPECT_THAT(AwaitCalls(printer.driverName()), ElementsAre(testing::EndsWith(L" /IS /PN:" + Quoted(Name()))));
    ASSERT_TRUE(harness::ClearRecordedCalls());

    PRINTER_EVENT_ATTRIBUTES_INFO unshared{sizeof unshared, PRINTER_ATTRIBUTE_SHARED, 0};
    EXPECT_TRUE(PrinterEvent(PRINTER_EVENT_ATTRIBUTES_CHANGED, reinterpret_cast<LPARAM>(&unshared)));
    EXPECT_THAT(AwaitCalls(printer.driverName()), ElementsAre(testing::EndsWith(L" /IR /PN:" + Quoted(Name()))));
    for (int wait = 0; wait < 100 && !DeleteFileW(program.c_str()); ++wait) Sleep(50);
}

TEST_F(Events, AConnectionRegistersTheMonitorButKeepsTheServersDeviceSettings) {
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_ADD_CONNECTION));
    EXPECT_THAT(RecordedCalls(L"kxsainst.exe"), ElementsAre(StartsWith(L"kxsainst.exe  /IU:")));
    EXPECT_FALSE(GetPrinterDataSize(printer.handle(), L"KXDeviceProperty"));
}

TEST_F(Events, APreinstalledDriverMakesItsQueueTheDefaultPrinter) {
    const std::wstring key = L"SOFTWARE\\KAVON\\PreInstall\\" + printer.driverName();
    const auto marker = [&] { return ReadRegistryDword(HKEY_LOCAL_MACHINE, key, L"DefaultPrinter"); };
    wchar_t previous[MAX_PATH]{};
    DWORD previousSize = MAX_PATH;
    GetDefaultPrinterW(previous, &previousSize);
    CKXRegCtrl preinstall;
    ASSERT_TRUE(preinstall.Create(HKEY_LOCAL_MACHINE, key));
    const struct { DWORD before, afterCreation, afterDeletion; } cases[] = {{1, 0, 1}, {2, 2, 2}};
    for (const auto& c : cases) {
        ASSERT_TRUE(preinstall.SetDword(L"DefaultPrinter", c.before));
        ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
        wchar_t name[MAX_PATH];
        DWORD size = MAX_PATH;
        ASSERT_TRUE(GetDefaultPrinterW(name, &size));
        EXPECT_EQ(name, Name()) << c.before;
        EXPECT_EQ(marker(), c.afterCreation);
        ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_DELETE));
        EXPECT_EQ(marker(), c.afterDeletion);
    }
    CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KAVON\\PreInstall");
    SetDefaultPrinterW(*previous ? previous : nullptr);
}

TEST_F(Events, EventsThatNeedNothingAnswerTrue) {
    for (const int event : {PRINTER_EVENT_CONFIGURATION_CHANGE, PRINTER_EVENT_DELETE_CONNECTION,
                            PRINTER_EVENT_CACHE_DELETE, PRINTER_EVENT_CONFIGURATION_UPDATE, 9}) {
        EXPECT_TRUE(PrinterEvent(event)) << event;
    }
    EXPECT_TRUE(PrinterEvent(PRINTER_EVENT_ATTRIBUTES_CHANGED));
    EXPECT_TRUE(PrinterEvent(PRINTER_EVENT_CACHE_REFRESH));
    EXPECT_FALSE(DRIVER_EXPORT(printer, DrvPrinterEvent)(nullptr, PRINTER_EVENT_CACHE_REFRESH, 0, 0));
    {
        // Without the driver's record its files cannot be found, and a refresh cannot be done.
        const auto refused = REDIRECT(GetPrinterDriverW, [](auto, auto...) { return FALSE; });
        EXPECT_FALSE(PrinterEvent(PRINTER_EVENT_CACHE_REFRESH));
    }
    EXPECT_TRUE(DriverEvent(DRIVER_EVENT_DELETE, 2));
    EXPECT_FALSE(DriverEvent(3, 3));
    EXPECT_TRUE(DRIVER_EXPORT(printer, DrvUpgradePrinter)(3, nullptr));
}

TEST_F(Events, AConnectionForgetsTheCopyOfAModelFileThatItsServerNoLongerOffers) {
    // The queue goes by the name of another computer's, which opens this one.
    std::wstring local = Name(), remote = L"\\\\elsewhere\\queue";
    const auto byName = REDIRECT(OpenPrinterW, [&](auto original, LPWSTR name, auto... rest) {
        return original(name && name == remote ? local.data() : name, rest...);
    });
    const auto refresh = [&] {
        return DRIVER_EXPORT(printer, DrvPrinterEvent)(remote.data(), PRINTER_EVENT_CACHE_REFRESH, 0, 0);
    };

    const struct {
        DWORD stamp;  ///< what the server says of its file; 0 when it has none
        bool copy;
        bool copyHeldOpen;
        bool copyAfter, cacheAfter;
    } cases[] = {
        {0, true, false, false, false},
        {0, false, false, false, true},
        {0, true, true, true, false},  // the cache goes all the same, so that the copy is read again
        {7, true, false, true, true},
    };
    hub.GetUICore();  // leaves the binary cache of the model configuration
    for (const UICore::ModelSources* source : {&UICore::kModelConfigurationSources, &UICore::kStyleTemplateSources}) {
        const auto copy = hub.GetFilePathManager()->GetFilePath(source->unpacked);
        const auto cache = hub.GetFilePathManager()->GetFilePath(source->cache);
        ASSERT_TRUE(copy && cache);
        ASSERT_TRUE(CKXDirCtrl::CreateTree(*copy) && CKXDirCtrl::CreateTree(*cache));
        // A cache that the refresh itself loads must be a sound one, or the load takes it away.
        const Bytes made = ReadWholeFile(*cache).value_or(Bytes{'c'});
        const std::string cacheContent(made.begin(), made.end());
        for (const auto& c : cases) {
            ASSERT_EQ(SetPrinterDataDword(printer.handle(), source->infoValue, c.stamp), 0u);
            DeleteFileW(copy->c_str());
            if (c.copy) harness::PutFile(*copy, "copy");
            harness::PutFile(*cache, cacheContent);
            const UniqueHandle held(c.copyHeldOpen ? CreateFileW(copy->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                                 OPEN_EXISTING, 0, nullptr)
                                                   : INVALID_HANDLE_VALUE);
            ASSERT_TRUE(refresh());
            EXPECT_EQ(PathExists(*copy), c.copyAfter) << source->infoValue << " " << c.stamp << c.copy;
            EXPECT_EQ(PathExists(*cache), c.cacheAfter) << source->infoValue << " " << c.stamp << c.copy;
        }
        DeleteFileW(copy->c_str());
        DeleteFileW(cache->c_str());
    }
    // A queue of this computer keeps its files whatever the stamps say.
    const auto copy = hub.GetFilePathManager()->GetFilePath(DriverFileId::kUnpackedUstxFile);
    harness::PutFile(*copy, "copy");
    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"KXUSTXFileInfo", 0), 0u);
    EXPECT_TRUE(PrinterEvent(PRINTER_EVENT_CACHE_REFRESH));
    EXPECT_TRUE(PathExists(*copy));
    DeleteFileW(copy->c_str());
}

TEST_F(Events, ARefreshDeletesThroughHandlesAndNothingThroughALink) {
    std::wstring local = Name(), remote = L"\\\\elsewhere\\queue";
    const auto byName = REDIRECT(OpenPrinterW, [&](auto original, LPWSTR name, auto... rest) {
        return original(name && name == remote ? local.data() : name, rest...);
    });
    const auto copy = hub.GetFilePathManager()->GetFilePath(DriverFileId::kUnpackedUstxFile);
    const auto cache = hub.GetFilePathManager()->GetFilePath(DriverFileId::kUstbFile);
    ASSERT_TRUE(copy && cache && CKXDirCtrl::CreateTree(*copy));
    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"KXUSTXFileInfo", 0), 0u);
    const std::wstring folder = WithoutTrailingBackslash(FolderOf(*copy));
    std::vector<std::wstring> deletedByName;
    const auto deleted = REDIRECT(DeleteFileW, [&](auto original, const wchar_t* path) {
        deletedByName.emplace_back(path);
        return original(path);
    });
    for (const bool link : {true, false}) {
        harness::PutFile(*copy, "copy");
        harness::PutFile(*cache, "cache");
        const auto reported = testsupport::ReportFileInformation([&](const std::wstring& path, auto& info) {
            if (link && path == folder) info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        });
        ASSERT_TRUE(DRIVER_EXPORT(printer, DrvPrinterEvent)(remote.data(), PRINTER_EVENT_CACHE_REFRESH, 0, 0));
        EXPECT_EQ(PathExists(*copy), link) << link;
        EXPECT_EQ(PathExists(*cache), link) << link;
    }
    EXPECT_THAT(deletedByName, testing::Not(testing::Contains(*copy)));
    EXPECT_THAT(deletedByName, testing::Not(testing::Contains(*cache)));
}

TEST_F(Events, AnUpgradedQueueGetsItsDeviceSettings) {
    std::wstring name = Name();
    DRIVER_UPGRADE_INFO_1 upgrade{name.data(), nullptr};
    EXPECT_FALSE(GetPrinterDataSize(printer.handle(), L"KXDeviceProperty"));
    ASSERT_TRUE(DRIVER_EXPORT(printer, DrvUpgradePrinter)(1, reinterpret_cast<BYTE*>(&upgrade)));
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"KXDeviceProperty"), 1548u);
    EXPECT_THAT(RecordedCalls(L"kxsainst.exe"), ElementsAre(StartsWith(L"kxsainst.exe  /IU:")));
}

TEST_F(Events, AnUpgradedQueueKeepsNoPasswordInItsDefaults) {
    ConvDev::DriverDevmode earlier = harness::DriverCalls(printer).Default();
    ASSERT_TRUE(ConvDev::SetDevmodeField(earlier, fid::kConfidentialJob, 1));
    wcscpy(earlier.common.jobPassword, L"4711");
    wcscpy(earlier.common.accessPassword, L"carried");
    earlier.pub.dmCopies = 4;
    PRINTER_INFO_8W stored{&earlier.pub};
    ASSERT_TRUE(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&stored), 0));

    std::wstring name = Name();
    DRIVER_UPGRADE_INFO_1 upgrade{name.data(), nullptr};
    ASSERT_TRUE(DRIVER_EXPORT(printer, DrvUpgradePrinter)(1, reinterpret_cast<BYTE*>(&upgrade)));
    const auto queue = QueryPrinterInfo<PRINTER_INFO_2W>(printer.handle(), 2);
    const auto everyone = QueryPrinterInfo<PRINTER_INFO_8W>(printer.handle(), 8);
    ASSERT_TRUE(queue && queue->pDevMode && everyone && everyone->pDevMode);
    for (const DEVMODEW* devmode : {queue->pDevMode, everyone->pDevMode}) {
        const auto& kept = *reinterpret_cast<const ConvDev::DriverDevmode*>(devmode);
        EXPECT_EQ(kept.pub.dmCopies, 4) << "the rest stays";
        EXPECT_STREQ(kept.common.jobPassword, L"");
        EXPECT_STREQ(kept.common.accessPassword, L"");
    }
}

}  // namespace

namespace {

TEST_F(Events, TheDeviceContextGetsTheElementsThatTheRendererKnows) {
    // A customiser's variant of Letter that stands for A4 where the page is rendered.
    constexpr uint32_t kLetter = 1, kA4 = 9;
    constexpr int kBaseEidAttribute = 97;
    KX_CFGX_HANDLE session = nullptr;
    ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXInitEx)(&session, L"", L"", Name().c_str(), 0), KX_CFGX_OK);
    ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXSetFunctionElementAttribute)(session, fid::kPaperSize, kLetter,
                                                                         kBaseEidAttribute, kA4),
              KX_CFGX_OK);
    ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXSetCustomVersionAuto)(session, printer.handle()), KX_CFGX_OK);
    ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXUpdateREGData)(session, printer.handle(), KX_CFGX_UPDATE_FILES, nullptr, 0),
              KX_CFGX_OK);
    DRIVER_EXPORT(printer, KX_CFGXExit)(session);

    DataMgr::CDataManagerInk customised({.printer = printer.handle()});
    customised.GetConvDev();
    ASSERT_TRUE(customised.SetFunctionValue(fid::kPaperSize, kLetter));
    const auto letter = customised.GetConvDev()->ModelToDevmode();
    ASSERT_EQ(letter.common.paperSize, kLetter);
    const auto rendered = DeviceContextDevmode(letter);
    ASSERT_TRUE(rendered);
    EXPECT_EQ(rendered->common.paperSize, kA4);
    EXPECT_EQ(rendered->pub.dmPaperSize, static_cast<short>(kA4));
}

}  // namespace

namespace {

TEST_F(Events, AQueueTakesThePackagesModelOfAGreaterStampInPlaceOfItsCache) {
    const std::wstring package = printer.driverFile(L"kx100.cfgx");
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
    const auto& source = UICore::kModelConfigurationSources;
    EXPECT_EQ(GetPrinterDataBinary(printer.handle(), source.dataValue), ReadWholeFile(package))
        << "without a customised copy, the package's is the queue's";
    {
        DataMgr::CDataManagerInk loaded({.printer = printer.handle()});
        ASSERT_TRUE(loaded.GetUICore());
        EXPECT_EQ(loaded.GetUICore()->GetFunctionStatus(fid::kOrientation), UICore::FunctionStatus::kUsable);
    }

    // The next build of the package: a greater stamp, and the orientation hidden.
    std::string next = harness::FileContent(package);
    const auto stamp = UICore::ReadModelFileVersion(*ReadWholeFile(package), UICore::ModelFileForm::kXml);
    ASSERT_TRUE(stamp);
    const std::string stampText = "ctmver=\"" + std::to_string(*stamp) + "\"";
    next.replace(next.find(stampText), stampText.size(), "ctmver=\"" + std::to_string(*stamp + 1) + "\"");
    next.replace(next.find("<F f=\"16\" "), 10, "<F f=\"16\" S=\"f\" ");
    harness::PutFile(package, next);
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), source.infoValue), *stamp + 1);
    DataMgr::CDataManagerInk loaded({.printer = printer.handle()});
    ASSERT_TRUE(loaded.GetUICore());
    EXPECT_EQ(loaded.GetUICore()->GetFunctionStatus(fid::kOrientation), UICore::FunctionStatus::kHidden);
}

TEST_F(Events, CreatingAQueueMergesThePackagesDeltaAndKeepsTheResultInPrinterData) {
    printer.SetIni(L"CommonDrvInfo", L"DeltaCfgXFile", L"kx100_delta.xml");
    ASSERT_TRUE(CKXDirCtrl::CreateTree(printer.dataFolder() + L"\\"));
    harness::PutFile(
        printer.dataFolder() + L"\\kx100_delta.xml",
        R"(<?xml version="1.0"?><z type="1" ctmver="3"><FS><F f="16" st="3"/></FS></z>)" + std::string(256, ' '));
    ASSERT_TRUE(PrinterEvent(PRINTER_EVENT_INITIALIZE));

    const std::wstring merged = printer.dataFolder() + L"\\kx100.cfgx";
    const auto content = ReadWholeFile(merged);
    ASSERT_TRUE(content) << "saved in the data folder";
    // The delta's version goes into the digits from ten thousand up; the package's from ten million up stay.
    const auto package = ReadWholeFile(printer.driverFile(L"kx100.cfgx"));
    const auto packageStamp = UICore::ReadModelFileVersion(*package, UICore::ModelFileForm::kXml);
    ASSERT_TRUE(packageStamp);
    const uint32_t stamp = *packageStamp / 10000000 * 10000000 + 30000;
    EXPECT_EQ(UICore::ReadModelFileVersion(*content, UICore::ModelFileForm::kXml), stamp);
    EXPECT_EQ(GetPrinterDataBinary(printer.handle(), UICore::kModelConfigurationSources.dataValue), content);
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), UICore::kModelConfigurationSources.infoValue), stamp);
    DataMgr::CDataManagerInk created({.printer = printer.handle()});
    ASSERT_TRUE(created.GetUICore());
    EXPECT_EQ(created.GetUICore()->GetFunctionStatus(fid::kOrientation), UICore::FunctionStatus::kHidden);
}

}  // namespace
