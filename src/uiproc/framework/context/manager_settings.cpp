// How the user interface reads and changes settings.
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/resources/display_names.h"
#include "uiproc/framework/resources/ui_resource_ink.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;
using UICore::FunctionType;

namespace {

constexpr size_t kValueTextCapacity = 128;

// A text that is too long is dropped, not shortened. With a capacity of 128, 127 characters pass
// and 128 do not, which leaves room for a terminating null.
std::optional<std::wstring> IfItFits(std::optional<std::wstring> text, size_t capacity) {
    if (text && text->size() >= capacity) return std::nullopt;
    return text;
}

}  // namespace

// Without a hub the answer is 0, which callers cannot tell from a setting whose value is 0.
uint32_t CUIProcManagerCommon::GetValue(Fid fid, bool useDefault) const {
    return hub_ ? hub_->GetFunctionValue(fid, useDefault) : 0;
}

bool CUIProcManagerCommon::SetValue(Fid fid, uint32_t value, const UICore::SelectOptions& options) {
    // The cast keeps the bits, so 0xFFFFFFFF is passed on as -1.
    return hub_ && hub_->SetFunctionValue(fid, static_cast<int32_t>(value), options);
}

std::optional<UICore::KeyList> CUIProcManagerCommon::GetElementList(Fid fid, UICore::EnumMode mode,
                                                                    DataMgr::ElementChoice choice) const {
    return hub_ ? hub_->GetElementList(fid, choice, mode) : std::nullopt;
}

FunctionType CUIProcManagerCommon::GetFunctionType(Fid fid) const {
    const auto* model = Model();
    return model ? model->GetFunctionType(fid) : FunctionType::kList;
}

// The 0 in these calls is a placeholder, as `useDefault` asks for the default instead. Types
// without a case, strings among them, are left unchanged and count as success.
bool CUIProcManagerCommon::ResetFunctionToDefault(Fid fid) {
    auto* model = Model();
    if (!model) return false;
    switch (model->GetFunctionType(fid)) {
        case FunctionType::kList: return SUCCEEDED(model->SetCurrentElement(fid, 0, {.useDefault = true}));
        case FunctionType::kInteger: return SUCCEEDED(model->SetIntegerValue(fid, 0, {.useDefault = true}));
        case FunctionType::kReal: return SUCCEEDED(model->SetRealValue(fid, 0, {.useDefault = true}));
        default: return true;
    }
}

// The element's own limits apply only if both are present. Otherwise the range comes from the
// model's capacity, less one: a capacity of 33 gives 0 to 32, and a capacity below 1 gives no
// range.
std::optional<LengthRange> CUIProcManagerCommon::GetStringLengthRange(Fid fid, Eid eid) const {
    const auto* model = Model();
    if (!model || model->GetFunctionType(fid) != FunctionType::kString) return std::nullopt;

    const auto min = model->ElementAttribute(fid, eid, Attr::kMin);
    const auto max = model->ElementAttribute(fid, eid, Attr::kMax);
    if (min && max) return LengthRange{*min, *max};

    const auto capacity = model->GetStringMaxLength(fid);
    if (!capacity || *capacity < 1) return std::nullopt;
    return LengthRange{0, *capacity - 1};
}

// Reads, changes and writes back, so the other bits survive: with flags 5, clearing bit 4 leaves
// 1.
bool CUIProcManagerCommon::SetChangeFlags(uint32_t bits, bool set) {
    const uint32_t flags = GetValue(fid::kChangeFlags);
    return SetValue(fid::kChangeFlags, set ? flags | bits : flags & ~bits);
}

std::optional<std::wstring> CUIProcManagerCommon::GetValueText(Fid fid, bool useDefault) const {
    const auto* model = Model();
    if (!model) return std::nullopt;

    const UICore::ReadOptions read{.useDefault = useDefault};
    switch (model->GetFunctionType(fid)) {
        case FunctionType::kInteger:
            if (const auto value = model->GetIntegerValue(fid, read)) return std::to_wstring(*value);
            break;
        case FunctionType::kReal:
            if (const auto value = model->GetRealValue(fid, read)) {
                // The format prints six decimals, so 1.5 becomes 1.500000.
                return IfItFits(FormatText(L"%lf", *value), kValueTextCapacity);
            }
            break;
        case FunctionType::kString: return IfItFits(model->GetStringValue(fid, read), kValueTextCapacity);
        default:
            auto* resource = hub_->GetUIResource();
            // For the remaining types the text is the name of the current element, not a number.
            const auto eid = model->GetCurrentElement(fid, read);
            if (resource && eid) return resource->GetElementName(fid, *eid);
    }
    return std::nullopt;
}

// The node's own comment text wins. If it is empty, missing or too long for a name, a string id is
// looked up, on the node itself and then on its comment child.
std::optional<std::wstring> CUIProcManagerCommon::GetNodeDisplayText(const UICore::CNodeDataAccessor& key) const {
    const auto* model = Model();
    if (!model) return std::nullopt;

    auto own = IfItFits(model->GetElementStringValue(key, UICore::Tag::kComment), kNameCapacity);
    if (own && !own->empty()) return own;

    auto stringId = model->GetNodeAttribute(key, Attr::kDataRscid);
    if (!stringId) stringId = model->GetElementChildAttribute(key, UICore::Tag::kComment, Attr::kDataRscid);
    auto* resource = hub_->GetUIResource();
    // Without a string id or a resource object the result is `own`, which at this point is either
    // empty or absent.
    return stringId && resource ? resource->LoadResString(*stringId) : own;
}

std::optional<uint32_t> CUIProcManagerCommon::GetNameStringId(const UICore::CNodeDataAccessor& key) const {
    auto* model = Model();
    return model ? UIRes::DisplayNames(*model, regionCode_).GetNameStringId(key) : std::nullopt;
}

// Negative levels are refused here before the model sees them, as in the two methods below.
bool CUIProcManagerCommon::SaveSnapshot(int level, bool keepExisting) {
    return level >= 0 && Model() && Model()->SaveSnapshot(level, keepExisting);
}

bool CUIProcManagerCommon::RestoreSnapshot(int level) {
    return level >= 0 && Model() && Model()->RestoreSnapshot(level);
}

bool CUIProcManagerCommon::DeleteSnapshot(int level) {
    return level >= 0 && Model() && Model()->DeleteSnapshot(level);
}

// Checks `text` if it is given, such as one still being typed, and the stored value otherwise.
// While the switch is off, or if the text has no known range, any length is valid.
bool CUIProcManagerCommon::IsLengthValid(Fid switchFid, Fid textFid, std::optional<std::wstring_view> text) const {
    if (GetValue(switchFid) == toggle::kOff) return true;
    const auto range = GetStringLengthRange(textFid);
    if (!range) return true;
    // The stored string is a temporary that ends with this statement, so its length is taken here
    // and no view of it is kept. A range also implies that there is a model. With a range of 4 to
    // 8, "abc" gives 3 and fails.
    const auto length = std::ssize(text ? *text : Model()->StringValue(textFid).value_or(L""));
    return length >= range->min && length <= range->max;
}

bool CUIProcManagerCommon::IsCommExPasswordValid(std::optional<std::wstring_view> text) const {
    return IsLengthValid(fid::kConfidentialJob, fid::kJobPassword, text);
}

// `storedJob` chooses which switch decides whether the name matters; the text and its range are
// the same for both.
bool CUIProcManagerCommon::IsCommExUserNameValid(std::optional<std::wstring_view> text, bool storedJob) const {
    return IsLengthValid(storedJob ? fid::kStoredJob : fid::kConfidentialJob, fid::kJobUserName, text);
}

bool CUIProcManagerCommon::IsCommExJobNameValid(std::optional<std::wstring_view> text, bool storedJob) const {
    return IsLengthValid(storedJob ? fid::kStoredJob : fid::kConfidentialJob, fid::kJobName, text);
}

}  // namespace UIProc
