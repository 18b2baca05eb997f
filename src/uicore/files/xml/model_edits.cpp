#include "uicore/files/xml/model_edits.h"

#include "uicore/files/xml/model_dom.h"

namespace UICore {

bool SetNodeState(const CModelInfoXmlHandler& document, const XmlNode& node, NodeState state) {
    if (!node) return false;
    dom::RemoveAttribute(node, Attr::kShow);
    dom::RemoveAttribute(node, Attr::kEnable);
    switch (state) {
        case NodeState::kAvailable: return true;
        case NodeState::kDisabled: return document.SetBoolAttribute(node, Attr::kEnable, BoolValue::kFalse);
        case NodeState::kHidden: return document.SetBoolAttribute(node, Attr::kShow, BoolValue::kFalse);
    }
    return false;
}

bool SetLogPrinterText(const CModelInfoXmlHandler& document, const LogPrinterPlace& place, Tag entry,
                       std::wstring_view text) {
    if (place.entry) return document.SetAttribute(place.entry, ShortName(Attr::kStrData), text);
    if (!place.section || ShortName(entry).empty()) return false;
    const XmlNode created = document.CreateElement(entry);
    return created && document.SetAttribute(created, ShortName(Attr::kStrData), text) &&
           CCfgXmlHandler::AppendChildNode(place.section.get(), created.get()) == S_OK;
}

}  // namespace UICore
