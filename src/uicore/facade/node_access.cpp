// Reaching any node of the model by its key.
#include <algorithm>

#include "platform/text.h"
#include "uicore/ui_core.h"

namespace UICore {
namespace {

constexpr Tag SectionTag(KeyKind kind) {
    return kind == KeyKind::kUIInfoData ? Tag::kUIInfoData : Tag::kLogPrinterData;
}

constexpr bool IsSectionKey(const CNodeDataAccessor& key) {
    return key.kind == KeyKind::kUIInfoData || key.kind == KeyKind::kLogPrinterData;
}

Answer<CCoreBaseInfo*> NodeOr(CCoreBaseInfo* node, NoAnswer reason) {
    if (!node) return reason;
    return node;
}

Answer<std::wstring> Widened(const std::optional<std::wstring>& text) {
    if (!text) return NoAnswer::kAbsent;
    return WidenLineFeeds(*text);
}

}  // namespace

Answer<CCoreBaseInfo*> CUICore::Resolve(const CNodeDataAccessor& key, Lookup lookup) const {
    if (!loaded_) return NoAnswer::kAbsent;
    switch (key.kind) {
        case KeyKind::kNone: return NoAnswer::kAbsent;
        case KeyKind::kFunction: return NodeOr(FindFunction(key.GetFid()), NoAnswer::kFailed);
        case KeyKind::kElement: {
            auto* function = FindFunction(key.GetFid());
            if (!function) return NoAnswer::kFailed;
            const Eid eid = key.GetEid();
            return NodeOr(lookup == Lookup::kExact ? function->FindElement(eid) : function->FindElementByAnyEid(eid),
                          NoAnswer::kFailed);
        }
        case KeyKind::kUIInfoData:
        case KeyKind::kLogPrinterData: return ResolveSectionEntry(key, lookup);
        case KeyKind::kRecommendEntry: return ResolveRecommendEntry(key, lookup);
    }
    return NoAnswer::kFailed;
}

Answer<CCoreBaseInfo*> CUICore::Resolve(const CNodeDataAccessor& key, std::initializer_list<KeyKind> kinds,
                                        Lookup lookup) const {
    if (!loaded_ || key.kind == KeyKind::kNone) return NoAnswer::kAbsent;
    if (std::ranges::find(kinds, key.kind) == kinds.end()) return NoAnswer::kFailed;
    return Resolve(key, lookup);
}

CCoreBaseInfo* CUICore::FindSection(KeyKind kind) const {
    return modelInfoNode_ ? modelInfoNode_->FindChild(SectionTag(kind)) : nullptr;
}

Answer<CCoreBaseInfo*> CUICore::ResolveSectionEntry(const CNodeDataAccessor& key, Lookup lookup) const {
    auto* section = FindSection(key.kind);
    if (!section) return NoAnswer::kAbsent;
    if (key.GetIid() == kAnyId) return NodeOr(section->FindChild(key.GetTag()), NoAnswer::kAbsent);
    for (const auto& entry : section->Children()) {
        if (entry->HasTag(key.GetTag()) && entry->GetUIntAttribute(Attr::kIid) == key.GetIid()) return entry.get();
    }
    return NodeOr(lookup == Lookup::kLoose ? section : nullptr, NoAnswer::kAbsent);
}

Answer<CCoreBaseInfo*> CUICore::ResolveRecommendEntry(const CNodeDataAccessor& key, Lookup lookup) const {
    const auto owner = Resolve(MakeElementKey(key.id3, key.id4), lookup);
    const auto* recommend = owner ? (*owner)->FindChild(Tag::kRecommend) : nullptr;
    if (!recommend) return NoAnswer::kAbsent;
    for (const auto& entry : recommend->Children()) {
        if (entry->GetUIntAttribute(Attr::kFid) == key.GetFid() && entry->GetEid().value_or(0) == key.GetEid()) {
            return entry.get();
        }
    }
    return NoAnswer::kAbsent;
}

Answer<CCoreBaseInfo*> CUICore::ResolveListElement(const CNodeDataAccessor& key) const {
    if (key.kind == KeyKind::kElement && !IsListOrMissing(key.GetFid())) return NoAnswer::kAbsent;
    return Resolve(key, {KeyKind::kElement}, Lookup::kExact);
}

Answer<CCoreBaseInfo*> CUICore::ResolveElementOrEntry(const CNodeDataAccessor& key) const {
    return Resolve(key, {KeyKind::kElement, KeyKind::kRecommendEntry}, Lookup::kExact);
}

Answer<const CCoreBaseInfo*> CUICore::ResolveValueHolder(const CNodeDataAccessor& key) const {
    const auto node = ResolveElementOrEntry(key);
    if (!node) return node.Reason();
    const CCoreBaseInfo* holder = key.kind == KeyKind::kElement ? GetCurrentElementNode(key.GetFid()) : *node;
    if (!holder) return NoAnswer::kFailed;
    return holder;
}

Answer<int32_t> CUICore::GetNodeAttribute(const CNodeDataAccessor& key, Attr id) const {
    const auto node = Resolve(key);
    if (!node) return node.Reason();
    return (*node)->GetIntAttribute(id);
}

Answer<uint32_t> CUICore::GetNodeUIntAttribute(const CNodeDataAccessor& key, Attr id) const {
    const auto node = Resolve(key);
    if (!node) return node.Reason();
    return (*node)->GetUIntAttribute(id);
}

Answer<double> CUICore::GetNodeRealAttribute(const CNodeDataAccessor& key, Attr id) const {
    const auto node = Resolve(key);
    if (!node) return node.Reason();
    return (*node)->GetRealAttribute(id);
}

Answer<std::wstring> CUICore::GetNodeStringAttribute(const CNodeDataAccessor& key, Attr id) const {
    const auto node = Resolve(key);
    if (!node) return node.Reason();
    return Widened((*node)->GetStringAttribute(id));
}

Answer<std::wstring> CUICore::GetNodeString(const CNodeDataAccessor& key, size_t capacity) const {
    const auto node = Resolve(
        key, {KeyKind::kFunction, KeyKind::kElement, KeyKind::kUIInfoData, KeyKind::kLogPrinterData}, Lookup::kLoose);
    if (!node) return key.kind == KeyKind::kElement ? NoAnswer::kAbsent : node.Reason();
    if (const auto maxLength = (*node)->GetUIntAttribute(Attr::kMaxLength)) {
        if (*maxLength > capacity) return NoAnswer::kAbsent;
        capacity = *maxLength;
    }
    const auto text = WidenLineFeeds((*node)->GetChildText(Tag::kSelf).value_or(L""));
    if (text.empty() || capacity <= 1) return NoAnswer::kAbsent;
    return text.substr(0, capacity - 1);
}

Answer<std::wstring> CUICore::GetNodeName(const CNodeDataAccessor& key) const {
    const auto node =
        IsSectionKey(key) && key.GetIid() == kAnyId
            ? NodeOr(FindSection(key.kind), NoAnswer::kAbsent)
            : Resolve(key, {KeyKind::kFunction, KeyKind::kElement, KeyKind::kUIInfoData, KeyKind::kLogPrinterData},
                      Lookup::kExact);
    if (!node) return node.Reason();
    const auto language = IntegerValue(fid::kLanguage);
    return Widened(language ? (*node)->GetNameText(Tag::kName, *language) : (*node)->GetChildText(Tag::kName));
}

// The dialogs renumber elements in place and change their skip cases: the rules may then read the current element
// otherwise, so the function counts as changed for the next re-check.
HRESULT CUICore::SetNodeIntAttribute(const CNodeDataAccessor& key, Attr id, int32_t value) {
    const auto node = Resolve(key, {KeyKind::kFunction, KeyKind::kElement}, Lookup::kLoose);
    if (!node) return node.Code();
    if (!(*node)->SetIntAttribute(id, value)) return S_FALSE;
    selectionView_.NoteChange(key.GetFid());
    return S_OK;
}

HRESULT CUICore::SetNodeBoolAttribute(const CNodeDataAccessor& key, Attr id, BoolValue value) {
    const auto node = Resolve(key, {KeyKind::kFunction, KeyKind::kElement}, Lookup::kLoose);
    if (!node) return node.Code();
    if (!(*node)->SetBoolAttribute(id, value)) return S_FALSE;
    selectionView_.NoteChange(key.GetFid());
    return S_OK;
}

HRESULT CUICore::RemoveNodeAttribute(const CNodeDataAccessor& key, Attr id) {
    const auto node = Resolve(key, {KeyKind::kFunction, KeyKind::kElement}, Lookup::kLoose);
    if (!node) return node.Code();
    if (!(*node)->RemoveAttribute(id)) return S_FALSE;
    selectionView_.NoteChange(key.GetFid());
    return S_OK;
}

bool CUICore::IsUserDefinedElement(const CNodeDataAccessor& key) const {
    const auto node = Resolve(key, {KeyKind::kElement}, Lookup::kLoose);
    return node && (*node)->IsUserDefined();
}

Answer<KeyList> CUICore::GetSectionKeys(KeyKind kind, Tag tag) const {
    const auto* section = FindSection(kind);
    if (!section) return NoAnswer::kAbsent;
    KeyList keys;
    for (const auto* entry : section->GetChildrenByTag(tag)) {
        const auto iid = entry->GetUIntAttribute(Attr::kIid);
        if (!iid) continue;
        keys.push_back(kind == KeyKind::kUIInfoData ? MakeUIInfoDataKey(tag, *iid) : MakeLogPrinterDataKey(tag, *iid));
    }
    return keys;
}

Answer<KeyList> CUICore::GetLogPrinterDataKeys(Tag tag) const {
    return GetSectionKeys(KeyKind::kLogPrinterData, tag);
}

Answer<KeyList> CUICore::GetUIInfoDataKeys(Tag tag) const {
    return GetSectionKeys(KeyKind::kUIInfoData, tag);
}

Answer<int32_t> CUICore::GetElementIntValue(const CNodeDataAccessor& key) const {
    const auto holder = ResolveValueHolder(key);
    if (!holder) return holder.Reason();
    return {(*holder)->GetIntValue(), NoAnswer::kFailed};
}

Answer<double> CUICore::GetElementRealValue(const CNodeDataAccessor& key) const {
    const auto holder = ResolveValueHolder(key);
    if (!holder) return holder.Reason();
    return {(*holder)->GetRealValue(), NoAnswer::kFailed};
}

Answer<Range<int32_t>> CUICore::GetElementIntRange(const CNodeDataAccessor& key, Tag tag) const {
    const auto node = ResolveElementOrEntry(key);
    if (!node) return node.Reason();
    return (*node)->GetIntRange(tag);
}

Answer<std::wstring> CUICore::GetElementStringValue(const CNodeDataAccessor& key, Tag tag) const {
    const auto node = ResolveElementOrEntry(key);
    if (!node) return node.Reason();
    return Widened((*node)->GetChildText(tag));
}

Answer<int32_t> CUICore::GetElementChildAttribute(const CNodeDataAccessor& key, Tag tag, Attr id) const {
    const auto node = ResolveElementOrEntry(key);
    if (!node) return node.Reason();
    return (*node)->GetIntAttribute(id, tag);
}

HRESULT CUICore::SetElementChildText(const CNodeDataAccessor& key, Tag tag, std::wstring_view text,
                                     std::optional<int32_t> maxLength) {
    const auto element = ResolveListElement(key);
    if (!element) return element.Code();
    if (!(*element)->SetChildText(tag, text)) return S_FALSE;
    if (maxLength) (*element)->SetIntAttribute(Attr::kMaxLength, *maxLength, tag);
    return S_OK;
}

HRESULT CUICore::SetElementIntAttribute(const CNodeDataAccessor& key, Attr id, int32_t value, bool dropUserdef) {
    const auto entry = Resolve(key, {KeyKind::kRecommendEntry}, Lookup::kExact);
    if (!entry) return entry.Code();
    if (!(*entry)->SetIntAttribute(id, value)) return E_FAIL;
    if (dropUserdef) (*entry)->RemoveAttribute(Attr::kUserdef);
    return S_OK;
}

HRESULT CUICore::SetElementIntValue(const CNodeDataAccessor& key, int32_t value) {
    const auto entry = Resolve(key, {KeyKind::kRecommendEntry}, Lookup::kExact);
    if (!entry) return entry.Code();
    return (*entry)->SetIntValue(value) ? S_OK : E_FAIL;
}

Answer<KeyList> CUICore::GetRecommendKeys(const CNodeDataAccessor& element) const {
    const auto owner = ResolveListElement(element);
    if (!owner) return owner.Reason();
    const auto* recommend = (*owner)->FindChild(Tag::kRecommend);
    if (!recommend) return NoAnswer::kAbsent;
    KeyList keys;
    for (const auto* entry : recommend->GetChildrenByTag(Tag::kElement)) {
        keys.push_back({KeyKind::kRecommendEntry, FunctionType::kUnknown,
                        entry->GetUIntAttribute(Attr::kFid).value_or(0), entry->GetEid().value_or(0), element.GetFid(),
                        element.GetEid()});
    }
    return keys;
}

}  // namespace UICore
