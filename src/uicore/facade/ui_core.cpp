// Loading the model, and what it says about its functions and their elements as a whole.
#include "uicore/ui_core.h"

#include <algorithm>

#include "platform/guard.h"
#include "uicore/facade/user_locale.h"
#include "uicore/files/model_info.h"

namespace UICore {

CUICore::CUICore() = default;
// Defined here, where CModelInfo is a complete type, as the unique_ptr that owns it needs for its
// deletion.
CUICore::~CUICore() = default;

HRESULT CUICore::Initialize(const LoadOptions& options) {
    // Tested before Unload, so a call without a locator leaves a model that is already loaded in
    // place.
    if (!options.locator) return E_INVALIDARG;
    Unload();
    loaded_ = Guarded(false, [&] {
        const auto locale = ReadUserLocale(options.sessionLocale);
        // Without a locale nothing is loaded. The context carries the address of selectionView_,
        // so that member is always refilled by assignment and stays the same object.
        return locale && Load(options, {.fidFilter = options.onlyFunctions,
                                        .localeInches = locale->measuresInInches,
                                        .countryInches = locale->isNorthAmerican,
                                        .region = options.region,
                                        .selectionView = &selectionView_});
    });
    // A load that fails midway has already filled some members; this returns them all to the empty
    // state.
    if (!loaded_) Unload();
    return loaded_ ? S_OK : E_FAIL;
}

// The steps build on each other: functions are made from the model, then indexed, then given their
// elements, and only then are the order, the rules and the rechecks set up.
bool CUICore::Load(const LoadOptions& options, const FunctionContext& context) {
    modelInfo_ = std::make_unique<CModelInfo>();
    if (!modelInfo_->Load(options.printer, options.locator, options.userFile, options.loadMode)) return false;
    if (!modelInfo_->BuildFunctions(functions_, context)) return false;
    functionIndex_.Reserve(functions_.size(), functions_.HighestFid());
    for (const auto& [fid, function] : functions_) {
        function->SetElementSource(*modelInfo_);
        // The index has to be complete before the loops below, since GetCurrentElementNode finds
        // its functions through it.
        functionIndex_.Add(fid, function.get());
    }

    // Each function that loads its elements gets its current element in the view: room for all of them at once.
    selectionView_.Reserve(functions_.size(), functions_.HighestFid());
    // The defaults of other functions depend on these two, so they are settled first: without them a device-dependent
    // default would start otherwise than `SetDefault` and preset comparison later find it.
    for (const Fid fid : {fid::kDeviceClass, fid::kPrinterLanguage}) {
        if (const auto* current = GetCurrentElementNode(fid)) selectionView_.AddElement(fid, *current);
    }
    for (const auto& [fid, function] : functions_) ShareElements(*function);
    selectionView_ = CreateSnapshot(false);

    std::vector<Fid> order;
    modelInfo_->GetPriorityFids(order);
    if (const auto* wanted = options.onlyFunctions) {
        // Cuts the order down to the functions asked for; those that remain keep their relative
        // positions.
        std::erase_if(order, [wanted](Fid fid) { return std::ranges::find(*wanted, fid) == wanted->end(); });
    }
    priority_.SetOrder(std::move(order));

    RuleList rules;
    modelInfo_->GetProhibitRules(rules);
    rules_.BuildIndex(std::move(rules));
    std::vector<Fid> alwaysRechecked;
    for (const auto& [fid, function] : functions_) {
        if (function->HasAnyFlag(function_flag::kAlwaysRechecked)) alwaysRechecked.push_back(fid);
    }
    rechecks_.SetAlwaysRechecked(std::move(alwaysRechecked));
    // Everything starts out pending, so the first pass after a load is not limited to what a later
    // change touches.
    rechecks_.RecheckEverything();

    modelInfoNode_ = modelInfo_->GetModelInfoNode();
    return true;
}

// Snapshots, view and index go before the functions, and the functions before the model that they
// were given as element source, so nothing is left referring to something already destroyed. The
// observer is not touched and carries over to the next load.
void CUICore::Unload() {
    loaded_ = false;
    settingsLocked_ = false;
    snapshots_.clear();
    modelInfoNode_.reset();
    rules_.BuildIndex({});
    rechecks_.SetAlwaysRechecked({});
    rechecks_.RecheckEverything();
    priority_.SetOrder({});
    selectionView_ = CCoreDevmode();
    functionIndex_.Clear();
    functions_.clear();
    modelInfo_.reset();
}

// Null is refused and leaves the present observer in place, so an observer can be replaced through
// this method but not removed.
bool CUICore::SetValueObserver(ConvDev::ICoreStamp* observer) {
    if (observer) observer_ = observer;
    return observer != nullptr;
}

HRESULT CUICore::Notify(int32_t value, Fid fid, bool fromModel) {
    // The condition groups as (no observer, or the observer accepted), so having nobody to tell
    // counts as success. E_FAIL means that the observer returned false.
    return !observer_ || observer_->OnValueChanged(ConvDev::ObservedValue(value), fid, fromModel) ? S_OK : E_FAIL;
}

HRESULT CUICore::Notify(const std::wstring& text, Fid fid, bool fromModel) {
    return !observer_ || observer_->OnValueChanged(ConvDev::ObservedValue(std::wstring_view(text)), fid, fromModel)
               ? S_OK
               : E_FAIL;
}

// The index stores pointers, hence the double step. The function comes back modifiable even from
// this const method, which the const getters below need in order to call its non-const members.
CCoreFunction* CUICore::FindFunction(Fid fid) const {
    const auto* found = functionIndex_.Find(fid);
    return found ? *found : nullptr;
}

CCoreFunction* CUICore::FindFunction(Fid fid, FunctionType type) const {
    auto* function = FindFunction(fid);
    return function && function->GetFunctionType() == type ? function : nullptr;
}

FunctionType CUICore::GetFunctionType(Fid fid) const {
    const auto* function = FindFunction(fid);
    // A missing function passes for a list, so a caller that must tell the two apart has to look
    // the function up itself.
    return function ? function->GetFunctionType() : FunctionType::kList;
}

uint32_t CUICore::GetFunctionFlags(Fid fid) const {
    const auto* function = FindFunction(fid);
    return function ? function->GetFlags() : 0;
}

std::vector<Fid> CUICore::GetFunctionIds(FunctionOrder order) const {
    // The two priority orders return just what the priority list contains, whereas the id orders
    // cover every function built. The reversal below relies on functions_ being walked in
    // ascending fid order.
    if (order == FunctionOrder::kByPriority) return priority_.GetOrder();
    if (order == FunctionOrder::kByPriorityReversed) return priority_.GetReversedOrder();
    std::vector<Fid> fids;
    fids.reserve(functions_.size());
    for (const auto& [fid, function] : functions_) fids.push_back(fid);
    if (order == FunctionOrder::kByIdReversed) std::ranges::reverse(fids);
    return fids;
}

KeyList CUICore::GetFunctionKeys(FunctionOrder order) const {
    KeyList keys;
    for (const Fid fid : GetFunctionIds(order)) {
        // Adds the key and fills in its type in one step. A fid that is in the priority order but
        // has no function gets the list type.
        keys.emplace_back(MakeFunctionKey(fid)).functionType = GetFunctionType(fid);
    }
    return keys;
}

// Replaces the whole order. A function that the new one leaves unranked is passed over by
// ApplyRecommendations.
HRESULT CUICore::SetPriorityOrder(std::vector<Fid> order) {
    if (!loaded_) return E_FAIL;
    priority_.SetOrder(std::move(order));
    return S_OK;
}

const CCoreItemInfo* CUICore::GetCurrentElementNode(Fid fid) const {
    auto* function = FindFunction(fid);
    return function ? function->GetCurrentElement() : nullptr;
}

const CCoreItemInfo* CUICore::GetDefaultElementNode(Fid fid) const {
    auto* function = FindFunction(fid);
    return function ? function->GetDefaultElement() : nullptr;
}

// A missing function and one without a current element give the same empty answer, which equals no
// eid; comparisons such as those in ListMatchesPreset rely on that.
std::optional<Eid> CUICore::GetCurrentEid(Fid fid) const {
    auto* function = FindFunction(fid);
    return function ? function->GetCurrentEid() : std::nullopt;
}

std::optional<Eid> CUICore::GetDefaultEid(Fid fid) const {
    auto* function = FindFunction(fid);
    return function ? function->GetDefaultEid() : std::nullopt;
}

// The function keeps ownership of its elements, so the pointers must not be used after Unload. A
// missing function gives an empty list.
std::vector<const CCoreItemInfo*> CUICore::GetElementNodes(Fid fid) const {
    std::vector<const CCoreItemInfo*> nodes;
    if (auto* function = FindFunction(fid)) {
        nodes.reserve(function->GetElements().size());
        for (const auto& element : function->GetElements()) nodes.push_back(element.get());
    }
    return nodes;
}

const CCoreItemInfo* CUICore::FindElementNode(Fid fid, Eid eid) const {
    auto* function = FindFunction(fid);
    return function ? function->FindElement(eid) : nullptr;
}

const CCoreItemInfo* CUICore::FindElementBySubEid(Fid fid, Eid eid) const {
    auto* function = FindFunction(fid);
    return function ? function->FindElementBySubEid(eid) : nullptr;
}

const CCoreItemInfo* CUICore::FindElementByIsotopeEid(Fid fid, Eid eid) const {
    auto* function = FindFunction(fid);
    return function ? function->FindElementByIsotopeEid(eid) : nullptr;
}

}  // namespace UICore
