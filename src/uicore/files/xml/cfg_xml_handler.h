#pragma once

#include "uicore/files/function_types.h"
#include "uicore/files/model_image.h"
#include "uicore/files/xml/namespace_table.h"

namespace UICore {

/// The namespace of the elements that the driver writes into model files.
inline constexpr wchar_t kModelNamespace[] = L"http://schemas.kavon.example/vortex/business/v150";
/// The root's customisation stamp; it is in no keyword table.
inline constexpr wchar_t kCustomVersionAttribute[] = L"ctmver";

/// One model file as a DOM document. The caller has initialised COM and keeps it so while the handler lives.
/// A null context node means the root element; a null URI means no namespace. See also `dom` for reading nodes.
class CCfgXmlHandler {
public:
    /// Replaces the document. S_FALSE when it cannot be read or parsed; any failure leaves the handler empty.
    HRESULT LoadDocument(const std::wstring& path);
    HRESULT LoadDocument(ByteView content);
    /// Replaces the document by one that holds only the XML declaration.
    bool CreateDocument();
    /// A failure leaves an existing file as it was.
    bool SaveToFile(const std::wstring& path) const;

    const XmlNode& Root() const { return root_; }
    XmlNode SelectSingleNode(const XmlNode& context, std::wstring_view pattern) const;
    XmlNodes SelectNodes(const XmlNode& context, std::wstring_view pattern) const;
    XmlNode FindChildElement(const XmlNode& context, std::wstring_view baseName) const;

    /// A new element, detached from the tree; null when the namespace is neither the default nor declared.
    XmlNode CreateNode(std::wstring_view uri, std::wstring_view local) const;
    XmlNode CreateRootElement(std::wstring_view uri, std::wstring_view local);
    /// `child` is any interface of a node.
    static HRESULT AppendChildNode(IXMLDOMNode* parent, IUnknown* child);
    static bool RemoveChild(const XmlNode& parent, const XmlNode& child);

    /// Replaces an attribute of that name. Fails in a document whose root had no attributes.
    bool SetAttribute(const XmlNode& element, std::wstring_view name, std::wstring_view value,
                      const wchar_t* uri = nullptr) const;
    std::optional<std::wstring> GetAttribute(const XmlNode& element, std::wstring_view name,
                                             const wchar_t* uri = nullptr) const;
    /// Replaces the element's text and keeps its other children; an empty text leaves none. With a URI the text gets
    /// that namespace's prefix.
    bool SetNodeText(const XmlNode& element, std::wstring_view text, const wchar_t* uri = nullptr) const;
    std::optional<QualifiedText> GetQualifiedNodeText(const XmlNode& node) const;
    std::optional<std::wstring> QualifyName(std::wstring_view local, std::wstring_view uri) const;

    /// Nothing when the root's name is no keyword or it has no readable version.
    std::optional<RootInfo> GetRootInfo() const;
    /// The binary form. S_FALSE without root information; E_FAIL for a value that does not parse, binary content,
    /// or a count or size that does not fit its field. `image` changes only on success. A Value is stored by its
    /// function's type, as the document declares it or, failing that, as `modelTypes` does.
    HRESULT BuildNodeArrays(ModelImage& image, const FunctionTypes* modelTypes = nullptr) const;
    /// The types that the document's function section declares.
    FunctionTypes DeclaredFunctionTypes() const;
    /// Replaces the document by that of a sound image, in the default namespace. A failure leaves the handler empty.
    bool BuildXmlFromArrays(const ModelImage& image);

protected:
    const XmlDocument& Document() const { return document_; }
    /// The namespace table, which is made when there is none.
    CCfgXmlNamespaceTable& Namespaces() { return namespaces_ ? *namespaces_ : namespaces_.emplace(); }
    /// For attributes that were read from a file: the default declaration is implied by the element's namespace.
    bool CopyAttribute(const XmlNode& element, std::wstring_view name, std::wstring_view value) const;

private:
    void Clear();
    bool WriteXmlNode(const ModelImage& image, const NodeRecord& record, const XmlNode& parent);

    XmlDocument document_;
    XmlNode root_;
    std::optional<CCfgXmlNamespaceTable> namespaces_;
};

}  // namespace UICore
