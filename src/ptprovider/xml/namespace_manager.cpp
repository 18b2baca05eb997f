/*
 * Keeps each (prefix, URI) pair twice: in a list whose order decides which pair a lookup finds,
 * and in a map that holds its declared flag. `AddNamespace` fills both together, so `GetPrefix`
 * can read the flag of a listed pair without first checking that it is there.
 */
#include "ptprovider/xml/namespace_manager.h"

#include <algorithm>

namespace PTProvider {

HRESULT CXmlNamespaceManager::AddNamespace(std::wstring_view prefix, std::wstring_view uri, bool declared) {
    if (uri.empty()) return E_INVALIDARG;
    Pair pair{std::wstring(prefix), std::wstring(uri)};
    // Returning here keeps the list free of duplicates and a flag set by `MarkDeclared` intact.
    if (declared_.contains(pair)) return S_OK;
    pairs_.push_back(pair);
    declared_.emplace(std::move(pair), declared);
    return S_OK;
}

HRESULT CXmlNamespaceManager::MarkDeclared(std::wstring_view prefix, std::wstring_view uri) {
    const auto found = declared_.find(Pair{std::wstring(prefix), std::wstring(uri)});
    if (found == declared_.end()) return S_FALSE;
    found->second = true;
    return S_OK;
}

std::optional<PrefixBinding> CXmlNamespaceManager::GetPrefix(std::wstring_view uri) const {
    const auto found = std::ranges::find(pairs_, uri, &Pair::second);
    if (found == pairs_.end()) return std::nullopt;
    return PrefixBinding{found->first, declared_.at(*found)};
}

std::optional<std::wstring> CXmlNamespaceManager::GetNamespaceURI(std::wstring_view prefix) const {
    const auto found = std::ranges::find(pairs_, prefix, &Pair::first);
    if (found == pairs_.end()) return std::nullopt;
    return found->second;
}

}  // namespace PTProvider
