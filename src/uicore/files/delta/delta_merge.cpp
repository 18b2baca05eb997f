// Applies a delta document to a model configuration as the model load reads it. An edit of something that the model
// lacks does nothing.
#include <algorithm>

#include "platform/numbers.h"
#include "uicore/files/delta/delta_application.h"
#include "uicore/files/xml/model_dom.h"
#include "uicore/files/xml/model_xml_handler.h"
#include "uicore/ids.h"

namespace UICore {
namespace {

using dom::Path;

/// The model load reads the model's numbers as decimal or "0x" hexadecimal. The configuration editor reads its
/// documents as the C library does (a leading "0" octal, a "+" allowed): each keeps its own reading.
std::optional<int32_t> IntAttribute(const XmlNode& element, Attr id) {
    return ParseIntegerText(dom::GetAttribute(element, id).value_or(L""));
}

bool MatchesAnyTest(const XmlNode& entry, const std::vector<SDeltaProhibitTest>& tests) {
    const std::optional<Fid> fid = dom::ConvertAttribute(entry, Attr::kFid);
    const std::optional<Eid> eid = dom::ConvertAttribute(entry, Attr::kEid);
    const auto inversion = dom::GetAttribute(entry, Attr::kInversion);
    return std::ranges::any_of(tests, [&](const SDeltaProhibitTest& test) {
        return fid == test.fid && eid == test.eid &&
               (!inversion || (test.inversion && *inversion == ShortName(BoolValue::kTrue)));
    });
}

/// The model configuration as the model load edits it. Its rules and defaults follow the model's own reading.
class DeltaMerge final : public IDeltaTarget {
public:
    explicit DeltaMerge(const CModelInfoXmlHandler& model) : model_(model) {}

    std::optional<int32_t> GetEntryValue(Tag section, Tag entry) const override {
        return IntAttribute(Entry(section, entry), Attr::kValue);
    }

    void SetEntryValue(Tag section, Tag entry, int32_t value) override {
        model_.SetIntAttribute(Entry(section, entry), Attr::kValue, value);
    }

    void SetLogPrinterText(Tag entry, std::wstring_view text) override {
        const XmlNode existing = Entry(Tag::kLogPrinterData, entry);
        UICore::SetLogPrinterText(
            model_, {existing, existing ? nullptr : First({Tag::kModelInfo, Tag::kLogPrinterData})}, entry, text);
    }

    void SetState(Fid fid, std::optional<Eid> eid, NodeState state) override {
        SetNodeState(model_, eid ? Element(fid, *eid) : Function(fid), state);
    }

    /// Any attribute of the keyword table takes the number, where the editor takes only integers and booleans. A
    /// boolean attribute takes its value's word: a digit there would be dropped, and would bar the cache.
    void SetAttribute(Fid fid, std::optional<Eid> eid, const SDeltaAttribute& edit) override {
        const AttributeKeyword* keyword = AttributeKeywordName(edit.id);
        if (!keyword) return;
        const XmlNode node = eid ? Element(fid, *eid) : Function(fid);
        if (keyword->kind != AttrKind::kBool) {
            model_.SetIntAttribute(node, edit.id, edit.value);
        } else if (std::in_range<uint16_t>(edit.value)) {
            model_.SetBoolAttribute(node, edit.id, static_cast<BoolValue>(edit.value));
        }
    }

    /// The default is written into the configuration, before any setting is built from it; a real function keeps
    /// its own. The editor instead sets the current value of its running model.
    void SetDefault(const CDeltaCfgXDataHandler& delta, Fid fid) override {
        const XmlNode function = Function(fid);
        const auto type = IntAttribute(function, Attr::kFtype);
        const auto setText = [&](Tag child, const std::wstring& text) {
            model_.SetNodeText(dom::SelectFirst(function, Path(L".", {Tag::kElement, child})), text);
        };
        if (type == static_cast<int32_t>(FunctionType::kList)) {
            if (const auto eid = delta.GetFunctionDefaultElement(fid)) SetDefaultElement(function, *eid);
        } else if (type == static_cast<int32_t>(FunctionType::kInteger)) {
            if (const auto value = delta.GetFunctionDefaultInt(fid)) setText(Tag::kValue, std::to_wstring(*value));
        } else if (type == static_cast<int32_t>(FunctionType::kString)) {
            if (const auto text = delta.GetFunctionDefaultString(fid)) setText(Tag::kString, *text);
        }
    }

    void AddRule(const SDeltaProhibit& added) override {
        if (FindRule(added)) return;
        AppendProhibitRule(model_, First({Tag::kProhibitInfo}), prohibit_flag::kForcible, added.mid,
                           std::span(added.tests), &SDeltaProhibitTest::inversion);
    }

    void DeleteRule(const SDeltaProhibit& removed) override {
        CCfgXmlHandler::RemoveChild(First({Tag::kProhibitInfo}), FindRule(removed));
    }

private:
    XmlNode First(std::initializer_list<Tag> tags) const { return model_.SelectSingleNode(nullptr, Path(L"/", tags)); }

    XmlNode Entry(Tag section, Tag entry) const {
        return ElementKeywordName(entry) ? First({Tag::kModelInfo, section, entry}) : nullptr;
    }

    XmlNode Function(Fid fid) const {
        return model_.SelectSingleNode(nullptr,
                                       Path(Path(L"/", {Tag::kFunctionInfo}), Tag::kFunction, Attr::kFid, fid));
    }

    XmlNode Element(Fid fid, Eid eid) const { return dom::ElementOf(Function(fid), eid); }

    /// Unlike the editor's, which changes nothing unless the element is there, a default that names no element of the
    /// function leaves it without one; and the model's defaults are plain, without a unit form.
    void SetDefaultElement(const XmlNode& function, Eid eid) const {
        for (const XmlNode& element : dom::ChildElements(function, Tag::kElement)) {
            if (dom::ConvertAttribute(element, Attr::kEid) == static_cast<int32_t>(eid)) {
                model_.SetBoolAttribute(element, Attr::kDefault, BoolValue::kTrue);
            } else {
                dom::RemoveAttribute(element, Attr::kDefault);
            }
        }
    }

    /// The first rule of the model whose entries are all among the tests. The model's own rules may be written with
    /// fewer tests than a delta names, where the editor's exports know a rule only by its exact tests.
    XmlNode FindRule(const SDeltaProhibit& wanted) const {
        const auto matches = [&](const XmlNode& entry) { return MatchesAnyTest(entry, wanted.tests); };
        for (const XmlNode& rule : model_.SelectNodes(nullptr, Path(L"/", {Tag::kProhibitInfo, Tag::kProhibit}))) {
            if (std::ranges::all_of(dom::ChildElements(rule, Tag::kElement), matches)) return rule;
        }
        return nullptr;
    }

    const CModelInfoXmlHandler& model_;
};

}  // namespace

bool CModelInfoXmlHandler::MergeDeltaFile(const std::wstring& path) {
    if (!Root()) return false;
    builtElements_.clear();
    ForgetNotes();
    CDeltaCfgXDataHandler delta;
    if (!delta.Open(path)) return true;
    DeltaMerge merge(*this);
    // The print-quality fields follow only a capability word that the model has, or log-printer data that the delta
    // has; the editor adds them whenever the printer publishes its quality.
    bool publishesQuality = false;
    if (delta.GetVersionAndType()->IsCapabilities()) {
        ApplyCapabilities(delta, merge);
        publishesQuality = merge.GetEntryValue(Tag::kLogPrinterData, Tag::kPrinterCapsCommon) &&
                           delta.GetCapabilityEnable(delta_name::kDMFieldsPrintQuality).value_or(false);
    } else {
        ApplySettings(delta, merge);
        publishesQuality = !delta.GetLogPrinterData().empty() &&
                           (merge.GetEntryValue(Tag::kLogPrinterData, Tag::kPrinterCapsCommon).value_or(0) &
                            caps_common::kPublicPrintQuality);
    }
    if (publishesQuality) AddQualityDevmodeFields(merge);
    return true;
}

}  // namespace UICore
