// A document's markup as it is read without the parser: what comes before its root element, and how deeply its
// elements nest.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace UICore {

/// True when only white space, the XML declaration, comments and processing instructions precede the root element,
/// in UTF-8 (or another encoding whose markup is ASCII) or in UTF-16 of either byte order, with or without a byte
/// order mark. False for a document type declaration, whose entities could grow without bound while the parser
/// expands them, for anything else before the root, and for an encoding that this check cannot read.
bool HasPlainProlog(ByteView document);

/// The depth of the deepest element (the root's is 1) of a document that the parser found well-formed, read from its
/// markup alone; nothing where this reading cannot follow the document, among them an encoding of two-byte characters
/// whose second byte may look like markup.
std::optional<size_t> DeepestElement(ByteView document);

/// Where the first element of a name stands in a document.
struct ElementPlace {
    bool present = false;
    /// Its position among the elements of its parent at each level below the root: empty for the root itself.
    std::vector<size_t> path;
};
/// The first element, in document order, whose name is `name` as it is written (a prefixed name is another name), of a
/// document that the parser found well-formed, read from its markup alone; nothing where this reading cannot follow
/// the document, as for `DeepestElement`.
std::optional<ElementPlace> FindFirstElement(ByteView document, std::wstring_view name);

}  // namespace UICore
