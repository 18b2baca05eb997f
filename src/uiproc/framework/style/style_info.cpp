#include "uiproc/framework/style/style_info.h"

#include "platform/text.h"
#include "uicore/nodes/node.h"

namespace UIRes {

using UICore::Attr;
using UICore::CCoreBaseInfo;
using UICore::Tag;

namespace {

constexpr uint32_t kOneColumnFlag = 0x01;
constexpr uint32_t kTwoColumnsFlag = 0x02;

std::optional<ConditionEntry> ElementTest(const CCoreBaseInfo& node, std::optional<uint32_t> ownerFid) {
    const auto fid = node.HasAttribute(Attr::kFid) ? node.GetUIntAttribute(Attr::kFid) : ownerFid;
    if (!fid) return std::nullopt;
    return ConditionEntry{
        .fid = *fid,
        .eid = node.GetUIntAttribute(Attr::kEid).value_or(0),
        .captionId = node.GetUIntAttribute(Attr::kCaptionid).value_or(0),
        .textId = node.GetUIntAttribute(Attr::kTextid).value_or(0),
        .flag = node.GetUIntAttribute(Attr::kFlag).value_or(0),
        .whetherExist = node.GetIntAttribute(Attr::kWhetherExist).value_or(ConditionEntry::kNoExistenceTest),
        .inversion = node.GetIntAttribute(Attr::kInversion).value_or(0) != 0,
    };
}

/// The field that a test of the printer fills; null for any other keyword.
uint32_t ConditionEntry::*PrinterField(Tag tag) {
    switch (tag) {
        case Tag::kPrinterType: return &ConditionEntry::printerType;
        case Tag::kPrinterCapsCommon: return &ConditionEntry::capsCommon;
        case Tag::kPrinterCapsInk1: return &ConditionEntry::capsInk1;
        case Tag::kPrinterCapsInk2: return &ConditionEntry::capsInk2;
        default: return nullptr;
    }
}

/// Nothing for a malformed list. Of its nested lists, only the last one has to be well formed.
std::optional<ConditionList> BuildConditions(const CCoreBaseInfo& list, std::optional<uint32_t> ownerFid) {
    ConditionList entries;
    bool nestedIsValid = true;
    for (const auto& child : list.Children()) {
        const Tag tag = child->GetTag();
        if (tag == Tag::kElement) {
            auto entry = ElementTest(*child, ownerFid);
            if (!entry) return std::nullopt;
            entries.push_back(std::move(*entry));
        } else if (tag == Tag::kCondition || tag == Tag::kLogPrinterData) {
            const auto built = BuildConditions(*child, ownerFid);
            nestedIsValid = built.has_value();
            ConditionList nested = built.value_or(ConditionList{});
            if (tag == Tag::kCondition) {
                entries.push_back({.subEntries = std::move(nested)});
            } else {
                entries.insert(entries.end(), nested.begin(), nested.end());
            }
        } else if (const auto field = PrinterField(tag)) {
            const auto value = child->GetUIntAttribute(Attr::kValue);
            if (!value) return std::nullopt;
            ConditionEntry entry{.inversion = child->GetIntAttribute(Attr::kInversion).value_or(0) != 0};
            entry.*field = *value;
            entries.push_back(std::move(entry));
        }
    }
    if (!nestedIsValid) return std::nullopt;
    return entries;
}

}  // namespace

std::optional<uint32_t> CUSTInfoBase::Attribute(Attr id) const {
    return node_ ? node_->GetUIntAttribute(id) : std::nullopt;
}

std::optional<int32_t> CUSTInfoBase::GetIconId() const {
    return node_ ? node_->GetIntAttribute(Attr::kIconid) : std::nullopt;
}

std::optional<std::wstring> CUSTInfoBase::GetLogEntry() const {
    const auto entry = node_ ? node_->GetStringAttribute(Attr::kLogEntry) : std::nullopt;
    if (!entry) return std::nullopt;
    return entry->substr(0, kNameCapacity - 1);
}

bool CUSTInfoBase::GetHelpSupport() const {
    return Attribute(Attr::kHelpSupport).value_or(1) == 1;
}

bool CUSTInfoBase::IsStartPage() const {
    return Attribute(Attr::kDefault) == 1u;
}

bool CUSTInfoBase::IsShowOff() const {
    return Attribute(Attr::kShow) == 0u;
}

ResizeKind CUSTInfoBase::GetResizeKind() const {
    if (Attribute(Attr::kResizeDlg) == 1u || HasFlag(kOneColumnFlag)) return ResizeKind::kOneColumn;
    return HasFlag(kTwoColumnsFlag) ? ResizeKind::kTwoColumns : ResizeKind::kNone;
}

const ConditionList& CUSTInfoBase::Conditions(std::optional<ConditionList>& cache, Tag tag) const {
    if (!cache) {
        const CCoreBaseInfo* list = node_ ? node_->FindChild(tag) : nullptr;
        if (list) cache = BuildConditions(*list, GetFid());
        if (!cache) cache.emplace();
    }
    return *cache;
}

template <typename View>
const std::vector<View>& CUSTInfoBase::Children(std::optional<std::vector<View>>& cache, Tag tag) const {
    if (!cache) {
        std::vector<View> views;
        if (node_) {
            for (const CCoreBaseInfo* child : node_->GetChildrenByTag(tag)) views.emplace_back(StyleNode(node_, child));
        }
        cache = std::move(views);
    }
    return *cache;
}

const ConditionList& CUSTControlInfo::GetOnList() const {
    return Conditions(on_, Tag::kOn);
}

const ConditionList& CUSTControlInfo::GetOffList() const {
    return Conditions(off_, Tag::kOff);
}

const ConditionList& CUSTControlInfo::GetDisableList() const {
    return Conditions(disable_, Tag::kDisable);
}

const ConditionList& CUSTControlInfo::GetHideList() const {
    return Conditions(hide_, Tag::kHide);
}

const ConditionList& CUSTControlInfo::GetDisableObjList() const {
    return Conditions(disableObj_, Tag::kDisableObj);
}

const std::vector<CUSTControlInfo>& CUSTDialogInfo::GetControls() const {
    return Children(controls_, Tag::kControl);
}

const ConditionList& CUSTMessageInfo::GetHideEntries() const {
    return Conditions(hide_, Tag::kHide);
}

const ConditionList& CUSTMessageInfo::GetAppendFunctionEntries() const {
    return Conditions(appendFunctions_, Tag::kAppendFunctionInfo);
}

const std::vector<CUSTMessageInfo>& CUSTMessageInfo::GetItems() const {
    return Children(items_, Tag::kMessage);
}

}  // namespace UIRes
