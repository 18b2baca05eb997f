#include "uicore/files/delta/delta_application.h"

#include "uicore/files/xml/model_dom.h"
#include "uicore/ids.h"

namespace UICore {
namespace {

/// A record's value with the entry's current value: its bits set or cleared, or the value as it stands.
int32_t LogPrinterValueAfter(int32_t current, const SDeltaLogPrinterData& record) {
    if (record.type == DeltaItemType::kSetBits) return current | record.value;
    if (record.type == DeltaItemType::kClearBits) return current & ~record.value;
    return record.value;
}

void ApplyCapabilityBits(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    auto bits = target.GetEntryValue(Tag::kLogPrinterData, Tag::kPrinterCapsCommon);
    if (!bits) return;
    for (const auto& [name, bit] : kDeltaCapabilityBits) {
        if (const auto enabled = delta.GetCapabilityEnable(name)) *bits = *enabled ? *bits | bit : *bits & ~bit;
    }
    target.SetEntryValue(Tag::kLogPrinterData, Tag::kPrinterCapsCommon, *bits);
}

void ApplyLogPrinterData(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    for (const SDeltaLogPrinterData& record : delta.GetLogPrinterData()) {
        if (record.type == DeltaItemType::kText) {
            target.SetLogPrinterText(record.item, record.text);
            continue;
        }
        const int32_t current = target.GetEntryValue(Tag::kLogPrinterData, record.item).value_or(0);
        target.SetEntryValue(Tag::kLogPrinterData, record.item, LogPrinterValueAfter(current, record));
    }
}

void ApplyStates(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    for (const Fid fid : delta.GetSetFunctionStatusFids()) {
        const auto status = delta.GetFunctionStatus(fid);
        if (const auto state = status ? NodeStateOf(*status) : std::nullopt) target.SetState(fid, std::nullopt, *state);
    }
    for (const Fid fid : delta.GetSetFunctionElementStatusFids()) {
        for (const auto& [eid, status] : delta.GetFunctionElementStatus(fid)) {
            if (const auto state = NodeStateOf(status)) target.SetState(fid, eid, *state);
        }
    }
}

/// Additions come first, so that a rule that a delta adds and removes is gone afterwards.
void ApplyRules(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    uint32_t mid = 0;
    for (size_t n = 0, count = delta.GetAddProhibitCount(); n < count; ++n) {
        if (const auto rule = delta.GetAddProhibit(n, mid)) target.AddRule(*rule);
    }
    for (size_t n = 0, count = delta.GetDeleteProhibitCount(); n < count; ++n) {
        if (const auto rule = delta.GetDeleteProhibit(n)) target.DeleteRule(*rule);
    }
}

void ApplyAttributes(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    for (const Fid fid : delta.GetSetFunctionAttributeFids()) {
        if (const auto edit = delta.GetFunctionAttribute(fid)) target.SetAttribute(fid, std::nullopt, *edit);
    }
    for (const auto& [fid, eid] : delta.GetFunctionElementAttributeFids()) {
        if (const auto edit = delta.GetFunctionElementAttribute(fid, eid)) target.SetAttribute(fid, eid, *edit);
    }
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

void ApplyCapabilities(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    ApplyCapabilityBits(delta, target);
    if (delta.GetCapabilityEnable(delta_name::kFormOverLay).value_or(false)) {
        target.SetState(fid::kFormOverlay, std::nullopt, NodeState::kAvailable);
    }
    for (const Eid bin : delta.GetCapabilityElements(delta_name::kInputBinElement)) {
        if (const auto isotope = delta.FindCapabilityElement(delta_name::kInputBinElement, bin)) {
            target.SetAttribute(fid::kInputBin, bin, {Attr::kIsotopeEid, static_cast<int32_t>(*isotope)});
        }
    }
    if (const auto version = delta.GetCustomDriverInfo(delta_name::kCustomDriverVersionString)) {
        target.SetLogPrinterText(Tag::kCutomDriverVersion, *version);
    }
}

void ApplySettings(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target) {
    ApplyLogPrinterData(delta, target);
    for (const Fid fid : delta.GetSetFunctionDefaultFids()) target.SetDefault(delta, fid);
    ApplyStates(delta, target);
    ApplyRules(delta, target);
    ApplyAttributes(delta, target);
}

void AddQualityDevmodeFields(IDeltaTarget& target) {
    if (const auto fields = target.GetEntryValue(Tag::kUIInfoData, Tag::kInstallDMFields)) {
        target.SetEntryValue(Tag::kUIInfoData, Tag::kInstallDMFields, *fields | kQualityDevmodeFields);
    }
}

}  // namespace UICore
