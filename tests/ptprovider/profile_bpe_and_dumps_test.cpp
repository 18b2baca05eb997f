#include <icm.h>

#include <aclapi.h>
#include <sddl.h>

#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_fields.h"
#include "harness/redirect.h"
#include "platform/files/io/file_reads.h"
#include "platform/handles.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "ptprovider/base64.h"
#include "ptprovider/dump_files.h"
#include "tests/ptprovider/ticket_fixture.h"
#include "tests/support/rights_stand_in.h"
#include "uicore/ids.h"

namespace {

using namespace ticket_test;
using PTProvider::TicketDocument;
using UICore::XmlNode;
namespace dom = UICore::dom;

void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

/// A monitor profile whose only tags are those given, each with 12 bytes of data.
std::string Profile(std::initializer_list<std::pair<uint32_t, std::string>> tags) {
    std::string bytes(128 + 4 + 12 * tags.size(), '\0');
    for (const auto& [at, text] : {std::pair{12, "mntr"}, std::pair{16, "RGB "}, std::pair{20, "XYZ "},
                                   std::pair{36, "acsp"}, std::pair{40, "MSFT"}}) {
        bytes.replace(at, 4, text);
    }
    PutBigEndian(bytes, 8, 0x02100000);
    PutBigEndian(bytes, 68, 0xF6D6);
    PutBigEndian(bytes, 72, 0x10000);
    PutBigEndian(bytes, 76, 0xD32D);
    PutBigEndian(bytes, 128, static_cast<uint32_t>(tags.size()));
    size_t entry = 132;
    for (const auto& [signature, data] : tags) {
        PutBigEndian(bytes, entry, signature);
        PutBigEndian(bytes, entry + 4, static_cast<uint32_t>(bytes.size()));
        PutBigEndian(bytes, entry + 8, static_cast<uint32_t>(data.size()));
        bytes += data;
        entry += 12;
    }
    PutBigEndian(bytes, 0, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

class ProfileAndBpe : public TicketTest {
protected:
    /// A ticket that names the profile in the system's colour folder through a file URL of another folder.
    TicketDocument TicketNaming(const std::wstring& name) {
        return Ticket(
            L"<psf:Feature name=\"psk:PageDestinationColorProfile\"><psf:Option name=\"psk:Application\">"
            L"<psf:ScoredProperty name=\"psk:DestinationColorProfileURI\"><psf:ParameterRef "
            L"name=\"psk:PageDestinationColorProfileURI\"/></psf:ScoredProperty></psf:Option></psf:Feature>"
            L"<psf:ParameterInit name=\"psk:PageDestinationColorProfileURI\"><psf:Value xsi:type=\"xsd:string\">"
            L"file:///C:/Documents/Profiles/" +
            name + L"</psf:Value></psf:ParameterInit>");
    }
};

TEST_F(ProfileAndBpe, AProfileOfTheTicketSetsTheDevmodesTableFields) {
    wchar_t folder[MAX_PATH];
    DWORD size = sizeof folder;
    ASSERT_TRUE(GetColorDirectoryW(nullptr, folder, &size));
    const std::string table("LUTI\0\0\0\0\0\x05\0\0", 12);
    const std::string marker("drvn\0\0\0\0\0\0\0\0", 12);
    const std::string media("mdea\0\0\0\0\0\0\0\0", 12);
    const struct {
        const wchar_t* name;
        std::string profile;
        uint16_t tableId;
        bool driverTable;
    } cases[] = {
        {L"kxtest-table.icc", Profile({{0x4C555449, table}}), 5, true},
        {L"kxtest-marker.icc", Profile({{0x6472766E, marker}}), 99, true},
        {L"kxtest-media.icc", Profile({{0x6472766E, marker}, {0x6D646561, media}}), 0xFFFF, false},
        {L"kxtest-plain.icc", Profile({}), 0xFFFF, false},
    };
    for (const auto& c : cases) {
        const std::wstring path = std::wstring(folder) + L"\\" + c.name;
        harness::PutFile(path, c.profile);
        const auto out = DevmodeOf(TicketNaming(c.name));
        EXPECT_TRUE(DeleteFileW(path.c_str())) << "the profile was closed";
        EXPECT_NE(out.common.profileFlags & ConvDev::profile_flag::kHasPageExtra, 0u);
        EXPECT_EQ(out.model.pageExtra.first, c.tableId) << testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(out.model.pageExtra.second, c.driverTable ? 1 : 0);
    }
    const auto missing = DevmodeOf(TicketNaming(L"kxtest-missing.icc"));
    EXPECT_NE(missing.common.profileFlags & ConvDev::profile_flag::kHasPageExtra, 0u);
    EXPECT_EQ(missing.model.pageExtra, driver.Default().model.pageExtra) << "a profile that does not open";
    EXPECT_EQ(DevmodeOf(Ticket(L"")).common.profileFlags & ConvDev::profile_flag::kHasPageExtra, 0u);
}

TEST_F(ProfileAndBpe, ValidationLeavesANamedProfileAlone) {
    const auto ticket = TicketNaming(L"any.icc");
    ASSERT_EQ(provider->ValidatePrintTicket(ticket.get()), static_cast<HRESULT>(0x00040002));
    EXPECT_EQ(NamesBelow(Child(ticket, L"psk:PageDestinationColorProfile"), L"Option"),
              std::vector<std::wstring>{L"psk:Application"});
}

TEST_F(ProfileAndBpe, TheBpeKeywordsWriteTheirConstantsAndDropAPathlessUtility) {
    const auto ticket =
        Parse(L"<psf:PrintTicket xmlns:psf=\"" + std::wstring(kFramework) +
              L"\" xmlns:b=\"http://www.bpe.example/schemas/2006/01/bpeschema\" "
              L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
              L"<psf:Feature name=\"b:JobAPPrinterUtilityPath\"><psf:Option/></psf:Feature>"
              L"<psf:Feature name=\"b:JobBPECalibrationDue\"><psf:Option><psf:ScoredProperty name=\"b:TimeStamp\">"
              L"<psf:Value xsi:type=\"xsd:boolean\">true</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature>"
              L"</psf:PrintTicket>");
    auto devmode = driver.Default();
    ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, ticket.get()), S_OK);
    const std::wstring text = Text(ticket);
    EXPECT_EQ(text.find(L"JobAPPrinterUtilityPath"), std::wstring::npos) << testing::PrintToString(text);
    const auto parsed = Parse(text);
    const XmlNode due = Child(parsed, L"b:JobBPECalibrationDue");
    ASSERT_TRUE(due);
    EXPECT_EQ(ValueBelow(due), L"false");
    EXPECT_EQ(NamesBelow(due, L"Option"), std::vector<std::wstring>{L""}) << "an option without a name";
    EXPECT_EQ(ValueBelow(Child(parsed, L"b:JobBPELastCalibration")), L"0");
}

}  // namespace

namespace {

class Dumps : public TicketTest {
protected:
    Dumps() {
        EXPECT_TRUE(machineKey.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
        EXPECT_TRUE(machineKey.SetDword(L"KXPrintTicketLog", 2));
        wchar_t previous[MAX_PATH] = {};
        GetEnvironmentVariableW(L"TMP", previous, MAX_PATH);
        previous_ = previous;
        SetEnvironmentVariableW(L"TMP", folder.path().c_str());
    }
    ~Dumps() override { SetEnvironmentVariableW(L"TMP", previous_.empty() ? nullptr : previous_.c_str()); }

    static bool HoldsText(std::string_view bytes, std::wstring_view text) {
        const std::string_view wide(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        return bytes.find(wide) != std::string_view::npos;
    }
    /// The DEVMODEs of the snapshots in a ticket's text, or of the default values of their definitions.
    static std::vector<Bytes> Snapshots(const std::string& text, bool definitions = false) {
        std::vector<Bytes> found;
        const std::string open = "PageDevmodeSnapshot\">";
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const size_t value = definitions ? text.find("DefaultValue\">", at) : at;
            if (value == std::string::npos) break;
            const size_t start = text.find('>', text.find("Value", value + 14)) + 1;
            const std::string encoded = text.substr(start, text.find('<', start) - start);
            if (auto bytes = PTProvider::Base64Decode(std::wstring(encoded.begin(), encoded.end()))) {
                found.push_back(std::move(*bytes));
            }
        }
        return found;
    }

    CKXRegCtrl machineKey;
    harness::TempFolder folder;
    std::wstring previous_;
};

TEST_F(Dumps, HoldNoCredentialsWhileTheLiveTicketKeepsThem) {
    auto devmode = driver.Default();
    std::wcscpy(devmode.common.jobPassword, L"4711");
    std::wcscpy(devmode.common.jobUserName, L"hidden-user");
    auto ticket = Ticket(L"");
    ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, ticket.get()), S_OK);

    const std::wstring prefix = folder / (printer.name() + L"_ConvertDevModeToPrintTicket_");
    const std::string in = harness::FileContent(prefix + L"inDev.dev");
    const std::string out = harness::FileContent(prefix + L"outPT.xml");
    ASSERT_EQ(in.size(), sizeof devmode);
    ASSERT_FALSE(out.empty());
    EXPECT_FALSE(HoldsText(in, L"4711"));
    EXPECT_FALSE(HoldsText(in, L"hidden-user"));
    const auto dumped = Snapshots(out);
    ASSERT_EQ(dumped.size(), 1u);
    const std::string dumpedText(dumped[0].begin(), dumped[0].end());
    EXPECT_FALSE(HoldsText(dumpedText, L"4711"));
    EXPECT_FALSE(HoldsText(dumpedText, L"hidden-user"));

    Bstr live;
    ticket->get_xml(live.put());
    const std::wstring liveText = live.str();
    const auto kept = Snapshots(std::string(liveText.begin(), liveText.end()));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(HoldsText(std::string(kept[0].begin(), kept[0].end()), L"hidden-user"));
}

TEST_F(Dumps, OfTheCapabilitiesHoldNoCredentialsOfThePrintersDevmode) {
    auto stored = driver.Default();
    std::wcscpy(stored.common.jobPassword, L"4711");
    PRINTER_INFO_8W info{&stored.pub};
    ASSERT_TRUE(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&info), 0));
    auto ticket = Ticket(L"");
    TicketDocument capabilities;
    ASSERT_EQ(provider->GetPrintCapabilities(ticket.get(), capabilities.put()), S_OK);

    const std::wstring prefix = folder / printer.name();
    const std::string in = harness::FileContent(prefix + L"_FromPrintCap_ConvertPrintTicketToDevMode_inDev.dev");
    ASSERT_FALSE(in.empty());
    EXPECT_FALSE(HoldsText(in, L"4711"));
    // The default value of the snapshot's definition is the printer's DEVMODE.
    const auto dumped = Snapshots(harness::FileContent(prefix + L"_GetPrintCapabilities_outPrintCap.xml"), true);
    ASSERT_EQ(dumped.size(), 1u);
    EXPECT_FALSE(HoldsText(std::string(dumped[0].begin(), dumped[0].end()), L"4711"));

    // Every user of the queue reads the capabilities, so they hold none either.
    const std::wstring text = Text(capabilities);
    const auto live = Snapshots(std::string(text.begin(), text.end()), true);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_FALSE(HoldsText(std::string(live[0].begin(), live[0].end()), L"4711"));
}

TEST_F(Dumps, TicketsCarryNoLoginPasswordAndTheJobPasswordOnlyForAConfidentialJob) {
    for (const bool confidential : {true, false}) {
        auto devmode = driver.Default();
        ASSERT_TRUE(ConvDev::SetDevmodeField(devmode, fid::kConfidentialJob, confidential ? 1 : 0));
        std::wcscpy(devmode.common.jobPassword, L"4711");
        std::wcscpy(devmode.common.accessPassword, L"carried");
        const auto ticket = TicketOf(devmode);
        const std::wstring text = Text(ticket);
        const auto snapshots = Snapshots(std::string(text.begin(), text.end()));
        ASSERT_EQ(snapshots.size(), 1u);
        const std::string snapshot(snapshots[0].begin(), snapshots[0].end());
        EXPECT_FALSE(HoldsText(snapshot, L"carried")) << confidential;
        EXPECT_EQ(HoldsText(snapshot, L"4711"), confidential);

        const ConvDev::DriverDevmode out = DevmodeOf(ticket);
        EXPECT_STREQ(out.common.accessPassword, L"") << confidential;
        EXPECT_STREQ(out.common.jobPassword, confidential ? L"4711" : L"");
    }
}

}  // namespace

namespace {

TEST_F(Dumps, AtTheFirstLevelAreTheTicketsOnlyAndCarryTheCountersNumber) {
    ASSERT_TRUE(machineKey.SetDword(L"KXPrintTicketLog", 1));
    ASSERT_TRUE(machineKey.SetDword(L"KXPrintTicketLogCounter", 5));
    auto devmode = driver.Default();
    auto ticket = Ticket(L"");
    ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, ticket.get()), S_OK);

    const std::wstring name = printer.name() + L"_ConvertDevModeToPrintTicket_";
    EXPECT_FALSE(harness::FileContent(folder / (L"5." + name + L"inPT.xml")).empty());
    EXPECT_FALSE(harness::FileContent(folder / (L"6." + name + L"outPT.xml")).empty());
    EXPECT_EQ(machineKey.QueryDword(L"KXPrintTicketLogCounter"), 7u) << "once for each dump";
    WIN32_FIND_DATAW found{};
    const UniqueFind devmodes(FindFirstFileW((folder / L"*.dev").c_str(), &found));
    EXPECT_FALSE(devmodes) << "no DEVMODE at the first level";
}

TEST_F(Dumps, APrinterNameCannotLeadADumpOutOfTheTemporaryFolder) {
    const Bytes bytes{1, 2, 3};
    PTProvider::SavePrintTicketLogFile(printer.driverName(), L"..\\..\\x:/y", bytes, L"a.dev");
    EXPECT_EQ(harness::FileContent(folder / L"..,..,x,,y_a.dev"), std::string("\1\2\3"));
}

TEST_F(Dumps, TheSwitchAndTheCounterAreTheMachineKeysAlone) {
    // What every user can write does not turn the dumps on.
    DataMgr::CDataManagerInk hub(DataMgr::HubOptions{.printer = printer.handle()});
    const PrinterKey shared{kPrinterKeyBase, printer.driverName()};
    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterDwordValue(shared, L"KXPrintTicketLog", 2));
    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterDwordValue(shared, L"KXPrintTicketLogCounter", 1));
    ASSERT_TRUE(machineKey.DeleteValue(L"KXPrintTicketLog"));
    auto devmode = driver.Default();
    const auto convert = [&] {
        auto ticket = Ticket(L"");
        ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, ticket.get()), S_OK);
    };
    const std::wstring name = printer.name() + L"_ConvertDevModeToPrintTicket_inPT.xml";  // the first dump
    convert();
    EXPECT_FALSE(PathExists(folder / name));
    EXPECT_FALSE(PathExists(folder / (L"1." + name)));

    // Each of the three dumps of a conversion takes the next number, where the caller may write the key.
    ASSERT_TRUE(machineKey.SetDword(L"KXPrintTicketLog", 2));
    ASSERT_TRUE(machineKey.SetDword(L"KXPrintTicketLogCounter", 5));
    convert();
    EXPECT_TRUE(PathExists(folder / (L"5." + name)));
    EXPECT_EQ(machineKey.QueryDword(L"KXPrintTicketLogCounter"), 8u);
    const auto readOnly = REDIRECT(
        RegOpenKeyExW, [](auto original, HKEY root, LPCWSTR path, DWORD options, REGSAM access, PHKEY key) -> LSTATUS {
            if (root == HKEY_LOCAL_MACHINE && (access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
            return original(root, path, options, access, key);
        });
    convert();
    EXPECT_TRUE(PathExists(folder / (L"8." + name)));
    EXPECT_EQ(machineKey.QueryDword(L"KXPrintTicketLogCounter"), 8u);
}

// What the file of a dump is said to be.
DWORD g_addedAttributes = 0, g_links = 1;
const wchar_t* g_owner = nullptr;

TEST_F(Dumps, AreNotWrittenIntoAFileThatSomeoneElseMadeNorThroughALink) {
    const std::wstring path = folder / (printer.name() + L"_a.dev");
    const Bytes bytes{1, 2, 3};
    const auto dump = [&] {
        PTProvider::SavePrintTicketLogFile(printer.driverName(), printer.name(), bytes, L"a.dev");
    };
    std::vector<std::pair<DWORD, DWORD>> opens;  // disposition and flags
    {
        const auto record =
            REDIRECT(CreateFileW, [&](auto original, LPCWSTR name, DWORD access, DWORD share,
                                      LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags, HANDLE model) {
                if (name && name == path) opens.emplace_back(disposition, flags & FILE_FLAG_OPEN_REPARSE_POINT);
                return original(name, access, share, security, disposition, flags, model);
            });
        dump();
        const auto dumped = opens.size();
        harness::PutFile(path, "longer, the dump's own");
        opens.resize(dumped);  // the test's own write
        dump();
    }
    EXPECT_EQ(harness::FileContent(path), std::string("\1\2\3")) << "the caller's own file is replaced";
    const std::pair<DWORD, DWORD> created{CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT};
    const std::pair<DWORD, DWORD> reopened{OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT};
    EXPECT_THAT(opens, testing::ElementsAre(created, created, reopened)) << "never through a link";

    const testsupport::FileInformationStandIn facts([](HANDLE, BY_HANDLE_FILE_INFORMATION& info) {
        info.dwFileAttributes |= g_addedAttributes;
        info.nNumberOfLinks = g_links;
    });
    const auto owner = REDIRECT(
        GetSecurityInfo,
        [](auto original, HANDLE object, SE_OBJECT_TYPE type, SECURITY_INFORMATION wanted, PSID* ownerSid, PSID* group,
           PACL* dacl, PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) -> DWORD {
            if (!g_owner) return original(object, type, wanted, ownerSid, group, dacl, sacl, descriptor);
            PSECURITY_DESCRIPTOR made = nullptr;
            BOOL present = FALSE, defaulted = FALSE;
            if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(g_owner, SDDL_REVISION_1, &made, nullptr)) {
                return GetLastError();
            }
            GetSecurityDescriptorOwner(made, ownerSid, &defaulted);
            GetSecurityDescriptorDacl(made, &present, dacl, &defaulted);
            *descriptor = made;
            return ERROR_SUCCESS;
        });
    const struct {
        const char* what;
        DWORD attributes, links;
        const wchar_t* owner;
    } cases[] = {
        {"a link", FILE_ATTRIBUTE_REPARSE_POINT, 1, nullptr},
        {"a second name of another file", 0, 2, nullptr},
        {"another user's file", 0, 1, L"O:S-1-5-21-1-2-3-1001D:(A;;FA;;;SY)"},
        {"a file that another user may write", 0, 1, L"O:SYD:(A;;FA;;;SY)(A;;FRFW;;;WD)"},
    };
    for (const auto& c : cases) {
        harness::PutFile(path, "theirs");
        g_addedAttributes = c.attributes;
        g_links = c.links;
        g_owner = c.owner;
        dump();
        EXPECT_EQ(harness::FileContent(path), "theirs") << c.what;
    }
    g_addedAttributes = 0;
    g_links = 1;
    g_owner = nullptr;
}

TEST_F(Dumps, WithoutATemporaryFolderNothingIsDumped) {
    // A folder name that does not fit leaves no temporary folder; a dump must not fall back on the current one.
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.path().c_str()));
    SetEnvironmentVariableW(L"TMP", (L"C:\\" + std::wstring(300, L'x') + L"\\").c_str());
    auto devmode = driver.Default();
    auto ticket = Ticket(L"");
    const HRESULT converted = provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, ticket.get());
    SetCurrentDirectoryW(current);
    EXPECT_EQ(converted, S_OK);

    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    std::vector<std::wstring> files;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.emplace_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    EXPECT_TRUE(files.empty()) << testing::PrintToString(files);
}

}  // namespace
