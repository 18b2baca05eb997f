/*
 * Reads and builds one XML document at a time through MSXML, translating between (local name, URI)
 * pairs and the prefixed text in the document. The namespace table comes first, then a document is
 * attached, which learns the prefixes of its root; only then can a name with a namespace be
 * written. Finders walk the tree level by level and compare resolved names, while
 * `CreateNamedElement` and `SetTypedValue` finish an element before they append it. `Guard` and
 * `GuardOr` wrap DOM work, turn exceptions into results and note a lack of memory in a flag that
 * outlives the call.
 */
#include "ptprovider/xml/pt_xml_handler.h"

#include <climits>
#include <cwctype>
#include <utility>

#include "platform/driver_interface.h"
#include "platform/guard.h"
#include "platform/numbers.h"

namespace PTProvider {
namespace dom = UICore::dom;

namespace {

constexpr std::wstring_view kXmlnsPrefix = L"xmlns:";

/// The prefixed namespace declarations on an element. A DOM may list them incompletely, so each prefix of the table
/// is also asked for by name.
std::vector<std::pair<std::wstring, std::wstring>> DeclarationsOf(const XmlNode& element,
                                                                  std::span<const NamespaceRow> table) {
    std::vector<std::pair<std::wstring, std::wstring>> declarations;
    // The first value for a prefix wins, so the attribute pass decides and the table pass only
    // fills in what it missed.
    const auto add = [&](std::wstring_view prefix, std::wstring value) {
        for (const auto& held : declarations) {
            if (held.first == prefix) return;
        }
        declarations.emplace_back(std::wstring(prefix), std::move(value));
    };
    for (auto& attribute : dom::Attributes(element)) {
        const std::wstring_view name = attribute.name;
        // `xmlns:a="u"` gives the pair (a, u). A default `xmlns` declaration has no colon and is
        // passed over, as is a bare `xmlns:`, so this loop adds no empty prefix.
        if (name.starts_with(kXmlnsPrefix) && name.size() > kXmlnsPrefix.size()) {
            add(name.substr(kXmlnsPrefix.size()), std::move(attribute.value));
        }
    }
    for (const NamespaceRow& row : table) {
        if (auto value = dom::GetAttribute(element, std::wstring(kXmlnsPrefix) + std::wstring(row.prefix))) {
            add(row.prefix, std::move(*value));
        }
    }
    return declarations;
}

std::wstring NamespaceOf(const XmlNode& node) {
    Bstr uri;
    if (node) node->get_namespaceURI(uri.put());
    return uri.str();
}

/// Reads as a signed decimal number, saturating at 32 bits.
int32_t ParseInteger(std::wstring_view text) {
    // For "  -12ab", `at` moves past the blanks to 2, the sign sets `negative` and moves it to 3,
    // and the digits 12 give -12.
    size_t at = 0;
    while (at < text.size() && std::iswspace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
    const int64_t magnitude = ReadDecimalDigits(text.substr(at)).value;
    // The sign is applied in 64 bits, before the clamp: -2147483648 has a magnitude one above
    // INT32_MAX and still comes out exact, while 3000000000 becomes 2147483647.
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

/// The first element below `start` that `matches`, level by level, so that a direct child wins over a deeper
/// namesake; null when none does.
template <class Matches>
XmlNode FirstBreadthFirst(const XmlNode& start, Matches&& matches) {
    // The search begins with the children, so `start` itself is not tested. Within a level the
    // nodes keep document order, because the children of each node are queued in turn.
    std::vector<XmlNode> level = dom::ChildElements(start);
    while (!level.empty()) {
        std::vector<XmlNode> next;
        for (const XmlNode& node : level) {
            if (matches(node)) return node;
            for (XmlNode& child : dom::ChildElements(node)) next.push_back(std::move(child));
        }
        level = std::move(next);
    }
    return {};
}

}  // namespace

// A later success does not clear the flag; only `TakeLackOfMemory` does. A caller can therefore
// run several steps and ask once at the end.
template <class Body>
HRESULT CPTXmlHandler::Guard(Body&& body) const {
    const HRESULT result = GuardedHResult(std::forward<Body>(body));
    if (result == E_OUTOFMEMORY) lackedMemory_ = true;
    return result;
}

// For methods whose return type has no room for an HRESULT. An exception yields `failure`, which
// looks like an ordinary empty result; when memory ran out, the flag tells the two apart.
template <class Result, class Body>
Result CPTXmlHandler::GuardOr(Result failure, Body&& body) const {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        lackedMemory_ = true;
    } catch (...) {
    }
    return failure;
}

HRESULT CPTXmlHandler::Initialize(const TicketDocument& document, std::span<const NamespaceRow> table) {
    // The first non-empty table stays and later ones are ignored. The span does not own its rows,
    // so they must outlive the handler. Without a document the table alone is kept, which is
    // enough for `CreateRootElement`.
    if (table_.empty()) table_ = table;
    return document ? SetDocument(document) : S_OK;
}

HRESULT CPTXmlHandler::SetDocument(const TicketDocument& document) {
    // Attaching comes first: the root's own declarations must be known before the table's are
    // added, or a prefix that the document already uses could be bound to something else.
    const HRESULT attached = AttachDocument(document);
    return FAILED(attached) ? attached : DeclareKnownNamespaces();
}

HRESULT CPTXmlHandler::AttachDocument(const TicketDocument& document) {
    return Guard([&]() -> HRESULT {
        // The old state goes first, so a null document, or one without a root element, leaves the
        // handler with no document rather than with the previous one.
        document_.reset();
        root_.reset();
        namespaces_.reset();
        if (!document) return E_INVALIDARG;
        ComPtr<IXMLDOMElement> root;
        const HRESULT found = document->get_documentElement(root.put());
        if (FAILED(found)) return found;
        // MSXML reports a document without a root element by a null pointer and not by a failure
        // code.
        if (!root) return E_FAIL;
        document_ = document;
        root_ = dom::AsNode(root.get());
        namespaces_ = std::make_unique<CXmlNamespaceManager>();
        // The result is not looked at: `AddNamespace` refuses a declaration with an empty URI, and
        // that prefix simply stays unknown.
        for (const auto& [prefix, uri] : DeclarationsOf(root_, table_)) namespaces_->AddNamespace(prefix, uri, true);
        return S_OK;
    });
}

HRESULT CPTXmlHandler::DeclareKnownNamespaces() {
    if (!namespaces_) namespaces_ = std::make_unique<CXmlNamespaceManager>();
    for (const NamespaceRow& row : table_) {
        // Rows declared before a failure stay on the root. When the table has rows but no document
        // is attached, the first row already gives E_FAIL.
        const HRESULT declared = DeclareNamespace(row.prefix, row.uri);
        if (FAILED(declared)) return declared;
    }
    return S_OK;
}

HRESULT CPTXmlHandler::DeclareNamespace(std::wstring_view prefix, std::wstring_view uri) {
    if (!document_ || !root_ || !namespaces_) return E_FAIL;
    // A declared prefix for the URI will do even when it is not the one asked for, so repeating
    // the call adds nothing.
    if (const auto held = namespaces_->GetPrefix(uri); held && held->declared) return S_OK;
    std::wstring free(prefix);
    // An unbound prefix falls back to `uri` and ends the loop, as does one already bound to that
    // URI. If `a` and `a1` stand for other namespaces, the result is `a2`: the number is put after
    // the original prefix each time, not after the last attempt.
    for (int suffix = 1; namespaces_->GetNamespaceURI(free).value_or(std::wstring(uri)) != uri; ++suffix) {
        free = std::wstring(prefix) + std::to_wstring(suffix);
    }
    return Guard([&]() -> HRESULT {
        // The pair is added as undeclared and marked only once the attribute is on the root. After
        // a failed write the flag is still false, so a later call tries again with the same
        // prefix.
        const HRESULT added = namespaces_->AddNamespace(free, uri, false);
        if (FAILED(added)) return added;
        if (!dom::SetAttribute(root_, std::wstring(kXmlnsPrefix) + free, uri)) return E_FAIL;
        return namespaces_->MarkDeclared(free, uri) == S_OK ? S_OK : E_FAIL;
    });
}

std::optional<std::wstring> CPTXmlHandler::GetQualifiedName(const QName& name) const {
    // Plain text takes this way too when `AppendText` passes it with an empty URI, so a colon
    // inside it has no meaning here.
    if (name.uri.empty()) return name.local;
    if (!namespaces_) return std::nullopt;
    const auto prefix = namespaces_->GetPrefix(name.uri);
    if (!prefix) return std::nullopt;
    return prefix->prefix.empty() ? name.local : prefix->prefix + L':' + name.local;
}

// Only the namespace manager's bindings count here. A prefix that an inner element declares is
// either unknown or resolves to the root's namespace, so text found at a node goes through
// `ResolveQualifiedNameAt`.
std::optional<QName> CPTXmlHandler::ResolveQualifiedName(std::wstring_view text) const {
    auto [prefix, local] = UICore::SplitQualifiedName(text);
    if (!namespaces_) return std::nullopt;
    auto uri = namespaces_->GetNamespaceURI(prefix);
    if (!uri) return std::nullopt;
    return QName{std::move(local), std::move(*uri)};
}

std::optional<QName> CPTXmlHandler::ResolveQualifiedNameAt(const XmlNode& node, std::wstring_view text) const {
    auto [prefix, local] = UICore::SplitQualifiedName(text);
    if (!prefix.empty()) {
        const std::wstring declaration = std::wstring(kXmlnsPrefix) + prefix;
        // The root's declarations are those of the namespace manager; only the elements below it are asked.
        for (XmlNode at = node; dom::Type(at) == NODE_ELEMENT;) {
            XmlNode parent;
            if (FAILED(at->get_parentNode(parent.put())) || dom::Type(parent) != NODE_ELEMENT) break;
            if (auto uri = dom::GetAttribute(at, declaration)) {
                // An empty URI takes the prefix away at this level, so the search ends without an
                // answer instead of falling back to the root's binding.
                if (uri->empty()) return std::nullopt;
                return QName{std::move(local), std::move(*uri)};
            }
            at = std::move(parent);
        }
    }
    return ResolveQualifiedName(text);
}

HRESULT CPTXmlHandler::CreateElement(const QName& name, XmlNode& element) const {
    element.reset();
    if (!document_) return E_FAIL;
    const auto qualified = GetQualifiedName(name);
    if (!qualified) return E_FAIL;
    return Guard([&] {
        // The URI goes in along with the prefixed name, because the DOM fixes a node's namespace
        // when it creates the node; `IsElementOfKind` later matches on it.
        return document_->createNode(Variant(LONG{NODE_ELEMENT}).get(), Bstr(*qualified).get(), Bstr(name.uri).get(),
                                     element.put());
    });
}

HRESULT CPTXmlHandler::SetAttribute(const XmlNode& element, const QName& name, std::wstring_view value) const {
    if (!element) return E_INVALIDARG;
    const auto qualified = GetQualifiedName(name);
    if (!qualified) return E_FAIL;
    return Guard([&] { return dom::SetAttribute(element, *qualified, value) ? S_OK : E_FAIL; });
}

std::optional<std::wstring> CPTXmlHandler::GetAttribute(const XmlNode& node, const QName& name) const {
    // Only the prefix that `GetQualifiedName` picks is tried. The same attribute under another
    // prefix is not found, which is why `TypeAttributeOf` goes on to search by namespace.
    const auto qualified = GetQualifiedName(name);
    if (!qualified) return std::nullopt;
    return GuardOr(std::optional<std::wstring>(), [&]() -> std::optional<std::wstring> {
        if (dom::Type(node) != NODE_ELEMENT) return std::nullopt;
        if (auto value = dom::GetAttribute(node, *qualified)) return value;
        // An attribute with a prefix that was set in memory is found only by its name.
        for (auto& attribute : dom::Attributes(node)) {
            if (attribute.name == *qualified) return std::move(attribute.value);
        }
        return std::nullopt;
    });
}

HRESULT CPTXmlHandler::IsAttributeEqual(const XmlNode& node, const QName& attribute, const QName& expected) const {
    const auto value = GetAttribute(node, attribute);
    const auto wanted = GetQualifiedName(expected);
    // This compares text, not resolved names: where two prefixes stand for the namespace, a value
    // written with the second one gives S_FALSE. So does a missing attribute, or an expected name
    // that has no prefix here.
    return value && wanted && *value == *wanted ? S_OK : S_FALSE;
}

HRESULT CPTXmlHandler::AppendText(const XmlNode& node, const QName& text) const {
    if (!node) return E_INVALIDARG;
    if (!document_) return E_FAIL;
    // A name with a URI becomes prefixed text; strings and numbers arrive with an empty URI and
    // are written as they are.
    const auto qualified = GetQualifiedName(text);
    if (!qualified) return E_FAIL;
    return Guard([&]() -> HRESULT {
        ComPtr<IXMLDOMText> content;
        const HRESULT made = document_->createTextNode(Bstr(*qualified).get(), content.put());
        if (FAILED(made)) return made;
        return AppendChild(node, dom::AsNode(content.get()));
    });
}

HRESULT CPTXmlHandler::ReadText(const XmlNode& node, bool qualified, QName& text) const {
    if (!node) return E_INVALIDARG;
    return Guard([&]() -> HRESULT {
        const std::wstring raw = dom::Text(node).value_or(L"");
        if (!qualified) {
            // The raw text goes into `local` without a URI, the form that `AppendText` writes back
            // unchanged.
            text = {raw, L""};
            return S_OK;
        }
        // Resolving from the node itself lets a prefix declared near the text count. On failure
        // `text` keeps what it held.
        auto resolved = ResolveQualifiedNameAt(node, raw);
        if (!resolved) return E_FAIL;
        text = std::move(*resolved);
        return S_OK;
    });
}

// Leaves the handler's own document as it was: to write below the new root, the caller still has
// to attach `document`.
HRESULT CPTXmlHandler::CreateRootElement(const TicketDocument& document, const QName& name) const {
    if (!document) return E_INVALIDARG;
    // The new document binds no prefix yet: take the table's.
    std::wstring qualified = name.local;
    // Prefixes held by the handler belong to whatever document it is attached to, so they are not
    // used. A URI without a row leaves the name unprefixed, and the URI passed to `createNode`
    // still sets the root's namespace.
    for (const NamespaceRow& row : table_) {
        if (row.uri == name.uri) {
            qualified = std::wstring(row.prefix) + L':' + name.local;
            break;
        }
    }
    return Guard([&]() -> HRESULT {
        ComPtr<IXMLDOMNode> root;
        const HRESULT made = document->createNode(Variant(LONG{NODE_ELEMENT}).get(), Bstr(qualified).get(),
                                                  Bstr(name.uri).get(), root.put());
        if (FAILED(made)) return made;
        ComPtr<IXMLDOMNode> added;
        return document->appendChild(root.get(), added.put());
    });
}

HRESULT CPTXmlHandler::CreateNamedElement(Kind kind, const XmlNode& parent, const std::optional<QName>& name,
                                          Placement placement, XmlNode& element) const {
    element.reset();
    // A detached element needs no parent, so a null one is refused only for appending.
    if (placement == Placement::kAppend && !parent) return E_INVALIDARG;
    XmlNode made;
    HRESULT result = CreateElement(NameIn(Namespace::kFramework, KindName(kind)), made);
    if (FAILED(result)) return result;
    if (name && !name->local.empty()) {
        const auto qualified = GetQualifiedName(*name);
        if (!qualified) return E_FAIL;
        if (!dom::SetAttribute(made, L"name", *qualified)) return E_FAIL;
    }
    // Appending comes last, so a name that cannot be qualified leaves the parent unchanged.
    // `element` is likewise set only after all steps have worked.
    if (placement == Placement::kAppend) {
        result = AppendChild(parent, made);
        if (FAILED(result)) return result;
    }
    element = std::move(made);
    return S_OK;
}

HRESULT CPTXmlHandler::FindNamedElement(Kind kind, const XmlNode& parent, const QName& name, XmlNode& element) const {
    return FindElement(kind, parent, &name, element);
}

HRESULT CPTXmlHandler::FindFirstElement(Kind kind, const XmlNode& parent, XmlNode& element) const {
    return FindElement(kind, parent, nullptr, element);
}

HRESULT CPTXmlHandler::FindElement(Kind kind, const XmlNode& parent, const QName* name, XmlNode& element) const {
    element.reset();
    const XmlNode& start = parent ? parent : root_;
    if (!start) return E_FAIL;
    return Guard([&]() -> HRESULT {
        element = FirstBreadthFirst(start, [&](const XmlNode& node) {
            if (!IsElementOfKind(node, kind)) return false;
            if (!name) return true;
            const auto text = dom::GetAttribute(node, L"name");
            // Resolved names are compared, so `a:X` matches `b:X` when both prefixes stand for one
            // namespace. A name that does not resolve is an empty optional, which equals no name,
            // and the search goes on.
            return text && ResolveQualifiedNameAt(node, *text) == *name;
        });
        return element ? S_OK : S_FALSE;
    });
}

HRESULT CPTXmlHandler::GetChildName(const XmlNode& node, Kind kind, QName& name) const {
    if (!node) return E_INVALIDARG;
    return Guard([&]() -> HRESULT {
        // Elements of the kind without a `name` attribute are passed over. The first one that has
        // it decides: if its name cannot be resolved, the result is E_FAIL and no later element is
        // tried.
        const XmlNode named = FirstBreadthFirst(node, [&](const XmlNode& child) {
            return IsElementOfKind(child, kind) && dom::GetAttribute(child, L"name");
        });
        if (!named) return S_FALSE;
        auto resolved = ResolveQualifiedNameAt(named, dom::GetAttribute(named, L"name").value_or(L""));
        if (!resolved) return E_FAIL;
        name = std::move(*resolved);
        return S_OK;
    });
}

HRESULT CPTXmlHandler::CreateValue(const XmlNode& parent, const std::optional<QName>& type, Placement placement,
                                   XmlNode& value) const {
    // Made detached whatever `placement` says, so that the type is in place before the parent
    // receives the value. A null parent matters only at the last step, where `AppendChild` refuses
    // it.
    HRESULT result = CreateNamedElement(Kind::kValue, parent, std::nullopt, Placement::kDetached, value);
    if (FAILED(result)) return result;
    if (type) {
        const auto qualified = GetQualifiedName(*type);
        if (!qualified) return E_FAIL;
        // The attribute's value is itself a prefixed name, so the attribute's namespace and the
        // type's both need a prefix in this document.
        result = SetAttribute(value, NameIn(Namespace::kSchemaInstance, L"type"), *qualified);
        if (FAILED(result)) return result;
    }
    return placement == Placement::kAppend ? AppendChild(parent, value) : S_OK;
}

// An integer 5 arrives as the text "5" without a URI and the type `integer`, and becomes one value
// element, appended once complete. Each call adds another value after those already there, while
// `GetTypedValue` reads the first match, so changing a value means replacing the old element.
HRESULT CPTXmlHandler::SetTypedValue(const XmlNode& parent, const QName& text,
                                     std::optional<std::wstring_view> xsdType) const {
    if (!parent) return E_INVALIDARG;
    XmlNode value;
    std::optional<QName> type;
    if (xsdType) type = NameIn(Namespace::kSchema, *xsdType);
    HRESULT result = CreateValue(parent, type, Placement::kDetached, value);
    if (SUCCEEDED(result)) result = AppendText(value, text);
    if (SUCCEEDED(result)) result = AppendChild(parent, value);
    return result;
}

HRESULT CPTXmlHandler::GetTypedValue(const XmlNode& element, std::optional<std::wstring_view> xsdType,
                                     std::wstring& text) const {
    if (!element) return E_INVALIDARG;
    return Guard([&]() -> HRESULT {
        const XmlNode value = FirstBreadthFirst(element, [&](const XmlNode& node) {
            if (!IsElementOfKind(node, Kind::kValue)) return false;
            if (!xsdType) return true;
            const auto type = TypeAttributeOf(node);
            // The type is compared by namespace, whatever its prefix. When a type is asked for, a
            // value that carries none is skipped.
            return type && ResolveQualifiedNameAt(node, *type) == NameIn(Namespace::kSchema, *xsdType);
        });
        // `text` is written only when a value is found, so a caller's default survives S_FALSE.
        if (!value) return S_FALSE;
        text = dom::Text(value).value_or(L"");
        return S_OK;
    });
}

std::optional<std::wstring> CPTXmlHandler::TypeAttributeOf(const XmlNode& node) const {
    const QName type = NameIn(Namespace::kSchemaInstance, L"type");
    if (auto value = GetAttribute(node, type)) return value;
    // The ticket may bind the schema-instance namespace to a prefix of its own, also below the root.
    for (auto& attribute : dom::Attributes(node)) {
        // An attribute without a colon is in no namespace and cannot be the one. If the element
        // itself binds `x` to the schema-instance URI, its `x:type` is found here.
        if (attribute.name.find(L':') != std::wstring::npos && ResolveQualifiedNameAt(node, attribute.name) == type) {
            return std::move(attribute.value);
        }
    }
    return std::nullopt;
}

HRESULT CPTXmlHandler::SetConstrained(const XmlNode& element, const QName& value) const {
    const auto qualified = GetQualifiedName(value);
    if (!qualified) return E_FAIL;
    // The attribute's own name has no namespace, but its value is a name and is written with the
    // document's prefix.
    return SetAttribute(element, {L"constrained", L""}, *qualified);
}

HRESULT CPTXmlHandler::RemoveChild(const XmlNode& parent, const XmlNode& child) const {
    if (!parent || !child) return E_INVALIDARG;
    return Guard([&] {
        XmlNode removed;
        return parent->removeChild(child.get(), removed.put());
    });
}

HRESULT CPTXmlHandler::ReplaceChild(const XmlNode& parent, const XmlNode& replacement, const XmlNode& old) const {
    if (!parent || !replacement || !old) return E_INVALIDARG;
    return Guard([&] {
        XmlNode replaced;
        // The DOM takes the new node first and the old one second. A replacement that already has
        // a place in the tree is moved from there.
        return parent->replaceChild(replacement.get(), old.get(), replaced.put());
    });
}

HRESULT CPTXmlHandler::ReplaceOrAppendChild(const XmlNode& parent, const XmlNode& replacement,
                                            const XmlNode& old) const {
    // The finders leave a null element after S_FALSE, so their output can be passed on as `old`
    // directly.
    return old ? ReplaceChild(parent, replacement, old) : AppendChild(parent, replacement);
}

std::vector<QName> CPTXmlHandler::CollectChildNames(std::wstring_view localName) const {
    return GuardOr(std::vector<QName>(), [&] {
        std::vector<QName> names;
        // Only direct children are looked at. One whose name does not resolve is left out without
        // an error, and repeated names are kept.
        for (const XmlNode& child : dom::ChildElements(root_)) {
            if (dom::BaseName(child) != localName) continue;
            if (auto name = ResolveQualifiedNameAt(child, dom::GetAttribute(child, L"name").value_or(L""))) {
                names.push_back(std::move(*name));
            }
        }
        return names;
    });
}

HRESULT CPTXmlHandler::AddIntegerProperty(Kind kind, const XmlNode& parent, const QName& name, int32_t value) const {
    XmlNode property;
    // The property is in the document before its value is written, so a failure of the second step
    // leaves it there without a value.
    const HRESULT made = CreateNamedElement(kind, parent, name, Placement::kAppend, property);
    return FAILED(made) ? made : SetIntegerValue(property, value);
}

HRESULT CPTXmlHandler::AddDisplayName(const XmlNode& element, std::wstring_view text) const {
    XmlNode property;
    const HRESULT made =
        CreateProperty(element, NameIn(Namespace::kKeywords, L"DisplayName"), Placement::kAppend, property);
    return FAILED(made) ? made : SetStringValue(property, text);
}

HRESULT CPTXmlHandler::AddDisplayUI(const XmlNode& element, bool show) const {
    XmlNode property;
    const HRESULT made =
        CreateProperty(element, NameIn(Namespace::kKeywords, L"DisplayUI"), Placement::kAppend, property);
    // The state is written as one of two words in a string value, not as a boolean.
    return FAILED(made) ? made : SetStringValue(property, show ? L"Show" : L"Hide");
}

HRESULT CPTXmlHandler::SetStringValue(const XmlNode& parent, std::wstring_view text) const {
    return SetTypedValue(parent, {std::wstring(text), L""}, L"string");
}

HRESULT CPTXmlHandler::SetQNameValue(const XmlNode& parent, const QName& value) const {
    // The name's namespace needs a prefix in this document; without one, E_FAIL comes back before
    // anything is appended to the parent.
    return SetTypedValue(parent, value, L"QName");
}

HRESULT CPTXmlHandler::SetIntegerValue(const XmlNode& parent, int32_t value) const {
    return SetTypedValue(parent, {std::to_wstring(value), L""}, L"integer");
}

HRESULT CPTXmlHandler::SetBooleanValue(const XmlNode& parent, bool value) const {
    return SetTypedValue(parent, {value ? L"true" : L"false", L""}, L"boolean");
}

HRESULT CPTXmlHandler::SetUntypedValue(const XmlNode& parent, std::wstring_view text) const {
    return SetTypedValue(parent, {std::wstring(text), L""}, std::nullopt);
}

HRESULT CPTXmlHandler::GetIntegerValue(const XmlNode& element, int32_t& value) const {
    std::wstring text;
    const HRESULT found = GetTypedValue(element, L"integer", text);
    // S_FALSE leaves the caller's number alone. Only a value typed as an XML Schema integer
    // counts: a 5 in an untyped value is not found.
    if (found == S_OK) value = ParseInteger(text);
    return found;
}

HRESULT CPTXmlHandler::GetStringValue(const XmlNode& element, std::wstring& text) const {
    // Takes the first value whatever its type, so a number comes back as its digits and a name as
    // its raw prefixed text.
    return GetTypedValue(element, std::nullopt, text);
}

bool CPTXmlHandler::IsElementOfKind(const XmlNode& node, Kind kind) const {
    // The namespace decides and not the prefix, so an element with the same local name from
    // another namespace is not taken.
    return dom::Type(node) == NODE_ELEMENT && dom::BaseName(node) == KindName(kind) &&
           NamespaceOf(node) == RowOf(Namespace::kFramework).uri;
}

HRESULT CPTXmlHandler::AppendChild(const XmlNode& parent, const XmlNode& child) const {
    if (!parent || !child) return E_INVALIDARG;
    return Guard([&] {
        XmlNode added;
        return parent->appendChild(child.get(), added.put());
    });
}

HRESULT CreateXmlDocument(std::wstring_view target, std::wstring_view data, TicketDocument& document) {
    document.reset();
    return GuardedHResult([&]() -> HRESULT {
        TicketDocument created;
        // COM must be initialized on the calling thread. A step that fails throws, and the
        // surrounding guard turns that into the returned HRESULT.
        ThrowIfFailed(CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                       created.put_void()));
        if (!created) return E_FAIL;
        ThrowIfFailed(created->put_async(VARIANT_FALSE));
        ThrowIfFailed(created->put_validateOnParse(VARIANT_FALSE));
        ThrowIfFailed(created->put_resolveExternals(VARIANT_FALSE));
        ComPtr<IXMLDOMProcessingInstruction> instruction;
        ThrowIfFailed(created->createProcessingInstruction(Bstr(target).get(), Bstr(data).get(), instruction.put()));
        ComPtr<IXMLDOMNode> added;
        // Added while the document is still empty, so that it stands before the root element, as
        // an XML declaration must.
        ThrowIfFailed(created->appendChild(instruction.get(), added.put()));
        document = std::move(created);
        return S_OK;
    });
}

HRESULT CreatePrintCapabilitiesDocument(CPTXmlHandler& handler, TicketDocument& document) {
    document.reset();
    TicketDocument created;
    HRESULT result = CreateXmlDocument(L"xml", L"version=\"1.0\" encoding=\"UTF-8\"", created);
    if (SUCCEEDED(result)) {
        // The handler needs its table by now, since the root takes its prefix from there. The root
        // must also exist before `SetDocument`, which fails on a document without one.
        result = handler.CreateRootElement(created, NameIn(Namespace::kFramework, L"PrintCapabilities"));
    }
    if (SUCCEEDED(result)) result = handler.SetDocument(created);
    // `GetRoot` gives the new root only because `SetDocument` has just run; the handler no longer
    // refers to the document it held before.
    if (SUCCEEDED(result)) result = handler.SetAttribute(handler.GetRoot(), {L"version", L""}, L"1");
    if (FAILED(result)) return result;
    document = std::move(created);
    return S_OK;
}

UICore::XmlDocument AsModelDocument(const TicketDocument& document) {
    constexpr IID kDocumentInterface = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
    // Asks the object itself for the other interface, so the result stands for the same document
    // and not for a copy.
    return document.As<IXMLDOMDocument>(kDocumentInterface);
}

}  // namespace PTProvider
