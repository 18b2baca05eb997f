// The messages that a node raises when it is chosen.
#pragma once

#include "uicore/nodes/node.h"

namespace UICore {

/// Appends the node's "mid" and "sub_mid", those present; nothing without a list.
void AppendMessages(const CCoreBaseInfo& node, MessageList* messages);
/// The same for a chosen element, followed by the messages of each of its Recommend children.
void AppendElementMessages(const CCoreBaseInfo& element, MessageList* messages);

}  // namespace UICore
