/*
 * Checks what is turned away before or while a model document enters the MSXML parser: document
 * types, unreadable encodings and nesting beyond kMaxModelDepth. The same text is encoded in
 * several ways and given to a new handler, and a redirected stream function counts whether the
 * parser was reached. The last test replaces methods in the vtable that DOM documents share, to
 * see which properties a new document sets and what happens when one is refused.
 */
#include <msxml2.h>

#include "harness/redirect.h"
#include "tests/uicore/files/model_files.h"
#include "uicore/files/xml/cfg_xml_handler.h"
#include "uicore/files/xml/xml_dom.h"
#include "uicore/files/xml/xml_prolog.h"

namespace UICore {
namespace {

// The forms ending in Mark begin with a byte order mark, the others do not. Failure messages print
// the position in this list as a number.
enum class Encoding { kUtf8, kUtf8Mark, kUtf16LeMark, kUtf16Le, kUtf16BeMark, kUtf16Be };

/// The ASCII text in that encoding; a declaration that names UTF-8 names UTF-16 in the wide forms.
Bytes Encode(std::string text, Encoding encoding) {
    Bytes bytes;
    if (encoding == Encoding::kUtf8 || encoding == Encoding::kUtf8Mark) {
        if (encoding == Encoding::kUtf8Mark) bytes = {0xEF, 0xBB, 0xBF};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
    // The name is exchanged while the text is still narrow, so the declaration agrees with the
    // bytes written below. Other names, such as UTF-7, stay as they are.
    if (const size_t at = text.find("UTF-8"); at != std::string::npos) text.replace(at, 5, "UTF-16");
    const bool little = encoding == Encoding::kUtf16LeMark || encoding == Encoding::kUtf16Le;
    if (encoding == Encoding::kUtf16LeMark) bytes = {0xFF, 0xFE};
    if (encoding == Encoding::kUtf16BeMark) bytes = {0xFE, 0xFF};
    for (const char c : text) {
        // ASCII fits in one byte, so the other half is zero: `<` becomes 3C 00 in little endian
        // and 00 3C in big endian.
        bytes.push_back(little ? static_cast<uint8_t>(c) : 0);
        bytes.push_back(little ? 0 : static_cast<uint8_t>(c));
    }
    return bytes;
}

int g_streams = 0;  // documents handed to the parser

TEST(DocumentTypes, AreRefusedBeforeTheParserInEveryEncodingItReads) {
    const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const std::string doctype = R"(<!DOCTYPE c [<!ENTITY a "x">]>)";
    // The two accepted rows with markup inside a comment and an instruction keep the check from
    // being a plain search for the word. The row with the unclosed comment must be refused
    // although the document type lies inside it.
    const struct {
        const char* what;
        std::string prolog;
        bool refused;
    } cases[] = {
        {"declaration only", declaration + "\n", false},
        {"no declaration", "", false},
        {"document type named in a comment and an instruction",
         declaration + "<!-- <!DOCTYPE c> - > --><?note <!DOCTYPE c> ? >?>\n", false},
        {"document type after the declaration", declaration + doctype, true},
        {"document type without a declaration", doctype, true},
        {"document type after a comment and an instruction", declaration + "<!-- a -->\n<?note x?>\n" + doctype, true},
        {"document type after a comment that is not closed", declaration + "<!-- a " + doctype, true},
        {"another encoding that the check cannot read", R"(<?xml version="1.0" encoding="UTF-7"?>)", true},
    };
    const ComScope com;
    for (const auto& c : cases) {
        for (const Encoding encoding : {Encoding::kUtf8, Encoding::kUtf8Mark, Encoding::kUtf16LeMark,
                                        Encoding::kUtf16Le, Encoding::kUtf16BeMark, Encoding::kUtf16Be}) {
            // The parser takes UTF-16 only with its mark or a declaration.
            const bool wideWithoutMark = encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be;
            // Only accepted documents are skipped. The refused ones still run in these encodings,
            // because their answer does not depend on what the parser can read.
            if (!c.refused && c.prolog.empty() && wideWithoutMark) continue;
            const Bytes document = Encode(c.prolog + R"(<c z="1"><y/></c>)", encoding);
            // The count starts again for each document, as the expectation below is for a single
            // load.
            g_streams = 0;
            const auto counted =
                REDIRECT(CreateStreamOnHGlobal, [](auto original, HGLOBAL memory, BOOL free, IStream** out) {
                    ++g_streams;
                    return original(memory, free, out);
                });
            CCfgXmlHandler handler;
            const HRESULT loaded = handler.LoadDocument(document);
            const std::string where = std::string(c.what) + ", encoding " + std::to_string(int(encoding));
            // Refusal is S_FALSE rather than an error code, and no stream shows that it came
            // before the parser. An accepted document makes exactly one stream.
            EXPECT_EQ(loaded, c.refused ? S_FALSE : S_OK) << where;
            EXPECT_EQ(g_streams, c.refused ? 0 : 1) << where;
        }
    }
}

TEST(DocumentTypes, NestingIsBoundedInEveryEncodingWhateverTheMarkupHolds) {
    // Each element is one level; the innermost is written as `inner`, and `noise` stands in every element.
    const struct {
        const char* what;
        std::string noise, inner;
    } cases[] = {
        {"plain elements", "", "<C></C>"},
        {"an empty element innermost", "", "<C/>"},
        {"attribute values with markup characters", "", R"(<C a="/>" b='>'/>)"},
        {"tags in a comment, a section and an instruction", "<!-- <C><C> --><![CDATA[<C><C>]]><?pi <C><C>?>", "<C/>"},
        {"closing markup in text and values", "a > b", R"(<C a="x>y"> ]]&gt; </C>)"},
    };
    const ComScope com;
    for (const auto& c : cases) {
        // The greatest depth allowed and the one just above it pin the limit from both sides.
        for (const size_t depth : {kMaxModelDepth, kMaxModelDepth + 1}) {
            std::string body = c.inner;
            // The root is level 1 and `inner` the last, so the loop adds depth - 2 wrappers. For a
            // depth of 4 it runs for levels 2 and 3: c, C, C and the innermost C.
            for (size_t level = 2; level < depth; ++level) body = "<C>" + c.noise + body + "</C>";
            const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><c z="1">)" + body + "</c>";
            for (const Encoding encoding : {Encoding::kUtf8, Encoding::kUtf16LeMark, Encoding::kUtf16BeMark}) {
                CCfgXmlHandler handler;
                EXPECT_EQ(handler.LoadDocument(Encode(text, encoding)), depth > kMaxModelDepth ? S_FALSE : S_OK)
                    << c.what << ", depth " << depth << ", encoding " << int(encoding);
            }
        }
    }
    // A second byte of these may look like the end of a section: their documents are left to the parser's walk.
    for (const char* encoding : {"Shift_JIS", "gbk", "BIG5"}) {
        // Without an answer from DeepestElement the depth is unknown, which differs from a depth
        // of zero.
        const std::string text = std::string(R"(<?xml version="1.0" encoding=")") + encoding + R"("?><c/>)";
        EXPECT_FALSE(DeepestElement(BytesIn(text))) << encoding;
    }
    // In EUC-JP the bytes of a multibyte character have their high bit set, so none looks like
    // markup and the count can be trusted: c is 1 and C is 2.
    EXPECT_EQ(DeepestElement(BytesIn(R"(<?xml version="1.0" encoding="EUC-JP"?><c><C/></c>)")), 2U);
}

// Stands in for a property setter that takes one boolean. The signature must match those of the
// slots it replaces, since the callers go through the vtable.
HRESULT STDMETHODCALLTYPE Refuse(IXMLDOMDocument*, VARIANT_BOOL) {
    return E_ACCESSDENIED;
}

// A function placed in a vtable has no room for state of its own, so its record and the method it
// replaced are kept in globals.
std::vector<std::pair<std::wstring, VARIANT_BOOL>> g_properties;
void* g_setProperty = nullptr;
HRESULT STDMETHODCALLTYPE KeepPropertyName(IXMLDOMDocument2* self, BSTR name, VARIANT value) {
    // The 2 marks a value that is not a boolean; it equals neither VARIANT_TRUE, which is -1, nor
    // VARIANT_FALSE.
    g_properties.emplace_back(name, value.vt == VT_BOOL ? value.boolVal : VARIANT_BOOL{2});
    // The call is passed on so that the document is really configured and NewDocument sees the
    // true result.
    return reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(IXMLDOMDocument2*, BSTR, VARIANT)>(g_setProperty)(self, name,
                                                                                                          value);
}

TEST(DocumentTypes, ANewDocumentProhibitsThemAndFailsWhereTheDomKeepsWhatADocumentNames) {
    const ComScope com;
    // This document lends its vtable. A patch made through it also reaches the documents that
    // NewDocument creates later, as they are of the same class.
    XmlDocument probe;
    ASSERT_EQ(dom::NewDocument(probe), S_OK);
    {
        const SlotPatch recorded(probe.get(), SlotOf(&IXMLDOMDocument2::setProperty),
                                 reinterpret_cast<void*>(&KeepPropertyName));
        // Must be set before NewDocument runs, because KeepPropertyName calls through it.
        g_setProperty = recorded.original();
        g_properties.clear();
        XmlDocument document;
        EXPECT_EQ(dom::NewDocument(document), S_OK);
        EXPECT_THAT(g_properties,
                    testing::Contains(std::pair<std::wstring, VARIANT_BOOL>(L"ProhibitDTD", VARIANT_TRUE)));
    }
    const struct {
        const char* what;
        size_t slot;
    } cases[] = {
        {"validation", SlotOf(&IXMLDOMDocument::put_validateOnParse)},
        {"external references", SlotOf(&IXMLDOMDocument::put_resolveExternals)},
    };
    for (const auto& c : cases) {
        // One setter is refused at a time, and the slot is restored before the next row, so each
        // error has a single cause.
        const SlotPatch refused(probe.get(), c.slot, reinterpret_cast<void*>(&Refuse));
        XmlDocument document;
        // The setter's own error has to come back, and the caller must be left without a document
        // that could be used half configured.
        EXPECT_EQ(dom::NewDocument(document), E_ACCESSDENIED) << c.what;
        EXPECT_FALSE(document) << c.what;
    }
}

}  // namespace
}  // namespace UICore
