#pragma once

#include "uicore/files/xml/xml_dom.h"

namespace UICore {

struct QualifiedText {
    std::wstring local;
    std::wstring uri;
};

/// The namespace prefixes of one document, in the order of their declaration.
class CCfgXmlNamespaceTable {
public:
    /// The prefixes that the element declares (a default declaration adds nothing); nothing when it has no attributes.
    static std::optional<CCfgXmlNamespaceTable> FromRoot(const XmlNode& root);

    /// An empty prefix also makes the URI the default namespace.
    void AddNamespace(std::wstring_view prefix, std::wstring_view uri);
    /// The first prefix, other than the empty one, that was declared for the URI.
    std::optional<std::wstring> GetPrefixOfNamespace(std::wstring_view uri) const;
    std::optional<std::wstring> GetNamespaceOfPrefix(std::wstring_view prefix) const;
    /// Empty when there is none.
    const std::wstring& GetDefaultNamespace() const { return default_; }
    void SetDefaultNamespace(std::wstring_view uri) { default_ = uri; }

    /// The node's text read as "prefix:local"; nothing when it has no text or the prefix is not declared.
    std::optional<QualifiedText> ResolveText(const XmlNode& node) const;

private:
    struct Declaration {
        std::wstring prefix;
        std::wstring uri;
        bool operator==(const Declaration&) const = default;
    };
    std::vector<Declaration> declarations_;
    std::wstring default_;
};

}  // namespace UICore
