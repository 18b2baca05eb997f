/*
 * Holds the XML form of a model and its binary image to the same answers, and checks what either
 * refuses. Convert loads a body into the XML handler and builds the binary handler from it; Image
 * gives the arrays between the two so that tests can inspect or spoil them. Trees are compared as
 * text made by Describe and DescribeModel. Further tests cover numbers and rules, the lifetime of
 * nodes, saving, and the search for the model information, where a patched DOM method counts the
 * selections made.
 */
#include "platform/files/io/file_reads.h"
#include "platform/guard.h"
#include "platform/spooler/printer_data.h"
#include "tests/uicore/files/model_files.h"
#include "uicore/files/load_mode.h"
#include "uicore/files/xml/model_dom.h"
#include "uicore/files/xml/xml_reader.h"

namespace UICore {
namespace {

// Function 9 stands before 4 although the descriptions list them by number, while the y section
// keeps its own order and has an entry without a number. Escapes, a CDATA section, comments, an
// unlisted element and a flag in the highest bit are each a place where the two forms could part.
constexpr char kModel[] = R"(
  <i><l><PC v="0x10"/><CV sd="a&amp;b"/><Extra note="n">own</Extra><CM><![CDATA[a<b]]></CM></l></i>
  <f>
    <!-- paper -->
    <F f="9" t="0" F="0x80000000"><D><C/></D><R/>
      <E e="1" D="m"><N li="1041"><!-- name -->用紙</N><R><E f="26" e="0"/></R><D/></E>
      <E e="2"/>
    </F>
    <F f="4" t="2"><E e="0"><V n="-9">-5</V><S g="2">longer than reserved</S><K>next</K></E></F>
  </f>
  <p><P F="1"><E f="9" e="2" I="t"/></P></p>
  <y><F f="9"/><F/><F f="4"/></y>)";

class ModelHandlers : public testing::Test {
protected:
    // A failed load is reported but does not stop the conversion. Its result is left to the
    // caller, since several tests expect a refusal or need nothing but the filled `xml_`.
    HRESULT Convert(const std::string& body, uint32_t flags = 0) {
        EXPECT_EQ(xml_.LoadDocument(BytesIn(Document("c", R"(z="3" ctmver="7" pc="2")", body))), S_OK);
        return binary_.LoadFromXml(xml_, flags);
    }
    // The arrays come from `xml_`, so a document must have been loaded first. Every call builds
    // new ones, which the caller may alter freely.
    ModelImage Image() const {
        ModelImage image;
        EXPECT_EQ(xml_.BuildNodeArrays(image), S_OK);
        return image;
    }

    // Declared first and so destroyed last: COM has to outlast the handlers below, which hold its
    // objects.
    ComScope com_;
    harness::TempFolder folder_;
    CModelInfoXmlHandler xml_;
    CModelInfoBinHandler binary_;
};

TEST_F(ModelHandlers, BothFormsBuildTheSameTrees) {
    // 0x80000000 is printed as -2147483648 because integers are held signed, and the y entry
    // without f leaves no trace in `9>4>`.
    const std::wstring expected =
        L"i{l{PC(v=16) CV(sd=a&b) Extra(note=n)\"own\" CM\"a<b\"}}\n"
        L"F(f=4 t=2): E(e=0){V(n=-9)#-5 S(g=2)\"longer than reserved\" K\"next\"}\n"
        L"F(f=9 t=0 F=-2147483648){D{C} R}: E(e=1 D=m){N(li=1041)\"用紙\" R{E(f=26 e=0)} D} E(e=2)\n"
        L"P(F=1){E(f=9 e=2 I=t)}\n"
        L"9>4>";
    ASSERT_EQ(Convert(kModel), S_OK);
    ASSERT_TRUE(binary_.Save(folder_ / L"cache"));
    CModelInfoBinHandler cache;
    ASSERT_EQ(cache.LoadFile(folder_ / L"cache"), S_OK);
    CModelInfoXmlHandler rebuilt;
    rebuilt.UseModelNamespace();
    // The third handler goes from XML to arrays and back, so a loss in either direction shows up
    // in its description.
    ASSERT_TRUE(rebuilt.BuildXmlFromArrays(Image()));

    // The cache has been through a file and the rebuilt document through the arrays, and both must
    // answer the same questions as the original.
    for (const IModelInfoHandler* handler : std::initializer_list<IModelInfoHandler*>{&xml_, &cache, &rebuilt}) {
        EXPECT_EQ(Describe(*handler->GetElementNode(9, 2)), L"E(e=2)");
        EXPECT_EQ(DescribeModel(*handler), expected);
        EXPECT_FALSE(handler->GetElementNode(9, 3));
        EXPECT_FALSE(handler->GetElementNode(5, 0));
        EXPECT_EQ(handler->GetVersion(), 3u);
        EXPECT_EQ(handler->GetCustomVersion(), 7u);
        EXPECT_EQ(handler->GetPrinterCategory(), 2);

        // The filter names function 4 alone, and function 9 must not be built beside it.
        const std::vector<Fid> only{4};
        FunctionMap functions;
        EXPECT_TRUE(handler->BuildFunctions(functions, {.fidFilter = &only}));
        ASSERT_EQ(functions.size(), 1u);
        EXPECT_EQ(functions.at(4)->GetFunctionType(), FunctionType::kInteger);
    }
}

// Callers that work with both forms must go by the tag, as the name of a listed element is empty
// when the node comes from the image.
TEST_F(ModelHandlers, AListedNodeIsNamedByItsElementInXmlAndByNoNameInTheImage) {
    ASSERT_EQ(Convert(kModel), S_OK);
    ASSERT_TRUE(binary_.Save(folder_ / L"cache"));
    CModelInfoBinHandler cache;
    ASSERT_EQ(cache.LoadFile(folder_ / L"cache"), S_OK);
    const auto fromXml = xml_.GetElementNode(9, 1);
    const auto fromImage = cache.GetElementNode(9, 1);
    ASSERT_TRUE(fromXml && fromImage);
    EXPECT_EQ(fromXml->GetKeywordName(), L"E");
    EXPECT_EQ(fromXml->FindChild(Tag::kName)->GetKeywordName(), L"N");
    EXPECT_EQ(fromImage->GetKeywordName(), L"");
    EXPECT_EQ(fromImage->FindChild(Tag::kName)->GetKeywordName(), L"");
}

TEST_F(ModelHandlers, AValueIsReadByItsFunctionsType) {
    // Function 84 holds reals and is declared after an element that recommends one of its values.
    ASSERT_EQ(Convert("<f><F f='5'><E e='1'><V>7</V><R><E f='84' e='0'><V>1.25</V></E><E f='4' e='0'><V>3</V></E>"
                      "</R></E></F><F f='84' t='0x3'><E e='0'><V n='1' x='3'>2</V></E></F><F f='4' t='2'/></f>"),
              S_OK);
    ASSERT_TRUE(binary_.Save(folder_ / L"cache"));
    CModelInfoBinHandler cache;
    ASSERT_EQ(cache.LoadFile(folder_ / L"cache"), S_OK);
    CModelInfoXmlHandler rebuilt;
    rebuilt.UseModelNamespace();
    ASSERT_TRUE(rebuilt.BuildXmlFromArrays(Image()));
    // The V inside the R of function 5 belongs to function 84, whose type 3 is declared later, so
    // 1.25 has to be read as a real. The 3 beside it follows function 4 and stays an integer. The
    // type 0x3 itself is written in hexadecimal.
    for (const IModelInfoHandler* handler : std::initializer_list<IModelInfoHandler*>{&xml_, &cache, &rebuilt}) {
        EXPECT_EQ(Describe(*handler->GetElementNode(84, 0)), L"E(e=0){V(n=1 x=3)~2.000000}");
        EXPECT_EQ(Describe(*handler->GetElementNode(5, 1)), L"E(e=1){V#7 R{E(f=84 e=0){V~1.250000} E(f=4 e=0){V#3}}}");
    }
}

TEST_F(ModelHandlers, RealsAreWrittenAtTheirOwnPrecision) {
    ElementList elements;
    auto& element = *elements.emplace_back(std::make_unique<CCoreItemInfo>());
    element.SetEid(10000);
    element.MarkUserDefined(true, false);
    // With six decimals 1.0000005 is rounded up to 1.000001. Passing through a float would lose
    // enough to give 1.000000, which is how the test notices it.
    element.SetRealValue(1.0000005);  // as a float, 1.00000048
    element.SetRealAttribute(Attr::kMin, 1.0000005);
    CModelInfoXmlHandler user;
    ASSERT_TRUE(user.StoreUserElements(84, elements, {.modelVersion = 3}));
    EXPECT_EQ(dom::Text(user.SelectSingleNode(nullptr, L"//V")), L"1.000001");
    EXPECT_EQ(dom::GetAttribute(user.SelectSingleNode(nullptr, L"//E"), Attr::kMin), L"1.000001");
}

TEST_F(ModelHandlers, BuilderFlagsLeaveOutRulesButNotAFunctionsRecommendations) {
    using namespace load_mode;
    ASSERT_EQ(Convert(kModel, kNoDisableNodes | kNoRecommendNodes | kNoProhibitRules), S_OK);
    // The R directly in function 9 survives, while the D nodes and the R of element 1 are gone.
    // The empty line before `9>4>` shows that the rules still answer, with an empty list.
    EXPECT_THAT(DescribeModel(binary_), testing::EndsWith(L"{R}: E(e=1 D=m){N(li=1041)\"用紙\"} E(e=2)\n\n9>4>"));
}

TEST_F(ModelHandlers, ImageHasTheStoredLayout) {
    // The sizes can be followed through the expected header: 64 bytes of header, 6 nodes of 12
    // bytes up to 136, 9 values of 12 bytes up to 244, 4 string records of 12 bytes up to 292,
    // then 18 bytes of text, 310 in all. An integer is stored as its magnitude and its sign, so -5
    // is 5 followed by -1.
    ASSERT_EQ(xml_.LoadDocument(BytesIn(R"(<d z="3"><x _="v"><S g="3">a</S></x><V>-5</V></d>)")), S_OK);
    // clang-format off
    const uint16_t expected[] = {
        0x1010, 0x1010, 27, 1, 3, 0, 310, 0, 64, 0, 6, 136, 0, 9, 244, 0, 4, 0, 292, 0, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 27, 0xFFFF, 1, 2, 0,       4, 2, 0, 3, 1, 3,             0, 14, 0, 5, 1, 0xFFFF,  // d, x, V
        1, 15, 1, 4, 1, 5,            5, 0, 3, 0xFFFF, 0, 7,        5, 0, 2, 0xFFFF, 0, 8,   // S, "a", -5
        0, 2, 1, 0, 0, 0,             11, 28, 3, 0, 1, 0,                                    // z
        3, 1, 0, 0, 0, 0,             0, 2, 1, 0, 0, 0,             6, 0, 1, 0, 2, 0,        // x, _
        0, 2, 1, 0, 0, 0,             11, 29, 3, 0, 1, 0,           3, 1, 3, 0, 0, 0,        // g, "a"
        1, 1, 5, 0, 0xFFFF, 0xFFFF,
        0, 0, 1, 4, 1, 0,   4, 0, 1, 4, 1, 0,   8, 0, 1, 4, 1, 0,   12, 0, 1, 6, 1, 0,
        'x', 0, '_', 0, 'v', 0, 'a', 0, 0,
    };
    // clang-format on
    EXPECT_THAT(Image().Serialize(), testing::ElementsAreArray(BytesOf(expected)));
}

TEST_F(ModelHandlers, ConversionRefusesWhatTheImageCannotHold) {
    std::string manyNodes;
    // Together with the root this makes 0x10001 nodes, more than the 16-bit indices of the image
    // can number.
    for (int node = 0; node < 0x10000; ++node) manyNodes += "<R/>";
    const struct {
        std::string body;
        HRESULT result;
    } cases[] = {
        {R"(<f><F f="1" S="yes"/></f>)", E_FAIL},
        {R"(<f><F f=""/></f>)", E_FAIL},
        {"<B>00</B>", E_FAIL},
        {"<N>" + std::string(0x8000, 'a') + "</N>", E_FAIL},
        {manyNodes, E_FAIL},
        {"<p/>", S_FALSE},
    };
    for (const auto& c : cases) {
        // The message is cut to 30 characters because two of the bodies are very long.
        EXPECT_EQ(Convert(c.body), c.result) << c.body.substr(0, 30);
        // Whatever the reason, a refused conversion must leave the handler empty and not partly
        // filled.
        EXPECT_FALSE(binary_.IsLoaded());
    }
    // Convert puts z into every root, so this document without it is loaded directly.
    ASSERT_EQ(xml_.LoadDocument(BytesIn(R"(<c ctmver="1"><f><F f="1"/></f></c>)")), S_OK);
    EXPECT_EQ(binary_.LoadFromXml(xml_), S_FALSE) << "no version";
}

TEST_F(ModelHandlers, ALongTextIsKeptWholeInBothForms) {
    const std::string text(400, 'x');
    ASSERT_EQ(Convert("<f><F f='41' t='4'><E e='0'><S>" + text + "</S></E></F></f>"), S_OK);
    // The text is far longer than those of the other models and must come back without being cut,
    // from the DOM as well as from the image.
    for (const IModelInfoHandler* handler : std::initializer_list<IModelInfoHandler*>{&xml_, &binary_}) {
        EXPECT_EQ(handler->GetElementNode(41, 0)->GetChildText(Tag::kString), std::wstring(text.size(), L'x'));
    }
}

TEST_F(ModelHandlers, NodesOutliveTheHandlerThatBuiltThem) {
    // The handlers are held by pointer so that they can be destroyed in the middle of the test
    // while the nodes live on.
    std::vector<std::unique_ptr<IModelInfoHandler>> handlers;
    handlers.push_back(std::make_unique<CModelInfoXmlHandler>());
    handlers.push_back(std::make_unique<CModelInfoBinHandler>());
    for (auto& handler : handlers) {
        // An XML handler loads its own document. For the binary one the fixture's `xml_` serves as
        // the source and stays alive, so what the nodes must survive is the loss of the image.
        auto& xml =
            dynamic_cast<CModelInfoXmlHandler*>(handler.get()) ? static_cast<CModelInfoXmlHandler&>(*handler) : xml_;
        ASSERT_EQ(xml.LoadDocument(BytesIn(Document("c", R"(z="3")", kModel))), S_OK);
        if (auto* binary = dynamic_cast<CModelInfoBinHandler*>(handler.get())) {
            ASSERT_EQ(binary->LoadFromXml(xml), S_OK);
        }

        FunctionMap functions;
        ASSERT_TRUE(handler->BuildFunctions(functions, {}));
        ElementList elements;
        ASSERT_TRUE(handler->GetElementNodes(9, elements));
        RuleList rules;
        ASSERT_TRUE(handler->GetProhibitRules(rules));
        auto element = handler->GetElementNode(4, 0);
        // From here on the nodes must own, or keep alive, the memory that their texts and children
        // lie in. Reading them before this point would prove nothing.
        handler.reset();
        // What the handler's memory would be taken for, were it given back with the handler.
        const std::vector<Bytes> others(64, Bytes(64 * 1024, uint8_t{0xEE}));

        ASSERT_EQ(elements.size(), 2U);
        EXPECT_EQ(Describe(*elements[0]), LR"x(E(e=1 D=m){N(li=1041)"用紙" R{E(f=26 e=0)} D})x");
        EXPECT_EQ(Describe(*element), LR"x(E(e=0){V(n=-9)#-5 S(g=2)"longer than reserved" K"next"})x");
        EXPECT_EQ(functions.at(9)->GetFid(), 9U);
        ASSERT_EQ(rules.size(), 1U);
        EXPECT_EQ(rules[0]->Entries().size(), 1U);
        EXPECT_EQ(rules[0]->Entries()[0].fid, 9U);
    }
}

TEST_F(ModelHandlers, NestingIsBounded) {
    std::string nested;
    // The loop makes kMaxModelDepth - 1 elements, and the root adds the last level allowed.
    for (size_t depth = 1; depth < kMaxModelDepth; ++depth) nested = "<C>" + nested + "</C>";
    ASSERT_EQ(Convert(nested), S_OK);
    ModelImage image = Image();
    EXPECT_TRUE(image.IsSound());

    // The document is a single chain, so the last node is also the deepest. One child is hung
    // below it with consistent links in both directions, which leaves the depth as the reason for
    // the refusal.
    const auto last = static_cast<uint16_t>(image.nodes.size() - 1);
    image.nodes[last].firstChild = last + 1;
    image.nodes[last].childCount = 1;
    image.nodes.push_back({.keyword = image.nodes[last].keyword, .parent = last});
    EXPECT_FALSE(image.IsSound());
    // The XML side must draw the line at the same depth, so one more wrapper is refused there too.
    EXPECT_EQ(xml_.LoadDocument(BytesIn(Document("c", "", "<C>" + nested + "</C>"))), S_FALSE);
}

TEST_F(ModelHandlers, UnsoundImagesDoNotLoad) {
    ASSERT_EQ(Convert(kModel), S_OK);
    // Each function breaks one relation between the arrays: a child index, a count, an attribute
    // index or a string record.
    const struct {
        const char* what;
        void (*spoil)(ModelImage&);
    } cases[] = {
        {"own child", [](ModelImage& image) { image.nodes[1].firstChild = 1; }},
        {"shared children", [](ModelImage& image) { image.nodes[1].firstChild = image.nodes[2].firstChild; }},
        {"run past the end", [](ModelImage& image) { image.nodes[0].childCount = 1000; }},
        {"attributes past the end", [](ModelImage& image) { image.values[0].first = 1000; }},
        {"text past its slot", [](ModelImage& image) { image.strings[0].length = image.strings[0].slotSize; }},
        {"slot wraps around", [](ModelImage& image) { image.strings[0].offset = 0xFFFFFFFE; }},
        {"one long text many times",
         [](ModelImage& image) {
             // Every record is by itself sound, as the longest one is copied over the others; what
             // must be refused is the sum of them. The maximum is returned by value, so the
             // filling does not alter its own source.
             std::ranges::fill(image.strings, std::ranges::max(image.strings, {}, &StringRecord::length));
         }},
        {"missing string", [](ModelImage& image) { image.strings.pop_back(); }},
    };
    for (const auto& c : cases) {
        // A new image for each case keeps one spoiled field from adding to the next.
        ModelImage image = Image();
        c.spoil(image);
        EXPECT_EQ(binary_.LoadBytes(image.Serialize()), S_FALSE) << c.what;
    }
}

TEST_F(ModelHandlers, NoCutOrSpoiledByteCrashesAReader) {
    ASSERT_EQ(Convert(kModel), S_OK);
    const Bytes sound = Image().Serialize();
    for (size_t at = 0; at < sound.size(); ++at) {
        // Every proper beginning of the image, the empty one included, has to be refused.
        EXPECT_EQ(binary_.LoadBytes(ByteView(sound).first(at)), S_FALSE) << at;
        // The masks change the lowest bit, a middle bit and the whole byte, so that small shifts
        // of an index are tried as well as wild values.
        for (const uint8_t flip : {0x01, 0x04, 0xFF}) {
            Bytes spoiled = sound;
            spoiled[at] ^= flip;
            // A refusal is a good answer. Some changed bytes, such as those of a text, still give
            // a sound image, and such an image is then read in full.
            if (binary_.LoadBytes(spoiled) != S_OK) continue;
            EXPECT_FALSE(at < 4 || at == 6 || at == 7) << "magic or format version at " << at;
            // Walking the whole model is the check: an index that loading let through would be
            // followed here.
            DescribeModel(binary_);
        }
    }
}

TEST_F(ModelHandlers, ARulesElementsAreReadAsCompilingItsBuiltNodeReadsThem) {
    // The rules hold what a shortcut could read differently: hexadecimal and octal numbers, a test
    // given twice, a missing f, texts that are no number or boolean, and elements or attributes
    // that do not belong in a rule.
    const char* rules[] = {
        R"(<P F="1" m="5"><E f="9" e="2" I="t"/><E f="0x1A" e="010"/></P>)",
        R"(<P><E f="3" e="2"/><E f="3" e="2" I="t"/><E e="4" I="yes"/><E f="5" e="1" I="m"/><E f="-1" e="x"/></P>)",
        R"(<P><C><E f="3" e="1"/></C><E f="4" e="0" I="f" extra="1"><V>7</V></E><K>text</K></P>)",
    };
    for (const char* rule : rules) {
        // The result is ignored because the comparison needs `xml_` alone, even where the image
        // cannot hold the rule.
        Convert(std::string("<p>") + rule + "</p>");
        RuleList read;
        ASSERT_TRUE(xml_.GetProhibitRules(read));
        ASSERT_EQ(read.size(), 1U);
        // The reference takes the longer way, a full node tree from the same element that is then
        // compiled into entries.
        CCoreProhibitInfo built;
        xml_.BuildNodeFromXml(built, xml_.SelectSingleNode(nullptr, L"p/P"));
        built.Compile();
        EXPECT_EQ(Describe(*read[0]), Describe(built)) << rule;
    }
}

TEST_F(ModelHandlers, AnIntegerAttributeReadsAsTheConversionOfBaseZeroReadsIt) {
    // Base zero lets the prefix choose the base: 010 is 8 and 0x1A is 26. Signs, a leading space,
    // trailing letters, an empty text and values beyond 32 bits are there because a faster reader
    // could part from the conversion at these points.
    for (const wchar_t* text : {L"7", L"0", L"010", L"0x1A", L"-5", L"+3", L" 12", L"123456789", L"4294967295",
                                L"99999999999", L"12abc", L""}) {
        const std::string value = harness::Utf8(text);
        Convert(R"(<p><P><E e=")" + value + R"("/></P></p>)");
        CCoreBaseInfo element;
        xml_.BuildNodeFromXml(element, xml_.SelectSingleNode(nullptr, L"p/P/E"));
        EXPECT_EQ(element.GetIntAttribute(Attr::kEid), ParseCInteger(text)) << value;
    }
}

TEST_F(ModelHandlers, XmlFunctionWithoutANumberThrows) {
    // One number cannot be converted and the other is absent; building has to throw for both and
    // not pass over the function.
    for (const char* body : {R"(<f><F f="x"/></f>)", "<f><F/></f>"}) {
        Convert(body);
        FunctionMap functions;
        EXPECT_THROW(xml_.BuildFunctions(functions, {}), HResultError) << body;
    }
}

// As the replacement is a plain function in the vtable, its count and the original method have to
// be global.
int g_selections = 0;  // single-node patterns asked of an element
void* g_selectSingleNode = nullptr;
HRESULT STDMETHODCALLTYPE CountSelection(IXMLDOMNode* self, BSTR pattern, IXMLDOMNode** found) {
    ++g_selections;
    return reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(IXMLDOMNode*, BSTR, IXMLDOMNode**)>(g_selectSingleNode)(
        self, pattern, found);
}

TEST_F(ModelHandlers, ModelInformationIsTheFirstOfItsNameInDocumentOrder) {
    // Document writes UTF-8 into its declaration, so the row for another encoding needs its own
    // head.
    const auto declared = [](const char* encoding, const std::string& body) {
        return std::string(R"(<?xml version="1.0" encoding=")") + encoding + R"("?><c z="1">)" + body + "</c>";
    };
    // The decoys stand in comments, instructions, values, text and longer or prefixed names, each
    // before the real element. The first match in document order wins even if it lies deeper, and
    // the root itself may be the match.
    const struct {
        const char* what;
        std::string document;
        const wchar_t* expected;
        int selections = 0;  // the pattern visits every node: it answers only where the markup cannot be read
    } cases[] = {
        {"beside the sections", Document("c", "", R"(<f/><i place="1"/><p/><i place="2"/>)"), L"i(place=1)"},
        {"deeper but earlier", Document("c", "", R"(<f><F f="1"><E e="0"><i place="deep"/></E></F></f><i/>)"),
         L"i(place=deep)"},
        {"markup that is no element",
         Document("c", "",
                  R"(<!-- <i place="comment"/> --><?i place="instruction"?><K note="&lt;i place='value'/>">)"
                  R"(&lt;i place="text"/&gt;<![CDATA[<i place="section"/>]]></K><i place="element"/>)"),
         L"i(place=element)"},
        {"other names",
         Document("c", "",
                  R"(<ii/><x:i xmlns:x="urn:x"/><K i="i"/><i)"
                  "\n"
                  R"(place="plain"/>)"),
         L"i(place=plain)"},
        {"the root", Document("i", R"(place="root")", "<i/>"), L"i(place=root){i}"},
        {"none", Document("c", "", "<f/><y/>"), L""},
        {"an encoding whose markup is left to the DOM", declared("GBK", R"(<f/><i place="1"/>)"), L"i(place=1)", 1},
    };
    for (const auto& c : cases) {
        CModelInfoXmlHandler handler;
        ASSERT_EQ(handler.LoadBytes(BytesIn(c.document)), S_OK) << c.what;
        const SlotPatch counted(handler.Root().get(), SlotOf(&IXMLDOMNode::selectSingleNode),
                                reinterpret_cast<void*>(&CountSelection));
        // Stored before the first selection, because CountSelection forwards to it.
        g_selectSingleNode = counted.original();
        // Reset after loading, so that the count covers GetModelInfoNode and nothing else.
        g_selections = 0;
        const auto info = handler.GetModelInfoNode();
        EXPECT_EQ(info ? Describe(*info) : L"", c.expected) << c.what;
        EXPECT_EQ(g_selections, c.selections) << c.what;
    }

    // What was noted of one document does not answer for the next.
    CModelInfoXmlHandler handler;
    ASSERT_EQ(handler.LoadBytes(BytesIn(Document("c", "", R"(<i place="1"/>)"))), S_OK);
    // The same handler takes a second document. A position remembered from the first would answer
    // with place 1.
    ASSERT_EQ(handler.LoadDocument(BytesIn(Document("c", "", R"(<i place="2"/>)"))), S_OK);
    EXPECT_EQ(Describe(*handler.GetModelInfoNode()), L"i(place=2)");
}

TEST_F(ModelHandlers, SavedXmlKeepsItsContentAndAnUnsignedStamp) {
    ASSERT_EQ(Convert(kModel), S_OK);
    // The stamp is above the largest signed 32-bit number, so writing it as signed would make it
    // negative.
    ASSERT_TRUE(xml_.SetFileVersion(3000000000));
    harness::TestPrinter printer;
    ASSERT_TRUE(xml_.Save(folder_ / L"saved.xml"));
    ASSERT_TRUE(xml_.SaveToPrinterData(printer.handle(), L"Copy"));

    const Bytes stored = GetPrinterDataBinary(printer.handle(), L"Copy").value();
    // The stored value must end with the markup itself, without a terminator or the newlines that
    // followed the root in the source.
    EXPECT_EQ(stored.back(), '>');
    for (const Bytes& saved : {ReadWholeFile(folder_ / L"saved.xml").value(), stored}) {
        // The stamp is looked for in the first 256 bytes, where a reader of the raw file expects
        // it, so saving must not push it further down.
        EXPECT_THAT(std::string(saved.begin(), saved.begin() + 256), testing::HasSubstr("ctmver=\"3000000000\""));
        CModelInfoXmlHandler reloaded;
        ASSERT_EQ(reloaded.LoadDocument(saved), S_OK);
        EXPECT_EQ(DescribeModel(reloaded), DescribeModel(binary_));
    }
}

TEST_F(ModelHandlers, NamesAndTextsAreQualifiedByTheRootsPrefixes) {
    // Two prefixes share one namespace, and the second text uses a prefix that is not declared.
    // Names must therefore be matched by namespace and not by prefix.
    harness::PutFile(folder_ / L"a.xml",
                     R"(<r n="1" xmlns:a="urn:a" xmlns:b="urn:a"><k a:t="v">b:y</k><k>c:y</k></r>)");
    CKXXmlHandler reader;
    ASSERT_EQ(reader.Load(folder_ / L"a.xml"), S_OK);
    const XmlNodes keys = reader.SelectNodes(nullptr, L"./k");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(reader.GetAttribute(keys[0], L"t", L"urn:a"), L"v");
    // The prefix b leads to the same urn:a as a does.
    EXPECT_EQ(reader.GetTextAsQName(keys[0]).value().uri, L"urn:a");
    EXPECT_FALSE(reader.GetTextAsQName(keys[1]));
    // A namespace that the root does not declare leaves the prefix empty but keeps the colon.
    EXPECT_EQ(reader.QualifyName(L"x", L"urn:other"), L":x");

    ASSERT_EQ(xml_.LoadFile(folder_ / L"a.xml"), S_OK);
    const XmlNode added = xml_.CreateNode(L"urn:a", L"k");
    // With a and b both standing for the namespace, the one declared first is used.
    EXPECT_EQ(dom::Name(added), L"a:k");
    EXPECT_TRUE(xml_.SetAttribute(added, L"t", L"w", L"urn:a"));
    EXPECT_EQ(xml_.GetAttribute(added, L"t", L"urn:a"), L"w");
    EXPECT_TRUE(xml_.SetNodeText(added, L"z", L"urn:a"));
    EXPECT_EQ(xml_.GetQualifiedNodeText(added).value().local, L"z");
    // No prefix of the root leads to this namespace, so no node is made, whereas QualifyName still
    // gives a name.
    EXPECT_FALSE(xml_.CreateNode(L"urn:other", L"k"));
}

}  // namespace
}  // namespace UICore
