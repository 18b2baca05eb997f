// Applying a delta document, as the model load and the configuration editor both do it: the order within a section,
// the capability and log-printer arithmetic, the states, rules and attributes. Each of the two makes the edits in its
// own documents under the names of the model handler's editing operations, and keeps what its own rules make differ:
// how a default is set, how a rule is known, which attributes may be written, and when the print-quality fields
// follow. Each lists the settings sections in their order itself, with its own defaults among them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "uicore/files/delta/delta_reader.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {

/// The document that a delta edits, through the model handler's editing operations. An edit of something missing
/// does nothing.
template <class T>
concept DeltaTarget = requires(T& target, int32_t& value, std::span<const SDeltaProhibitTest> tests) {
    target.GetLogPrinterValue(Tag{}, value);
    target.GetUIInfoValue(Tag{}, value);
    target.SetLogPrinterValue(Tag{}, value);
    target.SetUIInfoValue(Tag{}, value);
    target.SetLogPrinterText(Tag{}, std::wstring_view{}, true);
    target.SetFunctionAttributeValue(Fid{}, Attr{}, value);
    target.SetElementAttributeValue(Fid{}, Eid{}, Attr{}, value);
    target.SetFunctionState(Fid{}, DeltaStatus{});
    target.SetElementState(Fid{}, Eid{}, DeltaStatus{});
    target.EditProhibit(ProhibitEdit::kAdd, tests, uint32_t{});
};

/// The capabilities that a capabilities delta switches in the printer's common capability word.
inline constexpr struct {
    const wchar_t* name;
    int32_t bit;
} kDeltaCapabilityBits[] = {
    {delta_name::kDMFieldsPrintQuality, caps_common::kPublicPrintQuality},
    {delta_name::kMonoPrint2Bpp, caps_common::kMonochrome2Bpp},
    {delta_name::kDuplexBinPosOldSpec, caps_common::kKeepsBinding},
};

/// The public DEVMODE fields that carry the print quality: a printer that publishes its quality installs them.
inline constexpr int32_t kQualityDevmodeFields = DM_PRINTQUALITY | DM_YRESOLUTION;

/// A capabilities delta: the capability bits, the overlay function, the input bins' isotopes and the version text.
/// True when the capability word was there and the delta switched the public print quality on in it.
template <DeltaTarget Target>
bool ApplyCapabilities(const CDeltaCfgXDataHandler& delta, Target& target) {
    bool publishesQuality = false;
    if (int32_t bits = 0; target.GetLogPrinterValue(Tag::kPrinterCapsCommon, bits)) {
        for (const auto& [name, bit] : kDeltaCapabilityBits) {
            const auto enabled = delta.GetCapabilityEnable(name);
            if (!enabled) continue;
            bits = *enabled ? bits | bit : bits & ~bit;
            if (bit == caps_common::kPublicPrintQuality) publishesQuality = *enabled;
        }
        target.SetLogPrinterValue(Tag::kPrinterCapsCommon, bits);
    }
    if (delta.GetCapabilityEnable(delta_name::kFormOverLay).value_or(false)) {
        target.SetFunctionState(fid::kFormOverlay, DeltaStatus::kUsable);
    }
    for (const Eid bin : delta.GetCapabilityElements(delta_name::kInputBinElement)) {
        if (const auto isotope = delta.FindCapabilityElement(delta_name::kInputBinElement, bin)) {
            target.SetElementAttributeValue(fid::kInputBin, bin, Attr::kIsotopeEid, static_cast<int32_t>(*isotope));
        }
    }
    if (const auto version = delta.GetCustomDriverInfo(delta_name::kCustomDriverVersionString)) {
        target.SetLogPrinterText(Tag::kCutomDriverVersion, *version, true);
    }
    return publishesQuality;
}

/// The log-printer data of a settings delta: bits set or cleared, texts, or values as they stand. True when the delta
/// had any.
template <DeltaTarget Target>
bool ApplyLogPrinterData(const CDeltaCfgXDataHandler& delta, Target& target) {
    const std::vector<SDeltaLogPrinterData> records = delta.GetLogPrinterData();
    for (const SDeltaLogPrinterData& record : records) {
        if (record.type == DeltaItemType::kText) {
            target.SetLogPrinterText(record.item, record.text, true);
            continue;
        }
        int32_t current = 0;
        target.GetLogPrinterValue(record.item, current);
        const int32_t value = record.type == DeltaItemType::kSetBits     ? current | record.value
                              : record.type == DeltaItemType::kClearBits ? current & ~record.value
                                                                         : record.value;
        target.SetLogPrinterValue(record.item, value);
    }
    return !records.empty();
}

/// The states of functions, then of elements.
template <DeltaTarget Target>
void ApplyStates(const CDeltaCfgXDataHandler& delta, Target& target) {
    for (const Fid fid : delta.GetSetFunctionStatusFids()) {
        if (const auto status = delta.GetFunctionStatus(fid)) target.SetFunctionState(fid, *status);
    }
    for (const Fid fid : delta.GetSetFunctionElementStatusFids()) {
        for (const auto& [eid, status] : delta.GetFunctionElementStatus(fid)) target.SetElementState(fid, eid, status);
    }
}

/// Additions come first, so that a rule that a delta adds and removes is gone afterwards.
template <DeltaTarget Target>
void ApplyRules(const CDeltaCfgXDataHandler& delta, Target& target) {
    uint32_t mid = 0;
    for (size_t n = 0, count = delta.GetAddProhibitCount(); n < count; ++n) {
        if (const auto rule = delta.GetAddProhibit(n, mid)) target.EditProhibit(ProhibitEdit::kAdd, rule->tests, mid);
    }
    for (size_t n = 0, count = delta.GetDeleteProhibitCount(); n < count; ++n) {
        if (const auto rule = delta.GetDeleteProhibit(n)) target.EditProhibit(ProhibitEdit::kDelete, rule->tests, 0);
    }
}

/// The attributes of functions, then of elements.
template <DeltaTarget Target>
void ApplyAttributes(const CDeltaCfgXDataHandler& delta, Target& target) {
    for (const Fid fid : delta.GetSetFunctionAttributeFids()) {
        if (const auto edit = delta.GetFunctionAttribute(fid))
            target.SetFunctionAttributeValue(fid, edit->id, edit->value);
    }
    for (const auto& [fid, eid] : delta.GetFunctionElementAttributeFids()) {
        if (const auto edit = delta.GetFunctionElementAttribute(fid, eid)) {
            target.SetElementAttributeValue(fid, eid, edit->id, edit->value);
        }
    }
}

/// Adds `kQualityDevmodeFields` to the fields that the printer installs, when it names them.
template <DeltaTarget Target>
void AddQualityDevmodeFields(Target& target) {
    if (int32_t fields = 0; target.GetUIInfoValue(Tag::kInstallDMFields, fields)) {
        target.SetUIInfoValue(Tag::kInstallDMFields, fields | kQualityDevmodeFields);
    }
}

}  // namespace UICore
