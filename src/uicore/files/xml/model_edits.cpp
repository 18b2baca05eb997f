#include "uicore/files/xml/model_edits.h"

#include <algorithm>

#include "uicore/files/xml/model_dom.h"

namespace UICore {
namespace {

/// A new rule with "flag" and "mid", each left out when 0; null when it could not be made.
XmlNode CreateProhibitRule(const CModelInfoXmlHandler& document, uint32_t flag, uint32_t mid) {
    XmlNode rule = document.CreateElement(Tag::kProhibit);
    const bool written = rule &&
                         (flag == 0 || document.SetIntAttribute(rule, Attr::kFlag, static_cast<int32_t>(flag))) &&
                         (mid == 0 || document.SetIntAttribute(rule, Attr::kMid, static_cast<int32_t>(mid)));
    return written ? rule : nullptr;
}

}  // namespace

std::optional<NodeState> NodeStateOf(DeltaStatus status) {
    switch (status) {
        case DeltaStatus::kUsable: return NodeState::kAvailable;
        case DeltaStatus::kDisabled: return NodeState::kDisabled;
        case DeltaStatus::kHidden: return NodeState::kHidden;
    }
    return std::nullopt;
}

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

bool AppendRuleTest(const CModelInfoXmlHandler& document, const XmlNode& parent, Fid fid, Eid eid, bool inverted) {
    const XmlNode entry = document.CreateElement(Tag::kElement);
    return parent && entry && document.SetIntAttribute(entry, Attr::kFid, static_cast<int32_t>(fid)) &&
           document.SetIntAttribute(entry, Attr::kEid, static_cast<int32_t>(eid)) &&
           (!inverted || document.SetBoolAttribute(entry, Attr::kInversion, BoolValue::kTrue)) &&
           CCfgXmlHandler::AppendChildNode(parent.get(), entry.get()) == S_OK;
}

bool AppendProhibitRule(const CModelInfoXmlHandler& document, const XmlNode& section, uint32_t flag, uint32_t mid,
                        std::span<const SDeltaProhibitTest> tests) {
    const XmlNode rule = section ? CreateProhibitRule(document, flag, mid) : nullptr;
    return rule &&
           std::ranges::all_of(tests,
                               [&](const SDeltaProhibitTest& test) {
                                   return AppendRuleTest(document, rule, test.fid, test.eid, test.inversion);
                               }) &&
           CCfgXmlHandler::AppendChildNode(section.get(), rule.get()) == S_OK;
}

}  // namespace UICore
