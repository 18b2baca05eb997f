#pragma once

#include <windows.h>

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "uicore/answer.h"
#include "uicore/fid_map.h"
#include "uicore/function.h"
#include "uicore/nodes/node_key.h"
#include "uicore/snapshot.h"
#include "uicore/validation/priority.h"
#include "uicore/validation/prohibition_rules.h"
#include "uicore/validation/recheck_queue.h"
#include "uicore/value_observer.h"

class IFilePath;

namespace FileUtil {
class CUCFileManager;
}  // namespace FileUtil

namespace UICore {

enum class FunctionStatus { kMissing = -1, kUsable = 0, kDisabled = 1, kHidden = 3, kLocked = 4 };
enum class ElementStatus { kMissing = -1, kSelectable = 0, kDisabled = 1, kProhibited = 2, kHidden = 3 };

/// Which elements `EnumElements` offers. Every mode includes hidden and prohibited elements.
enum class EnumMode {
    kAll = 0,
    kUserDefined = 1,
    kModelDefined = 2,
    kWithoutLogical = 3,  ///< Leaves out the elements whose "logical" holds.
    kWithOptional = 4,    ///< Also the "optional" elements that are not installed.
    kUnsorted = 10,       ///< Ignores "list_order".
};

enum class FunctionOrder { kById, kByIdReversed, kByPriority, kByPriorityReversed };

struct LoadOptions {
    HANDLE printer = nullptr;
    IFilePath* locator = nullptr;
    FileUtil::CUCFileManager* userFile = nullptr;  ///< Without it no user-defined elements are loaded or saved.
    const std::vector<Fid>* onlyFunctions = nullptr;
    bool sessionLocale = false;  ///< Read the locale in the name of the console session's user.
    wchar_t region = 0;
    uint32_t loadMode = 0;
};

struct ReadOptions {
    bool useDefault = false;
    bool force = false;  ///< Gives the default even of a locked function, whose default is else its current value.
};
inline constexpr ReadOptions kReadDefault{.useDefault = true};

struct WriteOptions {
    MessageList* messages = nullptr;
    bool useDefault = false;  ///< Stores the default; the value given is ignored.
    bool force = false;       ///< Changes even a locked function.
};

/// With none of them set, the element just becomes current, prohibited or not.
struct SelectOptions {
    MessageList* messages = nullptr;
    bool useDefault = false;  ///< Selects the default, checked and propagated; the eid given is ignored.
    bool applyRecommendations = false;
    bool raiseFirst = false;         ///< For this change the function comes first in the priority order.
    bool checkAndPropagate = false;  ///< Refuses a prohibited element, then re-checks every function.
    bool* allRecommendationsApplied = nullptr;
    bool overrideLock = false;  ///< Changes the function even under the settings lock.
    bool ignoreLocks = false;   ///< Recommendations also change functions that a "forcelock_fid" holds.
};

/// For `SaveUserElements`.
inline constexpr Fid kAllFunctions = 0xFFFFFFFF;

/// The settings of one printer model. Setters answer S_OK when done, S_FALSE when the model is not loaded or
/// refuses the value (so test for S_OK, not with SUCCEEDED), and E_FAIL when something needed is missing or the
/// observer objects, in which last case the change stays made. Texts come with line feeds widened to CR LF.
class CUICore {
public:
    CUICore();
    CUICore(const CUICore&) = delete;
    CUICore& operator=(const CUICore&) = delete;
    virtual ~CUICore();

    /// Loads the model. Never throws; after a failure every query and setter answers S_FALSE.
    virtual HRESULT Initialize(const LoadOptions& options);
    bool IsLoaded() const { return loaded_; }
    /// The observer is borrowed; null is refused.
    bool SetValueObserver(ConvDev::ICoreStamp* observer);
    ConvDev::ICoreStamp* GetValueObserver() const { return observer_; }

    // Functions.

    bool HasFunction(Fid fid) const { return FindFunction(fid) != nullptr; }
    /// `kList` also for a missing function.
    FunctionType GetFunctionType(Fid fid) const;
    uint32_t GetFunctionFlags(Fid fid) const;
    /// The priority order may name functions that the model lacks, and may leave some out.
    std::vector<Fid> GetFunctionIds(FunctionOrder order = FunctionOrder::kById) const;
    KeyList GetFunctionKeys(FunctionOrder order = FunctionOrder::kById) const;
    HRESULT SetPriorityOrder(std::vector<Fid> order);
    FunctionStatus GetFunctionStatus(const CNodeDataAccessor& key) const;
    FunctionStatus GetFunctionStatus(Fid fid) const { return GetFunctionStatus(MakeFunctionKey(fid)); }
    /// Whether the settings lock, once set through `SetCurrentElement`, covers the function.
    bool IsFunctionLocked(Fid fid) const;

    // Values.

    virtual Answer<Eid> GetCurrentElement(Fid fid, ReadOptions options = {}) const;
    virtual Answer<int32_t> GetIntegerValue(Fid fid, ReadOptions options = {}) const;
    virtual Answer<Range<int32_t>> GetIntegerRange(Fid fid) const;
    virtual Answer<double> GetRealValue(Fid fid, ReadOptions options = {}) const;
    Answer<Range<double>> GetRealRange(Fid fid) const;
    virtual Answer<std::wstring> GetStringValue(Fid fid, ReadOptions options = {}) const;
    /// The "data_rscid" that stands for a string function's text; 0 when the text stands for itself.
    int32_t GetStringResourceId(Fid fid, ReadOptions options = {}) const;
    /// The string's "max_length", which counts the terminating zero.
    Answer<int32_t> GetStringMaxLength(Fid fid) const;

    std::optional<Eid> DefaultElement(Fid fid) const { return GetCurrentElement(fid, kReadDefault).AsOptional(); }
    std::optional<int32_t> IntegerValue(Fid fid) const { return GetIntegerValue(fid).AsOptional(); }
    std::optional<std::wstring> StringValue(Fid fid) const { return GetStringValue(fid).AsOptional(); }

    /// Finds the element by "eid", "isotope_eid" or "sub_eid".
    virtual HRESULT SetCurrentElement(Fid fid, Eid eid, const SelectOptions& options = {});
    /// Rounds toward zero to the element's "unit" and refuses a value outside the range.
    virtual HRESULT SetIntegerValue(Fid fid, int32_t value, const WriteOptions& options = {});
    virtual HRESULT SetRealValue(Fid fid, double value, const WriteOptions& options = {});
    virtual HRESULT SetStringValue(Fid fid, std::wstring_view text, const WriteOptions& options = {});
    HRESULT SetDefault(Fid fid);
    /// Moves every function, in priority order, off a prohibited element.
    virtual HRESULT RecheckAll();

    // Elements.

    /// Nothing for a missing function or one without elements.
    virtual Answer<KeyList> EnumElements(Fid fid, EnumMode mode = EnumMode::kAll) const;
    Answer<KeyList> EnumElementsByKey(const CNodeDataAccessor& key, EnumMode mode = EnumMode::kAll) const;
    /// The eids that `EnumElements` offers; empty where it has no answer.
    std::vector<Eid> ElementIds(Fid fid, EnumMode mode = EnumMode::kAll) const;
    /// The smallest eid from `first` that no user element of the function uses.
    Eid NextFreeUserElementId(Fid fid, Eid first) const;
    /// `forcible` is written only for a prohibited element.
    ElementStatus GetElementStatus(const CNodeDataAccessor& key, bool ignoreShow = false,
                                   bool* forcible = nullptr) const;
    ElementStatus GetElementStatus(Fid fid, Eid eid) const { return GetElementStatus(MakeElementKey(fid, eid)); }
    /// Whether the element's "logical" rules it out in the current context.
    bool EvaluateElementLogical(const CNodeDataAccessor& key) const;
    bool IsUserDefinedElement(const CNodeDataAccessor& key) const;
    /// Whether the Conditions of a Disable, Recommend or Condition node hold now.
    bool EvaluateConditions(const CCoreBaseInfo* node) const { return rules_.EvaluateProhibitCondition(node); }

    /// The nodes themselves, without the validator's rules; valid until the function's elements change.
    const CCoreItemInfo* GetCurrentElementNode(Fid fid) const;
    const CCoreItemInfo* GetDefaultElementNode(Fid fid) const;
    std::optional<Eid> GetCurrentEid(Fid fid) const;
    std::optional<Eid> GetDefaultEid(Fid fid) const;
    std::vector<const CCoreItemInfo*> GetElementNodes(Fid fid) const;
    const CCoreItemInfo* FindElementNode(Fid fid, Eid eid) const;
    const CCoreItemInfo* FindElementBySubEid(Fid fid, Eid eid) const;
    const CCoreItemInfo* FindElementByIsotopeEid(Fid fid, Eid eid) const;

    // Any node, by key. A section key with an "iid" that no entry has reads the section itself.

    Answer<int32_t> GetNodeAttribute(const CNodeDataAccessor& key, Attr id) const;
    Answer<int32_t> GetNodeIntAttribute(const CNodeDataAccessor& key, Attr id) const {
        return GetNodeAttribute(key, id);
    }
    /// The same 32 bits without sign, for ids and flag words.
    Answer<uint32_t> GetNodeUIntAttribute(const CNodeDataAccessor& key, Attr id) const;
    Answer<double> GetNodeRealAttribute(const CNodeDataAccessor& key, Attr id) const;
    Answer<std::wstring> GetNodeStringAttribute(const CNodeDataAccessor& key, Attr id) const;
    /// The node's own text. Nothing when its "max_length" exceeds `capacity`.
    Answer<std::wstring> GetNodeString(const CNodeDataAccessor& key, size_t capacity = SIZE_MAX) const;
    /// The node's Name, in the model's language where there is a choice.
    Answer<std::wstring> GetNodeName(const CNodeDataAccessor& key) const;
    /// These three take function and element keys.
    HRESULT SetNodeIntAttribute(const CNodeDataAccessor& key, Attr id, int32_t value);
    HRESULT SetNodeBoolAttribute(const CNodeDataAccessor& key, Attr id, BoolValue value);
    HRESULT RemoveNodeAttribute(const CNodeDataAccessor& key, Attr id);
    /// One key for each entry of the section that has the tag and an "iid"; nothing without the section.
    Answer<KeyList> GetLogPrinterDataKeys(Tag tag) const;
    Answer<KeyList> GetUIInfoDataKeys(Tag tag) const;

    std::optional<int32_t> FunctionAttribute(Fid fid, Attr id) const {
        return GetNodeAttribute(MakeFunctionKey(fid), id).AsOptional();
    }
    std::optional<int32_t> ElementAttribute(Fid fid, Eid eid, Attr id) const {
        return GetNodeAttribute(MakeElementKey(fid, eid), id).AsOptional();
    }

    // The children of an element or of a Recommend entry.

    /// The Value of a Recommend entry; for an element key, that of the function's current element.
    Answer<int32_t> GetElementIntValue(const CNodeDataAccessor& key) const;
    Answer<double> GetElementRealValue(const CNodeDataAccessor& key) const;
    Answer<Range<int32_t>> GetElementIntRange(const CNodeDataAccessor& key, Tag tag = Tag::kValue) const;
    /// The text of the child with the tag: String, Name, Date, Comment.
    Answer<std::wstring> GetElementStringValue(const CNodeDataAccessor& key, Tag tag) const;
    /// An attribute of that child, such as its "max_length" or "data_rscid".
    Answer<int32_t> GetElementChildAttribute(const CNodeDataAccessor& key, Tag tag, Attr id) const;
    /// For an element of a list function; creates the child when it is missing.
    HRESULT SetElementChildText(const CNodeDataAccessor& key, Tag tag, std::wstring_view text,
                                std::optional<int32_t> maxLength = std::nullopt);
    /// These two take a Recommend entry's key.
    HRESULT SetElementIntAttribute(const CNodeDataAccessor& key, Attr id, int32_t value, bool dropUserdef = false);
    HRESULT SetElementIntValue(const CNodeDataAccessor& key, int32_t value);

    // Recommendations and presets.

    /// One key for each entry of the element's first Recommend.
    Answer<KeyList> GetRecommendKeys(const CNodeDataAccessor& element) const;
    Answer<Eid> GetRecommendedElement(const CNodeDataAccessor& element, Fid target) const;
    Answer<Eid> GetRecommendedGroupMainElement(const CNodeDataAccessor& element, Fid target) const;
    /// Makes the element recommend the current settings of these functions; `merge` keeps its other entries.
    HRESULT SetElementRecommends(const CNodeDataAccessor& element, std::span<const Fid> fids, bool merge = false);
    /// Whether the current settings are those of the preset.
    bool IsPresetMatching(Eid preset) const;
    /// Whether presets leave the function out: by its "preset_exclusion", else its flag word; the passwords always.
    bool IsExcludedFromPresets(Fid fid) const;
    /// Whether the lists of settings leave the function out: by its "preset_settinghide", else its flag word.
    bool IsHiddenFromSettingsList(Fid fid) const;

    // Snapshots of every current element with its values. False when the id is taken, or unknown.

    bool SaveSnapshot(uint32_t id, bool keepExisting = false);
    bool RestoreSnapshot(uint32_t id);
    bool DeleteSnapshot(uint32_t id);

    // User-defined elements. They reach the user's file only through `SaveUserElements`.

    /// Adds an empty element, or empties the one with this eid; its key is `MakeElementKey(fid, eid)`.
    HRESULT AddElement(Fid fid, Eid eid);
    /// When the element was current, the default is selected.
    HRESULT DeleteElement(Fid fid, Eid eid);
    HRESULT CopyElementsToFunction(Fid source, Fid target);
    /// Puts a copy of one element of the source function in the target, in place of the target's element with
    /// that eid or after its elements; the target's other elements stay.
    HRESULT CopyElementToFunction(Fid source, Eid eid, Fid target);
    HRESULT SaveUserElements(Fid fid, bool alsoAdministrator = false);

protected:
    CCorePriority& Priority() { return priority_; }
    /// The position of the current input bin among those offered.
    std::optional<size_t> GetInputBinPosition() const;

private:
    /// How far an element key is followed, and whether a section stands in for an entry that it lacks.
    enum class Lookup { kLoose, kExact };
    /// The nodes whose recommendations are being applied, outermost first.
    using RecommendChain = std::vector<const CCoreBaseInfo*>;
    struct Snapshot {
        CCoreDevmode elements;
        bool settingsLocked = false;
    };

    bool Load(const LoadOptions& options, const FunctionContext& context);
    void Unload();
    void ShareElements(CCoreFunction& function);
    CCoreDevmode CreateSnapshot(bool owning) const;
    bool StoreUserElements(Fid fid, bool administrator);

    CCoreFunction* FindFunction(Fid fid) const;
    /// Null unless the model has the function with this type.
    CCoreFunction* FindFunction(Fid fid, FunctionType type) const;
    bool IsListOrMissing(Fid fid) const { return loaded_ && GetFunctionType(fid) == FunctionType::kList; }
    HRESULT RestoreDefaultString(CCoreItemInfo& element, const CCoreItemInfo& pristine, Fid fid);
    Answer<CCoreBaseInfo*> Resolve(const CNodeDataAccessor& key, Lookup lookup = Lookup::kLoose) const;
    Answer<CCoreBaseInfo*> Resolve(const CNodeDataAccessor& key, std::initializer_list<KeyKind> kinds,
                                   Lookup lookup) const;
    Answer<CCoreBaseInfo*> ResolveSectionEntry(const CNodeDataAccessor& key, Lookup lookup) const;
    Answer<CCoreBaseInfo*> ResolveRecommendEntry(const CNodeDataAccessor& key, Lookup lookup) const;
    Answer<CCoreBaseInfo*> ResolveListElement(const CNodeDataAccessor& key) const;
    Answer<CCoreBaseInfo*> ResolveElementOrEntry(const CNodeDataAccessor& key) const;
    Answer<const CCoreBaseInfo*> ResolveValueHolder(const CNodeDataAccessor& key) const;
    CCoreBaseInfo* FindSection(KeyKind kind) const;
    Answer<KeyList> GetSectionKeys(KeyKind kind, Tag tag) const;

    LogicalContext GetDeviceContext() const;
    LogicalContext GetLogicalContext(const CCoreFunction& function) const;
    uint32_t GetOptionMask(const CCoreFunction& function) const;
    bool IsForceLocked(const CCoreFunction& function) const;

    bool SelectElement(CCoreFunction& function, CCoreItemInfo& element, const SelectOptions& options);
    bool SelectDefaultElement(CCoreFunction& function);
    /// Without `everything`, passes by the functions that no change since the last re-check can have reached.
    void RevalidateInPriorityOrder(const SelectOptions& options, bool everything = false);
    void ApplyRecommendations(Fid owner, const CCoreBaseInfo& element, const SelectOptions& options,
                              RecommendChain& chain);
    void ApplyRecommendation(Fid owner, CCoreFunction& function, const CCoreBaseInfo& entry,
                             const SelectOptions& options, RecommendChain& chain);
    bool IsRecommendationBlocked(Fid owner, const CCoreFunction& function, Eid target, MessageList* messages) const;
    void CopyRecommendedValue(CCoreFunction& function, const CCoreBaseInfo& source);
    Answer<Eid> FindRecommended(const CNodeDataAccessor& element, Fid target, Attr id) const;
    bool RecommendConditionHolds(const CCoreBaseInfo& condition) const;
    bool IsLeftOutOfPresets(const CCoreFunction& function) const;
    bool MatchesPreset(CCoreFunction& function, const CCoreBaseInfo* entry) const;
    bool ListMatchesPreset(CCoreFunction& function, const CCoreBaseInfo& reference) const;
    HRESULT Notify(int32_t value, Fid fid, bool fromModel);
    HRESULT Notify(const std::wstring& text, Fid fid, bool fromModel);

    bool loaded_ = false;
    bool settingsLocked_ = false;
    std::unique_ptr<CModelInfo> modelInfo_;
    CCoreDevmode selectionView_;
    CCorePriority priority_;
    CCoreProhibit rules_{selectionView_, priority_};
    CRecheckQueue rechecks_;
    FunctionMap functions_;
    /// The functions, for look-ups that need not walk the map's nodes.
    FidMap<CCoreFunction*> functionIndex_;
    std::unique_ptr<CCoreBaseInfo> modelInfoNode_;
    std::map<uint32_t, Snapshot> snapshots_;
    ConvDev::ICoreStamp* observer_ = nullptr;
};

}  // namespace UICore
