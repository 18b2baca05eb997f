/*
 * Sets up a provider that is already bound and gives tests short ways to turn tickets and DEVMODEs
 * into one another and to look into the resulting XML. The constructor goes through factory,
 * creation and binding once; the conversions then use that provider, while the static helpers work
 * on documents alone. Failures are recorded without stopping the test, so a helper can still
 * return after one, for example with a null document or a zeroed DEVMODE.
 */
#include "tests/ptprovider/ticket_fixture.h"

namespace ticket_test {

namespace dom = UICore::dom;
using PTProvider::TicketDocument;
using UICore::XmlNode;

TicketTest::TicketTest(void (*prepare)(const harness::TestPrinter&)) {
    // The hook runs ahead of DllGetClassObject but after the members exist, so it gets a finished
    // printer.
    if (prepare) prepare(printer);
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(
        DRIVER_EXPORT(printer, DllGetClassObject)(kClsidPrintTicketProvider, IID_IClassFactory, factory.put_void()),
        S_OK);
    EXPECT_EQ(factory->CreateInstance(nullptr, kIidPrintTicketProvider, provider.put_void()), S_OK);
    SHIMOPTS options{};
    DWORD flags = 0;
    INT count = 0;
    BSTR* namespaces = nullptr;
    EXPECT_EQ(provider->BindPrinter(printer.handle(), 1, &options, &flags, &count, &namespaces), S_OK);
    for (INT i = 0; i < count; ++i) SysFreeString(namespaces[i]);
    CoTaskMemFree(namespaces);
}

TicketDocument TicketTest::Parse(const std::wstring& text) {
    TicketDocument document;
    EXPECT_EQ(PTProvider::CreateXmlDocument(L"xml", L"version=\"1.0\"", document), S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_EQ(document->loadXML(Bstr(text).get(), &loaded), S_OK);
    EXPECT_TRUE(loaded) << "does not parse: " << testing::PrintToString(text);
    return document;
}

// The body must use the prefix given here: with "k" the root declares xmlns:k, and psk:A4 would
// then be unbound. xsi and xsd are declared so that a body can hold typed values.
TicketDocument TicketTest::Ticket(const std::wstring& body, const std::wstring& keywordsPrefix) {
    return Parse(L"<psf:PrintTicket xmlns:psf=\"" + std::wstring(kFramework) + L"\" xmlns:" + keywordsPrefix + L"=\"" +
                 kKeywords + L"\" xmlns:ns0000=\"" + kPrivate +
                 L"\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 L"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\">" +
                 body + L"</psf:PrintTicket>");
}

std::wstring TicketTest::Text(const TicketDocument& document) {
    Bstr xml;
    document->get_xml(xml.put());
    return xml.str();
}

TicketDocument TicketTest::Capabilities() {
    TicketDocument capabilities;
    EXPECT_EQ(provider->GetPrintCapabilities(nullptr, capabilities.put()), S_OK);
    // Reading the text back checks that the output parses, and gives the test a document of its
    // own.
    return capabilities ? Parse(Text(capabilities)) : capabilities;
}

TicketDocument TicketTest::TicketOf(const ConvDev::DriverDevmode& devmode) {
    auto copy = devmode;
    TicketDocument ticket = Ticket(L"");
    EXPECT_EQ(provider->ConvertDevModeToPrintTicket(sizeof copy, &copy.pub, ticket.get()), S_OK);
    return ticket;
}

ConvDev::DriverDevmode TicketTest::DevmodeOf(const TicketDocument& ticket, const ConvDev::DriverDevmode* base) {
    auto in = base ? *base : driver.Default();
    ULONG size = 0;
    DEVMODEW* out = nullptr;
    ConvDev::DriverDevmode result{};
    EXPECT_EQ(provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out), S_OK);
    EXPECT_EQ(size, sizeof result);
    // Copied only when the size matches, so a shorter buffer is not read past its end; otherwise
    // the result stays zeroed.
    if (out && size == sizeof result) std::memcpy(&result, out, sizeof result);
    CoTaskMemFree(out);
    return result;
}

std::vector<std::wstring> TicketTest::NamesBelow(const XmlNode& parent, const wchar_t* kind) {
    std::vector<std::wstring> names;
    for (const XmlNode& child : dom::ChildElements(parent)) {
        // A child without a name adds an empty string, so the list keeps one entry per matching
        // element.
        if (dom::BaseName(child) == kind) names.push_back(dom::GetAttribute(child, L"name").value_or(L""));
    }
    return names;
}

XmlNode TicketTest::Child(const TicketDocument& document, const std::wstring& name) {
    ComPtr<IXMLDOMElement> root;
    document->get_documentElement(root.put());
    for (const XmlNode& child : dom::ChildElements(dom::AsNode(root.get()))) {
        // Compares the attribute as text, prefix included, so k:X does not answer a search for
        // psk:X.
        if (dom::GetAttribute(child, L"name") == name) return child;
    }
    return {};
}

// Searches depth first in document order. "(none)" is passed up as the mark for not found, so an
// empty Value, which gives an empty string, still ends the search.
std::wstring TicketTest::ValueBelow(const XmlNode& node) {
    if (!node) return L"(none)";
    for (const XmlNode& child : dom::ChildElements(node)) {
        if (dom::BaseName(child) == L"Value") return dom::Text(child).value_or(L"");
        std::wstring below = ValueBelow(child);
        if (below != L"(none)") return below;
    }
    return L"(none)";
}

}  // namespace ticket_test
