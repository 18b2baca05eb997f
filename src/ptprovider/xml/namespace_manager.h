// Which prefix stands for which namespace in one Print Schema document, and which of them its root declares.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PTProvider {

struct PrefixBinding {
    std::wstring prefix;
    bool declared = false;  ///< on the document's root, as opposed to known only
};

class CXmlNamespaceManager {
public:
    /// A pair that is held already keeps its flag. E_INVALIDARG for an empty URI.
    HRESULT AddNamespace(std::wstring_view prefix, std::wstring_view uri, bool declared);
    /// S_FALSE for a pair that is not held.
    HRESULT MarkDeclared(std::wstring_view prefix, std::wstring_view uri);

    /// The first pair of that URI, or of that prefix, in the order they were added.
    std::optional<PrefixBinding> GetPrefix(std::wstring_view uri) const;
    std::optional<std::wstring> GetNamespaceURI(std::wstring_view prefix) const;

private:
    using Pair = std::pair<std::wstring, std::wstring>;  // prefix, URI
    std::vector<Pair> pairs_;
    std::map<Pair, bool> declared_;
};

}  // namespace PTProvider
