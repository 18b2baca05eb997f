// Typed, read-only views of the nodes of the UI style template.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uicore/keywords.h"
#include "uiproc/framework/style/style_condition.h"

namespace UICore {
class CCoreBaseInfo;
}

namespace UIRes {

/// Bits of a control node's "flag".
namespace control_flag {
constexpr uint32_t kHideWhenUnusable = 0x01;  ///< hidden, not disabled, when the model leaves no choice
constexpr uint32_t kAlwaysRefreshAfterDialog = 0x02;
constexpr uint32_t kNoMirror = 0x04;  ///< a trackbar keeps its direction in a right-to-left dialog
constexpr uint32_t kHideShortList = 0x08;
constexpr uint32_t kNoContextHelp = 0x10;
constexpr uint32_t kIgnoreLock = 0x20;
constexpr uint32_t kCaptionFromModel = 0x40;
constexpr uint32_t kEnableShortList = 0x80;
constexpr uint32_t kConditionalHelp = 0x200;
constexpr uint32_t kStoreWithoutPropagation = 0x400;
constexpr uint32_t kOffWhenRestricted = 0x800;
constexpr uint32_t kHiddenWhenRestricted = 0x1000;
constexpr uint32_t kDisabledWhenRestricted = 0x2000;
}  // namespace control_flag

/// Bits of a message node's "flag".
namespace message_flag {
constexpr uint32_t kCustomDialog = 0x01;
constexpr uint32_t kOfferDontShowAgain = 0x02;
constexpr uint32_t kNamesValue = 0x04;        ///< the text takes the display name of the control's value
constexpr uint32_t kNotForCompanions = 0x08;  ///< companion programs never show it
constexpr uint32_t kCancelDeclines = 0x10;
constexpr uint32_t kOkDeclines = 0x20;
constexpr uint32_t kOptional = 0x40;
}  // namespace message_flag

/// Which layout compaction a dialog takes part in.
enum class ResizeKind { kNone = 0, kOneColumn = 1, kTwoColumns = 2 };

/// A style-template node. The views of its children keep the whole tree alive.
using StyleNode = std::shared_ptr<const UICore::CCoreBaseInfo>;

/// Every getter that answers an optional answers nothing when the node lacks the attribute.
class CUSTInfoBase {
public:
    explicit CUSTInfoBase(StyleNode node) : node_(std::move(node)) {}

    std::optional<uint32_t> GetDid() const { return Attribute(UICore::Attr::kDid); }
    std::optional<uint32_t> GetMid() const { return Attribute(UICore::Attr::kMid); }
    std::optional<uint32_t> GetFid() const { return Attribute(UICore::Attr::kFid); }
    std::optional<uint32_t> GetType() const { return Attribute(UICore::Attr::kType); }
    std::optional<uint32_t> GetFlag() const { return Attribute(UICore::Attr::kFlag); }
    std::optional<uint32_t> GetCaptionId() const { return Attribute(UICore::Attr::kCaptionid); }
    std::optional<uint32_t> GetTextId() const { return Attribute(UICore::Attr::kTextid); }
    std::optional<uint32_t> GetButtonType() const { return Attribute(UICore::Attr::kButtontype); }
    /// Negative values name the system's message icons.
    std::optional<int32_t> GetIconId() const;
    std::optional<uint32_t> GetMsgCtrlIid() const { return Attribute(UICore::Attr::kMsgctrlIid); }
    std::optional<uint32_t> GetCtrlId() const { return Attribute(UICore::Attr::kCtrlid); }
    std::optional<uint32_t> GetHelpId() const { return Attribute(UICore::Attr::kHelpid); }
    std::optional<uint32_t> GetTooltipId() const { return Attribute(UICore::Attr::kTooltipid); }
    std::optional<uint32_t> GetImageId() const { return Attribute(UICore::Attr::kImageid); }
    std::optional<uint32_t> GetImageIdRtl() const { return Attribute(UICore::Attr::kImageidRtl); }
    std::optional<uint32_t> GetImageIdPortrait() const { return Attribute(UICore::Attr::kImageidPortrait); }
    std::optional<uint32_t> GetImageIdLandscape() const { return Attribute(UICore::Attr::kImageidLandscape); }
    std::optional<uint32_t> GetOpenDid() const { return Attribute(UICore::Attr::kOpendid); }
    std::optional<uint32_t> GetOpenDid2() const { return Attribute(UICore::Attr::kOpendid2); }
    std::optional<uint32_t> GetBuddyCtrlId() const { return Attribute(UICore::Attr::kBuddyCtrlid); }
    std::optional<uint32_t> GetIntegrationCtrlId() const { return Attribute(UICore::Attr::kIntegrationCtrlid); }
    std::optional<uint32_t> GetChangeFlag() const { return Attribute(UICore::Attr::kChangeFlag); }
    std::optional<uint32_t> GetFontWeight() const { return Attribute(UICore::Attr::kFontWeight); }
    std::optional<uint32_t> GetBaseGroup() const { return Attribute(UICore::Attr::kBaseGroup); }
    std::optional<uint32_t> GetGroupPos() const { return Attribute(UICore::Attr::kGroupPos); }
    /// The name of the control's usage counter.
    std::optional<std::wstring> GetLogEntry() const;

    /// True when "flag" has one of the bits.
    bool HasFlag(uint32_t bits) const { return (GetFlag().value_or(0) & bits) != 0; }
    /// A page has help unless it says otherwise.
    bool GetHelpSupport() const;
    bool IsStartPage() const;
    /// True when the object starts hidden.
    bool IsShowOff() const;
    ResizeKind GetResizeKind() const;

protected:
    /// The entries of the node's child with that keyword; empty when it is absent or malformed.
    const ConditionList& Conditions(std::optional<ConditionList>& cache, UICore::Tag tag) const;
    /// One view for each child of the node that has that keyword.
    template <typename View>
    const std::vector<View>& Children(std::optional<std::vector<View>>& cache, UICore::Tag tag) const;

private:
    std::optional<uint32_t> Attribute(UICore::Attr id) const;

    StyleNode node_;
};

/// One page of a property sheet.
class CUSTPropertySheetInfo : public CUSTInfoBase {
public:
    using CUSTInfoBase::CUSTInfoBase;
};

class CUSTControlInfo : public CUSTInfoBase {
public:
    using CUSTInfoBase::CUSTInfoBase;

    const ConditionList& GetOnList() const;
    const ConditionList& GetOffList() const;
    const ConditionList& GetDisableList() const;
    const ConditionList& GetHideList() const;
    const ConditionList& GetDisableObjList() const;

private:
    mutable std::optional<ConditionList> on_, off_, disable_, hide_, disableObj_;
};

class CUSTDialogInfo : public CUSTInfoBase {
public:
    using CUSTInfoBase::CUSTInfoBase;

    /// In the template's order. The views stay where they are for as long as this one lives.
    const std::vector<CUSTControlInfo>& GetControls() const;

private:
    mutable std::optional<std::vector<CUSTControlInfo>> controls_;
};

class CUSTMessageInfo : public CUSTInfoBase {
public:
    using CUSTInfoBase::CUSTInfoBase;

    const ConditionList& GetHideEntries() const;
    /// The settings to list below the text: `captionId` names the setting and `textId` its value.
    const ConditionList& GetAppendFunctionEntries() const;
    /// The variants of the message, told apart by `GetMsgCtrlIid`.
    const std::vector<CUSTMessageInfo>& GetItems() const;

private:
    mutable std::optional<ConditionList> hide_, appendFunctions_;
    mutable std::optional<std::vector<CUSTMessageInfo>> items_;
};

}  // namespace UIRes
