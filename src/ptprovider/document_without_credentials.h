// A ticket or capabilities document as it may be shown to someone else: every DEVMODE snapshot that it carries is
// stripped of the job's and the login's credentials.
#pragma once

#include <optional>

#include "platform/bytes.h"
#include "uicore/files/xml/xml_dom.h"

namespace PTProvider {

/// The document's text with its snapshots re-encoded without credentials; the document itself is left as it is.
/// Nothing when the text cannot be read again. A failure of the DOM is thrown, for the caller's guard.
std::optional<Bytes> TextWithoutCredentials(const UICore::XmlDocument& document);

}  // namespace PTProvider
