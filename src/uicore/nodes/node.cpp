/*
 * Stores the attributes, children and content of model tree nodes. Reads go through Target, which
 * picks the node itself or its first child with a tag, and then a linear search of that node's
 * records; a missing child or record comes back as null or nullopt. Attribute setters reach their
 * record through RecordToSet, child setters their node through TargetOrNewChild. A pointer to a
 * record lasts until its list grows, erases or is replaced, so it has to be used at once.
 */
#include "uicore/nodes/node.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>

#include "platform/numbers.h"

namespace UICore {

// The union member to read follows `kind`: `texts_` for a text, `real_` for the rest. A text's
// block is duplicated, because each record deletes its own block.
AttributeRecord::AttributeRecord(const AttributeRecord& other)
    : id(other.id), kind(other.kind), integer_(other.integer_) {
    if (kind != AttrKind::kText) {
        real_ = other.real_;
    } else {
        texts_ = other.texts_ ? new Texts(*other.texts_) : nullptr;
    }
}

// The source keeps its kind but is left with a null block, so its destructor has nothing to
// delete.
AttributeRecord::AttributeRecord(AttributeRecord&& other) noexcept
    : id(other.id), kind(other.kind), integer_(other.integer_) {
    if (kind != AttrKind::kText) {
        real_ = other.real_;
    } else {
        texts_ = std::exchange(other.texts_, nullptr);
    }
}

// Takes over id and kind as well, which lets AttributeList::erase shift records down.
AttributeRecord& AttributeRecord::operator=(AttributeRecord&& other) noexcept {
    // Without this check a text moved onto itself would delete its block and then take back the
    // dangling pointer.
    if (this == &other) return *this;
    // Must come before `kind` is overwritten: HasTexts reads the old kind to tell whether the
    // union holds a pointer.
    if (HasTexts()) delete texts_;
    id = other.id;
    kind = other.kind;
    integer_ = other.integer_;
    if (kind != AttrKind::kText) {
        real_ = other.real_;
    } else {
        texts_ = std::exchange(other.texts_, nullptr);
    }
    return *this;
}

AttributeRecord::~AttributeRecord() {
    if (HasTexts()) delete texts_;
}

std::wstring_view AttributeRecord::Text() const {
    return HasTexts() ? std::wstring_view(texts_->text) : std::wstring_view();
}

std::wstring_view AttributeRecord::Name() const {
    return HasTexts() ? std::wstring_view(texts_->name) : std::wstring_view();
}

AttributeRecord::Texts& AttributeRecord::OwnTexts() {
    if (!texts_) texts_ = new Texts;
    return *texts_;
}

// With no block a record already reads as empty, so an empty text allocates nothing. Once there is
// a block, an empty text has to be written to it: "a" followed by "" must read as "".
void AttributeRecord::SetText(std::wstring_view text) {
    if (kind == AttrKind::kText && (texts_ || !text.empty())) OwnTexts().text = text;
}

void AttributeRecord::SetName(std::wstring_view name) {
    if (kind == AttrKind::kText && (texts_ || !name.empty())) OwnTexts().name = name;
}

AttributeList::AttributeList(const AttributeList& other) {
    // Built apart, so that a copy that fails half-way gives back what it took.
    AttributeList copy;
    copy.Reserve(other.size_);
    for (const AttributeRecord& record : other) {
        new (copy.records_ + copy.size_) AttributeRecord(record);
        // Counted after the record is constructed, so that if a later copy throws, the destructor
        // of `copy` destroys just the finished records.
        ++copy.size_;
    }
    swap(copy);
}

void AttributeList::swap(AttributeList& other) noexcept {
    std::swap(records_, other.records_);
    std::swap(size_, other.size_);
    // The capacity and the heap flag are bit-fields, to which std::swap cannot bind references, so
    // they go through locals.
    const uint32_t capacity = capacity_;
    const uint32_t onHeap = onHeap_;
    capacity_ = other.capacity_;
    onHeap_ = other.onHeap_;
    other.capacity_ = capacity;
    other.onHeap_ = onHeap;
}

AttributeList::~AttributeList() {
    Release();
}

// Destroys the records in either case but frees the block only if it is on the heap; arena room
// stays with the arena. The list is left empty with no room, ready for new storage or a second
// call.
void AttributeList::Release() noexcept {
    std::destroy(begin(), end());
    if (onHeap_) ::operator delete(records_);
    records_ = nullptr;
    size_ = capacity_ = 0;
    onHeap_ = 0;
}

// Leaves `onHeap_` at 0, which is what keeps Release from passing arena memory to operator delete.
void AttributeList::PlaceIn(NodeArena& arena, size_t count) {
    if (capacity_ != 0 || count == 0) return;
    records_ = static_cast<AttributeRecord*>(arena.AllocateForNode(count * sizeof(AttributeRecord)));
    capacity_ = static_cast<uint32_t>(count);
}

void AttributeList::Reserve(size_t count) {
    if (count <= capacity_) return;
    // Allocated before anything is touched, so a failure here leaves the list as it was. The moves
    // that follow cannot throw.
    auto* records = static_cast<AttributeRecord*>(::operator new(count * sizeof(AttributeRecord)));
    std::uninitialized_move(begin(), end(), records);
    // Release sets the size to 0, so it is saved first.
    const uint32_t size = size_;
    Release();
    records_ = records;
    size_ = size;
    capacity_ = static_cast<uint32_t>(count);
    onHeap_ = 1;
}

// Called when the list is full. Sizes 0 and 1 grow to room for 3, 2 to 4, 3 to 6; a full arena
// block is thereby left for a heap one.
void AttributeList::Grow() {
    constexpr size_t kUsualAttributeCount = 3;
    Reserve(std::max<size_t>(kUsualAttributeCount, size_ * 2));
}

// `record` must point into this list. Later records move down one place and keep their order; once
// the size is reduced, end() is the vacated last slot, which is then destroyed. Erasing the last
// record moves nothing.
void AttributeList::erase(const AttributeRecord* record) {
    AttributeRecord* at = records_ + (record - records_);
    std::move(at + 1, end(), at);
    --size_;
    std::destroy_at(end());
}

// A tag without a row in the keyword table leaves the node nameless, with value kind kNone.
CCoreBaseInfo::CCoreBaseInfo(Tag tag) : tableName_(ElementKeywordName(tag)), tag_(tag) {
    if (tableName_) valueKind_ = tableName_->kind;
}

std::wstring_view CCoreBaseInfo::GetKeywordName() const {
    if (ownName_) return *ownName_;
    return tableName_ ? tableName_->name : std::wstring_view();
}

// An empty name drops the table's name too, so the node becomes nameless instead of falling back
// to it.
void CCoreBaseInfo::SetKeywordName(std::wstring_view name) {
    auto ownName = name.empty() ? nullptr : std::make_unique<std::wstring>(name);  // the old name stays if this throws
    ownName_ = std::move(ownName);
    tableName_ = nullptr;
}

// Everything that can throw is done on locals first; the members are then replaced by steps that
// do not throw.
void CCoreBaseInfo::CopyFrom(const CCoreBaseInfo& source) {
    auto attributes = source.attributes_;
    auto text = source.text_;
    auto ownName = source.ownName_ ? std::make_unique<std::wstring>(*source.ownName_) : nullptr;
    NodeList children;
    children.reserve(source.children_.size());
    for (const auto& child : source.children_) {
        // Children are rebuilt as plain CCoreBaseInfo nodes, and the recursion fills in tag, name
        // and content.
        children.push_back(std::make_unique<CCoreBaseInfo>());
        children.back()->CopyFrom(*child);
    }

    real_ = source.real_;
    integer_ = source.integer_;
    tag_ = source.tag_;
    valueKind_ = source.valueKind_;
    attributes_.swap(attributes);  // this node's own records go with the copy, while this node still holds them
    text_ = std::move(text);
    ownName_ = std::move(ownName);
    tableName_ = source.tableName_;
    // Goes last because it deletes the old children, and `source` may be one of their subtrees.
    children_ = std::move(children);
}

// The adders can leave several records with one id; the first one wins here.
const AttributeRecord* CCoreBaseInfo::FindAttribute(Attr id) const {
    for (const auto& record : attributes_) {
        if (record.id == id) return &record;
    }
    return nullptr;
}

const AttributeRecord* CCoreBaseInfo::FindRecord(Attr id, Tag tag) const {
    const auto* node = Target(tag);
    return node ? node->FindAttribute(id) : nullptr;
}

std::optional<int32_t> CCoreBaseInfo::GetIntAttribute(Attr id, Tag tag) const {
    const auto* record = FindRecord(id, tag);
    if (!record) return std::nullopt;
    return record->Integer();
}

// The sign bit is kept as a value bit: a stored -1 reads as 4294967295. SetEid makes the opposite
// cast.
std::optional<uint32_t> CCoreBaseInfo::GetUIntAttribute(Attr id, Tag tag) const {
    const auto* record = FindRecord(id, tag);
    if (!record) return std::nullopt;
    return static_cast<uint32_t>(record->Integer());
}

std::optional<double> CCoreBaseInfo::GetRealAttribute(Attr id, Tag tag) const {
    const auto* record = FindRecord(id, tag);
    if (!record) return std::nullopt;
    return record->Real();
}

std::optional<std::wstring> CCoreBaseInfo::GetStringAttribute(Attr id, Tag tag) const {
    const auto* record = FindRecord(id, tag);
    if (!record) return std::nullopt;
    // A number's record gives an empty string, not nullopt, which is kept for a missing record.
    return std::wstring(record->Text());
}

// Limits are passed on as stored, even crossed ones: "min" 5 and "max" 2 give {5, 2}, which
// Range::Clamp can handle.
std::optional<Range<int32_t>> CCoreBaseInfo::GetIntRange(Tag tag) const {
    const auto min = GetIntAttribute(Attr::kMin, tag);
    const auto max = GetIntAttribute(Attr::kMax, tag);
    if (!min || !max) return std::nullopt;
    return Range<int32_t>{*min, *max};
}

// Integer limits are converted, so 1 and 3 give {1.0, 3.0}. The reverse does not hold: GetIntRange
// reads real limits as 0.
std::optional<Range<double>> CCoreBaseInfo::GetRealRange(Tag tag) const {
    const auto min = GetRealAttribute(Attr::kMin, tag);
    const auto max = GetRealAttribute(Attr::kMax, tag);
    if (!min || !max) return std::nullopt;
    return Range<double>{*min, *max};
}

// A missing record is appended with the wanted kind, a record of that kind is returned, and one of
// another kind gives null and stays unchanged.
AttributeRecord* CCoreBaseInfo::RecordToSet(Attr id, AttrKind kind, Tag tag) {
    auto* node = Target(tag);
    if (!node) return nullptr;
    const auto record = std::ranges::find(node->attributes_, id, &AttributeRecord::id);
    if (record == node->attributes_.end()) return &node->AppendRecord(id, kind);
    return record->kind == kind ? &*record : nullptr;
}

// A boolean record is refused although it also stores an integer, because the kinds must match
// exactly.
bool CCoreBaseInfo::SetIntAttribute(Attr id, int32_t value, Tag tag) {
    auto* record = RecordToSet(id, AttrKind::kInteger, tag);
    if (record) record->SetInteger(value);
    return record != nullptr;
}

bool CCoreBaseInfo::SetRealAttribute(Attr id, double value, Tag tag) {
    auto* record = RecordToSet(id, AttrKind::kReal, tag);
    if (record) record->SetReal(value);
    return record != nullptr;
}

bool CCoreBaseInfo::SetBoolAttribute(Attr id, BoolValue value, Tag tag) {
    auto* record = RecordToSet(id, AttrKind::kBool, tag);
    if (record) record->SetInteger(static_cast<int32_t>(value));
    return record != nullptr;
}

bool CCoreBaseInfo::SetTextAttribute(Attr id, std::wstring_view text, Tag tag) {
    auto* record = RecordToSet(id, AttrKind::kText, tag);
    if (record) record->SetText(text);
    return record != nullptr;
}

// Removes the first record with the id; a duplicate added behind it then becomes the one that
// lookups find.
bool CCoreBaseInfo::RemoveAttribute(Attr id, Tag tag) {
    auto* node = Target(tag);
    if (!node) return false;
    const auto record = std::ranges::find(node->attributes_, id, &AttributeRecord::id);
    if (record == node->attributes_.end()) return false;
    node->attributes_.erase(record);
    return true;
}

// Records added here share the id kUnlisted, so the name inside the record is what tells them
// apart.
void CCoreBaseInfo::AddAttribute(std::wstring_view name, std::wstring_view text) {
    auto& record = AppendRecord(Attr::kUnlisted, AttrKind::kText);
    record.SetName(name);
    record.SetText(text);
}

void CCoreBaseInfo::AddTextAttribute(Attr id, std::wstring_view text) {
    AppendRecord(id, AttrKind::kText).SetText(text);
}

const CCoreBaseInfo* CCoreBaseInfo::FindChild(Tag tag) const {
    // The projection works on the owning pointers because std::invoke dereferences them, so no
    // entry may be null.
    const auto child = std::ranges::find(children_, tag, &CCoreBaseInfo::tag_);
    return child == children_.end() ? nullptr : child->get();
}

CCoreBaseInfo* CCoreBaseInfo::FindChild(Tag tag) {
    const auto child = std::ranges::find(children_, tag, &CCoreBaseInfo::tag_);
    return child == children_.end() ? nullptr : child->get();
}

// The pointers stay owned by this node and dangle once it removes or replaces those children.
std::vector<CCoreBaseInfo*> CCoreBaseInfo::GetChildrenByTag(Tag tag) const {
    std::vector<CCoreBaseInfo*> found;
    for (const auto& child : children_) {
        if (child->HasTag(tag)) found.push_back(child.get());
    }
    return found;
}

CCoreBaseInfo& CCoreBaseInfo::AddChild(std::unique_ptr<CCoreBaseInfo> child) {
    return *children_.emplace_back(std::move(child));
}

// Matches by address, so null or another node's child removes nothing. On success `child` and its
// whole subtree are gone.
bool CCoreBaseInfo::RemoveChild(const CCoreBaseInfo* child) {
    return std::erase_if(children_, [child](const auto& own) { return own.get() == child; }) != 0;
}

// A node without text gives an empty string; nullopt means that there is no such node.
std::optional<std::wstring> CCoreBaseInfo::GetChildText(Tag tag) const {
    const auto* node = Target(tag);
    if (!node) return std::nullopt;
    return node->text_;
}

std::optional<std::wstring> CCoreBaseInfo::GetStringText() const {
    auto text = GetChildText(Tag::kString);
    if (text && text->size() > kMaxValueTextLength) text->resize(kMaxValueTextLength);
    return text;
}

std::optional<std::wstring> CCoreBaseInfo::GetNameText(Tag tag, int32_t languageId) const {
    for (const auto& child : children_) {
        // A child without "langid" yields nullopt, which equals no number, so it can be picked
        // only by the fallback below.
        if (child->HasTag(tag) && child->GetIntAttribute(Attr::kLangid) == languageId) return child->text_;
    }
    return GetChildText(tag);
}

std::optional<int32_t> CCoreBaseInfo::GetChildIntValue(Tag tag) const {
    const auto* node = Target(tag);
    // A node of another kind is refused, since its `integer_` need not reflect its content.
    if (!node || node->valueKind_ != ValueKind::kInteger) return std::nullopt;
    return node->integer_;
}

std::optional<double> CCoreBaseInfo::GetChildRealValue(Tag tag) const {
    const auto* node = Target(tag);
    if (!node || node->valueKind_ != ValueKind::kReal) return std::nullopt;
    return node->real_;
}

// An existing child is returned even if the table lacks its tag; the table is asked only before
// one is created.
CCoreBaseInfo* CCoreBaseInfo::TargetOrNewChild(Tag tag) {
    if (auto* node = Target(tag)) return node;
    if (!ElementKeywordName(tag)) return nullptr;
    return &AddChild(std::make_unique<CCoreBaseInfo>(tag));
}

bool CCoreBaseInfo::SetChildText(Tag tag, std::wstring_view text) {
    auto* node = TargetOrNewChild(tag);
    if (!node) return false;
    node->text_ = text;
    if (node->valueKind_ == ValueKind::kInteger) {
        node->integer_ = ParseCInteger(node->text_);
    } else if (node->valueKind_ == ValueKind::kReal) {
        // Parsed from the stored copy because wcstod needs a terminating null, which a view need
        // not have. It reads the leading number: "2.5x" gives 2.5, and "x" gives 0.
        node->real_ = std::wcstod(node->text_.c_str(), nullptr);
    }
    return true;
}

bool CCoreBaseInfo::SetChildIntValue(Tag tag, int32_t value) {
    auto* node = TargetOrNewChild(tag);
    if (!node) return false;
    // An old text "7" beside a new value 9 would make GetChildText and GetChildIntValue disagree.
    node->text_.clear();
    node->integer_ = value;
    return true;
}

bool CCoreBaseInfo::SetChildRealValue(Tag tag, double value) {
    auto* node = TargetOrNewChild(tag);
    if (!node) return false;
    node->text_.clear();
    node->real_ = value;
    // The keyword table makes every Value an integer node, from which the real could not be read back.
    if (node->valueKind_ == ValueKind::kInteger) node->valueKind_ = ValueKind::kReal;
    return true;
}

void CCoreBaseInfo::TakeResourceIdOf(const CCoreBaseInfo& source) {
    if (const auto resourceId = source.GetIntAttribute(Attr::kDataRscid)) {
        SetIntAttribute(Attr::kDataRscid, *resourceId);
    } else {
        // An id left from an earlier string would stand for the wrong resource.
        RemoveAttribute(Attr::kDataRscid);
    }
}

// "userdef" is written even when false, so HasUserDefAttribute holds afterwards. An "adminlock"
// already there is kept when `admin` is false.
void CCoreBaseInfo::MarkUserDefined(bool user, bool admin) {
    SetBoolAttribute(Attr::kUserdef, user ? BoolValue::kTrue : BoolValue::kFalse);
    if (admin) SetBoolAttribute(Attr::kAdminlock, BoolValue::kTrue);
}

std::unique_ptr<CCoreItemInfo> CCoreItemInfo::Clone() const {
    // The cast selects the deep-copying constructor; without it the call would resolve to the copy
    // constructor, which is deleted because the base's is.
    return std::make_unique<CCoreItemInfo>(static_cast<const CCoreBaseInfo&>(*this));
}

}  // namespace UICore
