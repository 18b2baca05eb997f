/*
 * Keeps one MSXML document with its root and a namespace table, and reads, searches, builds and
 * saves it. LoadDocument parses bytes and takes the table from the root; CreateDocument starts a
 * blank document, whose root then comes from CreateRootElement. Searches without a context node
 * begin at the root. Names given with a namespace URI take their prefix from the table, so
 * creating elements needs a table as well as a document.
 */
#include "uicore/files/xml/cfg_xml_handler.h"

#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/guard.h"
#include "uicore/files/xml/model_dom.h"

namespace UICore {

// The namespace table stays, so that a document created after a load can still qualify names with
// the prefixes of the one before.
void CCfgXmlHandler::Clear() {
    root_.reset();
    document_.reset();
}

// An unreadable file is parsed as zero bytes, so the caller gets the parser's result and no
// separate read error.
HRESULT CCfgXmlHandler::LoadDocument(const std::wstring& path) {
    return LoadDocument(ReadWholeFile(path).value_or(Bytes{}));
}

// The members are set only after a successful parse, but the old document is cleared before it: a
// failed load leaves no document, not the earlier one. Any result other than S_OK, S_FALSE
// included, counts as failure.
HRESULT CCfgXmlHandler::LoadDocument(ByteView content) {
    Clear();
    return GuardedHResult([&] {
        XmlDocument document;
        const HRESULT parsed = dom::Parse(content, document);
        if (parsed != S_OK) return parsed;
        XmlNode root = dom::Root(document);
        // When the root yields no table, the one already held stays in use.
        if (auto declared = CCfgXmlNamespaceTable::FromRoot(root)) namespaces_ = std::move(declared);
        document_ = std::move(document);
        root_ = std::move(root);
        return S_OK;
    });
}

// The XML declaration must come before everything else, so it is appended here, ahead of any root.
// Until CreateRootElement succeeds, root_ is null.
bool CCfgXmlHandler::CreateDocument() {
    Clear();
    XmlDocument document;
    ComPtr<IXMLDOMProcessingInstruction> declaration;
    const Bstr data(LR"(version="1.0" encoding="UTF-8")");
    if (dom::NewDocument(document) != S_OK ||
        document->createProcessingInstruction(Bstr(L"xml").get(), data.get(), declaration.put()) != S_OK ||
        AppendChildNode(document.get(), declaration.get()) != S_OK) {
        return false;
    }
    document_ = std::move(document);
    return true;
}

// When serialising fails, nothing is written and an existing file stays as it was.
bool CCfgXmlHandler::SaveToFile(const std::wstring& path) const {
    const auto content = dom::Serialize(document_);
    return content && ReplaceFileContents(path, *content);
}

XmlNode CCfgXmlHandler::SelectSingleNode(const XmlNode& context, std::wstring_view pattern) const {
    return dom::SelectFirst(context ? context : root_, pattern);
}

XmlNodes CCfgXmlHandler::SelectNodes(const XmlNode& context, std::wstring_view pattern) const {
    return dom::SelectAll(context ? context : root_, pattern);
}

// Looks at direct children only; the first match wins and later ones of the same name are ignored.
XmlNode CCfgXmlHandler::FindChildElement(const XmlNode& context, std::wstring_view baseName) const {
    for (XmlNode& child : dom::ChildElements(context ? context : root_)) {
        if (dom::BaseName(child) == baseName) return std::move(child);
    }
    return nullptr;
}

// The new element belongs to the document but hangs nowhere until it is appended. The URI is
// passed along with the prefixed name because a prefix alone does not bind a DOM node to its
// namespace.
XmlNode CCfgXmlHandler::CreateNode(std::wstring_view uri, std::wstring_view local) const {
    const auto name = QualifyName(local, uri);
    XmlNode element;
    if (!document_ || !name || local.empty()) return nullptr;
    const Variant type(LONG{NODE_ELEMENT});
    if (document_->createNode(type.get(), Bstr(*name).get(), Bstr(uri).get(), element.put()) != S_OK) return nullptr;
    return element;
}

// A DOM document holds a single root element, so a second one is refused and root_ keeps the
// first.
XmlNode CCfgXmlHandler::CreateRootElement(std::wstring_view uri, std::wstring_view local) {
    const XmlNode element = CreateNode(uri, local);
    if (AppendChildNode(document_.get(), element.get()) != S_OK) return nullptr;
    return root_ = element;
}

// Takes IUnknown so that elements, text and processing instructions can all be passed. A node that
// already has a place in the tree is moved, not copied.
HRESULT CCfgXmlHandler::AppendChildNode(IXMLDOMNode* parent, IUnknown* child) {
    const XmlNode node = dom::AsNode(child);
    if (!parent || !node) return E_FAIL;
    XmlNode appended;
    return parent->appendChild(node.get(), appended.put());
}

bool CCfgXmlHandler::RemoveChild(const XmlNode& parent, const XmlNode& child) {
    XmlNode removed;
    return parent && child && parent->removeChild(child.get(), removed.put()) == S_OK;
}

// Without a URI the name is written as given. With one, a namespaced attribute node is built,
// given its value and only then placed, so a failure on the way leaves the element unchanged;
// placing it replaces an attribute of the same name.
bool CCfgXmlHandler::SetAttribute(const XmlNode& element, std::wstring_view name, std::wstring_view value,
                                  const wchar_t* uri) const {
    if (!document_ || !namespaces_ || !element) return false;
    if (!uri) return dom::SetAttribute(element, name, value);

    const auto qualified = QualifyName(name, uri);
    const Variant type(LONG{NODE_ATTRIBUTE});
    XmlNode attribute;
    XmlNode placed;
    ComPtr<IXMLDOMNamedNodeMap> map;
    return qualified &&
           document_->createNode(type.get(), Bstr(*qualified).get(), Bstr(uri).get(), attribute.put()) == S_OK &&
           attribute->put_nodeValue(Variant(value).get()) == S_OK && element->get_attributes(map.put()) == S_OK &&
           SUCCEEDED(map->setNamedItem(attribute.get(), placed.put()));
}

// An xmlns declaration is reported as copied without being written: MSXML fixes an element's
// namespace when the element is created.
bool CCfgXmlHandler::CopyAttribute(const XmlNode& element, std::wstring_view name, std::wstring_view value) const {
    return name == L"xmlns" || SetAttribute(element, name, value);
}

std::optional<std::wstring> CCfgXmlHandler::GetAttribute(const XmlNode& element, std::wstring_view name,
                                                         const wchar_t* uri) const {
    if (!uri) return dom::GetAttribute(element, name);
    // A URI that the table does not know leaves this empty, and an empty optional equals no
    // attribute's name.
    const auto qualified = QualifyName(name, uri);
    for (auto& attribute : dom::Attributes(element)) {
        if (attribute.name == qualified) return std::move(attribute.value);
    }
    return std::nullopt;
}

// With a URI and a table the text becomes a qualified name: "A4" under prefix "p" is stored as
// "p:A4".
bool CCfgXmlHandler::SetNodeText(const XmlNode& element, std::wstring_view text, const wchar_t* uri) const {
    if (!document_ || !element) return false;
    std::wstring content(text);
    if (uri && namespaces_) {
        const auto prefix = namespaces_->GetPrefixOfNamespace(uri);
        if (!prefix) return false;
        content.insert(0, *prefix + L":");
    }
    // Created before the old text is removed, so that a failure here leaves the element untouched.
    ComPtr<IXMLDOMText> created;
    if (document_->createTextNode(Bstr(content).get(), created.put()) != S_OK) return false;

    // The old text goes first: appended next to it, the new text could merge with it.
    for (const XmlNode& child : dom::Children(element)) {
        // Child elements and comments stay, and the new text lands after them.
        const DOMNodeType type = dom::Type(child);
        if ((type == NODE_TEXT || type == NODE_CDATA_SECTION) && !RemoveChild(element, child)) return false;
    }
    // Empty text ends with the old text removed and no empty node in its place.
    return content.empty() || AppendChildNode(element.get(), created.get()) == S_OK;
}

std::optional<QualifiedText> CCfgXmlHandler::GetQualifiedNodeText(const XmlNode& node) const {
    return namespaces_ ? namespaces_->ResolveText(node) : std::nullopt;
}

// Names in the default namespace stay bare, others get a prefix: "Item" gives "Item" or "p:Item".
// An unknown URI gives nothing, since a bare name would fall into the default namespace.
std::optional<std::wstring> CCfgXmlHandler::QualifyName(std::wstring_view local, std::wstring_view uri) const {
    if (!namespaces_) return std::nullopt;
    if (uri == namespaces_->GetDefaultNamespace()) return std::wstring(local);
    const auto prefix = namespaces_->GetPrefixOfNamespace(uri);
    if (!prefix) return std::nullopt;
    return *prefix + L":" + std::wstring(local);
}

// The root must have a known name and a version; custom version and printer category are optional
// and count as 0.
std::optional<RootInfo> CCfgXmlHandler::GetRootInfo() const {
    const ElementKeyword* keyword = FindElementKeyword(dom::Name(root_));
    const auto version = dom::AttributeMagnitude(root_, ShortName(Attr::kVersion));
    if (!keyword || !version) return std::nullopt;
    return RootInfo{
        keyword->id, *version, dom::AttributeMagnitude(root_, kCustomVersionAttribute).value_or(0),
        static_cast<uint16_t>(dom::AttributeMagnitude(root_, ShortName(Attr::kPrinterCategory)).value_or(0))};
}

// A function that lacks either number is passed over, and the rest are still noted.
FunctionTypes CCfgXmlHandler::DeclaredFunctionTypes() const {
    FunctionTypes types;
    for (const XmlNode& function :
         dom::ChildElements(FindChildElement(nullptr, ShortName(Tag::kFunctionInfo)), Tag::kFunction)) {
        const auto fid = dom::AttributeMagnitude(function, ShortName(Attr::kFid));
        const auto type = dom::AttributeMagnitude(function, ShortName(Attr::kFtype));
        if (fid && type) types.Note(*fid, *type);
    }
    return types;
}

}  // namespace UICore
