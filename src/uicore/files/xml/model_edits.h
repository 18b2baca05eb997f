// Edits of a model document that the model load's delta and the configuration editor both make.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {

/// How a model document or style template keeps whether a node is shown and usable: "show" false hides it, "enable"
/// false disables it, and neither means available.
enum class NodeState { kAvailable, kDisabled, kHidden };

/// The state that a delta's status stands for; nothing for a status that changes nothing.
std::optional<NodeState> NodeStateOf(DeltaStatus status);

/// Replaces the node's state; false for a null node or a write that failed.
bool SetNodeState(const CModelInfoXmlHandler& document, const XmlNode& node, NodeState state);

/// Where a log-printer entry's text goes: the entry, or, when it is missing, the section that it is created in.
struct LogPrinterPlace {
    XmlNode entry;
    XmlNode section;
};
/// Sets the entry's "str_data", creating the entry in the model documents' namespace when it is missing.
bool SetLogPrinterText(const CModelInfoXmlHandler& document, const LogPrinterPlace& place, Tag entry,
                       std::wstring_view text);

/// Appends a test entry of a rule or condition: an element with "fid", "eid" and, when inverted, "inversion" true.
bool AppendRuleTest(const CModelInfoXmlHandler& document, const XmlNode& parent, Fid fid, Eid eid, bool inverted);

/// Appends a rule to the prohibition section: its "flag" and "mid", each left out when 0, and a test entry for each
/// test. False when a write failed; the section is then as it was.
bool AppendProhibitRule(const CModelInfoXmlHandler& document, const XmlNode& section, uint32_t flag, uint32_t mid,
                        std::span<const SDeltaProhibitTest> tests);

}  // namespace UICore
