/*
 * Keeps the elements of one setting, tracks which of them is current, and stores a model's
 * settings in a vector sorted by fid. The elements come from the model file on first use, with the
 * user's own merged in, and a default is then chosen. Later changes of the current element go
 * through SetCurrent, which also updates the selection view. Elements are owned by the list while
 * the current one is a plain pointer into it, so code that drops an element must first move that
 * pointer.
 */
#include "uicore/function.h"

#include <algorithm>
#include <stdexcept>

#include "uicore/files/model_info.h"
#include "uicore/snapshot.h"
#include "uicore/validation/prohibition_rules.h"

namespace UICore {

static_assert(alignof(CCoreFunction) <= NodeArena::kAlignment, "a function is placed in the arena of its model file");

namespace {

constexpr uint32_t kUserElementGoneMessage = 78;

ElementList::iterator FindByEid(ElementList& elements, Eid eid) {
    return std::ranges::find_if(elements, [eid](const auto& element) { return element->GetEid().value_or(0) == eid; });
}

template <class Predicate>
CCoreItemInfo* FirstWhere(const ElementList& elements, Predicate holds) {
    const auto found = std::ranges::find_if(elements, [&](const auto& element) { return holds(*element); });
    return found == elements.end() ? nullptr : found->get();
}

std::optional<Eid> EidOf(const CCoreItemInfo* element) {
    return element ? element->GetEid() : std::nullopt;
}

}  // namespace

void CCoreFunction::Init(Fid fid, const FunctionContext& context) {
    fid_ = fid;
    const uint32_t type = GetUIntAttribute(Attr::kFtype).value_or(0);
    // Clamped before the cast to 16 bits: 0x10000 would otherwise wrap to 0 and pass for a list,
    // whereas now it becomes kUnknown.
    type_ = static_cast<FunctionType>(std::min(type, static_cast<uint32_t>(FunctionType::kUnknown)));
    flags_ = GetUIntAttribute(Attr::kFlag).value_or(0);
    customizeFlags_ = GetUIntAttribute(Attr::kCustomizeFlag).value_or(0);
    // Reads flags_ through HasAnyFlag, so the flags must be set before this.
    inches_ = HasAnyFlag(function_flag::kCountryUnits) ? context.countryInches : context.localeInches;
    region_ = context.region;
    view_ = context.selectionView;
}

// Merges by eid: a user element takes the place of the file's element with the same eid, and the
// rest follow at the end. File eids 1, 2, 3 and user eids 2, 9 give 1, 2 (the user's), 3, 9. When
// the file's own elements can't be had, the result is empty and user elements are not asked for.
ElementList CCoreFunction::BuildElementList() const {
    ElementList elements;
    if (!source_->GetElementNodes(fid_, elements)) return {};
    ElementList userElements;
    source_->GetUserElementNodes(fid_, userElements);
    if (userElements.empty()) return elements;

    for (auto& element : elements) {
        const auto replacement = FindByEid(userElements, element->GetEid().value_or(0));
        if (replacement == userElements.end()) continue;
        element = std::move(*replacement);
        // The moved-from entry is now null and must go, as the next FindByEid would dereference
        // it.
        userElements.erase(replacement);
    }
    std::ranges::move(userElements, std::back_inserter(elements));
    return elements;
}

void CCoreFunction::LoadElements() {
    if (loaded_ || !source_) return;
    elements_ = BuildElementList();
    // Set before the default is looked up, because GetDefaultElement calls GetElements and so
    // comes back here; without it the load would recurse.
    loaded_ = true;
    if (elements_.empty()) return;
    auto* initial = GetDefaultElement();
    // With no default in the list, its last element becomes current.
    SetCurrent(initial ? initial : elements_.back().get());
}

DefaultContext CCoreFunction::GetDefaultContext() const {
    DefaultContext context{.inches = inches_, .region = region_};
    // Device class and printer language stay unset in the context unless the function asks for
    // them by flag and there is a view to read them from.
    if (view_ && HasAnyFlag(function_flag::kDefaultByDevice)) {
        context.deviceClass = view_->GetEid(fid::kDeviceClass).value_or(0);
        context.printerLanguage = view_->GetEid(fid::kPrinterLanguage).value_or(0);
    }
    return context;
}

void CCoreFunction::SetCurrent(CCoreItemInfo* element) {
    current_ = element;
    if (view_) view_->SetElement(fid_, element);
}

const ElementList& CCoreFunction::GetElements() {
    LoadElements();
    return elements_;
}

CCoreItemInfo* CCoreFunction::GetCurrentElement() {
    LoadElements();
    return current_;
}

std::optional<Eid> CCoreFunction::GetCurrentEid() {
    return EidOf(GetCurrentElement());
}

CCoreItemInfo* CCoreFunction::GetDefaultElement() {
    const auto context = GetDefaultContext();
    return FirstWhere(GetElements(), [&](const auto& element) { return element.IsDefault(context); });
}

std::optional<Eid> CCoreFunction::GetDefaultEid() {
    return EidOf(GetDefaultElement());
}

CCoreItemInfo* CCoreFunction::FindElement(Eid eid) {
    LoadElements();
    const auto found = FindByEid(elements_, eid);
    return found == elements_.end() ? nullptr : found->get();
}

CCoreItemInfo* CCoreFunction::FindElementBy(Attr id, Eid value) {
    // An element that lacks the attribute never matches, not even for value 0, unlike in a search
    // by eid.
    return FirstWhere(GetElements(), [&](const auto& element) { return element.GetUIntAttribute(id) == value; });
}

CCoreItemInfo* CCoreFunction::FindElementBySubEid(Eid eid) {
    return FindElementBy(Attr::kSubEid, eid);
}

CCoreItemInfo* CCoreFunction::FindElementByIsotopeEid(Eid eid) {
    return FindElementBy(Attr::kIsotopeEid, eid);
}

CCoreItemInfo* CCoreFunction::FindElementByAnyEid(Eid eid) {
    if (auto* element = FindElement(eid)) return element;
    if (auto* element = FindElementByIsotopeEid(eid)) return element;
    return FindElementBySubEid(eid);
}

bool CCoreFunction::IsCurrentInGroupOf(Eid eid) {
    // FindElement also loads the elements, so current_ may be read directly after it.
    const auto* other = FindElement(eid);
    if (!current_ || !other) return false;
    const auto group = current_->GetIntAttribute(Attr::kGroupid);
    // Two elements that both lack a group are not in the same one.
    return group && group == other->GetIntAttribute(Attr::kGroupid);
}

const CCoreItemInfo* CCoreFunction::GetPristineElement() {
    // Fetched apart from the element list, so additions and replacements there don't touch it. It
    // is kept once found; a null result is asked for again at the next call.
    if (!pristine_ && source_) pristine_ = source_->GetElementNode(fid_, eid::kValue);
    return pristine_.get();
}

bool CCoreFunction::Select(CCoreItemInfo* element, const CCoreProhibit* rules, MessageList* messages) {
    if (!element) return false;
    if (rules && rules->IsProhibited(fid_, element, messages)) return false;
    // Membership goes by address, not eid: an equal element from another list is refused.
    if (FirstWhere(GetElements(), [element](const auto& own) { return &own == element; })) {
        SetCurrent(element);
        return true;
    }
    if (messages && element->IsUserDefined()) messages->push_back(kUserElementGoneMessage);
    return false;
}

bool CCoreFunction::SelectByEid(Eid eid, const CCoreProhibit* rules, MessageList* messages) {
    return Select(FindElement(eid), rules, messages);
}

CCoreFunction::Recheck CCoreFunction::Revalidate(const CCoreProhibit& rules, bool reportUnchanged,
                                                 MessageList* messages) {
    if (GetElements().empty()) return {.allowed = true};
    // Only this check passes on the messages; the trials of candidates below stay silent, so the
    // caller hears only why the current element was prohibited.
    if (!rules.IsProhibited(fid_, current_, messages)) return {true, reportUnchanged ? current_ : nullptr, true};

    const auto context = GetDefaultContext();
    const auto allowed = [&](const CCoreItemInfo& element) { return !rules.IsProhibited(fid_, &element); };
    const auto allowedDefault = [&](const CCoreItemInfo& element) {
        return element.IsDefault(context) && allowed(element);
    };
    const auto forcible = [&](const CCoreItemInfo& element) {
        const auto* rule = rules.FindProhibitingRule(fid_, element);
        return rule && rule->IsForcible();
    };

    // Tries an allowed default first, then the first allowed element, then the first one whose
    // prohibiting rule can be forced. If A is a prohibited default, B prohibited and C allowed, C
    // is taken; if all three are prohibited and only B is forcible, B is taken and reported as not
    // allowed.
    auto* replacement = FirstWhere(elements_, allowedDefault);
    if (!replacement) replacement = FirstWhere(elements_, allowed);
    const bool isAllowed = replacement != nullptr;
    if (!replacement) replacement = FirstWhere(elements_, forcible);
    // The prohibited element stays current here, and the result says unsettled.
    if (!replacement) return {};
    SetCurrent(replacement);
    return {true, replacement, isAllowed};
}

void CCoreFunction::AddElement(std::unique_ptr<CCoreItemInfo> element, bool user, bool admin) {
    LoadElements();
    element->MarkUserDefined(user, admin);
    const auto existing = FindByEid(elements_, element->GetEid().value_or(0));
    if (existing == elements_.end()) {
        elements_.push_back(std::move(element));
        return;
    }
    // Must precede the assignment, which destroys the old element that current_ and the view still
    // refer to. Moving the pointer into the list leaves the new element's address as it is.
    if (existing->get() == current_) SetCurrent(element.get());
    *existing = std::move(element);
}

bool CCoreFunction::RemoveElement(const CCoreItemInfo& element) {
    LoadElements();
    if (!element.HasUserDefAttribute()) return false;
    const auto existing = FindByEid(elements_, element.GetEid().value_or(0));
    if (existing == elements_.end()) return false;
    // Cleared before the erase for the same reason. No successor is chosen, so the function is
    // left without a current element.
    if (existing->get() == current_) SetCurrent(nullptr);
    elements_.erase(existing);
    return true;
}

bool CCoreFunction::ReplaceElements(ElementList elements) {
    // Takes the eid by value before the old elements are destroyed, and triggers any pending load
    // now, since a later one would overwrite the new list.
    const auto earlier = GetCurrentEid();
    SetCurrent(nullptr);
    elements_ = std::move(elements);
    auto* same = earlier ? FindElement(*earlier) : nullptr;
    // Unlike after a load, the last element is no fallback here: with neither the earlier eid nor
    // a default, nothing is current.
    SetCurrent(same ? same : GetDefaultElement());
    return current_ != nullptr;
}

std::vector<FunctionMap::value_type>::const_iterator FunctionMap::Find(Fid fid) const {
    // The binary search relies on the fid order that emplace keeps.
    const auto found = std::ranges::lower_bound(functions_, fid, {}, &value_type::first);
    return found != functions_.end() && found->first == fid ? found : functions_.end();
}

CCoreFunction* FunctionMap::at(Fid fid) const {
    const auto found = Find(fid);
    if (found == functions_.end()) throw std::out_of_range("no function with that fid");
    return found->second.get();
}

bool FunctionMap::emplace(Fid fid, std::unique_ptr<CCoreFunction> function) {
    // Mostly in fid order, so mostly at the end.
    auto at = functions_.empty() || functions_.back().first < fid
                  ? functions_.end()
                  : std::ranges::lower_bound(functions_, fid, {}, &value_type::first);
    // With fids 10 and 20 held, 15 is inserted before 20, 30 goes to the end, and a second 20 is
    // refused here.
    if (at != functions_.end() && at->first == fid) return false;
    // Inserting may move the pairs and invalidate iterators, but the functions stay where they
    // are, so pointers from at() remain valid.
    functions_.emplace(at, fid, std::move(function));
    return true;
}

}  // namespace UICore
