/*
 * Checks how the handler maps namespaces, prefixes and typed values in ticket documents. Load
 * parses a text and initialises the handler on it with kNamespaces; after that a test names things
 * by namespace and local part and leaves the prefix to the handler. Results are checked through
 * the handler and, for declarations, in the serialised text. In the lookups and reads tested here,
 * S_FALSE marks something absent or of another type, not an error.
 */
#include <gtest/gtest.h>

#include "platform/com.h"
#include "ptprovider/xml/pt_xml_handler.h"

namespace {

using namespace PTProvider;
namespace dom = UICore::dom;

constexpr wchar_t kFramework[] = L"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
constexpr wchar_t kKeywords[] = L"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";

class XmlHandler : public testing::Test {
protected:
    TicketDocument Load(const std::wstring& text) {
        TicketDocument document;
        EXPECT_EQ(CreateXmlDocument(L"xml", L"version=\"1.0\"", document), S_OK);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        EXPECT_EQ(document->loadXML(Bstr(text).get(), &loaded), S_OK);
        EXPECT_TRUE(loaded);
        // Comes after the parse, since the handler takes the root and the existing prefixes from
        // the loaded document.
        EXPECT_EQ(handler.Initialize(document, kNamespaces), S_OK);
        return document;
    }
    static std::wstring Text(const TicketDocument& document) {
        Bstr xml;
        document->get_xml(xml.put());
        return xml.str();
    }
    static std::wstring Ticket(std::wstring_view declarations, std::wstring_view body = L"") {
        return L"<psf:PrintTicket xmlns:psf=\"" + std::wstring(kFramework) + L"\" " + std::wstring(declarations) +
               L" version=\"1\">" + std::wstring(body) + L"</psf:PrintTicket>";
    }

    // Built before the handler and destroyed after it, so the handler's hold on a document has
    // ended by then.
    ComScope com;
    CPTXmlHandler handler;
};

TEST_F(XmlHandler, ATicketKeepsItsOwnPrefixesAndGetsTheOthersDeclared) {
    // Binds the keywords namespace to k, so names must come out as k:A4 and no psk declaration may
    // be added for the same URI.
    const auto ticket = Load(Ticket(L"xmlns:k=\"" + std::wstring(kKeywords) + L"\""));
    EXPECT_EQ(handler.GetQualifiedName(NameIn(Namespace::kKeywords, L"A4")), L"k:A4");
    XmlNode feature;
    ASSERT_EQ(handler.CreateFeature(handler.GetRoot(), NameIn(Namespace::kKeywords, L"PageMediaSize"),
                                    Placement::kAppend, feature),
              S_OK);
    const std::wstring text = Text(ticket);
    EXPECT_NE(text.find(L"name=\"k:PageMediaSize\""), std::wstring::npos) << text;
    EXPECT_EQ(text.find(L"xmlns:psk="), std::wstring::npos) << "the keywords namespace is declared once";
    for (const wchar_t* prefix : {L"xmlns:xsi=", L"xmlns:xsd=", L"xmlns:ns0000=", L"xmlns:bpe="}) {
        EXPECT_NE(text.find(prefix), std::wstring::npos) << prefix;
    }
}

TEST_F(XmlHandler, APrefixThatTheTicketBindsElsewhereIsLeftAlone) {
    // A foreign URI has taken psk, so the handler has to number its own prefix: psk becomes psk1,
    // declared beside the ticket's psk, which still resolves to urn:someone-else.
    const auto ticket = Load(Ticket(L"xmlns:psk=\"urn:someone-else\""));
    const auto name = handler.GetQualifiedName(NameIn(Namespace::kKeywords, L"A4"));
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, L"psk1:A4");
    EXPECT_EQ(handler.ResolveQualifiedName(L"psk:A4")->uri, L"urn:someone-else");
    EXPECT_NE(Text(ticket).find(L"xmlns:psk1=\"" + std::wstring(kKeywords) + L"\""), std::wstring::npos);
}

TEST_F(XmlHandler, FindsNamedElementsByNamespaceAndNotByPrefix) {
    // The Value declares xsi itself because the root holds just psf and k when the text is parsed;
    // the handler's declarations come after that.
    Load(Ticket(L"xmlns:k=\"" + std::wstring(kKeywords) + L"\"",
                L"<psf:Feature name=\"k:PageMediaSize\"><psf:Option name=\"k:ISOA4\"/></psf:Feature>"
                L"<psf:Feature name=\"PageOrientation\"/>"
                L"<psf:ParameterInit name=\"k:JobCopiesAllDocuments\">"
                L"<psf:Value xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"xsd:string\">7"
                L"</psf:Value></psf:ParameterInit>"));
    XmlNode feature;
    ASSERT_EQ(handler.FindFeature(NameIn(Namespace::kKeywords, L"PageMediaSize"), feature), S_OK);
    QName option;
    ASSERT_EQ(handler.GetSelectedOptionName(feature, option), S_OK);
    EXPECT_EQ(option, NameIn(Namespace::kKeywords, L"ISOA4"));
    EXPECT_EQ(handler.FindFeature(NameIn(Namespace::kKeywords, L"PageOrientation"), feature), S_FALSE)
        << "a name without a prefix is in no namespace that the handler maps";

    XmlNode copies;
    ASSERT_EQ(handler.FindParameterInit(NameIn(Namespace::kKeywords, L"JobCopiesAllDocuments"), copies), S_OK);
    int32_t number = 0;
    EXPECT_EQ(handler.GetIntegerValue(copies, number), S_FALSE) << "the value is typed as a string";
    std::wstring text;
    EXPECT_EQ(handler.GetStringValue(copies, text), S_OK);
    EXPECT_EQ(text, L"7");

    // The ticket has two Feature elements, but the one named without a prefix maps to no known
    // namespace and is left out.
    const auto names = handler.CollectChildNames(L"Feature");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], NameIn(Namespace::kKeywords, L"PageMediaSize"));
}

TEST_F(XmlHandler, TypedValuesReadBackAsWritten) {
    Load(Ticket(L""));
    XmlNode parameter;
    ASSERT_EQ(handler.CreateParameterInit(handler.GetRoot(), NameIn(Namespace::kKeywords, L"JobCopiesAllDocuments"),
                                          Placement::kAppend, parameter),
              S_OK);
    ASSERT_EQ(handler.SetIntegerValue(parameter, -12), S_OK);
    int32_t number = 0;
    EXPECT_EQ(handler.GetIntegerValue(parameter, number), S_OK);
    EXPECT_EQ(number, -12);

    // Reading skips leading blanks, takes a sign and stops at the first character that is no
    // digit: "  +42x" gives 42. An empty text gives 0, and values outside 32 bits are held at the
    // nearest limit, so 99999999999 becomes 2147483647.
    const struct {
        const wchar_t* text;
        int32_t expected;
    } cases[] = {{L"  +42x", 42}, {L"", 0}, {L"99999999999", INT32_MAX}, {L"-99999999999", INT32_MIN}};
    for (const auto& c : cases) {
        XmlNode holder;
        handler.CreateProperty(handler.GetRoot(), NameIn(Namespace::kKeywords, L"Test"), Placement::kAppend, holder);
        handler.SetTypedValue(holder, {c.text, L""}, L"integer");
        // The variable still holds the previous result: the empty text follows 42, so finding 0
        // shows that the call wrote it.
        EXPECT_EQ(handler.GetIntegerValue(holder, number), S_OK) << c.text;
        EXPECT_EQ(number, c.expected) << c.text;
    }
}

TEST_F(XmlHandler, ANewCapabilitiesDocumentDeclaresEveryNamespaceInOrder) {
    TicketDocument capabilities;
    // No document exists yet; CreatePrintCapabilitiesDocument makes it, and the handler's root is
    // then the new one.
    ASSERT_EQ(handler.Initialize(nullptr, kNamespaces), S_OK);
    ASSERT_EQ(CreatePrintCapabilitiesDocument(handler, capabilities), S_OK);
    const std::wstring text = Text(capabilities);
    const auto saved = dom::Serialize(AsModelDocument(capabilities));
    ASSERT_TRUE(saved);
    // Position 0 means that nothing comes before the XML declaration in the saved bytes.
    EXPECT_EQ(std::string(saved->begin(), saved->end()).find("<?xml version=\"1.0\""), 0u);
    size_t last = 0;
    for (const auto& row : kNamespaces) {
        const size_t at = text.find(L"xmlns:" + std::wstring(row.prefix) + L"=\"" + std::wstring(row.uri) + L"\"");
        ASSERT_NE(at, std::wstring::npos) << text;
        // Each position must lie beyond the one before, so the declarations follow the order of
        // kNamespaces. The first is above 0 because the element name precedes it.
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_EQ(dom::GetAttribute(handler.GetRoot(), L"version"), L"1");
    EXPECT_EQ(dom::BaseName(handler.GetRoot()), L"PrintCapabilities");
}

}  // namespace
