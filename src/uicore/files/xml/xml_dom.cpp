/*
 * Wraps the COM calls of the MSXML document model: making, loading and saving a document, walking
 * and querying its nodes, and reading or writing attributes. Bytes enter through Parse, which
 * takes a configured document from NewDocument, checks the prolog, loads through a memory stream
 * and hands the result out only after the nesting check. Nodes then come from Root and from the
 * walks or patterns. The walks throw on a failed call, while Root, Text, SelectFirst and
 * GetAttribute answer a failure as if nothing were there.
 */
#include "uicore/files/xml/xml_dom.h"

#include <msxml2.h>

#include "platform/guard.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uicore/files/model_image.h"
#include "uicore/files/xml/xml_prolog.h"

namespace UICore {

QualifiedName SplitQualifiedName(std::wstring_view name) {
    // For "a:b:c" the prefix is "a" and the local name "b:c".
    const size_t colon = name.find(L':');
    if (colon == name.npos) return {L"", std::wstring(name)};
    return {std::wstring(name.substr(0, colon)), std::wstring(name.substr(colon + 1))};
}

namespace dom {
namespace {

constexpr GUID MsxmlGuid(unsigned long first) {
    return {first, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
}
constexpr CLSID kDocumentClass = MsxmlGuid(0x2933BF90);  // the version-independent one
constexpr IID kNodeInterface = MsxmlGuid(0x2933BF80);
constexpr IID kDocumentInterface = MsxmlGuid(0x2933BF81);
constexpr IID kElementInterface = MsxmlGuid(0x2933BF86);
constexpr IID kDocument2Interface = MsxmlGuid(0x2933BF95);

bool IsTooDeep(const XmlNode& root) {
    std::wstring pattern = L".";
    for (size_t level = 0; level < kMaxModelDepth; ++level) pattern += L"/*";
    return static_cast<bool>(SelectFirst(root, pattern));
}

}  // namespace

ComPtr<IXMLDOMElement> AsElement(const XmlNode& node) {
    return node.As<IXMLDOMElement>(kElementInterface);
}

HRESULT NewDocument(XmlDocument& document) {
    // The caller's pointer is cleared first and set only after the last property is accepted, so a
    // failure never leaves it with an old or half-configured document.
    document.reset();
    ComPtr<IClassFactory> factory;
    // COM must already be initialized on the calling thread, or this fails.
    HRESULT result =
        CoGetClassObject(kDocumentClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.put_void());
    if (FAILED(result)) return result;

    XmlDocument created;
    result = factory->CreateInstance(nullptr, kDocumentInterface, created.put_void());
    if (FAILED(result)) return result;
    if (!created) return E_FAIL;
    // With synchronous loading, load returns after parsing has ended, so Parse can test its result
    // and take the root at once.
    result = created->put_async(VARIANT_FALSE);
    if (FAILED(result)) return result;
    // A DOM that would still fetch or validate against what a document names is no DOM to read files with.
    result = created->put_validateOnParse(VARIANT_FALSE);
    if (FAILED(result)) return result;
    result = created->put_resolveExternals(VARIANT_FALSE);
    if (FAILED(result)) return result;
    // A document type could declare entities that grow without bound; the prolog check refuses it first, since
    // not every DOM keeps this property.
    const auto withProperties = created.As<IXMLDOMDocument2>(kDocument2Interface);
    // Without this interface the property below cannot be set, so the document is refused rather
    // than used without it.
    if (!withProperties) return E_NOINTERFACE;
    VARIANT prohibit{};
    prohibit.vt = VT_BOOL;
    prohibit.boolVal = VARIANT_TRUE;
    result = withProperties->setProperty(Bstr(L"ProhibitDTD").get(), prohibit);
    if (FAILED(result)) return result;
    document = std::move(created);
    return S_OK;
}

HRESULT Parse(ByteView bytes, XmlDocument& document) {
    document.reset();
    XmlDocument parsed;
    // The document is made before the bytes are looked at, so a DOM that cannot be created is
    // reported as an error even for empty input. S_FALSE is left for content that is refused; it
    // passes SUCCEEDED, so callers must compare with S_OK or test the document.
    HRESULT result = NewDocument(parsed);
    if (FAILED(result)) return result;
    if (bytes.empty() || !HasPlainProlog(bytes)) return S_FALSE;

    ComPtr<IStream> stream;
    result = CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    if (SUCCEEDED(result)) result = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    // Writing leaves the stream position at the end; without going back to the start, load would
    // find nothing to read.
    if (SUCCEEDED(result)) result = stream->Seek({}, STREAM_SEEK_SET, nullptr);
    if (FAILED(result)) return result;

    VARIANT_BOOL loaded = VARIANT_FALSE;
    // MSXML reports malformed text as S_FALSE, which is no failure code, hence the comparison with
    // S_OK.
    if (parsed->load(Variant(stream.get()).get(), &loaded) != S_OK || !loaded) return S_FALSE;
    const XmlNode root = Root(parsed);
    if (!root) return E_FAIL;
    // Read from the bytes where it can be: the pattern costs a tenth of a large model's load.
    const auto deepest = DeepestElement(bytes);
    // A depth equal to the limit is still accepted. The pattern query runs only when the bytes
    // gave no answer.
    if (deepest ? *deepest > kMaxModelDepth : IsTooDeep(root)) return S_FALSE;
    document = std::move(parsed);
    return S_OK;
}

std::optional<Bytes> Serialize(const XmlDocument& document) {
    ComPtr<IStream> stream;
    STATSTG status{};
    if (!document || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) ||
        document->save(Variant(stream.get()).get()) != S_OK || FAILED(stream->Stat(&status, STATFLAG_NONAME)) ||
        FAILED(stream->Seek({}, STREAM_SEEK_SET, nullptr))) {
        return std::nullopt;
    }
    // The size comes from the stream's statistics, and a read that returns fewer bytes gives no
    // result instead of a truncated file.
    Bytes bytes(status.cbSize.LowPart);
    ULONG read = 0;
    if (FAILED(stream->Read(bytes.data(), status.cbSize.LowPart, &read)) || read != bytes.size()) return std::nullopt;
    return bytes;
}

XmlNode Root(const XmlDocument& document) {
    ComPtr<IXMLDOMElement> root;
    if (document) document->get_documentElement(root.put());
    return AsNode(root.get());
}

XmlNode AsNode(IUnknown* object) {
    return ComPtr<IUnknown>(object).As<IXMLDOMNode>(kNodeInterface);
}

DOMNodeType Type(const XmlNode& node) {
    // A null node keeps this value, so comparisons with NODE_ELEMENT simply fail for it.
    DOMNodeType type = NODE_INVALID;
    if (node) ThrowIfFailed(node->get_nodeType(&type));
    return type;
}

std::wstring Name(const XmlNode& node) {
    Bstr name;
    if (node) ThrowIfFailed(node->get_nodeName(name.put()));
    return name.str();
}

std::wstring BaseName(const XmlNode& node) {
    return BaseNameText(node).str();
}

Bstr BaseNameText(const XmlNode& node) {
    Bstr name;
    if (node) ThrowIfFailed(node->get_baseName(name.put()));
    return name;
}

std::wstring Value(const XmlNode& node) {
    Variant value;
    if (node) ThrowIfFailed(node->get_nodeValue(value.put()));
    return std::wstring(value.text());
}

std::optional<std::wstring> Text(const XmlNode& node) {
    Bstr text;
    if (!node || FAILED(node->get_text(text.put())) || !text) return std::nullopt;
    return text.str();
}

XmlNodes Children(const XmlNode& node) {
    XmlNodes children;
    // The children are gathered before the caller sees them, so it may remove or move them while
    // looping; ForEachChild asks a child for its sibling only after the visit.
    ForEachChild(node, [&](const XmlNode& child) { children.push_back(child); });
    return children;
}

XmlNodes ChildElements(const XmlNode& node) {
    XmlNodes children = Children(node);
    std::erase_if(children, [](const XmlNode& child) { return Type(child) != NODE_ELEMENT; });
    return children;
}

XmlNode ElementAt(const XmlNode& node, std::span<const size_t> path) {
    // The path {1, 0} means the first element child of the second element child. Once a position
    // is not found, the node stays null through the remaining steps.
    XmlNode at = node;
    for (const size_t position : path) {
        XmlNode child;
        if (at) ThrowIfFailed(at->get_firstChild(child.put()));
        for (size_t before = position; child;) {
            // The count drops only at elements, since text and comments fail the first test. For
            // position 1, the first element lowers it to 0 and the second one stops the loop.
            if (Type(child) == NODE_ELEMENT && before-- == 0) break;
            XmlNode next;
            ThrowIfFailed(child->get_nextSibling(next.put()));
            child = std::move(next);
        }
        at = std::move(child);
    }
    return at;
}

XmlNode SelectFirst(const XmlNode& context, std::wstring_view pattern) {
    XmlNode found;
    // No match gives S_FALSE and a bad pattern an error; both end as null.
    if (!context || context->selectSingleNode(Bstr(pattern).get(), found.put()) != S_OK) return nullptr;
    return found;
}

XmlNodes SelectAll(const XmlNode& context, std::wstring_view pattern) {
    XmlNodes found;
    ComPtr<IXMLDOMNodeList> list;
    if (!context || FAILED(context->selectNodes(Bstr(pattern).get(), list.put())) || !list) return found;
    // S_FALSE marks the end of the list, whereas a failure throws, so a partly read list is not
    // returned.
    for (XmlNode node; ThrowIfFailed(list->nextNode(node.put())) == S_OK && node;) found.push_back(node);
    return found;
}

std::pair<ComPtr<IXMLDOMNamedNodeMap>, LONG> AttributeMap(const XmlNode& element) {
    ComPtr<IXMLDOMNamedNodeMap> map;
    // The length stays 0 unless a map was obtained, so loops bounded by it never touch a null map.
    LONG length = 0;
    if (element) ThrowIfFailed(element->get_attributes(map.put()));
    if (map) ThrowIfFailed(map->get_length(&length));
    return {std::move(map), length};
}

bool HasAttributes(const XmlNode& element) {
    return AttributeMap(element).second > 0;
}

std::vector<Attribute> Attributes(const XmlNode& element) {
    std::vector<Attribute> attributes;
    ForEachAttribute(element, [&](std::wstring_view name, std::wstring_view value) {
        attributes.push_back({std::wstring(name), std::wstring(value)});
    });
    return attributes;
}

std::optional<std::wstring> GetAttribute(const XmlNode& element, std::wstring_view name) {
    const auto owner = AsElement(element);
    Variant value;
    // A missing attribute makes getAttribute return S_FALSE, so only S_OK with a text value
    // counts.
    if (!owner || name.empty() || owner->getAttribute(Bstr(name).get(), value.put()) != S_OK || !value.IsText()) {
        return std::nullopt;
    }
    return std::wstring(value.text());
}

bool SetAttribute(const XmlNode& element, std::wstring_view name, std::wstring_view value) {
    const auto owner = AsElement(element);
    // Adds the attribute or replaces its value; a node that is no element gives false.
    return owner && !name.empty() && owner->setAttribute(Bstr(name).get(), Variant(value).get()) == S_OK;
}

std::optional<int32_t> ConvertAttribute(const XmlNode& element, std::wstring_view name) {
    const auto text = GetAttribute(element, name);
    if (!text) return std::nullopt;
    const Variant source(*text);
    Variant number;
    // A missing attribute has already returned nothing, but one that is present and not numeric,
    // such as "abc" or an empty text, throws here. The cast is for the parameter type: with a
    // separate destination the source is not changed.
    ThrowIfFailed(VariantChangeType(number.put(), const_cast<VARIANT*>(&source.get()), 0, VT_I4));
    return number.get().lVal;
}

std::optional<uint32_t> AttributeMagnitude(const XmlNode& element, std::wstring_view name) {
    // A missing attribute is parsed as an empty text, and the sign that the parser reports is not
    // passed on.
    const auto number = ParseNumberAndSign(GetAttribute(element, name).value_or(L""));
    return number ? std::optional(number->magnitude) : std::nullopt;
}

}  // namespace dom
}  // namespace UICore
