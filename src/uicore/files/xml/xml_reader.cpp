/*
 * Loads one XML document into memory and answers node, attribute and qualified-name queries on it.
 * A load first drops the earlier document, then parses the bytes and builds a namespace table from
 * the root element. Queries that start from no node fall back on that root, and lookups by URI go
 * through the table.
 */
#include "uicore/files/xml/xml_reader.h"

#include "platform/files/io/file_reads.h"
#include "platform/guard.h"

namespace UICore {

HRESULT CKXXmlHandler::Load(const std::wstring& path) {
    return LoadBytes(ReadWholeFile(path).value_or(Bytes{}));
}

HRESULT CKXXmlHandler::LoadBytes(ByteView content) {
    Unload();
    return GuardedHResult([&] {
        XmlDocument document;
        const HRESULT parsed = dom::Parse(content, document);
        if (parsed != S_OK) return parsed;
        XmlNode root = dom::Root(document);
        // The members are filled only once the parse has given S_OK, so a failed one leaves the
        // handler as empty as Unload made it.
        namespaces_ = CKXXmlNamespaceManager::FromRoot(root);
        document_ = std::move(document);
        root_ = std::move(root);
        return namespaces_ ? S_OK : S_FALSE;
    });
}

void CKXXmlHandler::Unload() {
    root_.reset();
    document_.reset();
    namespaces_.reset();
}

XmlNode CKXXmlHandler::SelectSingleNode(const XmlNode& context, std::wstring_view pattern) const {
    return dom::SelectFirst(context ? context : root_, pattern);
}

XmlNodes CKXXmlHandler::SelectNodes(const XmlNode& context, std::wstring_view pattern) const {
    return dom::SelectAll(context ? context : root_, pattern);
}

std::optional<std::wstring> CKXXmlHandler::GetAttribute(const XmlNode& node, std::wstring_view name,
                                                        const wchar_t* uri) const {
    if (!uri) return dom::GetAttribute(node, name);
    // With "x" as the prefix found for the URI, the name "id" is looked up as "x:id".
    const auto qualified = QualifyName(name, uri);
    return qualified ? dom::GetAttribute(node, *qualified) : std::nullopt;
}

std::optional<QualifiedText> CKXXmlHandler::GetTextAsQName(const XmlNode& node) const {
    return namespaces_ ? namespaces_->ResolveText(node) : std::nullopt;
}

std::optional<std::wstring> CKXXmlHandler::QualifyName(std::wstring_view local, std::wstring_view uri) const {
    if (!namespaces_) return std::nullopt;
    const auto prefix = namespaces_->GetPrefixOfNamespace(uri);
    // The default namespace counts only when no prefix was found, so a URI that has both gives the
    // prefixed name.
    if (!prefix && uri == namespaces_->GetDefaultNamespace()) return std::wstring(local);
    return prefix.value_or(L"") + L":" + std::wstring(local);
}

}  // namespace UICore
