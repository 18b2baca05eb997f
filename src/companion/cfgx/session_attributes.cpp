// The attributes, custom elements and names of functions that a session edits.
#include "companion/cfgx/editing_session.h"

#include "kxui/cfgx.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace CFGXAPI {

int CConfigCustomAPICommon::GetAttribute(int fid, int selector, int attribute, int* value) {
    if (const int checked = CheckFunction(fid)) return checked;
    const UICore::AttributeKeyword* keyword =
        std::in_range<uint16_t>(attribute) ? UICore::AttributeKeywordName(static_cast<Attr>(attribute)) : nullptr;
    if (!keyword) return KX_CFGX_FAILED;
    const bool boolean = keyword->kind == UICore::AttrKind::kBool;
    if (selector < kValueNode || (boolean && selector == kValueNode)) return KX_CFGX_BAD_ARGUMENT;
    if (!boolean && keyword->kind != UICore::AttrKind::kInteger) return KX_CFGX_FAILED;
    const auto read = documents_->GetAttribute(static_cast<Fid>(fid), selector, keyword->id);
    if (!read) return KX_CFGX_FAILED;
    if (!*read) return KX_CFGX_NOTHING_TO_DO;
    *value = **read;
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetAttribute(int fid, int selector, int attribute, int value) {
    if (const int checked = CheckFunction(fid)) return checked;
    const UICore::AttributeKeyword* keyword =
        std::in_range<uint16_t>(attribute) ? UICore::AttributeKeywordName(static_cast<Attr>(attribute)) : nullptr;
    if (!keyword) return KX_CFGX_FAILED;
    if (keyword->kind == UICore::AttrKind::kInteger) {
        if (selector < kValueNode) return KX_CFGX_BAD_ARGUMENT;
    } else if (keyword->kind != UICore::AttrKind::kBool || selector < kFunctionNode) {
        return KX_CFGX_FAILED;
    }
    return Changed(documents_->SetAttribute(static_cast<Fid>(fid), selector, keyword->id, value));
}

int CConfigCustomAPICommon::AddCustomElement(int fid, int eid, int baseEid) {
    if (const int checked = CheckFunction(fid)) return checked;
    return Changed(
        documents_->AddCustomElement(static_cast<Fid>(fid), static_cast<Eid>(eid), static_cast<Eid>(baseEid)));
}

int CConfigCustomAPICommon::SetName(int fid, int selector, LPCWSTR text, DWORD language) {
    if (const int checked = CheckFunction(fid)) return checked;
    const std::wstring_view bounded(text, wcsnlen(text, kNameCapacity));
    return Changed(documents_->SetName(static_cast<Fid>(fid), selector, bounded, language));
}

}  // namespace CFGXAPI
