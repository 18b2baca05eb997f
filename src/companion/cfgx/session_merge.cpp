// A delta document applied to the session: to the model configuration, and for its defaults to the settings model.
// An entry that does not fit is passed over.
#include "companion/cfgx/editing_session.h"
#include "kxui/cfgx.h"
#include "platform/files/file_reads.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

using UICore::CDeltaCfgXDataHandler;
using UICore::FunctionType;
namespace delta_name = UICore::delta_name;

/// The public DEVMODE fields that carry the print quality.
constexpr int32_t kQualityFields = DM_PRINTQUALITY | DM_YRESOLUTION;

constexpr Tag kCapsCommon = static_cast<Tag>(log_printer::kCapsCommon);

std::vector<RuleTest> TestsOf(const UICore::SDeltaProhibit& rule) {
    std::vector<RuleTest> tests;
    for (const auto& test : rule.tests) tests.push_back({test.fid, test.eid, test.inversion});
    return DistinctTests(tests);  // as a rule given to the exports is known
}

}  // namespace

void CConfigCustomAPICommon::MergeCapabilities(const CDeltaCfgXDataHandler& delta) {
    if (auto bits = documents_->GetLogPrinterValue(kCapsCommon)) {
        for (const auto& [name, bit] : UICore::kDeltaCapabilityBits) {
            if (const auto enabled = delta.GetCapabilityEnable(name)) {
                *bits = *enabled ? (*bits | bit) : (*bits & ~bit);
            }
        }
        documents_->SetLogPrinterValue(kCapsCommon, *bits);
    }
    if (delta.GetCapabilityEnable(delta_name::kFormOverLay).value_or(false)) {
        documents_->SetFunctionState(fid::kFormOverlay, kFunctionNode, ItemState::kAvailable);
    }
    for (const Eid bin : delta.GetCapabilityElements(delta_name::kInputBinElement)) {
        if (const auto isotope = delta.FindCapabilityElement(delta_name::kInputBinElement, bin)) {
            documents_->SetAttribute(fid::kInputBin, static_cast<int32_t>(bin), Attr::kIsotopeEid,
                                     static_cast<int32_t>(*isotope));
        }
    }
    if (const auto version = delta.GetCustomDriverInfo(delta_name::kCustomDriverVersionString)) {
        documents_->SetLogPrinterText(static_cast<Tag>(log_printer::kCustomDriverVersion), *version);
    }
}

void CConfigCustomAPICommon::MergeSettings(const CDeltaCfgXDataHandler& delta) {
    for (const UICore::SDeltaLogPrinterData& record : delta.GetLogPrinterData()) {
        if (record.type == UICore::DeltaItemType::kText) {
            documents_->SetLogPrinterText(record.item, record.text);
            continue;
        }
        const int32_t current = documents_->GetLogPrinterValue(record.item).value_or(0);
        int32_t value = record.value;
        if (record.type == UICore::DeltaItemType::kSetBits) value = current | record.value;
        if (record.type == UICore::DeltaItemType::kClearBits) value = current & ~record.value;
        documents_->SetLogPrinterValue(record.item, value);
    }

    UICore::CUICoreDataValidater& model = *Model();
    for (const Fid fid : delta.GetSetFunctionDefaultFids()) {
        HRESULT result = S_FALSE;
        switch (model.GetFunctionType(fid)) {
            case FunctionType::kList:
                if (const auto eid = delta.GetFunctionDefaultElement(fid)) {
                    result = model.SetCurrentElement(fid, *eid, {.checkAndPropagate = true});
                }
                break;
            case FunctionType::kInteger:
                if (const auto value = delta.GetFunctionDefaultInt(fid)) result = model.SetIntegerValue(fid, *value);
                break;
            case FunctionType::kReal:
                if (const auto value = delta.GetFunctionDefaultReal(fid)) result = model.SetRealValue(fid, *value);
                break;
            case FunctionType::kString:
                if (const auto text = delta.GetFunctionDefaultString(fid)) result = model.SetStringValue(fid, *text);
                break;
            default: break;
        }
        if (result == S_OK) changed_.insert(fid);
    }

    // A delta's state numbers are those of the callers.
    for (const Fid fid : delta.GetSetFunctionStatusFids()) {
        const auto status = delta.GetFunctionStatus(fid);
        const auto state = status ? FromCallerState(static_cast<int>(*status)) : std::nullopt;
        if (state) documents_->SetFunctionState(fid, kFunctionNode, *state);
    }
    for (const Fid fid : delta.GetSetFunctionElementStatusFids()) {
        for (const auto& [eid, status] : delta.GetFunctionElementStatus(fid)) {
            if (const auto state = FromCallerState(static_cast<int>(status))) {
                documents_->SetFunctionState(fid, static_cast<int32_t>(eid), *state);
            }
        }
    }

    uint32_t mid = 0;
    for (size_t n = 0, count = delta.GetAddProhibitCount(); n < count; ++n) {
        if (const auto rule = delta.GetAddProhibit(n, mid)) {
            documents_->AddProhibit(TestsOf(*rule), rule->mid, prohibit_flag::kForcible);
        }
    }
    for (size_t n = 0, count = delta.GetDeleteProhibitCount(); n < count; ++n) {
        if (const auto rule = delta.GetDeleteProhibit(n)) documents_->DeleteProhibit(TestsOf(*rule));
    }

    for (const Fid fid : delta.GetSetFunctionAttributeFids()) {
        if (const auto edit = delta.GetFunctionAttribute(fid)) {
            documents_->SetAttribute(fid, kFunctionNode, edit->id, edit->value);
        }
    }
    for (const auto& [fid, eid] : delta.GetFunctionElementAttributeFids()) {
        if (const auto edit = delta.GetFunctionElementAttribute(fid, eid)) {
            documents_->SetAttribute(fid, static_cast<int32_t>(eid), edit->id, edit->value);
        }
    }
}

int CConfigCustomAPICommon::MergeDeltaCfgXFile(const wchar_t* path) {
    return MergeDelta(ReadWholeFile(path ? path : L"").value_or(Bytes{}));
}

int CConfigCustomAPICommon::MergeDelta(ByteView document) {
    if (!Model()) return KX_CFGX_FAILED;
    // The companion tools write the long names; the model's own deltas, which callers also hand over, the short.
    CDeltaCfgXDataHandler delta;
    if (!delta.OpenBytes(document, UICore::KeywordNames::kLong)) return KX_CFGX_FAILED;
    if (!delta.HasSettingsSections() && !delta.OpenBytes(document, UICore::KeywordNames::kShort)) {
        return KX_CFGX_FAILED;
    }
    const auto header = delta.GetVersionAndType();
    if (!header) return KX_CFGX_FAILED;

    bool publishesQuality = false;
    if (header->IsCapabilities()) {
        MergeCapabilities(delta);
        publishesQuality = delta.GetCapabilityEnable(delta_name::kDMFieldsPrintQuality).value_or(false);
    } else {
        MergeSettings(delta);
        publishesQuality = documents_->GetLogPrinterValue(kCapsCommon).value_or(0) &
                           static_cast<int32_t>(caps_common::kPublicPrintQuality);
    }
    const Tag fields = static_cast<Tag>(ui_info::kInstallDmFields);
    if (publishesQuality) {
        if (const auto current = documents_->GetUIInfoValue(fields)) {
            documents_->SetUIInfoValue(fields, *current | kQualityFields);
        }
    }
    WriteBackDefaults();
    return KX_CFGX_OK;
}

}  // namespace CFGXAPI
