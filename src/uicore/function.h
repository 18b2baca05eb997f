#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "uicore/nodes/node.h"

namespace UICore {

class CCoreDevmode;
class CCoreProhibit;
class CModelInfo;

enum class FunctionType : uint16_t { kList = 0, kInteger = 2, kReal = 3, kString = 4, kUnknown = 0xFFFF };

/// What the facade gives every function that a model-file handler builds.
struct FunctionContext {
    const std::vector<Fid>* fidFilter = nullptr;  ///< When given, only these functions are built.
    bool localeInches = false;                    ///< The user's measurement system is the U.S. one.
    bool countryInches = false;                   ///< The user's country is the United States or Canada.
    wchar_t region = 0;
    CCoreDevmode* selectionView = nullptr;
};

/// One setting: its own attributes and children, its elements (loaded on first use) and the current one.
/// Its entry in the selection view follows every change of the current element.
class CCoreFunction final : public CCoreBaseInfo {
public:
    CCoreFunction() : CCoreBaseInfo(Tag::kFunction) {}

    /// Call once the node is built: takes type, flags and measurement from "ftype", "flag" and "customize_flag".
    void Init(Fid fid, const FunctionContext& context);
    void SetElementSource(CModelInfo& source) { source_ = &source; }

    Fid GetFid() const { return fid_; }
    FunctionType GetFunctionType() const { return type_; }
    uint32_t GetFlags() const { return flags_; }
    uint32_t GetCustomizeFlags() const { return customizeFlags_; }
    bool HasAnyFlag(uint32_t bits) const { return (flags_ & bits) != 0; }

    const ElementList& GetElements();
    CCoreItemInfo* GetCurrentElement();
    std::optional<Eid> GetCurrentEid();
    CCoreItemInfo* GetDefaultElement();
    std::optional<Eid> GetDefaultEid();
    /// An element without "eid" counts as eid 0.
    CCoreItemInfo* FindElement(Eid eid);
    CCoreItemInfo* FindElementBySubEid(Eid eid);
    CCoreItemInfo* FindElementByIsotopeEid(Eid eid);
    /// By "eid", else "isotope_eid", else "sub_eid".
    CCoreItemInfo* FindElementByAnyEid(Eid eid);
    /// Whether the current element and this one have the same "groupid".
    bool IsCurrentInGroupOf(Eid eid);
    /// The value-carrying element as the model file has it.
    const CCoreItemInfo* GetPristineElement();

    /// Makes the element current, unless it is not one of this function's or the rules (if given) prohibit it.
    bool Select(CCoreItemInfo* element, const CCoreProhibit* rules, MessageList* messages);
    bool SelectByEid(Eid eid, const CCoreProhibit* rules, MessageList* messages);

    struct Recheck {
        bool settled = false;               ///< False when every element is prohibited and none may be forced.
        CCoreItemInfo* reported = nullptr;  ///< The new element, or the unchanged one where that was asked for.
        bool allowed = false;  ///< No rule prohibits the current element now, or the function has no elements.
    };
    /// Moves the function off a prohibited element.
    Recheck Revalidate(const CCoreProhibit& rules, bool reportUnchanged, MessageList* messages);

    /// Marks the element and appends it, or puts it in the place of the one with its eid.
    void AddElement(std::unique_ptr<CCoreItemInfo> element, bool user, bool admin);
    /// Deletes the element with this one's eid; only one that carries "userdef" can go.
    bool RemoveElement(const CCoreItemInfo& element);
    /// Keeps the current eid where the new list has it, else takes the default; false when nothing is current.
    bool ReplaceElements(ElementList elements);
    /// The function then has no current element until one is selected.
    void ClearCurrentElement() { SetCurrent(nullptr); }

private:
    void LoadElements();
    ElementList BuildElementList() const;
    DefaultContext GetDefaultContext() const;
    CCoreItemInfo* FindElementBy(Attr id, Eid value);
    void SetCurrent(CCoreItemInfo* element);

    Fid fid_ = 0;
    FunctionType type_ = FunctionType::kList;
    uint32_t flags_ = 0;
    uint32_t customizeFlags_ = 0;
    bool inches_ = false;
    wchar_t region_ = 0;
    bool loaded_ = false;
    ElementList elements_;
    CCoreItemInfo* current_ = nullptr;
    std::unique_ptr<CCoreItemInfo> pristine_;
    CModelInfo* source_ = nullptr;
    CCoreDevmode* view_ = nullptr;
};

/// A model's functions in fid order, each fid once. They are kept in one block, as a load adds them in fid order
/// and then only reads them: a tree of nodes took a heap block for each function.
class FunctionMap {
public:
    using value_type = std::pair<Fid, std::unique_ptr<CCoreFunction>>;

    auto begin() { return functions_.begin(); }
    auto end() { return functions_.end(); }
    auto begin() const { return functions_.begin(); }
    auto end() const { return functions_.end(); }
    size_t size() const { return functions_.size(); }
    bool empty() const { return functions_.empty(); }
    void clear() { functions_.clear(); }
    void reserve(size_t count) { functions_.reserve(count); }
    /// 0 when there is none.
    Fid HighestFid() const { return functions_.empty() ? 0 : functions_.back().first; }

    bool contains(Fid fid) const { return Find(fid) != functions_.end(); }
    /// Throws std::out_of_range for a fid that is not there.
    CCoreFunction* at(Fid fid) const;
    /// Adds the function unless its fid is there already; false then, and the function is dropped.
    bool emplace(Fid fid, std::unique_ptr<CCoreFunction> function);

private:
    std::vector<value_type>::const_iterator Find(Fid fid) const;

    std::vector<value_type> functions_;
};

}  // namespace UICore
