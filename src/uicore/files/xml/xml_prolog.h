// A document's markup as it is read without the parser: what comes before its root element, and how deeply its
// elements nest.
#pragma once

#include <cstddef>
#include <optional>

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

}  // namespace UICore
