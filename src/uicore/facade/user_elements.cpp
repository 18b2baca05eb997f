// Elements that users and administrators define, and elements that one function takes from another.
#include <algorithm>

#include "platform/guard.h"
#include "uicore/files/model_info.h"
#include "uicore/ui_core.h"

namespace UICore {
namespace {

ElementList CloneElements(CCoreFunction& function) {
    ElementList copies;
    copies.reserve(function.GetElements().size());
    for (const auto& element : function.GetElements()) copies.push_back(element->Clone());
    return copies;
}

void CopyElements(CCoreFunction* source, CCoreFunction& target) {
    if (source && !source->GetElements().empty()) target.ReplaceElements(CloneElements(*source));
}

bool HasUserElements(CCoreFunction& function) {
    return std::ranges::any_of(function.GetElements(), [](const auto& element) { return element->IsUserDefined(); });
}

}  // namespace

Eid CUICore::NextFreeUserElementId(Fid fid, Eid first) const {
    const auto used = ElementIds(fid, EnumMode::kUserDefined);
    Eid id = first;
    while (std::ranges::find(used, id) != used.end()) ++id;
    return id;
}

void CUICore::ShareElements(CCoreFunction& function) {
    if (!function.HasAnyFlag(function_flag::kSharesElements | function_flag::kSharesUserElements)) return;
    const int32_t sourceFid = function.GetIntAttribute(Attr::kElementSharefid).value_or(0);
    auto* source = sourceFid > 0 ? FindFunction(static_cast<Fid>(sourceFid)) : nullptr;
    if (!source || source == &function) return;

    if (!function.HasAnyFlag(function_flag::kSharesUserElements)) {
        CopyElements(source, function);
        return;
    }
    for (const auto& element : source->GetElements()) {
        if (element->IsUserDefined() && element->GetEid()) function.AddElement(element->Clone(), false, false);
    }
}

HRESULT CUICore::AddElement(Fid fid, Eid eid) {
    auto* function = FindFunction(fid);
    if (!function) return E_FAIL;
    return GuardedHResult([&] {
        auto element = std::make_unique<CCoreItemInfo>();
        element->SetEid(eid);
        function->AddElement(std::move(element), true, eid >= eid::kFirstAdminDefined);
        // A function that had no elements now has one and no current one, which a re-check must settle.
        selectionView_.NoteChange(fid);
        return S_OK;
    });
}

HRESULT CUICore::DeleteElement(Fid fid, Eid eid) {
    auto* function = FindFunction(fid);
    const auto* element = function ? function->FindElement(eid) : nullptr;
    if (!element) return E_FAIL;
    const bool wasCurrent = element == function->GetCurrentElement();
    if (!function->RemoveElement(*element)) return E_FAIL;
    if (!wasCurrent) return S_OK;

    auto* replacement = function->GetDefaultElement();
    if (!replacement) return E_FAIL;
    SelectElement(*function, *replacement, {.checkAndPropagate = true});
    return S_OK;
}

HRESULT CUICore::CopyElementsToFunction(Fid source, Fid target) {
    auto* function = FindFunction(target);
    if (!function) return E_FAIL;
    return GuardedHResult([&] {
        CopyElements(FindFunction(source), *function);
        return S_OK;
    });
}

HRESULT CUICore::CopyElementToFunction(Fid source, Eid eid, Fid target) {
    auto* from = FindFunction(source);
    auto* to = FindFunction(target);
    const auto* element = from ? from->FindElement(eid) : nullptr;
    if (!to || !element) return E_FAIL;
    return GuardedHResult([&] {
        to->AddElement(element->Clone(), true, eid >= eid::kFirstAdminDefined);
        selectionView_.NoteChange(target);
        return S_OK;
    });
}

bool CUICore::StoreUserElements(Fid fid, bool administrator) {
    const auto store = [&](CCoreFunction& function) {
        return modelInfo_->StoreUserElements(function.GetFid(), function.GetElements(), administrator);
    };
    if (fid != kAllFunctions) return store(*FindFunction(fid));
    // A function whose last such element was deleted is stored too, or the file would bring it back.
    const auto concerned = [&](CCoreFunction& function) {
        return HasUserElements(function) || modelInfo_->HasStoredUserElements(function.GetFid(), administrator);
    };
    return std::ranges::all_of(functions_,
                               [&](const auto& entry) { return !concerned(*entry.second) || store(*entry.second); });
}

HRESULT CUICore::SaveUserElements(Fid fid, bool alsoAdministrator) {
    if (!loaded_ || (fid != kAllFunctions && !HasFunction(fid))) return S_FALSE;
    return Guarded(E_FAIL, [&] {
        if (!StoreUserElements(fid, false) || !modelInfo_->SaveUserConfiguration()) return E_FAIL;
        if (!alsoAdministrator) return S_OK;
        return StoreUserElements(fid, true) && modelInfo_->SaveAdminConfiguration() ? S_OK : E_FAIL;
    });
}

}  // namespace UICore
