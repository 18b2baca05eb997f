#include <icm.h>

#include "tests/ptprovider/ticket_fixture.h"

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
        DeleteFileW(path.c_str());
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
