// The defaults that a session edits, written back into the model configuration, and values copied between models.
#include "companion/cfgx/editing_session.h"

#include "kxui/cfgx.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

using UICore::FunctionType;

}  // namespace

void CConfigCustomAPICommon::WriteBackDefaults() {
    UICore::CUICore* model = Model();
    if (!model || !documents_) return;
    for (const Fid fid : model->GetFunctionIds()) {
        const bool marked = allChanged_ || changed_.contains(fid);
        bool written = false;
        switch (model->GetFunctionType(fid)) {
            case FunctionType::kList: {
                const auto current = model->GetCurrentEid(fid);
                const bool isDefault = current == model->GetDefaultEid(fid);
                // A default that holds in this context keeps its form, such as one for inches only.
                if (current && (marked || !isDefault) && !(isDefault && documents_->IsMarkedDefault(fid, *current))) {
                    written = documents_->SetDefaultElement(fid, *current);
                }
                break;
            }
            case FunctionType::kInteger: {
                const auto current = model->CUICore::GetIntegerValue(fid).AsOptional();
                if (current &&
                    (marked || current != model->CUICore::GetIntegerValue(fid, UICore::kReadDefault).AsOptional())) {
                    written = documents_->SetDefaultValue(fid, std::to_wstring(*current));
                }
                break;
            }
            case FunctionType::kReal: {
                const auto current = model->CUICore::GetRealValue(fid).AsOptional();
                if (current &&
                    (marked || current != model->CUICore::GetRealValue(fid, UICore::kReadDefault).AsOptional())) {
                    written = documents_->SetDefaultValue(fid, FormatText(L"%f", *current));
                }
                break;
            }
            case FunctionType::kString: {
                const auto current = model->CUICore::GetStringValue(fid).AsOptional();
                if (current &&
                    (marked || current != model->CUICore::GetStringValue(fid, UICore::kReadDefault).AsOptional())) {
                    written = documents_->SetDefaultValue(fid, *current);
                }
                break;
            }
            default: break;
        }
        if (written) changed_.insert(fid);
    }
}

int CConfigCustomAPICommon::Changed(bool done) {
    if (!done) return KX_CFGX_FAILED;
    WriteBackDefaults();
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetDefault(int fid, LONG_PTR value, int type, int length, bool forced,
                                       bool applyRecommendations) {
    if (const int checked = CheckFunction(fid, true)) return checked;
    UICore::CUICoreDataValidater& model = *Model();
    const auto id = static_cast<Fid>(fid);
    const FunctionType functionType = model.GetFunctionType(id);
    const bool number = functionType == FunctionType::kList || functionType == FunctionType::kInteger;
    if ((number && type != KX_CFGX_NUMBER) || (functionType == FunctionType::kString && type != KX_CFGX_TEXT) ||
        (!number && functionType != FunctionType::kString)) {
        return KX_CFGX_WRONG_TYPE;
    }
    std::wstring text;
    if (functionType == FunctionType::kString) {
        if (length < 1 || !value) return KX_CFGX_BAD_ARGUMENT;
        // The text ends at its terminator or after `length` characters, whichever comes first.
        const auto* characters = reinterpret_cast<const wchar_t*>(value);
        text.assign(characters, wcsnlen(characters, static_cast<size_t>(length)));
    }
    if (!model.SaveSnapshot(kDefaultSnapshot)) return KX_CFGX_FAILED;

    HRESULT result = S_FALSE;
    if (functionType == FunctionType::kList) {
        result = model.SetCurrentElement(id, static_cast<Eid>(value),
                                         {.applyRecommendations = applyRecommendations, .checkAndPropagate = !forced});
    } else if (functionType == FunctionType::kInteger) {
        result = model.SetIntegerValue(id, static_cast<int32_t>(value));
    } else {
        result = model.SetStringValue(id, text);
    }
    if (result != S_OK) model.RestoreSnapshot(kDefaultSnapshot);
    model.DeleteSnapshot(kDefaultSnapshot);
    if (result != S_OK) return forced ? KX_CFGX_REFUSED : KX_CFGX_FAILED;
    changed_.insert(id);
    return Changed(true);
}

bool CopyModelValues(UICore::CUICore& from, UICore::CUICore& to) {
    bool all = true;
    for (const Fid fid : from.GetFunctionIds(UICore::FunctionOrder::kByPriority)) {
        if (!from.HasFunction(fid) || !to.HasFunction(fid)) continue;
        HRESULT result = S_OK;
        switch (from.GetFunctionType(fid)) {
            case FunctionType::kList:
                if (const auto eid = from.GetCurrentEid(fid)) result = to.SetCurrentElement(fid, *eid);
                break;
            case FunctionType::kInteger:
                if (const auto value = from.CUICore::GetIntegerValue(fid).AsOptional()) {
                    result = to.SetIntegerValue(fid, *value, {.force = true});
                }
                break;
            case FunctionType::kReal:
                if (const auto value = from.CUICore::GetRealValue(fid).AsOptional()) {
                    result = to.SetRealValue(fid, *value, {.force = true});
                }
                break;
            case FunctionType::kString:
                if (const auto text = from.CUICore::GetStringValue(fid).AsOptional()) {
                    result = to.SetStringValue(fid, *text, {.force = true});
                }
                break;
            default: break;
        }
        all = all && SUCCEEDED(result);  // a value that the other model refuses is passed over
    }
    return all;
}

}  // namespace CFGXAPI
