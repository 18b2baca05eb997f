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
using UICore::DeltaStatus;
using UICore::FunctionType;
using UICore::ProhibitEdit;
namespace delta_name = UICore::delta_name;

}  // namespace

/// The documents through the editor's own edits, which the exports also make, and the defaults through the running
/// model.
class CConfigCustomAPICommon::DeltaEditor final {
public:
    explicit DeltaEditor(CConfigCustomAPICommon& session) : session_(session), documents_(*session.documents_) {}

    bool GetLogPrinterValue(Tag item, int32_t& value) const { return Read(documents_.GetLogPrinterValue(item), value); }
    bool GetUIInfoValue(Tag item, int32_t& value) const { return Read(documents_.GetUIInfoValue(item), value); }
    bool SetLogPrinterValue(Tag item, int32_t value) { return documents_.SetLogPrinterValue(item, value); }
    bool SetUIInfoValue(Tag item, int32_t value) { return documents_.SetUIInfoValue(item, value); }

    /// The editor's documents gain a missing entry, as every delta asks.
    bool SetLogPrinterText(Tag item, std::wstring_view text, bool create) {
        return create && documents_.SetLogPrinterText(item, text);
    }

    bool SetFunctionState(Fid fid, DeltaStatus status) { return SetState(fid, kFunctionNode, status); }
    bool SetElementState(Fid fid, Eid eid, DeltaStatus status) {
        return SetState(fid, static_cast<int32_t>(eid), status);
    }

    /// Only integer and boolean attributes, as the exports take them.
    bool SetFunctionAttributeValue(Fid fid, Attr id, int32_t value) {
        return documents_.SetAttribute(fid, kFunctionNode, id, value);
    }
    bool SetElementAttributeValue(Fid fid, Eid eid, Attr id, int32_t value) {
        return documents_.SetAttribute(fid, static_cast<int32_t>(eid), id, value);
    }

    /// A rule is known by its distinct tests, as the exports know it (`TestsEqual`).
    bool EditProhibit(ProhibitEdit mode, std::span<const SDeltaProhibitTest> tests, uint32_t mid) {
        const std::vector<SDeltaProhibitTest> distinct = DistinctTests(tests);
        const EditResult result = mode == ProhibitEdit::kAdd
                                      ? documents_.AddProhibit(distinct, mid, prohibit_flag::kForcible)
                                      : documents_.DeleteProhibit(distinct);
        return result == EditResult::kDone;
    }

    /// A default becomes the current value of the running model, which checks and propagates it, and reaches the
    /// configuration with the write-back; so a real function takes one too, which the model load leaves as it is.
    void ApplyDefaults(const CDeltaCfgXDataHandler& delta) {
        UICore::CUICoreDataValidater& model = *session_.Model();
        for (const Fid fid : delta.GetSetFunctionDefaultFids()) {
            HRESULT result = S_FALSE;
            switch (model.GetFunctionType(fid)) {
                case FunctionType::kList:
                    if (const auto eid = delta.GetFunctionDefaultElement(fid)) {
                        result = model.SetCurrentElement(fid, *eid, {.checkAndPropagate = true});
                    }
                    break;
                case FunctionType::kInteger:
                    if (const auto value = delta.GetFunctionDefaultInt(fid))
                        result = model.SetIntegerValue(fid, *value);
                    break;
                case FunctionType::kReal:
                    if (const auto value = delta.GetFunctionDefaultReal(fid)) result = model.SetRealValue(fid, *value);
                    break;
                case FunctionType::kString:
                    if (const auto text = delta.GetFunctionDefaultString(fid)) {
                        result = model.SetStringValue(fid, *text);
                    }
                    break;
                default: break;
            }
            if (result == S_OK) session_.changed_.insert(fid);
        }
    }

private:
    static bool Read(std::optional<int32_t> read, int32_t& value) {
        if (read) value = *read;
        return read.has_value();
    }

    bool SetState(Fid fid, int32_t selector, DeltaStatus status) {
        const auto state = UICore::NodeStateOf(status);
        return state && documents_.SetFunctionState(fid, selector, *state);
    }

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
        UICore::ApplyCapabilities(delta, editor);
        publishesQuality = delta.GetCapabilityEnable(delta_name::kDMFieldsPrintQuality).value_or(false);
    } else {
        UICore::ApplyLogPrinterData(delta, editor);
        publishesQuality = documents_->GetLogPrinterValue(Tag::kPrinterCapsCommon).value_or(0) &
                           static_cast<int32_t>(caps_common::kPublicPrintQuality);
        editor.ApplyDefaults(delta);
        UICore::ApplyStates(delta, editor);
        UICore::ApplyRules(delta, editor);
        UICore::ApplyAttributes(delta, editor);
    }
    if (publishesQuality) UICore::AddQualityDevmodeFields(editor);
    WriteBackDefaults();
    return KX_CFGX_OK;
}

}  // namespace CFGXAPI
