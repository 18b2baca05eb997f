/*
 * Collects the prefix declarations of an element and answers lookups in both directions by
 * scanning them in the order they were added, which also lets a text such as "a:b" be resolved to
 * its local name and URI.
 */
#include "uicore/files/xml/namespace_table.h"

#include <algorithm>

namespace UICore {

std::optional<CCfgXmlNamespaceTable> CCfgXmlNamespaceTable::FromRoot(const XmlNode& root) {
    if (!dom::HasAttributes(root)) return std::nullopt;
    CCfgXmlNamespaceTable table;
    for (const auto& attribute : dom::Attributes(root)) {
        const QualifiedName name = SplitQualifiedName(attribute.name);
        if (name.prefix == L"xmlns") table.AddNamespace(name.local, attribute.value);
    }
    return table;
}

void CCfgXmlNamespaceTable::AddNamespace(std::wstring_view prefix, std::wstring_view uri) {
    Declaration added{std::wstring(prefix), std::wstring(uri)};
    // Just an exact pair is skipped: a prefix added again with another URI becomes a further
    // entry, and GetNamespaceOfPrefix goes on answering the first.
    if (std::ranges::find(declarations_, added) == declarations_.end()) declarations_.push_back(std::move(added));
    if (prefix.empty()) default_ = uri;
}

std::optional<std::wstring> CCfgXmlNamespaceTable::GetPrefixOfNamespace(std::wstring_view uri) const {
    for (const Declaration& declared : declarations_) {
        if (declared.uri == uri && !declared.prefix.empty()) return declared.prefix;
    }
    return std::nullopt;
}

std::optional<std::wstring> CCfgXmlNamespaceTable::GetNamespaceOfPrefix(std::wstring_view prefix) const {
    for (const Declaration& declared : declarations_) {
        if (declared.prefix == prefix) return declared.uri;
    }
    return std::nullopt;
}

std::optional<QualifiedText> CCfgXmlNamespaceTable::ResolveText(const XmlNode& node) const {
    const auto text = dom::Text(node);
    if (!text) return std::nullopt;
    const QualifiedName name = SplitQualifiedName(*text);
    // A text without a colon looks up the empty prefix, which AddNamespace can declare but
    // SetDefaultNamespace does not.
    const auto uri = GetNamespaceOfPrefix(name.prefix);
    if (!uri) return std::nullopt;
    return QualifiedText{name.local, *uri};
}

}  // namespace UICore
