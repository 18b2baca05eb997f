// A delta document applied to the session: to the model configuration, and for its defaults to the settings model.
// An entry that does not fit is passed over.
#include "companion/cfgx/editing_session.h"
#include "kxui/cfgx.h"
#include "platform/files/io/file_reads.h"
#include "uicore/files/delta/delta_application.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

using UICore::CDeltaCfgXDataHandler;
using UICore::FunctionType;
namespace delta_name = UICore::delta_name;

std::vector<RuleTest> TestsOf(const UICore::SDeltaProhibit& rule) {
    std::vector<RuleTest> tests;
    for (const auto& test : rule.tests) tests.push_back({test.fid, test.eid, test.inversion});
    return DistinctTests(tests);  // as a rule given to the exports is known
}

int32_t SelectorOf(std::optional<Eid> eid) {
    return eid ? static_cast<int32_t>(*eid) : kFunctionNode;
}

}  // namespace

/// The documents through the editor's own edits, which the exports also make, and the defaults through the running
/// model.
class CConfigCustomAPICommon::DeltaEditor final : public UICore::IDeltaTarget {
public:
    explicit DeltaEditor(CConfigCustomAPICommon& session) : session_(session), documents_(*session.documents_) {}

    std::optional<int32_t> GetEntryValue(Tag section, Tag entry) const override {
        return documents_.GetEntryValue(section, entry);
    }

    void SetEntryValue(Tag section, Tag entry, int32_t value) override {
        documents_.SetEntryValue(section, entry, value);
    }

    void SetLogPrinterText(Tag entry, std::wstring_view text) override { documents_.SetLogPrinterText(entry, text); }

    void SetState(Fid fid, std::optional<Eid> eid, ItemState state) override {
        documents_.SetFunctionState(fid, SelectorOf(eid), state);
    }

    /// Only integer and boolean attributes, as the exports take them.
    void SetAttribute(Fid fid, std::optional<Eid> eid, const UICore::SDeltaAttribute& edit) override {
        documents_.SetAttribute(fid, SelectorOf(eid), edit.id, edit.value);
    }

    /// A default becomes the current value of the running model, which checks and propagates it, and reaches the
    /// configuration with the write-back; so a real function takes one too, which the model load leaves as it is.
    void SetDefault(const CDeltaCfgXDataHandler& delta, Fid fid) override {
        UICore::CUICoreDataValidater& model = *session_.Model();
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
        if (result == S_OK) session_.changed_.insert(fid);
    }

    /// A rule is known by its distinct tests, as the exports know it (`TestsEqual`).
    void AddRule(const UICore::SDeltaProhibit& rule) override {
        documents_.AddProhibit(TestsOf(rule), rule.mid, prohibit_flag::kForcible);
    }

    void DeleteRule(const UICore::SDeltaProhibit& rule) override { documents_.DeleteProhibit(TestsOf(rule)); }

private:
    CConfigCustomAPICommon& session_;
    CCfgXUstXDataHandler& documents_;
};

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

    // The print-quality fields follow the printer's published quality whatever the model had or the delta wrote,
    // where the model load asks for a capability word in the model or log-printer data in the delta.
    DeltaEditor editor(*this);
    bool publishesQuality = false;
    if (header->IsCapabilities()) {
        ApplyCapabilities(delta, editor);
        publishesQuality = delta.GetCapabilityEnable(delta_name::kDMFieldsPrintQuality).value_or(false);
    } else {
        ApplySettings(delta, editor);
        publishesQuality = documents_->GetLogPrinterValue(Tag::kPrinterCapsCommon).value_or(0) &
                           static_cast<int32_t>(caps_common::kPublicPrintQuality);
    }
    if (publishesQuality) AddQualityDevmodeFields(editor);
    WriteBackDefaults();
    return KX_CFGX_OK;
}

}  // namespace CFGXAPI
