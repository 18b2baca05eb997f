#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "uicore/id_types.h"
#include "uicore/ids.h"
#include "uicore/keywords.h"
#include "uicore/nodes/node_arena.h"

namespace UICore {

/// One attribute of a node: an integer (also a boolean's `BoolValue`), a real or a text, as `kind` says; its id and
/// kind are fixed when it is made. Numbers, by far the most attributes of a model, take 16 bytes and own nothing; a
/// text, and the name of an attribute that the keyword table lacks, are kept in a block of their own.
class AttributeRecord {
public:
    AttributeRecord(Attr attributeId, AttrKind attributeKind) : id(attributeId), kind(attributeKind) {
        if (kind == AttrKind::kText) texts_ = nullptr;
    }
    AttributeRecord(const AttributeRecord& other);
    AttributeRecord(AttributeRecord&& other) noexcept;
    AttributeRecord& operator=(AttributeRecord&& other) noexcept;
    AttributeRecord& operator=(const AttributeRecord&) = delete;
    ~AttributeRecord();

    /// An integer's or a boolean's value; 0 for a real or a text.
    int32_t Integer() const { return integer_; }
    /// A real's value, or an integer's or a boolean's; 0 for a text.
    double Real() const { return kind == AttrKind::kReal ? real_ : integer_; }
    /// A text's value; empty for a number.
    std::wstring_view Text() const;
    /// Only for an attribute that the keyword table lacks.
    std::wstring_view Name() const;

    /// Each setter changes only a record of its kind (a boolean's is set as an integer).
    void SetInteger(int32_t value) {
        if (kind == AttrKind::kInteger || kind == AttrKind::kBool) integer_ = value;
    }
    void SetReal(double value) {
        if (kind == AttrKind::kReal) real_ = value;
    }
    void SetText(std::wstring_view text);
    void SetName(std::wstring_view name);

    Attr id;
    AttrKind kind;

private:
    struct Texts {
        std::wstring name;
        std::wstring text;
    };
    bool HasTexts() const { return kind == AttrKind::kText && texts_ != nullptr; }
    Texts& OwnTexts();

    int32_t integer_ = 0;
    union {
        double real_ = 0.0;  // a real's
        Texts* texts_;       // a text's, or null while both are empty
    };
};
static_assert(sizeof(AttributeRecord) == 16);

/// The attribute records of one node. A node built from a model file has its records in a block of the arena that
/// holds the node, sized when it is built; a node that gains a record beyond them, or any other node, has them on
/// the heap.
class AttributeList {
public:
    AttributeList() = default;
    /// A copy on the heap.
    AttributeList(const AttributeList& other);
    AttributeList& operator=(const AttributeList&) = delete;
    ~AttributeList();

    /// Records in an arena stay the room of the node whose arena holds them: a list swapped out of its node must go
    /// before that node does.
    void swap(AttributeList& other) noexcept;

    /// Room for `count` records in `arena`, which holds the node that owns the list; only while the list is empty and
    /// has no room.
    void PlaceIn(NodeArena& arena, size_t count);
    /// Room for at least `count` records.
    void Reserve(size_t count);

    AttributeRecord* begin() { return records_; }
    AttributeRecord* end() { return records_ + size_; }
    const AttributeRecord* begin() const { return records_; }
    const AttributeRecord* end() const { return records_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    AttributeRecord& emplace_back(Attr id, AttrKind kind) {
        if (size_ == capacity_) Grow();
        return *new (records_ + size_++) AttributeRecord(id, kind);
    }
    void erase(const AttributeRecord* record);

private:
    void Grow();
    void Release() noexcept;

    AttributeRecord* records_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ : 31 = 0;
    uint32_t onHeap_ : 1 = 0;
};

template <class T>
struct Range {
    T min{};
    T max{};

    /// Unlike `std::clamp`, defined also for the crossed limits that a model file may hold.
    constexpr T Clamp(T value) const { return value < min ? min : value > max ? max : value; }
    bool operator==(const Range&) const = default;
};

/// What decides whether an element's "default" holds.
struct DefaultContext {
    bool inches = false;
    wchar_t region = 0;  ///< 'W', 'J', 'A' or 0.
    Eid deviceClass = 0;
    Eid printerLanguage = 0;
};

/// What decides whether an element's "logical" holds.
struct LogicalContext {
    static constexpr Eid kFirstPrinterModel = 1;

    Eid deviceClass = 0;
    Eid printerLanguage = 0;
    Eid printerModel = kFirstPrinterModel;
    uint32_t inputBinMask = 0;  ///< One bit: the position of the current input bin.
};

class CCoreBaseInfo;

/// The longest String text that a setting, a rule or a preset reads; the rest of a longer one is not looked at.
inline constexpr size_t kMaxValueTextLength = 384;
using NodeList = std::vector<std::unique_ptr<CCoreBaseInfo>>;

/// One node of a model tree; it owns its attributes and children.
/// Where an operation takes a tag, `Tag::kSelf` means this node and any other tag its first child with that tag.
class CCoreBaseInfo {
public:
    CCoreBaseInfo() = default;
    /// A node with the value kind and keyword name that the keyword table gives the tag.
    explicit CCoreBaseInfo(Tag tag);
    CCoreBaseInfo(const CCoreBaseInfo&) = delete;
    CCoreBaseInfo& operator=(const CCoreBaseInfo&) = delete;
    virtual ~CCoreBaseInfo() = default;

    /// A node is placed on the heap, or in an arena with `new (arena) Node`; `delete` gives it back to either.
    static void* operator new(size_t size);
    static void* operator new(size_t size, NodeArena& arena);
    static void operator delete(void* node) noexcept;
    static void operator delete(void* node, NodeArena& arena) noexcept;

    Tag GetTag() const { return tag_; }
    bool HasTag(Tag tag) const { return tag_ == tag; }
    void SetTag(Tag tag) { tag_ = tag; }
    ValueKind GetValueKind() const { return valueKind_; }
    void SetValueKind(ValueKind kind) { valueKind_ = kind; }
    /// The name under which the node is written back: the one it was given, empty when it was given none. A node
    /// made for a tag starts with the tag's name in the keyword table, and keeps it when its tag changes.
    std::wstring_view GetKeywordName() const;
    void SetKeywordName(std::wstring_view name);
    void ClearKeywordName() {
        ownName_.reset();
        tableName_ = nullptr;
    }
    /// Names the node as the keyword table names one of its rows, with no copy of the name.
    void SetKeywordName(const ElementKeyword& keyword) {
        ownName_.reset();
        tableName_ = &keyword;
    }

    /// Deep copy; when it throws, this node is unchanged.
    void CopyFrom(const CCoreBaseInfo& source);

    // Attributes.

    std::span<const AttributeRecord> Attributes() const { return {attributes_.begin(), attributes_.size()}; }
    /// For a node that has no attribute yet: room for `count` records in the arena that holds the node.
    void PlaceAttributesIn(NodeArena& arena, size_t count) { attributes_.PlaceIn(arena, count); }
    const AttributeRecord* FindAttribute(Attr id) const;
    bool HasAttribute(Attr id) const { return FindAttribute(id) != nullptr; }

    /// The value of an integer or boolean record (0 for a record of another kind).
    std::optional<int32_t> GetIntAttribute(Attr id, Tag tag = Tag::kSelf) const;
    /// The same 32 bits without sign, for ids and flag words.
    std::optional<uint32_t> GetUIntAttribute(Attr id, Tag tag = Tag::kSelf) const;
    std::optional<double> GetRealAttribute(Attr id, Tag tag = Tag::kSelf) const;
    std::optional<std::wstring> GetStringAttribute(Attr id, Tag tag = Tag::kSelf) const;
    /// "min" and "max"; nothing unless both are there.
    std::optional<Range<int32_t>> GetIntRange(Tag tag) const;
    std::optional<Range<double>> GetRealRange(Tag tag) const;
    /// Whether the record is there and exactly "true".
    bool IsAttributeTrue(Attr id) const { return GetIntAttribute(id) == 1; }

    /// The setters change or add a record; false for a missing child or a record of another kind.
    bool SetIntAttribute(Attr id, int32_t value, Tag tag = Tag::kSelf);
    bool SetRealAttribute(Attr id, double value, Tag tag = Tag::kSelf);
    bool SetBoolAttribute(Attr id, BoolValue value, Tag tag = Tag::kSelf);
    bool SetTextAttribute(Attr id, std::wstring_view text, Tag tag = Tag::kSelf);
    bool RemoveAttribute(Attr id, Tag tag = Tag::kSelf);

    /// The adders append without looking for an existing record; `AddAttribute` is for names outside the table.
    void AddAttribute(std::wstring_view name, std::wstring_view text);
    void AddIntAttribute(Attr id, int32_t value) { AppendRecord(id, AttrKind::kInteger).SetInteger(value); }
    void AddRealAttribute(Attr id, double value) { AppendRecord(id, AttrKind::kReal).SetReal(value); }
    void AddBoolAttribute(Attr id, BoolValue value) {
        AppendRecord(id, AttrKind::kBool).SetInteger(static_cast<int32_t>(value));
    }
    void AddTextAttribute(Attr id, std::wstring_view text);

    // Children and content.

    const NodeList& Children() const { return children_; }
    NodeList::const_iterator ChildBegin() const { return children_.begin(); }
    NodeList::const_iterator ChildEnd() const { return children_.end(); }
    const CCoreBaseInfo* FindChild(Tag tag) const;
    CCoreBaseInfo* FindChild(Tag tag);
    /// Every child with the tag, in order.
    std::vector<CCoreBaseInfo*> GetChildrenByTag(Tag tag) const;
    const CCoreBaseInfo* GetDisableChild() const { return FindChild(Tag::kDisable); }
    std::vector<CCoreBaseInfo*> GetRecommendChildren() const { return GetChildrenByTag(Tag::kRecommend); }
    CCoreBaseInfo& AddChild(std::unique_ptr<CCoreBaseInfo> child);
    /// Removes and deletes the child; false when it is not one of this node's.
    bool RemoveChild(const CCoreBaseInfo* child);

    std::optional<std::wstring> GetChildText(Tag tag) const;
    /// The text of the child with the tag and this "langid", else of the first child with the tag.
    std::optional<std::wstring> GetNameText(Tag tag, int32_t languageId) const;
    /// These two answer only for a node of their value kind.
    std::optional<int32_t> GetChildIntValue(Tag tag) const;
    std::optional<double> GetChildRealValue(Tag tag) const;

    /// The setters create a missing child; false when the keyword table lacks its tag.
    /// A text is also parsed into the value of an integer or real node; a value clears the text.
    bool SetChildText(Tag tag, std::wstring_view text);
    bool SetChildIntValue(Tag tag, int32_t value);
    bool SetChildRealValue(Tag tag, double value);

    // Elements.

    std::optional<Eid> GetEid() const { return GetUIntAttribute(Attr::kEid); }
    std::optional<Eid> GetSubEid() const { return GetUIntAttribute(Attr::kSubEid); }
    std::optional<Eid> GetIsotopeEid() const { return GetUIntAttribute(Attr::kIsotopeEid); }
    bool SetEid(Eid eid) { return SetIntAttribute(Attr::kEid, static_cast<int32_t>(eid)); }
    bool IsUserDefined() const { return IsAttributeTrue(Attr::kUserdef); }
    bool HasUserDefAttribute() const { return HasAttribute(Attr::kUserdef); }
    bool IsAdminLocked() const { return IsAttributeTrue(Attr::kAdminlock); }
    bool IsOptional() const { return IsAttributeTrue(Attr::kOptional); }
    std::optional<int32_t> GetIntValue() const { return GetChildIntValue(Tag::kValue); }
    std::optional<double> GetRealValue() const { return GetChildRealValue(Tag::kValue); }
    /// The String child's text as settings, rules and presets read it: at most `kMaxValueTextLength` characters.
    std::optional<std::wstring> GetStringText() const;
    bool SetIntValue(int32_t value) { return SetChildIntValue(Tag::kValue, value); }
    bool SetRealValue(double value) { return SetChildRealValue(Tag::kValue, value); }
    /// Copies the source's "data_rscid" (the resource that stands for a string), or removes it if there is none.
    void TakeResourceIdOf(const CCoreBaseInfo& source);
    /// Writes "userdef", and "adminlock" for an administrator's element.
    void MarkUserDefined(bool user, bool admin);
    bool IsDefault(const DefaultContext& context) const;
    bool EvaluateLogical(const LogicalContext& context) const;

private:
    const CCoreBaseInfo* Target(Tag tag) const { return tag == Tag::kSelf ? this : FindChild(tag); }
    CCoreBaseInfo* Target(Tag tag) { return tag == Tag::kSelf ? this : FindChild(tag); }
    CCoreBaseInfo* TargetOrNewChild(Tag tag);
    const AttributeRecord* FindRecord(Attr id, Tag tag) const;
    AttributeRecord* RecordToSet(Attr id, AttrKind kind, Tag tag);
    AttributeRecord& AppendRecord(Attr id, AttrKind kind) { return attributes_.emplace_back(id, kind); }

    AttributeList attributes_;
    NodeList children_;
    std::wstring text_;
    std::unique_ptr<std::wstring> ownName_;
    const ElementKeyword* tableName_ = nullptr;  ///< the name when it is a row's of the keyword table, not a copy
    double real_ = 0.0;
    int32_t integer_ = 0;
    Tag tag_ = Tag::kNone;
    ValueKind valueKind_ = ValueKind::kNone;
};

/// One element of a list function, or the one element that carries the value of any other function.
class CCoreItemInfo final : public CCoreBaseInfo {
public:
    CCoreItemInfo() : CCoreBaseInfo(Tag::kElement) {}
    /// A deep copy.
    explicit CCoreItemInfo(const CCoreBaseInfo& source) { CopyFrom(source); }
    std::unique_ptr<CCoreItemInfo> Clone() const;
};

static_assert(alignof(CCoreItemInfo) <= NodeArena::kAlignment, "an element is placed in the arena of its model file");

/// The storage of an element list: on the heap, or once, when a model file's handler builds the list with its count
/// known, in the arena that holds the elements, so that a load takes no heap block for each function's list. A list
/// that grows past that room grows on the heap; any list gives back any other's storage.
template <class T>
class ElementListAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::true_type;

    ElementListAllocator() = default;
    /// The first storage that the list takes comes from the arena: only while its owner places nodes.
    explicit ElementListAllocator(NodeArena& arena) : arena_(&arena) {}
    template <class Other>
    explicit ElementListAllocator(const ElementListAllocator<Other>& /*other*/) {}

    T* allocate(size_t count) {
        return static_cast<T*>(NodeArena::PlaceRoom(count * sizeof(T), std::exchange(arena_, nullptr)));
    }
    void deallocate(T* storage, size_t /*count*/) noexcept { NodeArena::GiveBack(storage); }
    ElementListAllocator select_on_container_copy_construction() const { return {}; }
    bool operator==(const ElementListAllocator& /*other*/) const { return true; }

private:
    NodeArena* arena_ = nullptr;
};

using ElementList = std::vector<std::unique_ptr<CCoreItemInfo>, ElementListAllocator<std::unique_ptr<CCoreItemInfo>>>;

/// The ids of the messages that a change raises; setters append to it.
using MessageList = std::vector<uint32_t>;

}  // namespace UICore
