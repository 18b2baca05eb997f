/*
 * Checks the keywords for paper size, imageable area, pages per sheet, binding and copies, down to
 * the numbers they produce. Ticket bodies are put together from small text builders and sent
 * through the provider, and the resulting DEVMODE, ticket or capabilities are read back. The
 * documents use microns and the DEVMODE tenths of a millimetre, so expectations for the same
 * length differ by a factor of 100. Derived fixtures hand the base constructor a function that
 * edits the printer's model file, and their tests then see a printer with other abilities.
 */
#include <algorithm>
#include <cstring>

#include "datamgr/data_manager.h"
#include "ptprovider/base64.h"
#include "tests/ptprovider/ticket_fixture.h"
#include "uicore/ids.h"

namespace {

using namespace ticket_test;
using PTProvider::TicketDocument;
using UICore::XmlNode;
namespace dom = UICore::dom;

// The inherited constructors let a derived fixture pass a function that is given the test printer
// and can edit its model file.
class PaperAndLayout : public TicketTest {
protected:
    using TicketTest::TicketTest;
    /// The integer of a property below the capabilities' imageable size, at any depth.
    static std::wstring Imageable(const TicketDocument& capabilities, const std::wstring& name) {
        // Walks the tree level by level, so the match nearest to the imageable size wins. If
        // PageImageableSize is missing, the first node is empty, which ends the loop at once and
        // yields (none).
        std::vector<XmlNode> level{Child(capabilities, L"psk:PageImageableSize")};
        while (!level.empty() && level.front()) {
            std::vector<XmlNode> next;
            for (const XmlNode& node : level) {
                if (dom::GetAttribute(node, L"name") == name) return ValueBelow(node);
                for (XmlNode& child : dom::ChildElements(node)) next.push_back(std::move(child));
            }
            level = std::move(next);
        }
        return L"(none)";
    }
    TicketDocument CapabilitiesOf(const std::wstring& body) {
        const auto ticket = Ticket(body);
        TicketDocument capabilities;
        // A fatal assertion returns without a value and so works only in void functions; with
        // EXPECT the document is still returned after a failure.
        EXPECT_EQ(provider->GetPrintCapabilities(ticket.get(), capabilities.put()), S_OK);
        return capabilities;
    }
    static std::wstring Option(const std::wstring& feature, const std::wstring& option,
                               const std::wstring& inside = L"") {
        return L"<psf:Feature name=\"" + feature + L"\"><psf:Option name=\"" + option + L"\">" + inside +
               L"</psf:Option></psf:Feature>";
    }
    // The element is a ParameterInit or a ScoredProperty, depending on where the keyword takes its
    // number from. The xsi and xsd prefixes are not declared here, so the root of the ticket has
    // to do that.
    static std::wstring Integer(const std::wstring& element, const std::wstring& name, int value) {
        return L"<psf:" + element + L" name=\"" + name + L"\"><psf:Value xsi:type=\"xsd:integer\">" +
               std::to_wstring(value) + L"</psf:Value></psf:" + element + L">";
    }
    /// Capabilities of a borderless A4 page whose expansion keeps the size.
    TicketDocument RetainedBorderlessCapabilities() {
        auto in = driver.Default();
        in.model.expansionMethod = expansion_method::kRetainSize;
        const auto borderless = driver.Convert(in.pub);
        // The expansion method is a private setting and has to survive Convert, or the tests using
        // this would check a page with another expansion.
        EXPECT_EQ(borderless.model.expansionMethod, expansion_method::kRetainSize);
        const Bytes snapshot(reinterpret_cast<const uint8_t*>(&borderless),
                             reinterpret_cast<const uint8_t*>(&borderless + 1));
        // The two settings travel by different ways: the expansion method inside the snapshot,
        // borderless printing as a keyword.
        return CapabilitiesOf(L"<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value>" +
                              PTProvider::Base64Encode(snapshot) + L"</psf:Value></psf:ParameterInit>" +
                              Option(L"psk:PageBorderless", L"psk:Borderless"));
    }
    // Points to a value that stands elsewhere in the ticket, in the ParameterInit of the same
    // name.
    static std::wstring Reference(const std::wstring& scored, const std::wstring& parameter) {
        return L"<psf:ScoredProperty name=\"" + scored + L"\"><psf:ParameterRef name=\"" + parameter +
               L"\"/></psf:ScoredProperty>";
    }
};

TEST_F(PaperAndLayout, TheImageableAreaOfA4IsInsideItsMarginsAndTurnsWithThePage) {
    // The margins are 3 mm on each side: 210000 - 2 x 3000 = 204000 and 297000 - 2 x 3000 =
    // 291000. Landscape swaps width and height, while the origin stays the same because the
    // margins are equal.
    const struct {
        const wchar_t* orientation;
        const wchar_t *width, *height, *extentWidth, *extentHeight;
    } cases[] = {{L"psk:Portrait", L"210000", L"297000", L"204000", L"291000"},
                 {L"psk:Landscape", L"297000", L"210000", L"291000", L"204000"}};
    for (const auto& c : cases) {
        const auto capabilities = CapabilitiesOf(Option(L"psk:PageOrientation", c.orientation));
        EXPECT_EQ(Imageable(capabilities, L"psk:ImageableSizeWidth"), c.width);
        EXPECT_EQ(Imageable(capabilities, L"psk:ImageableSizeHeight"), c.height);
        EXPECT_EQ(Imageable(capabilities, L"psk:OriginWidth"), L"3000");
        EXPECT_EQ(Imageable(capabilities, L"psk:OriginHeight"), L"3000");
        EXPECT_EQ(Imageable(capabilities, L"psk:ExtentWidth"), c.extentWidth);
        EXPECT_EQ(Imageable(capabilities, L"psk:ExtentHeight"), c.extentHeight);
    }
}

TEST_F(PaperAndLayout, ACustomMediaSizeReachesTheDevmodeByItsParameters) {
    const auto ticket = Ticket(Option(L"psk:PageMediaSize", L"psk:CustomMediaSize",
                                      Reference(L"psk:MediaSizeWidth", L"psk:PageMediaSizeMediaSizeWidth") +
                                          Reference(L"psk:MediaSizeHeight", L"psk:PageMediaSizeMediaSizeHeight")) +
                               Integer(L"ParameterInit", L"psk:PageMediaSizeMediaSizeWidth", 210000) +
                               Integer(L"ParameterInit", L"psk:PageMediaSizeMediaSizeHeight", 297000));
    const auto out = DevmodeOf(ticket);
    EXPECT_EQ(out.pub.dmPaperSize, 256);
    EXPECT_EQ(out.pub.dmPaperWidth, 2100);
    EXPECT_EQ(out.pub.dmPaperLength, 2970);
    // The size is kept in hundredths of an inch too: 2100 / 2.54 = 826.8 is rounded to 827, and
    // 2970 / 2.54 = 1169.3 to 1169.
    EXPECT_EQ(out.common.customWidthInch, 827);
    EXPECT_EQ(out.common.customLengthInch, 1169);

    const auto back = TicketOf(out);
    EXPECT_EQ(ValueBelow(Child(back, L"psk:PageMediaSizeMediaSizeWidth")), L"210000");
    // A ticket of another paper loses the custom size's parameters.
    auto a4 = driver.Default();
    const TicketDocument& rewritten = back;
    // The name rewritten refers to the same document as back, so the A4 settings go into a ticket
    // that still carries the custom parameters. The size passed is that of the whole driver
    // DEVMODE, although the pointer is to its public part.
    ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof a4, &a4.pub, rewritten.get()), S_OK);
    EXPECT_FALSE(Child(rewritten, L"psk:PageMediaSizeMediaSizeWidth"));
    EXPECT_FALSE(Child(rewritten, L"psk:PageMediaSizeMediaSizeHeight"));
}

TEST_F(PaperAndLayout, AUserPaperIsOfferedAndChosenByItsPrivateName) {
    constexpr UICore::Eid kUsersPaper = eid::kFirstUserDefined + 1;
    {
        // The block ends the hub before the provider is asked, so the paper has to be found
        // through what SaveUserElements stored and not in this model.
        DataMgr::CDataManagerInk hub(DataMgr::HubOptions{.printer = printer.handle()});
        UICore::CUICore& model = *hub.GetUICore();
        ASSERT_EQ(model.AddElement(fid::kPaperSize, kUsersPaper), S_OK);
        // Tenths of a millimetre: 1000 and 1500 stand for 100000 and 150000 microns in the
        // documents.
        model.SetNodeIntAttribute(UICore::MakeElementKey(fid::kPaperSize, kUsersPaper), UICore::Attr::kPaperWidth,
                                  1000);
        model.SetNodeIntAttribute(UICore::MakeElementKey(fid::kPaperSize, kUsersPaper), UICore::Attr::kPaperLength,
                                  1500);
        ASSERT_EQ(model.SaveUserElements(fid::kPaperSize), S_OK);
    }
    const std::wstring name = L"ns0000:KXUserDefinePaper10001";
    const auto capabilities = Capabilities();
    const XmlNode feature = Child(capabilities, L"psk:PageMediaSize");
    XmlNode offered;
    for (const XmlNode& option : dom::ChildElements(feature)) {
        if (dom::GetAttribute(option, L"name") == name) offered = option;
    }
    ASSERT_TRUE(offered) << "the user paper is offered under its private name";
    EXPECT_EQ(ValueBelow(offered), L"100000") << "its width in microns";

    // The ticket states the size along with the name, because a paper without its width and height
    // is not applied.
    const auto sized = Integer(L"ScoredProperty", L"psk:MediaSizeWidth", 100000) +
                       Integer(L"ScoredProperty", L"psk:MediaSizeHeight", 150000);
    const auto chosen = TicketOf(DevmodeOf(Ticket(Option(L"psk:PageMediaSize", name, sized))));
    EXPECT_EQ(NamesBelow(Child(chosen, L"psk:PageMediaSize"), L"Option"), std::vector<std::wstring>{name});
    // 10002 was never added, so the name is well formed but has no element behind it, and the
    // default A4 stays.
    const auto missing =
        TicketOf(DevmodeOf(Ticket(Option(L"psk:PageMediaSize", L"ns0000:KXUserDefinePaper10002", sized))));
    EXPECT_EQ(NamesBelow(Child(missing, L"psk:PageMediaSize"), L"Option"), std::vector<std::wstring>{L"psk:ISOA4"})
        << "a user paper that is gone is not chosen";
}

TEST_F(PaperAndLayout, PagesPerSheetComeWithTheirDirection) {
    // The page order for a direction depends on the number of pages: psk:RightBottom is 4 with two
    // pages and 0 with four. A missing or unknown direction gives the same code as
    // psk:RightBottom.
    const struct {
        int pages;
        const wchar_t* direction;
        uint16_t pagesPerSheet, pageOrder;
    } cases[] = {{2, L"psk:RightBottom", 2, 4},
                 {4, L"psk:RightBottom", 4, 0},
                 {2, L"psk:LeftBottom", 2, 5},
                 {4, nullptr, 4, 0},
                 {2, L"psk:Sideways", 2, 4}};
    for (const auto& c : cases) {
        const std::wstring direction = c.direction ? Option(L"psk:PresentationDirection", c.direction) : std::wstring();
        // The option has no name; the number of pages is its scored property. The direction is a
        // feature nested inside this one, beside the option.
        const auto ticket = Ticket(L"<psf:Feature name=\"psk:JobNUpAllDocumentsContiguously\"><psf:Option>" +
                                   Integer(L"ScoredProperty", L"psk:PagesPerSheet", c.pages) + L"</psf:Option>" +
                                   direction + L"</psf:Feature>");
        const auto out = DevmodeOf(ticket);
        EXPECT_EQ(out.common.pagesPerSheet, c.pagesPerSheet) << c.pages;
        EXPECT_EQ(out.common.pageOrder, c.pageOrder) << c.pages;
    }
    const auto back = TicketOf(
        DevmodeOf(Ticket(L"<psf:Feature name=\"psk:JobNUpAllDocumentsContiguously\"><psf:Option>" +
                         Integer(L"ScoredProperty", L"psk:PagesPerSheet", 2) + L"</psf:Option></psf:Feature>")));
    const XmlNode nup = Child(back, L"psk:JobNUpAllDocumentsContiguously");
    EXPECT_EQ(ValueBelow(nup), L"2");
    // The ticket named no direction, yet one is written back along with the number of pages.
    EXPECT_EQ(NamesBelow(nup, L"Feature"), std::vector<std::wstring>{L"psk:PresentationDirection"});
}

TEST_F(PaperAndLayout, TheBindingGutterIsTakenInMicrons) {
    // 10000 microns are 100 tenths of a millimetre. The negative gutter ends as 0, and the way
    // back multiplies by 100 again.
    for (const auto& [gutter, margin] : {std::pair{10000, 100}, std::pair{-150, 0}}) {
        // The model keeps a binding margin only for two-sided printing.
        const auto ticket = Ticket(Option(L"psk:JobDuplexAllDocumentsContiguously", L"psk:TwoSidedLongEdge") +
                                   Option(L"psk:JobBindAllDocuments", L"psk:BindLeft",
                                          Reference(L"psk:BindingGutter", L"psk:JobBindAllDocumentsGutter")) +
                                   Integer(L"ParameterInit", L"psk:JobBindAllDocumentsGutter", gutter));
        const auto out = DevmodeOf(ticket);
        EXPECT_EQ(out.pub.dmDuplex, DMDUP_VERTICAL) << "two-sided printing was turned on first";
        EXPECT_EQ(out.common.bindingMargin, margin) << gutter;
        EXPECT_EQ(ValueBelow(Child(TicketOf(out), L"psk:JobBindAllDocumentsGutter")), std::to_wstring(margin * 100));
    }
}

TEST_F(PaperAndLayout, CopiesAreAnIntegerParameterWithinTheModelsRange) {
    const auto capabilities = Capabilities();
    const XmlNode copies = Child(capabilities, L"psk:JobCopiesAllDocuments");
    ASSERT_TRUE(copies);
    std::vector<std::wstring> values;
    for (const XmlNode& property : dom::ChildElements(copies)) values.push_back(ValueBelow(property));
    // The values stand in document order; indexes 3, 4 and 5 are the maximum, the minimum and the
    // default, here 999, 1 and 1.
    EXPECT_EQ(values, (std::vector<std::wstring>{L"xsd:integer", L"copies", L"1", L"999", L"1", L"1",
                                                 L"psk:Unconditional", L"Copies"}));
    // A number outside 1 to 999 is not moved to the nearest limit: 1000 gives 1 copy, the default,
    // and not 999.
    for (const auto& [asked, got] : {std::pair{5, 5}, std::pair{1000, 1}, std::pair{0, 1}}) {
        EXPECT_EQ(DevmodeOf(Ticket(Integer(L"ParameterInit", L"psk:JobCopiesAllDocuments", asked))).pub.dmCopies, got)
            << asked;
    }
}

}  // namespace

namespace {

/// The sample's borderless expansions in dots, of a printer that states no base resolution.
void ExpansionsInDots(const harness::TestPrinter& printer) {
    std::string model = harness::FileContent(printer.driverFile(L"kx100.cfgx"));
    for (const auto& [from, to] : {std::pair{"U=\"254\"", "U=\"0\""}, std::pair{"<BR v=\"1440\"", "<BR v=\"0\""}}) {
        const size_t at = model.find(from);
        // Without this check a pattern that is not in the file would go unnoticed, and the tests
        // would run with the wrong printer.
        ASSERT_NE(at, std::string::npos) << from;
        model.replace(at, std::strlen(from), to);
    }
    harness::PutFile(printer.driverFile(L"kx100.cfgx"), model);
}

// Has the same helpers as its base, but a printer whose expansions are in dots and whose base
// resolution is 0.
class BorderlessExpansion : public PaperAndLayout {
protected:
    BorderlessExpansion() : PaperAndLayout(ExpansionsInDots) {}
};

TEST_F(PaperAndLayout, ABorderlessExpansionInTenthsAddsNothing) {
    // The sample states its expansions in tenths of a millimetre, which the imageable size does not take.
    const auto capabilities = RetainedBorderlessCapabilities();
    EXPECT_EQ(Imageable(capabilities, L"psk:ImageableSizeWidth"), L"210000");
    EXPECT_EQ(Imageable(capabilities, L"psk:ImageableSizeHeight"), L"297000");
    // Borderless printing did take effect, since a page with margins starts at 3000; the unchanged
    // size above is therefore not due to a lost setting.
    EXPECT_EQ(Imageable(capabilities, L"psk:OriginWidth"), L"0");
}

TEST_F(BorderlessExpansion, AddsTheEntrysDotsAtTheFinestResolutionWhenThePrinterStatesNone) {
    const auto capabilities = RetainedBorderlessCapabilities();
    // 20 + 20 dots at 3600 dpi are 0.3 mm; the paper has no margins.
    EXPECT_EQ(Imageable(capabilities, L"psk:ImageableSizeWidth"), L"210300");
    // Worked out, 40 dots x 254 / 3600 = 2.82 tenths of a millimetre, rounded to 3, which adds 300
    // microns to the height as it does to the width.
    EXPECT_EQ(Imageable(capabilities, L"psk:ImageableSizeHeight"), L"297300");
    EXPECT_EQ(Imageable(capabilities, L"psk:OriginWidth"), L"0");
    EXPECT_EQ(Imageable(capabilities, L"psk:ExtentWidth"), L"210300");
}

}  // namespace

namespace {

/// Takes the elements out of the function's list in the printer's model file.
void RemoveElements(const harness::TestPrinter& printer, const std::string& function,
                    std::initializer_list<const char*> elements) {
    std::string model = harness::FileContent(printer.driverFile(L"kx100.cfgx"));
    const size_t start = model.find("<F f=\"" + function + "\" F=");
    ASSERT_NE(start, std::string::npos) << function;
    const size_t end = model.find("</F>", start);
    for (const char* element : elements) {
        const size_t at = model.find(std::string("<E e=\"") + element + "\"", start);
        // npos is the largest size_t, so this one check covers an element that is missing
        // altogether and one that is found only in a later function.
        ASSERT_LT(at, end) << function << ":" << element;
        // Erases through the two characters that close the tag, so the element has to be a single
        // self-closing tag.
        model.erase(at, model.find("/>", at) + 2 - at);
    }
    harness::PutFile(printer.driverFile(L"kx100.cfgx"), model);
}

/// Adds the attribute text to the element of the function in the printer's model file.
void MarkElement(const harness::TestPrinter& printer, const std::string& function, const std::string& element,
                 const std::string& attribute) {
    std::string model = harness::FileContent(printer.driverFile(L"kx100.cfgx"));
    const size_t start = model.find("<F f=\"" + function + "\" F=");
    ASSERT_NE(start, std::string::npos) << function;
    const std::string tag = "<E e=\"" + element + "\"";
    const size_t at = model.find(tag, start);
    ASSERT_LT(at, model.find("</F>", start)) << function << ":" << element;
    // Goes in right behind the element's number; the leading space keeps the two attributes apart.
    model.insert(at + tag.size(), " " + attribute);
    harness::PutFile(printer.driverFile(L"kx100.cfgx"), model);
}

// Marks one element in each of two functions, with a different attribute for each. The test finds
// them missing as the manual bin, which is hidden, and matte paper, which is disabled. The
// elements stay in the file, unlike those that RemoveElements takes out.
class HiddenAndDisabled : public PaperAndLayout {
protected:
    HiddenAndDisabled()
        : PaperAndLayout([](const harness::TestPrinter& printer) {
              MarkElement(printer, "7", "259", "S=\"f\"");
              MarkElement(printer, "1", "257", "E=\"f\"");
          }) {}
};

TEST_F(HiddenAndDisabled, ElementsAreLeftOutOfTheCapabilities) {
    const auto capabilities = Capabilities();
    const auto bins = NamesBelow(Child(capabilities, L"psk:PageInputBin"), L"Option");
    // The untouched neighbour must still be listed, and just once; an empty list would pass the
    // checks for 0.
    EXPECT_EQ(std::ranges::count(bins, L"psk:Cassette"), 1);
    EXPECT_EQ(std::ranges::count(bins, L"psk:Manual"), 0) << "hidden";
    const auto media = NamesBelow(Child(capabilities, L"psk:PageMediaType"), L"Option");
    EXPECT_EQ(std::ranges::count(media, L"psk:Plain"), 1);
    EXPECT_EQ(std::ranges::count(media, L"psk:PhotographicMatte"), 0) << "disabled";
}

// Without this element the model offers one-sided printing alone, and the choice of binding edges
// shrinks with it.
class WithoutDuplexUnit : public PaperAndLayout {
protected:
    WithoutDuplexUnit()
        : PaperAndLayout([](const harness::TestPrinter& printer) { RemoveElements(printer, "164", {"1"}); }) {}
};

TEST_F(WithoutDuplexUnit, OnlyOneSidedPrintingAndTheLeftEdgeAreOffered) {
    const auto capabilities = Capabilities();
    EXPECT_EQ(NamesBelow(Child(capabilities, L"psk:JobDuplexAllDocumentsContiguously"), L"Option"),
              std::vector<std::wstring>{L"psk:OneSided"});
    EXPECT_EQ(NamesBelow(Child(capabilities, L"psk:JobBindAllDocuments"), L"Option"),
              std::vector<std::wstring>{L"psk:BindLeft"});

    // A ticket may still ask for two-sided printing. The request does not fail; the DEVMODE stays
    // one-sided.
    const auto out = DevmodeOf(Ticket(Option(L"psk:JobDuplexAllDocumentsContiguously", L"psk:TwoSidedLongEdge")));
    EXPECT_EQ(out.pub.dmDuplex, DMDUP_SIMPLEX);
    EXPECT_EQ(NamesBelow(Child(TicketOf(out), L"psk:JobDuplexAllDocumentsContiguously"), L"Option"),
              std::vector<std::wstring>{L"psk:OneSided"});
}

// Taking out two elements leaves a single choice for pages per sheet, so there is no order of
// pages to choose.
class OnePagePerSheet : public PaperAndLayout {
protected:
    OnePagePerSheet()
        : PaperAndLayout([](const harness::TestPrinter& printer) {
              RemoveElements(printer, "20", {"1", "2"});
          }) {}
};

TEST_F(OnePagePerSheet, OffersNoPresentationDirection) {
    const XmlNode nup = Child(Capabilities(), L"psk:JobNUpAllDocumentsContiguously");
    ASSERT_TRUE(nup);
    EXPECT_EQ(NamesBelow(nup, L"Option").size(), 1u);
    EXPECT_TRUE(NamesBelow(nup, L"Feature").empty());
    // Four pages are asked for all the same, and the ticket written back still has no direction.
    const auto out = DevmodeOf(Ticket(
        Option(L"psk:JobNUpAllDocumentsContiguously", L"", Integer(L"ScoredProperty", L"psk:PagesPerSheet", 4))));
    EXPECT_TRUE(NamesBelow(Child(TicketOf(out), L"psk:JobNUpAllDocumentsContiguously"), L"Feature").empty());
}

/// A binding margin whose range, in microns, lies beyond what the document's integers hold.
class WideBindingMargin : public PaperAndLayout {
protected:
    WideBindingMargin()
        : PaperAndLayout([](const harness::TestPrinter& printer) {
              std::string model = harness::FileContent(printer.driverFile(L"kx100.cfgx"));
              const std::string range = "<V n=\"0\" x=\"300\">";
              // The search begins at function 28, so an equal range further up in the file is not
              // touched. If the function is missing, npos as the starting point makes this search
              // fail too, and the assertion reports it.
              const size_t at = model.find(range, model.find("<F f=\"28\" t="));
              ASSERT_NE(at, std::string::npos);
              // 30000000 tenths of a millimetre are 3000000000 microns, more than the 2147483647
              // that a 32-bit integer can hold.
              model.replace(at, range.size(), "<V n=\"-30000000\" x=\"30000000\">");
              harness::PutFile(printer.driverFile(L"kx100.cfgx"), model);
          }) {}
};

TEST_F(WideBindingMargin, TheGuttersRangeIsHeldAtTheEndsOfAnInteger) {
    const XmlNode gutter = Child(Capabilities(), L"psk:JobBindAllDocumentsGutter");
    ASSERT_TRUE(gutter);
    std::vector<std::wstring> values;
    for (const XmlNode& property : dom::ChildElements(gutter)) values.push_back(ValueBelow(property));
    ASSERT_GE(values.size(), 6u);
    // Held at the limits, not wrapped: 3000000000 cut to 32 bits would read as -1294967296, and
    // the maximum would lie below the minimum.
    EXPECT_EQ(values[3], L"2147483647") << "the maximum";
    EXPECT_EQ(values[4], L"-2147483648") << "the minimum";
    EXPECT_EQ(values[5], L"0") << "the default";
}

}  // namespace
