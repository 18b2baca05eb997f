#pragma once

#include "platform/bytes.h"
#include "uicore/files/xml/namespace_table.h"

namespace UICore {

using CKXXmlNamespaceManager = CCfgXmlNamespaceTable;

/// One XML file that is only read. The caller has initialised COM. A null context node means the root element.
class CKXXmlHandler {
public:
    /// S_FALSE when the file does not parse, and also, with the document kept, when its root has no attributes.
    HRESULT Load(const std::wstring& path);
    /// The same for a document already read.
    HRESULT LoadBytes(ByteView content);
    void Unload();

    const XmlNode& Root() const { return root_; }
    XmlNode SelectSingleNode(const XmlNode& context, std::wstring_view pattern) const;
    XmlNodes SelectNodes(const XmlNode& context, std::wstring_view pattern) const;

    std::optional<std::wstring> GetAttribute(const XmlNode& node, std::wstring_view name,
                                             const wchar_t* uri = nullptr) const;
    std::optional<QualifiedText> GetTextAsQName(const XmlNode& node) const;
    /// Nothing when the root has no attributes. A URI without a prefix that is not the default gives ":local".
    std::optional<std::wstring> QualifyName(std::wstring_view local, std::wstring_view uri) const;

private:
    XmlDocument document_;
    XmlNode root_;
    std::optional<CKXXmlNamespaceManager> namespaces_;
};

}  // namespace UICore
