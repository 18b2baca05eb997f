// The vocabulary of Print Schema documents: namespaces, qualified names and the framework's elements.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace PTProvider {

/// The rows of `kNamespaces`, and `kForeign` for any other that a ticket declares.
enum class Namespace { kFramework, kSchemaInstance, kSchema, kPrivate, kKeywords, kBpe, kForeign };

struct NamespaceRow {
    Namespace id;
    std::wstring_view prefix;
    std::wstring_view uri;
};

/// In the order in which they are declared on a document's root.
inline constexpr std::array<NamespaceRow, 6> kNamespaces{{
    {Namespace::kFramework, L"psf", L"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework"},
    {Namespace::kSchemaInstance, L"xsi", L"http://www.w3.org/2001/XMLSchema-instance"},
    {Namespace::kSchema, L"xsd", L"http://www.w3.org/2001/XMLSchema"},
    {Namespace::kPrivate, L"ns0000", L"http://schemas.kavon.example/printschema/business/v100"},
    {Namespace::kKeywords, L"psk", L"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords"},
    {Namespace::kBpe, L"bpe", L"http://www.bpe.example/schemas/2006/01/bpeschema"},
}};

constexpr const NamespaceRow& RowOf(Namespace id) {
    return kNamespaces.at(static_cast<size_t>(id));
}

/// A qualified name, apart from the prefix that one document happens to give it.
struct SchemaName {
    std::wstring local;
    Namespace space = Namespace::kForeign;

    bool operator==(const SchemaName&) const = default;
};

/// The elements of the framework namespace.
enum class Kind { kFeature, kOption, kProperty, kScoredProperty, kParameterDef, kParameterInit, kParameterRef, kValue };

constexpr std::wstring_view KindName(Kind kind) {
    constexpr std::array<std::wstring_view, 8> kNames{L"Feature",        L"Option",       L"Property",
                                                      L"ScoredProperty", L"ParameterDef", L"ParameterInit",
                                                      L"ParameterRef",   L"Value"};
    return kNames.at(static_cast<size_t>(kind));
}

/// The private parameter whose value is a whole DEVMODE.
inline constexpr std::wstring_view kDevmodeSnapshotName = L"PageDevmodeSnapshot";

}  // namespace PTProvider
