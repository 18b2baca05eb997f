// The one way the provider reads and writes Print Tickets and Print Capabilities: one handler per request holds the
// request's document and root, and the prefixes that the document binds. Names are (local name, namespace URI)
// pairs; a prefix only matters inside one document.
//
// Results: S_OK; S_FALSE when nothing was found; E_INVALIDARG for a missing argument; E_FAIL for a missing document,
// root or namespace, or a name that cannot be resolved; otherwise the DOM's own failure. No exception leaves it.
#pragma once

#include <windows.h>

#include <msxml2.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com.h"
#include "ptprovider/xml/namespace_manager.h"
#include "ptprovider/xml/schema_names.h"
#include "uicore/files/xml/xml_dom.h"

namespace PTProvider {

using TicketDocument = ComPtr<IXMLDOMDocument2>;
using UICore::XmlNode;

/// A name in a namespace; an empty URI is no namespace.
struct QName {
    std::wstring local;
    std::wstring uri;

    bool operator==(const QName&) const = default;
    auto operator<=>(const QName&) const = default;  // NOLINT(modernize-use-nullptr): the 0 is the compiler's
};

inline QName NameIn(Namespace space, std::wstring_view local) {
    return {std::wstring(local), std::wstring(RowOf(space).uri)};
}

/// Whether a new element goes below its parent or stays detached for the caller to place.
enum class Placement { kDetached, kAppend };

class CXmlHandlerBase {
public:
    CXmlHandlerBase() = default;
    CXmlHandlerBase(const CXmlHandlerBase&) = delete;
    CXmlHandlerBase& operator=(const CXmlHandlerBase&) = delete;
    virtual ~CXmlHandlerBase() = default;

    const XmlNode& GetRoot() const { return root_; }
    const CXmlNamespaceManager* GetNamespaces() const { return namespaces_.get(); }

protected:
    TicketDocument document_;
    XmlNode root_;
    std::unique_ptr<CXmlNamespaceManager> namespaces_;
};

class CPTXmlHandler final : public CXmlHandlerBase {
public:
    /// Keeps the table when it holds none yet; with a document, `SetDocument`.
    HRESULT Initialize(const TicketDocument& document, std::span<const NamespaceRow> table = {});
    /// Attaches the document and declares on its root each table namespace that it lacks.
    HRESULT SetDocument(const TicketDocument& document);
    /// Holds the document and its root, and learns the prefixes that the root declares.
    HRESULT AttachDocument(const TicketDocument& document);
    HRESULT DeclareKnownNamespaces();
    /// A prefix that the document binds to another namespace is left alone: the next free one is taken.
    HRESULT DeclareNamespace(std::wstring_view prefix, std::wstring_view uri);

    /// "prefix:local" as this document writes it; nothing for a namespace that it has no prefix for.
    std::optional<std::wstring> GetQualifiedName(const QName& name) const;
    /// The text split at its colon, with the prefix resolved; nothing for a prefix that the document does not bind.
    std::optional<QName> ResolveQualifiedName(std::wstring_view text) const;
    /// The same for a text found at `node`: a declaration of the prefix on the node or on an ancestor below the
    /// root, the nearest one, takes the place of the root's.
    std::optional<QName> ResolveQualifiedNameAt(const XmlNode& node, std::wstring_view text) const;
    /// The value of the node's "xsi:type", under whatever prefix the document binds that namespace to.
    std::optional<std::wstring> TypeAttributeOf(const XmlNode& node) const;

    HRESULT CreateElement(const QName& name, XmlNode& element) const;
    HRESULT SetAttribute(const XmlNode& element, const QName& name, std::wstring_view value) const;
    /// Nothing for a node that is no element or lacks the attribute.
    std::optional<std::wstring> GetAttribute(const XmlNode& node, const QName& name) const;
    /// S_OK when the attribute holds `expected`, qualified as this document writes it.
    HRESULT IsAttributeEqual(const XmlNode& node, const QName& attribute, const QName& expected) const;
    HRESULT AppendText(const XmlNode& node, const QName& text) const;
    /// The node's text; with `qualified`, resolved as a name.
    HRESULT ReadText(const XmlNode& node, bool qualified, QName& text) const;

    HRESULT CreateRootElement(const TicketDocument& document, const QName& name) const;
    HRESULT CreateNamedElement(Kind kind, const XmlNode& parent, const std::optional<QName>& name, Placement placement,
                               XmlNode& element) const;
    /// The first element of that kind and name below `parent` (the root when null): a direct child before any
    /// deeper one. S_FALSE when there is none.
    HRESULT FindNamedElement(Kind kind, const XmlNode& parent, const QName& name, XmlNode& element) const;
    /// The first element of that kind below `parent`, named or not: a direct child before any deeper one.
    HRESULT FindFirstElement(Kind kind, const XmlNode& parent, XmlNode& element) const;
    /// The name of the first element of that kind below `node` that has one (a feature's selected option).
    HRESULT GetChildName(const XmlNode& node, Kind kind, QName& name) const;

    /// A `psf:Value`, typed with an XML Schema type when one is given.
    HRESULT CreateValue(const XmlNode& parent, const std::optional<QName>& type, Placement placement,
                        XmlNode& value) const;
    HRESULT SetTypedValue(const XmlNode& parent, const QName& text, std::optional<std::wstring_view> xsdType) const;
    /// The text of the first `psf:Value` below `element`, or of the first of that XML Schema type.
    HRESULT GetTypedValue(const XmlNode& element, std::optional<std::wstring_view> xsdType, std::wstring& text) const;
    HRESULT SetConstrained(const XmlNode& element, const QName& value) const;

    HRESULT RemoveChild(const XmlNode& parent, const XmlNode& child) const;
    HRESULT ReplaceChild(const XmlNode& parent, const XmlNode& replacement, const XmlNode& old) const;
    /// Replaces `old` when there is one, else appends.
    HRESULT ReplaceOrAppendChild(const XmlNode& parent, const XmlNode& replacement, const XmlNode& old) const;

    /// The names of the root's children of that local name, whatever their namespace, in document order.
    std::vector<QName> CollectChildNames(std::wstring_view localName) const;
    /// A `psf:Property` or `psf:ScoredProperty` of that name appended below the parent, holding the integer.
    HRESULT AddIntegerProperty(Kind kind, const XmlNode& parent, const QName& name, int32_t value) const;
    HRESULT AddDisplayName(const XmlNode& element, std::wstring_view text) const;
    HRESULT AddDisplayUI(const XmlNode& element, bool show) const;

    HRESULT SetStringValue(const XmlNode& parent, std::wstring_view text) const;
    HRESULT SetQNameValue(const XmlNode& parent, const QName& value) const;
    HRESULT SetIntegerValue(const XmlNode& parent, int32_t value) const;
    HRESULT SetBooleanValue(const XmlNode& parent, bool value) const;
    HRESULT SetUntypedValue(const XmlNode& parent, std::wstring_view text) const;
    /// Leading white space and a sign are taken, reading stops at the first other character, and no digits are 0;
    /// a number beyond 32 bits saturates.
    HRESULT GetIntegerValue(const XmlNode& element, int32_t& value) const;
    HRESULT GetStringValue(const XmlNode& element, std::wstring& text) const;

    // Shortcuts of the element kinds.
    HRESULT CreateFeature(const XmlNode& parent, const QName& name, Placement placement, XmlNode& element) const {
        return CreateNamedElement(Kind::kFeature, parent, name, placement, element);
    }
    HRESULT CreateOption(const XmlNode& parent, const std::optional<QName>& name, Placement placement,
                         XmlNode& element) const {
        return CreateNamedElement(Kind::kOption, parent, name, placement, element);
    }
    HRESULT CreateProperty(const XmlNode& parent, const QName& name, Placement placement, XmlNode& element) const {
        return CreateNamedElement(Kind::kProperty, parent, name, placement, element);
    }
    HRESULT CreateScoredProperty(const XmlNode& parent, const QName& name, Placement placement,
                                 XmlNode& element) const {
        return CreateNamedElement(Kind::kScoredProperty, parent, name, placement, element);
    }
    HRESULT CreateParameterDef(const XmlNode& parent, const QName& name, Placement placement, XmlNode& element) const {
        return CreateNamedElement(Kind::kParameterDef, parent, name, placement, element);
    }
    HRESULT CreateParameterInit(const XmlNode& parent, const QName& name, Placement placement, XmlNode& element) const {
        return CreateNamedElement(Kind::kParameterInit, parent, name, placement, element);
    }
    HRESULT AddParameterRef(const XmlNode& parent, const QName& name) const {
        XmlNode element;
        return CreateNamedElement(Kind::kParameterRef, parent, name, Placement::kAppend, element);
    }
    HRESULT FindFeature(const QName& name, XmlNode& element) const {
        return FindNamedElement(Kind::kFeature, root_, name, element);
    }
    HRESULT FindParameterInit(const QName& name, XmlNode& element) const {
        return FindNamedElement(Kind::kParameterInit, root_, name, element);
    }
    HRESULT FindFeatureIn(const XmlNode& parent, const QName& name, XmlNode& element) const {
        return FindNamedElement(Kind::kFeature, parent, name, element);
    }
    HRESULT FindOptionIn(const XmlNode& parent, const QName& name, XmlNode& element) const {
        return FindNamedElement(Kind::kOption, parent, name, element);
    }
    HRESULT FindScoredPropertyIn(const XmlNode& parent, const QName& name, XmlNode& element) const {
        return FindNamedElement(Kind::kScoredProperty, parent, name, element);
    }
    HRESULT GetSelectedOptionName(const XmlNode& feature, QName& name) const {
        return GetChildName(feature, Kind::kOption, name);
    }
    HRESULT GetParameterRefName(const XmlNode& node, QName& name) const {
        return GetChildName(node, Kind::kParameterRef, name);
    }
    /// The `psf:ParameterInit` under the root that the node's `psf:ParameterRef` names.
    HRESULT FindReferencedParameterInit(const XmlNode& node, XmlNode& init) const {
        QName reference;
        const HRESULT named = GetParameterRefName(node, reference);
        return named == S_OK ? FindParameterInit(reference, init) : named;
    }
    /// The same for the scored property of that name below an option.
    HRESULT FindParameterOfScoredProperty(const XmlNode& option, const QName& property, XmlNode& init) const {
        XmlNode scored;
        const HRESULT found = FindScoredPropertyIn(option, property, scored);
        return found == S_OK ? FindReferencedParameterInit(scored, init) : found;
    }

    /// Whether an operation ran short of memory since the last look. Writers go on past a step that failed, and
    /// would otherwise hand out a document with a gap in it.
    bool TakeLackOfMemory() const { return std::exchange(lackedMemory_, false); }

private:
    /// Runs a DOM operation as `GuardedHResult` does, and notes lack of memory.
    template <class Body>
    HRESULT Guard(Body&& body) const;
    /// Runs a DOM operation as `Guarded` does, and notes lack of memory.
    template <class Result, class Body>
    Result GuardOr(Result failure, Body&& body) const;
    bool IsElementOfKind(const XmlNode& node, Kind kind) const;
    /// With a name, the first element of that name; without, the first of the kind.
    HRESULT FindElement(Kind kind, const XmlNode& parent, const QName* name, XmlNode& element) const;
    HRESULT AppendChild(const XmlNode& parent, const XmlNode& child) const;

    std::span<const NamespaceRow> table_;
    mutable bool lackedMemory_ = false;
};

/// An empty MSXML 6 document that loads synchronously, validates nothing and fetches nothing, opened by a
/// processing instruction.
HRESULT CreateXmlDocument(std::wstring_view target, std::wstring_view data, TicketDocument& document);

/// A new Print Capabilities document, attached to the handler, with every table namespace declared on its root.
HRESULT CreatePrintCapabilitiesDocument(CPTXmlHandler& handler, TicketDocument& document);

/// The document as the version-independent interface that the model files and the dumps use.
UICore::XmlDocument AsModelDocument(const TicketDocument& document);

}  // namespace PTProvider
