// The few generic DOM operations that the model files need; `model_dom.h` adds those in the files' vocabulary. A null
// node has no children, attributes or text. Walks throw HResultError when the DOM fails, so that half a document never
// passes for the whole.
#pragma once

#include <windows.h>

#include <msxml.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/com.h"
#include "platform/guard.h"

namespace UICore {

using XmlDocument = ComPtr<IXMLDOMDocument>;
using XmlNode = ComPtr<IXMLDOMNode>;
using XmlNodes = std::vector<XmlNode>;

struct QualifiedName {
    std::wstring prefix;
    std::wstring local;
};
/// Splits at the first colon; without one the prefix is empty.
QualifiedName SplitQualifiedName(std::wstring_view name);

namespace dom {

struct Attribute {
    std::wstring name;
    std::wstring value;
};

/// An empty document that loads synchronously, without validation and without fetching anything.
HRESULT NewDocument(XmlDocument& document);
/// S_FALSE, and no document, for bytes that are no well-formed XML or are nested too deeply.
HRESULT Parse(ByteView bytes, XmlDocument& document);
std::optional<Bytes> Serialize(const XmlDocument& document);
XmlNode Root(const XmlDocument& document);
/// The object's node interface, or null.
XmlNode AsNode(IUnknown* object);
/// The node's element interface, or null.
ComPtr<IXMLDOMElement> AsElement(const XmlNode& node);

DOMNodeType Type(const XmlNode& node);
std::wstring Name(const XmlNode& node);
std::wstring BaseName(const XmlNode& node);
/// The same, without a copy.
Bstr BaseNameText(const XmlNode& node);
/// A text node's characters, exactly.
std::wstring Value(const XmlNode& node);
/// All the text inside an element.
std::optional<std::wstring> Text(const XmlNode& node);

XmlNodes Children(const XmlNode& node);
/// Calls `visit` with each child in order, without gathering them first.
template <class Visit>
void ForEachChild(const XmlNode& node, Visit&& visit) {
    XmlNode child;
    if (node) ThrowIfFailed(node->get_firstChild(child.put()));
    while (child) {
        visit(child);
        XmlNode next;
        ThrowIfFailed(child->get_nextSibling(next.put()));
        child = std::move(next);
    }
}
XmlNodes ChildElements(const XmlNode& node);
/// Calls `visit` with each element child in order, without gathering them first.
template <class Visit>
void ForEachChildElement(const XmlNode& node, Visit&& visit) {
    ForEachChild(node, [&](const XmlNode& child) {
        if (Type(child) == NODE_ELEMENT) visit(child);
    });
}
/// The element at that position among the elements of its parent at each level below `node`; `node` itself for an
/// empty path, and null where there is none.
XmlNode ElementAt(const XmlNode& node, std::span<const size_t> path);
/// Patterns are XSL Patterns. Build them from known names and numbers only.
XmlNode SelectFirst(const XmlNode& context, std::wstring_view pattern);
XmlNodes SelectAll(const XmlNode& context, std::wstring_view pattern);

/// Namespace declarations count.
bool HasAttributes(const XmlNode& element);
/// The element's attribute map and its length; none for a null element.
std::pair<ComPtr<IXMLDOMNamedNodeMap>, LONG> AttributeMap(const XmlNode& element);
/// Calls `visit(name, value)` with each attribute in document order, without those that cannot be read. The texts
/// last for the call.
template <class Visit>
void ForEachAttribute(const XmlNode& element, Visit&& visit) {
    const auto [map, length] = AttributeMap(element);
    for (LONG index = 0; index < length; ++index) {
        XmlNode attribute;
        if (map->get_item(index, attribute.put()) != S_OK || !attribute) continue;
        Bstr name;
        Variant value;
        ThrowIfFailed(attribute->get_nodeName(name.put()));
        ThrowIfFailed(attribute->get_nodeValue(value.put()));
        visit(name.view(), value.text());
    }
}
/// In document order, without those that cannot be read.
std::vector<Attribute> Attributes(const XmlNode& element);
std::optional<std::wstring> GetAttribute(const XmlNode& element, std::wstring_view name);
bool SetAttribute(const XmlNode& element, std::wstring_view name, std::wstring_view value);

/// The attribute by the OLE conversion to a 32-bit integer, which throws HResultError for a text that it refuses.
std::optional<int32_t> ConvertAttribute(const XmlNode& element, std::wstring_view name);
/// The attribute's magnitude as `ParseNumberAndSign` reads it.
std::optional<uint32_t> AttributeMagnitude(const XmlNode& element, std::wstring_view name);

}  // namespace dom
}  // namespace UICore
