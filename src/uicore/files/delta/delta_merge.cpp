// The model load's merge of a delta document into a model configuration, before any setting is built from it, and the
// editing operations that it makes its edits with.
#include <algorithm>

#include "platform/numbers.h"
#include "uicore/files/delta/delta_application.h"
#include "uicore/files/xml/model_dom.h"
#include "uicore/files/xml/model_edits.h"
#include "uicore/files/xml/model_xml_handler.h"
#include "uicore/ids.h"

namespace UICore {
namespace {

using dom::Path;

/// The model load reads the model's numbers as decimal or "0x" hexadecimal. The configuration editor reads its
/// documents as the C library does (a leading "0" octal, a "+" allowed): each keeps its own reading.
bool ReadIntAttribute(const XmlNode& element, Attr id, int32_t& value) {
    const auto number = ParseIntegerText(dom::GetAttribute(element, id).value_or(L""));
    if (number) value = *number;
    return number.has_value();
}

XmlNode First(const CModelInfoXmlHandler& model, std::initializer_list<Tag> tags) {
    return model.SelectSingleNode(nullptr, Path(L"/", tags));
}

/// The first entry of the item in the section, under any model information.
XmlNode Item(const CModelInfoXmlHandler& model, Tag section, Tag item) {
    return ElementKeywordName(item) ? First(model, {Tag::kModelInfo, section, item}) : nullptr;
}

XmlNode Function(const CModelInfoXmlHandler& model, Fid fid) {
    return model.SelectSingleNode(nullptr, Path(Path(L"/", {Tag::kFunctionInfo}), Tag::kFunction, Attr::kFid, fid));
}

XmlNode Element(const CModelInfoXmlHandler& model, Fid fid, Eid eid) {
    return dom::ElementOf(Function(model, fid), eid);
}

/// Any attribute of the keyword table takes the number, where the editor takes only integers and booleans. A boolean
/// attribute takes its value's word: a digit there would be dropped, and would bar the cache.
bool SetNumberAttribute(const CModelInfoXmlHandler& model, const XmlNode& node, Attr id, int32_t value) {
    const AttributeKeyword* keyword = AttributeKeywordName(id);
    if (!node || !keyword) return false;
    if (keyword->kind != AttrKind::kBool) return model.SetIntAttribute(node, id, value);
    return std::in_range<uint16_t>(value) && model.SetBoolAttribute(node, id, static_cast<BoolValue>(value));
}

bool MatchesAnyTest(const XmlNode& entry, std::span<const SDeltaProhibitTest> tests) {
    const std::optional<Fid> fid = dom::ConvertAttribute(entry, Attr::kFid);
    const std::optional<Eid> eid = dom::ConvertAttribute(entry, Attr::kEid);
    const auto inversion = dom::GetAttribute(entry, Attr::kInversion);
    return std::ranges::any_of(tests, [&](const SDeltaProhibitTest& test) {
        return fid == test.fid && eid == test.eid &&
               (!inversion || (test.inversion && *inversion == ShortName(BoolValue::kTrue)));
    });
}

/// The first rule of the model whose entries are all among the tests. The model's own rules may be written with fewer
/// tests than a delta names, where the editor's exports know a rule only by its exact tests.
XmlNode FindRule(const CModelInfoXmlHandler& model, std::span<const SDeltaProhibitTest> tests) {
    const auto matches = [&](const XmlNode& entry) { return MatchesAnyTest(entry, tests); };
    for (const XmlNode& rule : model.SelectNodes(nullptr, Path(L"/", {Tag::kProhibitInfo, Tag::kProhibit}))) {
        if (std::ranges::all_of(dom::ChildElements(rule, Tag::kElement), matches)) return rule;
    }
    return nullptr;
}

/// The text of the function's first `holder` under an element.
bool SetDefaultText(const CModelInfoXmlHandler& model, Fid fid, Tag holder, std::wstring_view text) {
    return model.SetNodeText(dom::SelectFirst(Function(model, fid), Path(L".", {Tag::kElement, holder})), text);
}

/// The default is written into the configuration, before any setting is built from it; a real function keeps its
/// own. The editor instead sets the current value of its running model.
void ApplyDefaults(const CDeltaCfgXDataHandler& delta, CModelInfoXmlHandler& model) {
    for (const Fid fid : delta.GetSetFunctionDefaultFids()) {
        int32_t type = 0;
        if (!model.GetFunctionAttributeValue(fid, Attr::kFtype, type)) continue;
        if (type == static_cast<int32_t>(FunctionType::kList)) {
            if (const auto eid = delta.GetFunctionDefaultElement(fid)) model.SetDefaultElement(fid, *eid);
        } else if (type == static_cast<int32_t>(FunctionType::kInteger)) {
            if (const auto value = delta.GetFunctionDefaultInt(fid)) model.SetDefaultIntValue(fid, *value);
        } else if (type == static_cast<int32_t>(FunctionType::kString)) {
            if (const auto text = delta.GetFunctionDefaultString(fid)) model.SetDefaultTextValue(fid, *text);
        }
    }
}

}  // namespace

bool CModelInfoXmlHandler::GetLogPrinterValue(Tag item, int32_t& value) const {
    return ReadIntAttribute(Item(*this, Tag::kLogPrinterData, item), Attr::kValue, value);
}

bool CModelInfoXmlHandler::GetUIInfoValue(Tag item, int32_t& value) const {
    return ReadIntAttribute(Item(*this, Tag::kUIInfoData, item), Attr::kValue, value);
}

bool CModelInfoXmlHandler::SetLogPrinterValue(Tag item, int32_t value) {
    return SetIntAttribute(Item(*this, Tag::kLogPrinterData, item), Attr::kValue, value);
}

bool CModelInfoXmlHandler::SetUIInfoValue(Tag item, int32_t value) {
    return SetIntAttribute(Item(*this, Tag::kUIInfoData, item), Attr::kValue, value);
}

bool CModelInfoXmlHandler::SetLogPrinterText(Tag item, std::wstring_view text, bool create) {
    const XmlNode existing = Item(*this, Tag::kLogPrinterData, item);
    const XmlNode section = existing || !create ? nullptr : First(*this, {Tag::kModelInfo, Tag::kLogPrinterData});
    return UICore::SetLogPrinterText(*this, {existing, section}, item, text);
}

bool CModelInfoXmlHandler::GetFunctionAttributeValue(Fid fid, Attr id, int32_t& value) const {
    return ReadIntAttribute(Function(*this, fid), id, value);
}

bool CModelInfoXmlHandler::SetFunctionAttributeValue(Fid fid, Attr id, int32_t value) {
    return SetNumberAttribute(*this, Function(*this, fid), id, value);
}

bool CModelInfoXmlHandler::SetElementAttributeValue(Fid fid, Eid eid, Attr id, int32_t value) {
    return SetNumberAttribute(*this, Element(*this, fid, eid), id, value);
}

bool CModelInfoXmlHandler::SetFunctionState(Fid fid, DeltaStatus state) {
    const auto nodeState = NodeStateOf(state);
    return nodeState && SetNodeState(*this, Function(*this, fid), *nodeState);
}

bool CModelInfoXmlHandler::SetElementState(Fid fid, Eid eid, DeltaStatus state) {
    const auto nodeState = NodeStateOf(state);
    return nodeState && SetNodeState(*this, Element(*this, fid, eid), *nodeState);
}

// Unlike the editor's, which changes nothing unless the element is there, a default that names no element of the
// function leaves it without one; and the model's defaults are plain, without a unit form.
bool CModelInfoXmlHandler::SetDefaultElement(Fid fid, Eid eid) {
    const XmlNode function = Function(*this, fid);
    if (!function) return false;
    bool written = true;
    for (const XmlNode& element : dom::ChildElements(function, Tag::kElement)) {
        if (dom::ConvertAttribute(element, Attr::kEid) == static_cast<int32_t>(eid)) {
            written = SetBoolAttribute(element, Attr::kDefault, BoolValue::kTrue) && written;
        } else {
            dom::RemoveAttribute(element, Attr::kDefault);
        }
    }
    return written;
}

bool CModelInfoXmlHandler::SetDefaultIntValue(Fid fid, int32_t value) {
    return SetDefaultText(*this, fid, Tag::kValue, std::to_wstring(value));
}

bool CModelInfoXmlHandler::SetDefaultTextValue(Fid fid, std::wstring_view text) {
    return SetDefaultText(*this, fid, Tag::kString, text);
}

bool CModelInfoXmlHandler::EditProhibit(ProhibitEdit mode, std::span<const SDeltaProhibitTest> tests, uint32_t mid) {
    const XmlNode found = FindRule(*this, tests);
    if (mode == ProhibitEdit::kDelete) return found && RemoveChild(First(*this, {Tag::kProhibitInfo}), found);
    return !found &&
           AppendProhibitRule(*this, First(*this, {Tag::kProhibitInfo}), prohibit_flag::kForcible, mid, tests);
}

bool CModelInfoXmlHandler::MergeDeltaFile(const std::wstring& path) {
    if (!Root()) return false;
    builtElements_.clear();
    ForgetNotes();
    CDeltaCfgXDataHandler delta;
    if (!delta.Open(path)) return true;
    // The print-quality fields follow only a capability word that the model has, or log-printer data that the delta
    // has; the editor adds them whenever the printer publishes its quality.
    bool publishesQuality = false;
    if (delta.GetVersionAndType().value_or(SDeltaHeader{}).IsCapabilities()) {
        publishesQuality = ApplyCapabilities(delta, *this);
    } else {
        int32_t caps = 0;
        publishesQuality = ApplyLogPrinterData(delta, *this) && GetLogPrinterValue(Tag::kPrinterCapsCommon, caps) &&
                           (caps & caps_common::kPublicPrintQuality) != 0;
        ApplyDefaults(delta, *this);
        ApplyStates(delta, *this);
        ApplyRules(delta, *this);
        ApplyAttributes(delta, *this);
    }
    if (publishesQuality) AddQualityDevmodeFields(*this);
    return true;
}

}  // namespace UICore
