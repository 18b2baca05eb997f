/*
 * Checks how print ticket keywords and DEVMODEs turn into each other and which options the
 * capabilities offer. Tests write the body of a ticket as XML text, have the provider convert it
 * to a DEVMODE, and then look at the fields or convert the result back and read the selected
 * option names. A ticket can carry a setting twice, as a keyword and inside a Base64 snapshot of
 * the whole DEVMODE, so it matters which of the two wins. The expectations lean on the sample
 * model's defaults: portrait, A4, one copy, plain paper and normal quality.
 */
#include "datamgr/data_manager.h"
#include "ptprovider/base64.h"
#include "ptprovider/keywords/framework/keyword_table.h"
#include "ptprovider/pt_data_manager.h"
#include "tests/ptprovider/ticket_fixture.h"
#include "uicore/ids.h"

namespace {

using namespace ticket_test;
using PTProvider::TicketDocument;
using UICore::XmlNode;
namespace dom = UICore::dom;

class Keywords : public TicketTest {
protected:
    // The strings go into the markup as they are, so a caller with quotes or other special
    // characters must pass them already escaped.
    std::wstring Feature(const std::wstring& name, const std::wstring& option, const std::wstring& inside = L"") {
        return L"<psf:Feature name=\"" + name + L"\"><psf:Option name=\"" + option + L"\">" + inside +
               L"</psf:Option></psf:Feature>";
    }
    /// The option names of the feature below the root.
    std::vector<std::wstring> Options(const TicketDocument& document, const std::wstring& feature) {
        return NamesBelow(Child(document, feature), L"Option");
    }
    // Takes the first option as the selected one. A feature without options gives (none), so a
    // comparison fails with a readable text instead of front() being called on an empty list.
    std::wstring Selected(const TicketDocument& ticket, const std::wstring& feature) {
        const auto names = Options(ticket, feature);
        return names.empty() ? L"(none)" : names.front();
    }
    // Orientation, paper and copies differ from the defaults, so a test can tell whether they came
    // through. The dmFields bits are needed because a DEVMODE member counts only when its bit is
    // set. Convert gets the public part and returns the complete driver DEVMODE.
    ConvDev::DriverDevmode Landscape() {
        auto in = driver.Default();
        in.pub.dmOrientation = DMORIENT_LANDSCAPE;
        in.pub.dmPaperSize = DMPAPER_LETTER;
        in.pub.dmCopies = 3;
        in.pub.dmColor = DMCOLOR_MONOCHROME;
        in.pub.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLOR;
        return driver.Convert(in.pub);
    }
};

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    return std::ranges::find(names, name) != names.end();
}

TEST_F(Keywords, CapabilitiesListEveryKeywordWithTheTablesNames) {
    const auto capabilities = Capabilities();
    for (const wchar_t* name : {L"ns0000:PageDevmodeSnapshot",
                                L"psk:PageInputBin",
                                L"psk:PageBorderless",
                                L"psk:PageOutputColor",
                                L"psk:PageMediaType",
                                L"psk:PageOutputQuality",
                                L"psk:PageResolution",
                                L"psk:PageMediaSize",
                                L"psk:PageOrientation",
                                L"psk:JobDuplexAllDocumentsContiguously",
                                L"psk:PageColorManagement",
                                L"psk:PageICMRenderingIntent",
                                L"psk:DocumentCollate",
                                L"ns0000:PageFixRedEye",
                                L"psk:JobNUpAllDocumentsContiguously",
                                L"psk:JobBindAllDocuments",
                                L"psk:PageDestinationColorProfile",
                                L"bpe:JobBPECalibrationDue",
                                L"bpe:JobBPELastCalibration",
                                L"bpe:JobAPPrinterUtilityPath",
                                L"psk:JobCopiesAllDocuments",
                                L"psk:PageImageableSize"}) {
        EXPECT_TRUE(Child(capabilities, name)) << testing::PrintToString(std::wstring(name));
    }
    const auto bins = Options(capabilities, L"psk:PageInputBin");
    EXPECT_TRUE(Contains(bins, L"psk:Cassette"));
    EXPECT_TRUE(Contains(bins, L"psk:Manual"));
    EXPECT_TRUE(Contains(Options(capabilities, L"psk:PageMediaType"), L"ns0000:KXCustomMediaType260"))
        << "an element without a record goes by its custom name";
    const auto papers = Options(capabilities, L"psk:PageMediaSize");
    EXPECT_TRUE(Contains(papers, L"psk:ISOA4"));
    EXPECT_FALSE(Contains(papers, L"psk:ISOA3")) << "a document size only";
    // The first value below a parameter is its data type, so this reads the type and not a number.
    EXPECT_EQ(ValueBelow(Child(capabilities, L"psk:JobCopiesAllDocuments")), L"xsd:integer");
}

TEST_F(Keywords, CapabilitiesOfATicketLeaveOutWhatItsSettingsProhibit) {
    // Glossy paper rules out some sizes and resolutions. The check that A4 is still there guards
    // the other two size checks, which an empty list would also pass.
    const auto ticket = Ticket(Feature(L"psk:PageMediaType", L"psk:PhotographicGlossy"));
    TicketDocument capabilities;
    ASSERT_EQ(provider->GetPrintCapabilities(ticket.get(), capabilities.put()), S_OK);
    const auto papers = Options(capabilities, L"psk:PageMediaSize");
    EXPECT_TRUE(Contains(papers, L"psk:ISOA4"));
    EXPECT_FALSE(Contains(papers, L"psk:NorthAmericaLegal"));
    EXPECT_FALSE(Contains(papers, L"psk:ISODLEnvelope"));
    EXPECT_FALSE(Contains(Options(capabilities, L"psk:PageResolution"), L"ns0000:KXResolution360x180"));
}

TEST_F(Keywords, ADevmodeComesBackFromItsTicketAlsoAfterSavingAndParsing) {
    const auto in = Landscape();
    const auto ticket = TicketOf(in);
    EXPECT_EQ(Selected(ticket, L"psk:PageOrientation"), L"psk:Landscape");
    EXPECT_EQ(Selected(ticket, L"psk:PageMediaSize"), L"psk:NorthAmericaLetter");
    EXPECT_EQ(Selected(ticket, L"psk:PageOutputColor"), L"psk:Grayscale");
    EXPECT_EQ(ValueBelow(Child(ticket, L"psk:JobCopiesAllDocuments")), L"3");
    // 5232 Base64 characters are 1744 groups of four, each standing for up to three bytes, so the
    // snapshot holds 3922 to 3924 bytes.
    EXPECT_EQ(ValueBelow(Child(ticket, L"ns0000:PageDevmodeSnapshot")).size(), 5232u);

    // The second document has been through text, which shows that nothing needed for the way back
    // lives only in the DOM objects.
    for (const auto& document : {ticket, Parse(Text(ticket))}) {
        const auto out = DevmodeOf(document);
        EXPECT_EQ(out.pub.dmOrientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(out.pub.dmPaperSize, DMPAPER_LETTER);
        EXPECT_EQ(out.pub.dmCopies, 3);
        EXPECT_EQ(out.pub.dmColor, DMCOLOR_MONOCHROME);
        EXPECT_EQ(out.common.callerKind, 4) << "set on the way";
        auto expected = in;
        // Taking over the one field that the conversion changes lets memcmp cover all the rest,
        // private settings included.
        expected.common.callerKind = out.common.callerKind;
        EXPECT_EQ(std::memcmp(&expected, &out, sizeof out), 0) << "every other setting stays";
    }
}

TEST_F(Keywords, KeywordsWorkWithoutTheSnapshotAndWinOverIt) {
    const auto ticket = TicketOf(Landscape());
    XmlNode snapshot = Child(ticket, L"ns0000:PageDevmodeSnapshot");
    ASSERT_TRUE(snapshot);
    // A separate document, so that taking the snapshot out here leaves the one in ticket for the
    // last check.
    const auto alone = Parse(Text(ticket));
    XmlNode removed;
    XmlNode alonesSnapshot = Child(alone, L"ns0000:PageDevmodeSnapshot");
    XmlNode parent;
    alonesSnapshot->get_parentNode(parent.put());
    parent->removeChild(alonesSnapshot.get(), removed.put());
    const auto byKeywords = DevmodeOf(alone);
    EXPECT_EQ(byKeywords.pub.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(byKeywords.pub.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(byKeywords.pub.dmCopies, 3);

    const XmlNode orientation = Child(ticket, L"psk:PageOrientation");
    // Now the two disagree: the snapshot still says landscape, the feature portrait. Portrait in
    // the result shows that the keyword is applied over the snapshot.
    dom::SetAttribute(dom::ChildElements(orientation).front(), L"name", L"psk:Portrait");
    EXPECT_EQ(DevmodeOf(ticket).pub.dmOrientation, DMORIENT_PORTRAIT);
}

TEST_F(Keywords, ASnapshotShorterThanItsDevmodeLeavesTheModelAlone) {
    const auto in = Landscape();
    const Bytes whole(reinterpret_cast<const uint8_t*>(&in), reinterpret_cast<const uint8_t*>(&in + 1));
    const auto snapshotOf = [&](size_t length) {
        return Ticket(L"<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value>" +
                      PTProvider::Base64Encode(ByteView(whole).first(length)) + L"</psf:Value></psf:ParameterInit>");
    };
    EXPECT_EQ(DevmodeOf(snapshotOf(whole.size())).pub.dmOrientation, DMORIENT_LANDSCAPE);
    // Each length cuts at a different place: 3000 bytes contain the public DEVMODEW but not all
    // private data, one byte less than sizeof(DEVMODEW) breaks off inside the public part, and 2
    // bytes do not even reach its size fields. Portrait is the default, so it shows that the cut
    // landscape snapshot was not applied.
    for (const size_t length : {size_t{3000}, sizeof(DEVMODEW) - 1, size_t{2}}) {
        EXPECT_EQ(DevmodeOf(snapshotOf(length)).pub.dmOrientation, DMORIENT_PORTRAIT) << length;
    }
    // The space is outside the Base64 alphabet, so the value cannot be decoded and the snapshot is
    // passed over.
    EXPECT_EQ(DevmodeOf(Ticket(L"<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value>AA AA"
                               L"</psf:Value></psf:ParameterInit>"))
                  .pub.dmOrientation,
              DMORIENT_PORTRAIT);
}

TEST_F(Keywords, ASnapshotOfAnotherDriverLeavesTheModelAlone) {
    auto foreign = driver.Default();
    // One changed bit in the version is enough to make the snapshot another driver's; its size and
    // other contents stay as they were.
    foreign.pub.dmDriverVersion ^= 0x0100;
    const Bytes bytes(reinterpret_cast<const uint8_t*>(&foreign), reinterpret_cast<const uint8_t*>(&foreign + 1));
    const auto ticket = Ticket(L"<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value>" +
                               PTProvider::Base64Encode(bytes) + L"</psf:Value></psf:ParameterInit>");
    const auto in = Landscape();
    // The conversion starts from in. The foreign snapshot holds the defaults, portrait and one
    // copy, so landscape and 3 copies show that it was ignored.
    const auto out = DevmodeOf(ticket, &in);
    EXPECT_EQ(out.pub.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.pub.dmCopies, 3);
}

// Each option goes into a DEVMODE and back into a ticket, so the expected name shows which element
// the model ended up with. 258 has a standard name and comes back under it; 260 has none and keeps
// the custom form. A number that is no element, is missing or exceeds 32 bits leaves plain paper
// in place.
TEST_F(Keywords, CustomOptionNamesAreParsedLooselyButOnlyForElementsOfTheModel) {
    const struct {
        const wchar_t* option;
        const wchar_t* expected;
    } cases[] = {
        {L"ns0000:KXCustomMediaType260", L"ns0000:KXCustomMediaType260"},
        {L"psk:KXCustomMediaType258", L"psk:PhotographicGlossy"},  // the namespace plays no part
        {L"ns0000:KXCustomMediaType0", L"psk:Plain"},
        {L"ns0000:KXCustomMediaTypeX", L"psk:Plain"},
        {L"ns0000:KXCustomMediaType99999999999", L"psk:Plain"},
        {L"ns0000:Glossy", L"psk:Plain"},
    };
    for (const auto& c : cases) {
        const auto out = DevmodeOf(Ticket(Feature(L"psk:PageMediaType", c.option)));
        EXPECT_EQ(Selected(TicketOf(out), L"psk:PageMediaType"), c.expected)
            << testing::PrintToString(std::wstring(c.option));
    }
}

// The resolution stands last in each ticket, yet here it holds only where the features before it
// change nothing. Glossy replaces the default plain paper, and high quality the default normal, so
// the result is 1440 x 720. In the third case plain paper is already selected, and the ticket's
// 720 x 720 stays.
TEST_F(Keywords, AMediaTypeOrQualityThatChangesTheModelOverridesTheTicketsResolution) {
    const struct {
        std::wstring body;
        uint16_t resolutionX, resolutionY;
    } cases[] = {
        {Feature(L"psk:PageMediaType", L"psk:PhotographicGlossy") +
             Feature(L"psk:PageResolution", L"ns0000:KXResolution720x720"),
         1440, 720},
        {Feature(L"psk:PageMediaType", L"psk:Plain") + Feature(L"psk:PageOutputQuality", L"psk:High") +
             Feature(L"psk:PageResolution", L"ns0000:KXResolution720x720"),
         1440, 720},
        {Feature(L"psk:PageMediaType", L"psk:Plain") + Feature(L"psk:PageResolution", L"ns0000:KXResolution720x720"),
         720, 720},
    };
    for (const auto& c : cases) {
        const auto out = DevmodeOf(Ticket(c.body));
        EXPECT_EQ(out.common.resolutionX, c.resolutionX) << testing::PrintToString(c.body);
        EXPECT_EQ(out.common.resolutionY, c.resolutionY) << testing::PrintToString(c.body);
    }
}

TEST_F(Keywords, ColorManagementOffAlsoTurnsTheColorAdjustmentOff) {
    const auto out = DevmodeOf(Ticket(Feature(L"psk:PageColorManagement", L"psk:None")));
    EXPECT_EQ(out.common.colorManagement, color_management::kOff);
    EXPECT_EQ(out.common.colorCorrection, color_correction::kCustom);
    const auto ticket = TicketOf(out);
    EXPECT_EQ(Selected(ticket, L"psk:PageColorManagement"), L"psk:None");
    // The counterpart to None: another option makes the same round trip and comes back as itself.
    EXPECT_EQ(Selected(TicketOf(DevmodeOf(Ticket(Feature(L"psk:PageColorManagement", L"psk:System")))),
                       L"psk:PageColorManagement"),
              L"psk:System");
}

TEST_F(Keywords, AKeywordIsKnownByItsNamespaceAsWellAsItsName) {
    const auto privately = DevmodeOf(Ticket(Feature(L"ns0000:PageFixRedEye", L"psk:On")));
    EXPECT_EQ(Selected(TicketOf(privately), L"ns0000:PageFixRedEye"), L"psk:On");
    // The same local name in the standard namespace is no known keyword. The conversion still
    // succeeds, and the setting stays at its default, off.
    const auto elsewhere = DevmodeOf(Ticket(Feature(L"psk:PageFixRedEye", L"psk:On")));
    EXPECT_EQ(Selected(TicketOf(elsewhere), L"ns0000:PageFixRedEye"), L"psk:Off");
}

TEST_F(Keywords, EachKeywordTakesPartOnlyThroughItsOwnKindOfInterface) {
    PTProvider::CPTDataManagerInk data;
    ASSERT_TRUE(data.Open(printer.handle(), {}, {}, PTProvider::kNamespaces));
    using namespace PTProvider;
    // The flags say which interfaces a keyword object must and must not offer. The one for
    // parameters covers two interfaces, since a parameter is defined in the capabilities and given
    // its value in a ticket.
    const struct {
        Namespace space;
        const wchar_t* name;
        bool feature, parameter, property;
    } cases[] = {
        {Namespace::kKeywords, L"PageOrientation", true, false, false},
        {Namespace::kPrivate, L"PageDevmodeSnapshot", false, true, false},
        {Namespace::kKeywords, L"JobCopiesAllDocuments", false, true, false},
        {Namespace::kKeywords, L"PageImageableSize", false, false, true},
        {Namespace::kBpe, L"JobBPECalibrationDue", true, false, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<IKeywordRoot> keyword;
        ASSERT_EQ(CreateKeyword(NameIn(c.space, c.name), data, keyword), S_OK) << testing::PrintToString(c.name);
        // The objects are held by their common root, so dynamic_cast finds out what each
        // implements; it gives null for an absent interface, which lets the flags be compared both
        // ways.
        EXPECT_EQ(dynamic_cast<IFeatureKeyword*>(keyword.get()) != nullptr, c.feature)
            << testing::PrintToString(c.name);
        EXPECT_EQ(dynamic_cast<IParameterDefKeyword*>(keyword.get()) != nullptr, c.parameter)
            << testing::PrintToString(c.name);
        EXPECT_EQ(dynamic_cast<IParameterInitKeyword*>(keyword.get()) != nullptr, c.parameter)
            << testing::PrintToString(c.name);
        EXPECT_EQ(dynamic_cast<IPropertyKeyword*>(keyword.get()) != nullptr, c.property)
            << testing::PrintToString(c.name);
        EXPECT_NE(dynamic_cast<IPrintCapabilitiesKeyword*>(keyword.get()), nullptr);
        EXPECT_NE(dynamic_cast<IPrintTicketKeyword*>(keyword.get()), nullptr);
    }
    std::unique_ptr<IKeywordRoot> none;
    // The private namespace has a keyword of this name, this one does not, so creation fails and
    // leaves the pointer empty.
    EXPECT_EQ(CreateKeyword(NameIn(Namespace::kKeywords, L"PageFixRedEye"), data, none), E_FAIL);
    EXPECT_FALSE(none);
}

TEST_F(Keywords, ATicketWithOtherPrefixesIsReadByItsNamespaces) {
    const auto out = DevmodeOf(Ticket(Feature(L"k:PageOrientation", L"k:Landscape"), L"k"));
    EXPECT_EQ(out.pub.dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(Keywords, APrefixDeclaredBelowTheRootIsTheNearestDeclarations) {
    const std::wstring keywords = kKeywords;
    // The first two cases declare q on the feature and on the option itself. In the third, psk is
    // bound to another namespace on the feature, which hides the root's declaration, so the
    // feature is unknown and the default portrait stays.
    const struct {
        std::wstring body;
        short orientation;
    } cases[] = {
        {L"<psf:Feature xmlns:q=\"" + keywords +
             L"\" name=\"q:PageOrientation\"><psf:Option name=\"q:Landscape\"/>"
             L"</psf:Feature>",
         DMORIENT_LANDSCAPE},
        {L"<psf:Feature name=\"psk:PageOrientation\"><psf:Option xmlns:q=\"" + keywords +
             L"\" name=\"q:Landscape\"/></psf:Feature>",
         DMORIENT_LANDSCAPE},
        {L"<psf:Feature xmlns:psk=\"urn:another\" name=\"psk:PageOrientation\"><psf:Option name=\"psk:Landscape\"/>"
         L"</psf:Feature>",
         DMORIENT_PORTRAIT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DevmodeOf(Ticket(c.body)).pub.dmOrientation, c.orientation) << testing::PrintToString(c.body);
    }
    // The type of the value is a qualified name too: i:type and x:integer have to be resolved just
    // as xsi:type and xsd:integer are.
    const auto copies = Ticket(
        L"<psf:ParameterInit xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
        L"xmlns:x=\"http://www.w3.org/2001/XMLSchema\" name=\"psk:JobCopiesAllDocuments\">"
        L"<psf:Value i:type=\"x:integer\">4</psf:Value></psf:ParameterInit>");
    EXPECT_EQ(DevmodeOf(copies).pub.dmCopies, 4) << "a value typed with prefixes of its own";
    const auto bare = Parse(L"<psf:PrintTicket xmlns:psf=\"" + std::wstring(kFramework) +
                            L"\" version=\"1\"><psf:ParameterInit xmlns:k=\"" + keywords +
                            L"\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            L"xmlns:x=\"http://www.w3.org/2001/XMLSchema\" name=\"k:JobCopiesAllDocuments\">"
                            L"<psf:Value i:type=\"x:integer\">4</psf:Value></psf:ParameterInit></psf:PrintTicket>");
    EXPECT_EQ(DevmodeOf(bare).pub.dmCopies, 4) << "the same below a root that declares nothing of its own";
}

TEST_F(Keywords, NamesFromATicketNeverBreakTheReading) {
    // Once parsed, the entities become quotes, and the name reads like the end of one XPath
    // condition and the start of another. It has to be treated as plain text wherever names are
    // looked up.
    const std::wstring hostile = L"psk:a&apos;]|//*[b=&apos;&quot;";
    const auto ticket = Ticket(Feature(hostile, hostile) + Feature(L"psk:PageMediaType", hostile) +
                               L"<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value "
                               L"xsi:type=\"xsd:integer\">99999999999</psf:Value></psf:ParameterInit>" +
                               Feature(L"psk:PageMediaSize", L"psk:NorthAmericaLetter"));
    const auto out = DevmodeOf(ticket);
    EXPECT_EQ(out.pub.dmCopies, 1) << "beyond the model's maximum";
    EXPECT_EQ(out.pub.dmPaperSize, DMPAPER_A4) << "a size without its width and height is not applied";
    // A success code, since its top bit is clear, but not S_OK, so the exact value is compared.
    EXPECT_EQ(provider->ValidatePrintTicket(ticket.get()), static_cast<HRESULT>(0x00040002));
}

TEST_F(Keywords, ValidationAddsMissingFeaturesAndKeepsUnknownOptionsButTheQualitys) {
    const auto ticket =
        Ticket(Feature(L"psk:PageOrientation", L"psk:Sideways") + Feature(L"psk:PageOutputQuality", L"psk:Sideways"));
    ASSERT_EQ(provider->ValidatePrintTicket(ticket.get()), static_cast<HRESULT>(0x00040002));
    // Validation changes the ticket in place. An option the driver does not know is kept for
    // orientation but replaced by the default for quality.
    EXPECT_EQ(Selected(ticket, L"psk:PageOrientation"), L"psk:Sideways");
    EXPECT_EQ(Selected(ticket, L"psk:PageOutputQuality"), L"psk:Normal");
    EXPECT_EQ(Selected(ticket, L"psk:PageInputBin"), L"psk:Cassette");
    EXPECT_EQ(Selected(ticket, L"psk:PageDestinationColorProfile"), L"psk:DriverConfiguration");
    EXPECT_EQ(ValueBelow(Child(ticket, L"ns0000:PageDevmodeSnapshot")).size(), 5232u);
}

// An application that switches printers may hand over the other printer's DEVMODE, whose media type or bin this
// model does not know: the request fails rather than answer with settings other than those asked for.
TEST_F(Keywords, AnotherPrintersDevmodeWithSettingsThatTheModelRefusesFailsTheRequest) {
    const struct {
        const char* what;
        DWORD field;
        void (*set)(DEVMODEW&);
    } cases[] = {
        {"media type", DM_MEDIATYPE, [](DEVMODEW& d) { d.dmMediaType = DMMEDIA_TRANSPARENCY; }},
        {"bin", DM_DEFAULTSOURCE, [](DEVMODEW& d) { d.dmDefaultSource = DMBIN_AUTO; }},
        {"nothing unknown", 0, [](DEVMODEW&) {}},
    };
    for (const auto& c : cases) {
        // A public DEVMODEW alone: dmDriverExtra is zero, so no private settings follow it.
        DEVMODEW other{.dmSpecVersion = 0x401, .dmDriverVersion = 0x100, .dmSize = sizeof(DEVMODEW)};
        other.dmFields = DM_COPIES | c.field;
        other.dmCopies = 3;
        c.set(other);
        // The case without a field is the control: the same DEVMODE must succeed once nothing
        // unknown is asked for, which ties the failures to the field.
        const HRESULT expected = c.field ? E_FAIL : S_OK;

        const auto ticket = Ticket(L"");
        EXPECT_EQ(provider->ConvertDevModeToPrintTicket(sizeof other, &other, ticket.get()), expected) << c.what;
        ULONG size = 0;
        DEVMODEW* out = nullptr;
        EXPECT_EQ(provider->ConvertPrintTicketToDevMode(Ticket(L"").get(), sizeof other, &other, &size, &out), expected)
            << c.what;
        // On failure the output pointer must still be null; on success it holds a buffer that the
        // caller has to free.
        EXPECT_EQ(out != nullptr, expected == S_OK) << c.what;
        if (out) {
            EXPECT_EQ(out->dmCopies, 3) << c.what;
        }
        // The buffer comes from the COM task allocator, and freeing null after a failure does
        // nothing.
        CoTaskMemFree(out);
    }
}

TEST_F(Keywords, ARequestWithoutADevmodeStartsFromThePrintersSettings) {
    auto stored = Landscape();
    PRINTER_INFO_8W info{&stored.pub};
    // Level 8 sets the printer's global default DEVMODE, so the settings are stored with the
    // printer and not handed to the calls below.
    ASSERT_TRUE(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&info), 0));

    const auto ticket = Ticket(L"");
    ASSERT_EQ(provider->ValidatePrintTicket(ticket.get()), static_cast<HRESULT>(0x00040002));
    EXPECT_EQ(Selected(ticket, L"psk:PageOrientation"), L"psk:Landscape");
    EXPECT_EQ(Selected(ticket, L"psk:PageMediaSize"), L"psk:NorthAmericaLetter");
    EXPECT_EQ(ValueBelow(Child(ticket, L"psk:JobCopiesAllDocuments")), L"3");

    const auto capabilities = Capabilities();
    const XmlNode imageable = Child(capabilities, L"psk:PageImageableSize");
    ASSERT_TRUE(imageable);
    // The first value below the imageable size is the page width in microns: 11 inches x 25400 =
    // 279400. stoi throws on text that is no number.
    const auto width = std::stoi(ValueBelow(Child(capabilities, L"psk:PageImageableSize")));
    EXPECT_EQ(width, 279400) << "the width of a Letter page turned to landscape";
}

}  // namespace
