// Applies a delta document to a model configuration. An edit of something that the model lacks does nothing.
#include <algorithm>

#include "platform/numbers.h"
#include "uicore/files/delta/delta_reader.h"
#include "uicore/files/xml/model_dom.h"
#include "uicore/files/xml/model_xml_handler.h"
#include "uicore/ids.h"

namespace UICore {
namespace {

using dom::Path;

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

class DeltaMerge {
public:
    DeltaMerge(const CModelInfoXmlHandler& model, const CDeltaCfgXDataHandler& delta) : model_(model), delta_(delta) {}

    void MergeCapabilities() const {
        MergeCapabilityBits();
        if (delta_.GetCapabilityEnable(delta_name::kFormOverLay).value_or(false)) {
            SetState(Function(fid::kFormOverlay), DeltaStatus::kUsable);
        }
        for (const Eid bin : delta_.GetCapabilityElements(delta_name::kInputBinElement)) {
            if (const auto isotope = delta_.FindCapabilityElement(delta_name::kInputBinElement, bin)) {
                SetAttributeValue(Element(fid::kInputBin, bin), {Attr::kIsotopeEid, static_cast<int32_t>(*isotope)});
            }
        }
        if (const auto version = delta_.GetCustomDriverInfo(delta_name::kCustomDriverVersionString)) {
            SetLogPrinterText(Tag::kCutomDriverVersion, *version);
        }
    }

    void MergeSettings() const {
        MergeLogPrinterData();
        for (const Fid fid : delta_.GetSetFunctionDefaultFids()) MergeDefault(fid);
        for (const Fid fid : delta_.GetSetFunctionStatusFids()) {
            if (const auto status = delta_.GetFunctionStatus(fid)) SetState(Function(fid), *status);
        }
        for (const Fid fid : delta_.GetSetFunctionElementStatusFids()) {
            for (const auto& [eid, status] : delta_.GetFunctionElementStatus(fid)) SetState(Element(fid, eid), status);
        }
        uint32_t mid = 0;
        for (size_t n = 0, count = delta_.GetAddProhibitCount(); n < count; ++n) {
            if (const auto rule = delta_.GetAddProhibit(n, mid); rule && !FindRule(*rule)) AddRule(*rule);
        }
        for (size_t n = 0, count = delta_.GetDeleteProhibitCount(); n < count; ++n) {
            if (const auto rule = delta_.GetDeleteProhibit(n)) {
                CCfgXmlHandler::RemoveChild(First({Tag::kProhibitInfo}), FindRule(*rule));
            }
        }
        for (const Fid fid : delta_.GetSetFunctionAttributeFids()) {
            if (const auto edit = delta_.GetFunctionAttribute(fid)) SetAttributeValue(Function(fid), *edit);
        }
        for (const auto& [fid, eid] : delta_.GetFunctionElementAttributeFids()) {
            if (const auto edit = delta_.GetFunctionElementAttribute(fid, eid)) {
                SetAttributeValue(Element(fid, eid), *edit);
            }
        }
    }

private:
    XmlNode First(std::initializer_list<Tag> tags) const { return model_.SelectSingleNode(nullptr, Path(L"/", tags)); }

    XmlNode LogPrinterItem(Tag item) const {
        return ElementKeywordName(item) ? First({Tag::kModelInfo, Tag::kLogPrinterData, item}) : nullptr;
    }

    XmlNode Function(Fid fid) const {
        return model_.SelectSingleNode(nullptr,
                                       Path(Path(L"/", {Tag::kFunctionInfo}), Tag::kFunction, Attr::kFid, fid));
    }

    XmlNode Element(Fid fid, Eid eid) const {
        return dom::SelectFirst(Function(fid), dom::Step(Tag::kElement, Attr::kEid, eid));
    }

    void MergeCapabilityBits() const {
        const XmlNode item = LogPrinterItem(Tag::kPrinterCapsCommon);
        auto bits = IntAttribute(item, Attr::kValue);
        if (!bits) return;
        for (const auto& [name, bit] : kDeltaCapabilityBits) {
            if (const auto enabled = delta_.GetCapabilityEnable(name)) bits = *enabled ? *bits | bit : *bits & ~bit;
        }
        model_.SetIntAttribute(item, Attr::kValue, *bits);
        if (delta_.GetCapabilityEnable(delta_name::kDMFieldsPrintQuality).value_or(false)) AddQualityDevmodeFields();
    }

    void MergeLogPrinterData() const {
        const auto records = delta_.GetLogPrinterData();
        for (const SDeltaLogPrinterData& record : records) {
            if (record.type == DeltaItemType::kText) {
                SetLogPrinterText(record.item, record.text);
                continue;
            }
            const XmlNode item = LogPrinterItem(record.item);
            const int32_t current = IntAttribute(item, Attr::kValue).value_or(0);
            int32_t value = record.value;
            if (record.type == DeltaItemType::kSetBits) value = current | record.value;
            if (record.type == DeltaItemType::kClearBits) value = current & ~record.value;
            model_.SetIntAttribute(item, Attr::kValue, value);
        }
        const int32_t capabilities = IntAttribute(LogPrinterItem(Tag::kPrinterCapsCommon), Attr::kValue).value_or(0);
        if (!records.empty() && (capabilities & caps_common::kPublicPrintQuality)) AddQualityDevmodeFields();
    }

    /// A printer that publishes its print quality needs the public fields that carry it.
    void AddQualityDevmodeFields() const {
        const XmlNode item = First({Tag::kModelInfo, Tag::kUIInfoData, Tag::kInstallDMFields});
        if (const auto fields = IntAttribute(item, Attr::kValue)) {
            model_.SetIntAttribute(item, Attr::kValue, *fields | DM_PRINTQUALITY | DM_YRESOLUTION);
        }
    }

    void SetLogPrinterText(Tag id, const std::wstring& text) const {
        const XmlNode existing = LogPrinterItem(id);
        const XmlNode item = existing ? existing : model_.CreateElement(id);
        if (model_.SetAttribute(item, ShortName(Attr::kStrData), text) && !existing) {
            CCfgXmlHandler::AppendChildNode(First({Tag::kModelInfo, Tag::kLogPrinterData}).get(), item.get());
        }
    }

    void MergeDefault(Fid fid) const {
        const XmlNode function = Function(fid);
        const auto type = IntAttribute(function, Attr::kFtype);
        const auto setText = [&](Tag child, const std::wstring& text) {
            model_.SetNodeText(dom::SelectFirst(function, Path(L".", {Tag::kElement, child})), text);
        };
        if (type == static_cast<int32_t>(FunctionType::kList)) {
            if (const auto eid = delta_.GetFunctionDefaultElement(fid)) SetDefaultElement(function, *eid);
        } else if (type == static_cast<int32_t>(FunctionType::kInteger)) {
            if (const auto value = delta_.GetFunctionDefaultInt(fid)) setText(Tag::kValue, std::to_wstring(*value));
        } else if (type == static_cast<int32_t>(FunctionType::kString)) {
            if (const auto text = delta_.GetFunctionDefaultString(fid)) setText(Tag::kString, *text);
        }
    }

    void SetDefaultElement(const XmlNode& function, Eid eid) const {
        for (const XmlNode& element : dom::ChildElements(function, Tag::kElement)) {
            if (dom::ConvertAttribute(element, Attr::kEid) == static_cast<int32_t>(eid)) {
                model_.SetBoolAttribute(element, Attr::kDefault, BoolValue::kTrue);
            } else {
                dom::RemoveAttribute(element, Attr::kDefault);
            }
        }
    }

    void SetState(const XmlNode& element, DeltaStatus status) const {
        if (status < DeltaStatus::kUsable || status > DeltaStatus::kHidden) return;
        dom::RemoveAttribute(element, Attr::kShow);
        dom::RemoveAttribute(element, Attr::kEnable);
        if (status == DeltaStatus::kDisabled) model_.SetBoolAttribute(element, Attr::kEnable, BoolValue::kFalse);
        if (status == DeltaStatus::kHidden) model_.SetBoolAttribute(element, Attr::kShow, BoolValue::kFalse);
    }

    /// A boolean attribute takes its value's word: a digit there would be dropped, and would bar the cache.
    void SetAttributeValue(const XmlNode& element, const SDeltaAttribute& edit) const {
        const AttributeKeyword* keyword = AttributeKeywordName(edit.id);
        if (!keyword) return;
        if (keyword->kind != AttrKind::kBool) {
            model_.SetIntAttribute(element, edit.id, edit.value);
        } else if (std::in_range<uint16_t>(edit.value)) {
            model_.SetBoolAttribute(element, edit.id, static_cast<BoolValue>(edit.value));
        }
    }

    /// The first rule of the model whose entries are all among the tests.
    XmlNode FindRule(const SDeltaProhibit& wanted) const {
        const auto matches = [&](const XmlNode& entry) { return MatchesAnyTest(entry, wanted.tests); };
        for (const XmlNode& rule : model_.SelectNodes(nullptr, Path(L"/", {Tag::kProhibitInfo, Tag::kProhibit}))) {
            if (std::ranges::all_of(dom::ChildElements(rule, Tag::kElement), matches)) return rule;
        }
        return nullptr;
    }

    void AddRule(const SDeltaProhibit& added) const {
        const XmlNode rule = model_.CreateElement(Tag::kProhibit);
        const bool written =
            model_.SetIntAttribute(rule, Attr::kFlag, prohibit_flag::kForcible) &&
            (added.mid == 0 || model_.SetIntAttribute(rule, Attr::kMid, static_cast<int32_t>(added.mid))) &&
            std::ranges::all_of(added.tests, [&](const SDeltaProhibitTest& test) { return AddTest(rule, test); });
        if (written) CCfgXmlHandler::AppendChildNode(First({Tag::kProhibitInfo}).get(), rule.get());
    }

    bool AddTest(const XmlNode& rule, const SDeltaProhibitTest& test) const {
        const XmlNode entry = model_.CreateElement(Tag::kElement);
        return model_.SetIntAttribute(entry, Attr::kFid, static_cast<int32_t>(test.fid)) &&
               model_.SetIntAttribute(entry, Attr::kEid, static_cast<int32_t>(test.eid)) &&
               (!test.inversion || model_.SetBoolAttribute(entry, Attr::kInversion, BoolValue::kTrue)) &&
               CCfgXmlHandler::AppendChildNode(rule.get(), entry.get()) == S_OK;
    }

    const CModelInfoXmlHandler& model_;
    const CDeltaCfgXDataHandler& delta_;
};

}  // namespace

bool CModelInfoXmlHandler::MergeDeltaFile(const std::wstring& path) {
    if (!Root()) return false;
    builtElements_.clear();
    CDeltaCfgXDataHandler delta;
    if (!delta.Open(path)) return true;
    const DeltaMerge merge(*this, delta);
    if (delta.GetVersionAndType()->IsCapabilities()) {
        merge.MergeCapabilities();
    } else {
        merge.MergeSettings();
    }
    return true;
}

}  // namespace UICore
