/*
 * Gathers message values from node attributes, a node's own before those of its Recommend
 * children; results are only appended, so one list can collect from several nodes.
 */
#include "uicore/nodes/node_messages.h"

namespace UICore {

void AppendMessages(const CCoreBaseInfo& node, MessageList* messages) {
    if (!messages) return;
    for (const Attr id : {Attr::kMid, Attr::kSubMid}) {
        if (const auto message = node.GetUIntAttribute(id)) messages->push_back(*message);
    }
}

void AppendElementMessages(const CCoreBaseInfo& element, MessageList* messages) {
    if (!messages) return;
    AppendMessages(element, messages);
    for (const auto* recommend : element.GetRecommendChildren()) AppendMessages(*recommend, messages);
}

}  // namespace UICore
