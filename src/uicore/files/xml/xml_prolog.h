// What comes before a document's root element, read before the parser sees the document.
#pragma once

#include "platform/bytes.h"

namespace UICore {

/// True when only white space, the XML declaration, comments and processing instructions precede the root element,
/// in UTF-8 (or another encoding whose markup is ASCII) or in UTF-16 of either byte order, with or without a byte
/// order mark. False for a document type declaration, whose entities could grow without bound while the parser
/// expands them, for anything else before the root, and for an encoding that this check cannot read.
bool HasPlainProlog(ByteView document);

}  // namespace UICore
