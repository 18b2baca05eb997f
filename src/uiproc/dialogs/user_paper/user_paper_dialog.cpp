/*
 * Runs the dialog in which users keep paper sizes of their own, on top of the paper-size elements
 * of the data model. The controls change a shared working state (the subject current_, the size
 * entered_, the administrator and option flags), and the Can... methods compare that state with
 * the stored attributes to allow or refuse a command. Save and Delete change the model's elements
 * first and then have the model store them, while Choose(CComCtrl&) makes the subject the current
 * paper. OnInitDialog must succeed first, because later methods use the model and manager without
 * testing them again.
 */
#include "uiproc/dialogs/user_paper/user_paper_dialog.h"

#include <algorithm>

#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "platform/text.h"
#include "platform/units.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/control_drawing.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;
using UICore::MakeElementKey;
using UICore::Range;
using UICore::Tag;
namespace paper = user_paper;

namespace {

/// What a new paper takes over from the custom size.
constexpr Attr kCopiedFromCustom[] = {
    Attr::kMid,
    Attr::kSubMid,
    Attr::kMsgctrlFid,
    Attr::kMsgctrlCase,
    Attr::kMsgctrlIid,
    Attr::kRecommendInputbin,
    Attr::kFlag,
    Attr::kMarginLeft,
    Attr::kMarginTop,
    Attr::kMarginRight,
    Attr::kMarginBottom,
    Attr::kMarginBottomex,
    Attr::kMarginTopex,
    Attr::kMarginLeftex,
    Attr::kMarginRightex,
    Attr::kExpansionidAutoexp,
    Attr::kExpansionidRetsize,
};
/// The value of "logical" that makes a paper carry the paper sources that it does not fit.
constexpr int32_t kLogicalBySource = 9;

// A range of 0 to 0 stands for "no limits", so every value passes it; otherwise both ends belong
// to the range.
bool Within(int32_t value, const Range<int32_t>& limits) {
    return (limits.min == 0 && limits.max == 0) || (value >= limits.min && value <= limits.max);
}

}  // namespace

// ---- the dialog

bool CDialogUserPaperSize::OnInitDialog() {
    list_ = FindControl<CListBoxUserPaperSize>();
    name_ = FindControl<CTextUserPaperSizeName>();
    adminBox_ = FindControl<CCheckBoxAdminLockUserPaperSize>();
    auto* model = Model();
    if (!list_ || !name_ || !adminBox_ || !model || !Manager()) {
        EndModal(IDCANCEL);  // without them the dialog cannot work
        return false;
    }
    // Must come before Clamp, which would otherwise see the initial 0 to 0 ranges and change
    // nothing.
    ComputeLimits();
    custom_ = {model->IntegerValue(fid::kCustomWidthMm).value_or(0),
               model->IntegerValue(fid::kCustomLengthMm).value_or(0),
               model->IntegerValue(fid::kCustomWidthInch).value_or(0),
               model->IntegerValue(fid::kCustomLengthInch).value_or(0)};
    // Only the dialog's copy is clamped here; the model's custom size values are written in
    // Choose(CComCtrl&).
    Clamp(custom_);
    entered_ = custom_;
    // A missing maximum becomes 0, and since Save refuses a new paper once count >= maximum, it
    // then refuses every new paper of that kind.
    userMaximum_ = model->FunctionAttribute(fid::kPaperSize, Attr::kMaxEntry).value_or(0);
    adminMaximum_ = model->FunctionAttribute(fid::kPaperSize, Attr::kMaxAdminentry).value_or(0);
    // Counts hidden papers too, unlike SavedPapers, so the counts that Save holds against the
    // maximums can exceed the number of visible papers.
    for (const Eid id : model->ElementIds(fid::kPaperSize, UICore::EnumMode::kUserDefined)) {
        ++(IsAdministratorPaper(id) ? adminCount_ : userCount_);
    }
    model->SetCurrentElement(fid::kPaperSize, paper::kCustom);
    current_ = paper::kCustom;
    adminMode_ = false;
    const uint32_t options = StoredOptions(paper::kCustom);
    autoDuplex_ = options & paper::kAutoDuplexBit;
    borderless_ = options & paper::kBorderlessBit;
    // Read once and kept: CanSave, CanDelete and SavePapers go by this value, not by the
    // function's present one.
    administratorAtStart_ = Manager()->GetValue(fid::kAdministrator) != toggle::kOff;
    return true;
}

bool CDialogUserPaperSize::InInches() const {
    // Without a model the answer is false, so millimetres are the fallback.
    return Model() && Model()->GetCurrentElement(fid::kDisplayUnit) == display_unit::kInch;
}

void CDialogUserPaperSize::ComputeLimits() {
    // The limits depend on autoDuplex_, so they have to be computed again whenever that flag
    // changes, as SetOption does.
    auto* model = Model();
    const auto width = model->GetCurrentCustomSizeLimits(fid::kCustomWidthMm, autoDuplex_).AsOptional();
    const auto height = model->GetCurrentCustomSizeLimits(fid::kCustomLengthMm, autoDuplex_).AsOptional();
    // The current limits are taken only as a pair. If either is missing, both dimensions fall back
    // to the general range of their function, and a dimension without that range keeps the limits
    // it had.
    if (width && height) {
        widthLimits_ = *width;
        heightLimits_ = *height;
        return;
    }
    const auto widthRange = model->GetIntegerRange(fid::kCustomWidthMm).AsOptional();
    const auto heightRange = model->GetIntegerRange(fid::kCustomLengthMm).AsOptional();
    if (widthRange) widthLimits_ = *widthRange;
    if (heightRange) heightLimits_ = *heightRange;
}

void CDialogUserPaperSize::Clamp(PaperDimensions& size) const {
    // The 1/10 mm value decides; the inch value is replaced only when the millimetre value had to
    // move, so an inch value within the limits is not rounded again.
    const auto clamp = [](int32_t& mm, int32_t& inch, const Range<int32_t>& limits) {
        if (limits.min == 0 && limits.max == 0) return;
        if (mm < limits.min) {
            mm = limits.min;
            // Rounded up so that the inch form does not fall below the minimum: 900 (90 mm) is
            // 354.33 hundredths of an inch, and 354 would be about 89.9 mm, so 355 is used.
            inch = TenthMmToHundredthInch(limits.min, Rounding::kUp);
        } else if (mm > limits.max) {
            mm = limits.max;
            inch = TenthMmToHundredthInch(limits.max);
        }
    };
    clamp(size.widthMm, size.widthInch, widthLimits_);
    clamp(size.heightMm, size.heightInch, heightLimits_);
}

bool CDialogUserPaperSize::Fits(const PaperDimensions& size) const {
    // Only the millimetre values are tested, so they must be up to date when the size was entered
    // in inches.
    return Within(size.widthMm, widthLimits_) && Within(size.heightMm, heightLimits_);
}

bool CDialogUserPaperSize::KeepsUnfitting() const {
    return Manager()->GetValue(fid::kJobCombining) == job_combining::kOn && Model()->HasCapsVariant();
}

std::optional<PaperDimensions> CDialogUserPaperSize::StoredSize(Eid id) const {
    // Papers store only 1/10 mm, as WritePaper shows, and the inch values are derived anew: 2159
    // gives 850. A paper lacking either dimension has no size at all.
    const auto width = Model()->ElementAttribute(fid::kPaperSize, id, Attr::kPaperWidth);
    const auto length = Model()->ElementAttribute(fid::kPaperSize, id, Attr::kPaperLength);
    if (!width || !length) return std::nullopt;
    return PaperDimensions{*width, *length, TenthMmToHundredthInch(*width), TenthMmToHundredthInch(*length)};
}

uint32_t CDialogUserPaperSize::StoredOptions(Eid id) const {
    // The upper half of this attribute holds the paper source mask from WriteMasks, so it is cut
    // off here: 0x00030100 yields 0x100, automatic two-sided.
    const auto cases = Model()->ElementAttribute(fid::kPaperSize, id, Attr::kSkipprohibitCase);
    return static_cast<uint32_t>(cases.value_or(0)) & (paper::kAutoDuplexBit | paper::kBorderlessBit);
}

bool CDialogUserPaperSize::IsAdministratorPaper(Eid id) const {
    return Model()->ElementAttribute(fid::kPaperSize, id, Attr::kAdminlock).value_or(0) > 0;
}

std::wstring CDialogUserPaperSize::PaperName(Eid id) const {
    // The custom size takes its name from row 0 of the list, so the list must be filled before
    // this name is of use.
    if (id == paper::kCustom) return list_ ? list_->GetItemText(0) : L"";
    return Model()->GetElementStringValue(MakeElementKey(fid::kPaperSize, id), Tag::kName).AsOptional().value_or(L"");
}

std::wstring CDialogUserPaperSize::CustomDisplayName(uint32_t bit) const {
    const auto& ids = Manager()->GetFamilyIdRecord25();
    // SetOption compares the name field with this text to see whether the user has left the
    // proposed name alone, so both must come from this one method.
    std::wstring name = list_ && list_->GetCount() > 0 ? list_->GetItemText(0) : L"";
    if (bit == 0 || !Resource()) return name;
    const WORD option = bit == paper::kAutoDuplexBit ? ids.autoDuplexName : ids.borderlessName;
    return name + L" (" + Resource()->LoadResString(option).value_or(L"") + L")";
}

std::wstring CDialogUserPaperSize::NameText() const {
    return name_ ? Truncated(name_->GetText(), paper::kNameReadLength) : L"";
}

std::vector<Eid> CDialogUserPaperSize::SavedPapers() const {
    // Keeps the order in which the model lists the elements and leaves out those that the manager
    // does not show.
    std::vector<Eid> papers;
    for (const Eid id : Model()->ElementIds(fid::kPaperSize, UICore::EnumMode::kUserDefined)) {
        if (Manager()->IsElementVisible(fid::kPaperSize, id)) papers.push_back(id);
    }
    return papers;
}

void CDialogUserPaperSize::SetAdminMode(bool admin) {
    // Setting the same mode again must not mark the paper as edited, since that alone would make
    // CanSave allow an overwrite.
    if (admin == adminMode_) return;
    adminMode_ = admin;
    MarkEdited();
}

void CDialogUserPaperSize::Choose(Eid id) {
    // A saved paper brings its own size and administrator state. If it has no complete stored
    // size, entered_ and adminMode_ stay as they were.
    current_ = id;
    if (const auto stored = id != paper::kCustom ? StoredSize(id) : std::nullopt) {
        entered_ = *stored;
        adminMode_ = IsAdministratorPaper(id);
    } else if (id == paper::kCustom) {
        adminMode_ = false;
    }
    const uint32_t options = StoredOptions(id);
    autoDuplex_ = options & paper::kAutoDuplexBit;
    borderless_ = options & paper::kBorderlessBit;
    // Cleared last, because the subject, its flags and its options now come from storage and there
    // is nothing to overwrite yet.
    edited_ = false;
}

void CDialogUserPaperSize::OnNameTyped(const std::wstring& typed) {
    // Cut to the same length as in NameText, so that the name looked up here is the one Save will
    // later use.
    const std::wstring name = Truncated(typed, paper::kNameReadLength);
    std::optional<Eid> exact, other;
    bool custom = false;
    if (list_) {
        for (const ListRow& row : list_->Rows()) {
            if (row.text != name) continue;
            // A user paper and an administrator paper may share a name. The first row of the kind
            // in adminMode_ wins, and a row of the other kind is used only if there is none: with
            // "A" as 10000 and 20000, administrator mode finds 20000. The custom row counts as a
            // user paper.
            const bool admin = row.data != paper::kCustom && IsAdministratorPaper(row.data);
            if (admin != adminMode_) {
                other = row.data;
            } else if (!exact) {
                exact = row.data;
            }
        }
    }
    const std::optional<Eid> found = exact ? exact : other;
    if (found && *found == paper::kCustom) custom = true;
    if (found && !custom) {
        const auto stored = StoredSize(*found);
        // Unlike Choose, typing a name leaves entered_ alone. A different size therefore counts as
        // an edit, and Save can write the entered size over the paper that was named.
        edited_ = !(stored && stored->SameMm(entered_));
        adminMode_ = IsAdministratorPaper(*found);
        current_ = *found;
    } else if (custom) {
        edited_ = false;
        adminMode_ = false;
        current_ = paper::kCustom;
    } else {
        // An unknown name starts a new paper, which begins as a user paper even if administrator
        // mode was on.
        edited_ = true;
        adminMode_ = false;
        current_ = paper::kNew;
    }
}

void CDialogUserPaperSize::SetOption(uint32_t bit, bool on) {
    bool& flag = bit == paper::kAutoDuplexBit ? autoDuplex_ : borderless_;
    flag = on;
    // The custom size cannot be saved under its own id, so switching an option on turns it into a
    // new paper with a proposed name. Switching the option off returns to the custom size only
    // while that proposed name still stands; a name the user typed keeps the paper new.
    if (on && current_ == paper::kCustom) {
        current_ = paper::kNew;
        if (name_) name_->ShowText(CustomDisplayName(bit));
    } else if (!on && current_ == paper::kNew && NameText() == CustomDisplayName(bit)) {
        current_ = paper::kCustom;
        if (name_) name_->ShowText(CustomDisplayName());
    }
    const auto stored = current_ == paper::kCustom ? std::optional(custom_) : StoredSize(current_);
    const bool storedOn = (StoredOptions(current_) & bit) != 0;
    // Clean only if both this option and the millimetre size equal what is stored. Undoing a click
    // on a saved paper thus clears the mark again, while a new paper stays edited.
    edited_ = !(current_ != paper::kNew && storedOn == on && stored && stored->SameMm(entered_));
    if (bit == paper::kAutoDuplexBit) {
        // Two-sided printing can have other size limits. Only a new paper is moved into them; a
        // saved one keeps its entered size, and CanSave refuses it if it no longer fits.
        ComputeLimits();
        if (current_ == paper::kNew) Clamp(entered_);
    }
}

// ---- saving

uint32_t CDialogUserPaperSize::SourceMask(const PaperDimensions& size, bool autoDuplex) const {
    // Bit i stands for the i-th paper source in the model's order, not for its id, and sources
    // past the 32nd are ignored. If the first and third of three sources fit, the mask is 5.
    uint32_t mask = 0;
    const auto sources = Model()->ElementIds(fid::kInputBin);
    for (size_t i = 0; i < sources.size() && i < 32; ++i) {
        // A source without limits takes any size.
        const auto width = Model()->GetCustomSizeLimits(fid::kCustomWidthMm, sources[i], autoDuplex);
        const auto height = Model()->GetCustomSizeLimits(fid::kCustomLengthMm, sources[i], autoDuplex);
        // Only an answer that is absent means "no limits"; any other reason for a missing range
        // counts as not fitting.
        const bool widthFits = width ? Within(size.widthMm, *width) : width.Reason() == UICore::NoAnswer::kAbsent;
        const bool heightFits = height ? Within(size.heightMm, *height) : height.Reason() == UICore::NoAnswer::kAbsent;
        if (widthFits && heightFits) mask |= 1u << i;
    }
    return mask;
}

bool CDialogUserPaperSize::MirrorsToOutputPaper() const {
    return Model()->HasFunction(fid::kOutputPaper) &&
           (Model()->GetFunctionFlags(fid::kOutputPaper) & paper::kMirrorFlags) != 0;
}

void CDialogUserPaperSize::WriteMasks(Eid id, const PaperDimensions& size) {
    auto* model = Model();
    const auto key = MakeElementKey(fid::kPaperSize, id);
    // A model that offers both options keeps the borderless form.
    if (Hub()->IsFunctionAvailable(fid::kUserPaperAutoDuplex)) {
        // The sources that take the size go into the upper 16 bits and the option's bit into the
        // lower half: mask 5 with automatic two-sided gives 0x00050100. StoredOptions reads back
        // only the lower part.
        if (autoDuplex_) {
            model->SetNodeIntAttribute(key, Attr::kSkipprohibitCase,
                                       static_cast<int32_t>((SourceMask(size, true) << 16) | paper::kAutoDuplexBit));
        } else {
            model->RemoveNodeAttribute(key, Attr::kSkipprohibitCase);
        }
    }
    if (Hub()->IsFunctionAvailable(fid::kUserPaperBorderless)) {
        if (borderless_) {
            model->SetNodeIntAttribute(key, Attr::kSkipprohibitCase,
                                       static_cast<int32_t>((SourceMask(size, false) << 16) | paper::kBorderlessBit));
        } else {
            model->RemoveNodeAttribute(key, Attr::kSkipprohibitCase);
        }
    }
    // Here the mask is inverted and holds the sources that do not fit: with three sources, 7 & ~5
    // leaves 2, the second source.
    if (model->GetFunctionFlags(fid::kPaperSize) & paper::kSourceLogicalFlag) {
        const uint32_t sources = static_cast<uint32_t>(model->ElementIds(fid::kInputBin).size());
        // Shifting a 32-bit value by 32 is undefined in C++, so 32 or more sources get the full
        // mask directly.
        const uint32_t all = sources >= 32 ? 0xFFFFFFFF : (1u << sources) - 1;
        const uint32_t unfitting = all & ~SourceMask(size, autoDuplex_);
        if (unfitting != 0) {
            model->SetNodeIntAttribute(key, Attr::kLogical, kLogicalBySource);
            model->SetNodeIntAttribute(key, Attr::kLogicalCtrlval, static_cast<int32_t>(unfitting));
        } else {
            // Both attributes go, so that a paper that now fits everywhere keeps no mask from an
            // earlier size and no "logical" copied from the custom size.
            model->RemoveNodeAttribute(key, Attr::kLogical);
            model->RemoveNodeAttribute(key, Attr::kLogicalCtrlval);
        }
    }
}

bool CDialogUserPaperSize::WritePaper(Eid id, const PaperDimensions& size) {
    auto* model = Model();
    const auto key = MakeElementKey(fid::kPaperSize, id);
    // The width is written first, and a failure of either write ends the method before the masks
    // and the mirrored copy are touched.
    if (model->SetNodeIntAttribute(key, Attr::kPaperWidth, size.widthMm) != S_OK ||
        model->SetNodeIntAttribute(key, Attr::kPaperLength, size.heightMm) != S_OK) {
        return false;
    }
    // Must precede the copy to the output papers, so that the element is complete when it is
    // mirrored.
    WriteMasks(id, size);
    // Only the paper itself is mirrored: the output-paper list may hold sizes of its own.
    if (MirrorsToOutputPaper()) model->CopyElementToFunction(fid::kPaperSize, id, fid::kOutputPaper);
    return true;
}

bool CDialogUserPaperSize::SavePapers() {
    const DataMgr::CUIInfoInk* information = Hub()->GetUIInfo();
    // Without UI information the function counts as not listed, and the papers are then not saved
    // for the administrator.
    const auto state =
        information ? information->GetFunctionUIState(fid::kAdminElements) : DataMgr::UIState::kNotListed;
    const bool forAdministrator =
        administratorAtStart_ && state != DataMgr::UIState::kNotListed && state != DataMgr::UIState::kHidden;
    return Model()->SaveUserElements(fid::kPaperSize, forAdministrator) == S_OK;
}

void CDialogUserPaperSize::PatchStartSnapshot(Eid id, const PaperDimensions& size) {
    const int level = GetSnapshotLevel();
    if (level == kNoSnapshot) return;
    // WritePaper works on whatever the manager currently holds. So the present state is set aside,
    // the start snapshot loaded, changed and saved again at the same level, and then the present
    // state is put back. If setting aside or loading fails, the snapshot stays as it was.
    TemporarySnapshot present(*Manager());
    if (!present || !Manager()->RestoreSnapshot(level)) return;
    WritePaper(id, size);
    Manager()->SaveSnapshot(level);
    present.Restore();
}

bool CDialogUserPaperSize::CanSave() const {
    if (current_ == paper::kCustom) return false;
    // Refuses an empty name as well as one made of spaces, since the search finds nothing in
    // either case.
    if (NameText().find_first_not_of(L' ') == std::wstring::npos) return false;
    if (!Fits(entered_)) return false;
    if (adminMode_ && !administratorAtStart_) return false;
    // A new paper may be saved as it stands; an existing one only after a change.
    return edited_ || current_ == paper::kNew;
}

void CDialogUserPaperSize::Save(CComCtrl& asker) {
    auto* model = Model();
    if (current_ == paper::kCustom) return;
    if (current_ != paper::kNew) {
        if (!edited_) return (void)Refresh();
        if (asker.ShowControlMessage(user_paper_message::kOverwrite) == IDCANCEL) return;
        Eid id = current_;
        // The stored lock tells the paper's old kind and adminMode_ the wanted one; a difference
        // means that the paper has to move to the other id range.
        const bool stored = IsAdministratorPaper(id);
        if (stored != adminMode_) {
            // The paper changes kind, and with it the range of its id.
            const Eid moved = model->NextFreeUserElementId(fid::kPaperSize,
                                                           adminMode_ ? paper::kFirstAdministrator : paper::kFirstUser);
            // This key still names the old id, so the lock has to be changed through it before
            // kEid is rewritten below.
            const auto key = MakeElementKey(fid::kPaperSize, id);
            if (adminMode_) {
                model->SetNodeBoolAttribute(key, Attr::kAdminlock, UICore::BoolValue::kTrue);
            } else {
                model->RemoveNodeAttribute(key, Attr::kAdminlock);
            }
            if (model->SetNodeIntAttribute(key, Attr::kEid, static_cast<int32_t>(moved)) != S_OK) return;
            // The mirrored paper still has the old id. It is removed here, and WritePaper then
            // copies the paper under its new id.
            if (MirrorsToOutputPaper()) model->DeleteElement(fid::kOutputPaper, id);
            ++(adminMode_ ? adminCount_ : userCount_);
            auto& left = adminMode_ ? userCount_ : adminCount_;
            left = std::max(left - 1, 0);
            id = moved;
            current_ = moved;
        }
        if (!WritePaper(id, entered_)) return;
        // Needed only when overwriting; the branch for a new paper leaves the start snapshot
        // alone.
        PatchStartSnapshot(id, entered_);
    } else {
        // Users and administrators have separate counts and maximums, so a full user list does not
        // stop an administrator from adding a paper.
        const int count = adminMode_ ? adminCount_ : userCount_;
        const int maximum = adminMode_ ? adminMaximum_ : userMaximum_;
        if (count >= maximum) {
            asker.ShowControlMessage(
                adminMode_ ? user_paper_message::kAdministratorMaximum : user_paper_message::kUserMaximum,
                {std::to_wstring(maximum)});
            return;
        }
        const std::wstring name = NameText();
        const Eid id =
            model->NextFreeUserElementId(fid::kPaperSize, adminMode_ ? paper::kFirstAdministrator : paper::kFirstUser);
        if (model->AddElement(fid::kPaperSize, id) != S_OK) return;
        const auto key = MakeElementKey(fid::kPaperSize, id);
        const auto customKey = MakeElementKey(fid::kPaperSize, paper::kCustom);
        for (const Attr attribute : kCopiedFromCustom) {
            // Attributes that the custom size lacks are skipped, so the new paper does not get
            // them with a made-up value.
            if (const auto value = model->GetNodeAttribute(customKey, attribute).AsOptional()) {
                model->SetNodeIntAttribute(key, attribute, *value);
            }
        }
        // Copied as a boolean, apart from the integer attributes above. WritePaper comes later,
        // and where the source flag is set its WriteMasks replaces or removes this value.
        if (const auto logical = model->GetNodeAttribute(customKey, Attr::kLogical).AsOptional()) {
            model->SetNodeBoolAttribute(key, Attr::kLogical,
                                        *logical ? UICore::BoolValue::kTrue : UICore::BoolValue::kFalse);
        }
        // From here on the id, not adminMode_, decides the kind: 20000 and above is locked and
        // counted as an administrator paper.
        if (id >= paper::kFirstAdministrator)
            model->SetNodeBoolAttribute(key, Attr::kAdminlock, UICore::BoolValue::kTrue);
        if (model->SetElementChildText(key, Tag::kName, name, paper::kNameReadLength + 1) != S_OK) return;
        if (!WritePaper(id, entered_)) return;
        // Counted only after the paper has been written, so a failure above does not use up a
        // place.
        ++(id >= paper::kFirstAdministrator ? adminCount_ : userCount_);
        current_ = id;
    }
    SavePapers();
    if (list_) SetFocus(list_->GetHwnd());
    if (!loading_) edited_ = false;
    Refresh();
}

bool CDialogUserPaperSize::CanDelete() const {
    // Neither of these is a saved paper: one is the built-in custom size, the other has no element
    // yet.
    if (current_ == paper::kCustom || current_ == paper::kNew) return false;
    return !(adminMode_ && !administratorAtStart_);
}

void CDialogUserPaperSize::MovePresetsToCustom(Eid id, const PaperDimensions& size) {
    // Called before the paper is deleted, while its stored size can still be read. Presets that
    // refer to the paper then point to the custom size and carry the paper's dimensions there.
    auto* model = Model();
    const int32_t values[] = {size.widthMm, size.heightMm, size.widthInch, size.heightInch};
    const Fid sizes[] = {fid::kCustomWidthMm, fid::kCustomLengthMm, fid::kCustomWidthInch, fid::kCustomLengthInch};
    for (const Eid preset : model->ElementIds(fid::kPreset, UICore::EnumMode::kUserDefined)) {
        const auto keys = model->GetRecommendKeys(MakeElementKey(fid::kPreset, preset)).AsOptional();
        if (!keys) continue;
        const auto target = [&](const UICore::CNodeDataAccessor& key) {
            return model->GetNodeAttribute(key, Attr::kFid).AsOptional().value_or(0);
        };
        // Looked up in a pass of its own, because the size entries may come before the paper
        // entry, and a preset that does not use this paper must keep its own custom size.
        const bool uses = std::ranges::any_of(*keys, [&](const auto& key) {
            const int32_t fid = target(key);
            return (fid == fid::kPaperSize || fid == fid::kOutputPaper) &&
                   model->GetNodeAttribute(key, Attr::kEid).AsOptional() == static_cast<int32_t>(id);
        });
        if (!uses) continue;
        for (const auto& key : *keys) {
            const int32_t fid = target(key);
            if ((fid == fid::kPaperSize || fid == fid::kOutputPaper) &&
                model->GetNodeAttribute(key, Attr::kEid).AsOptional() == static_cast<int32_t>(id)) {
                model->SetElementIntAttribute(key, Attr::kEid, paper::kCustom, true);
            }
            // sizes and values run in parallel, so their order must match. Only size entries that
            // the preset already has are changed; none are added.
            for (size_t i = 0; i < std::size(sizes); ++i) {
                if (fid == static_cast<int32_t>(sizes[i])) model->SetElementIntValue(key, values[i]);
            }
        }
    }
}

void CDialogUserPaperSize::Delete(CComCtrl& asker) {
    auto* model = Model();
    if (!CanDelete()) return;
    if (asker.ShowControlMessage(user_paper_message::kDelete) == IDCANCEL) return;
    // The id and the kind are read now, because Choose below resets current_ and the lock
    // attribute goes with the element.
    const Eid id = current_;
    const bool admin = IsAdministratorPaper(id);
    if (const auto size = StoredSize(id)) MovePresetsToCustom(id, *size);
    if (model->DeleteElement(fid::kPaperSize, id) != S_OK) return;
    if (MirrorsToOutputPaper()) model->DeleteElement(fid::kOutputPaper, id);
    auto& count = admin ? adminCount_ : userCount_;
    count = std::max(count - 1, 0);
    Choose(paper::kCustom);
    SavePapers();
    // The presets are stored too, since MovePresetsToCustom may have changed them.
    model->SaveUserElements(fid::kPreset);
    if (list_) SetFocus(list_->GetHwnd());
    edited_ = false;
    Refresh();
}

bool CDialogUserPaperSize::CanChoose() const {
    auto* model = Model();
    if (current_ == paper::kNew) return false;
    // Options that differ from the stored ones are an unsaved change, and the model would select
    // the paper without them, so the paper must be saved first.
    const uint32_t stored = StoredOptions(current_);
    if (((stored & paper::kAutoDuplexBit) != 0) != autoDuplex_) return false;
    if (((stored & paper::kBorderlessBit) != 0) != borderless_) return false;
    // A true result rules the paper out under the present settings, unless unfitting papers may
    // stay usable.
    if (model->EvaluateElementLogical(MakeElementKey(fid::kPaperSize, current_)) && !KeepsUnfitting()) return false;
    // The custom size needs no stored match, because Choose(CComCtrl&) writes its values itself; a
    // saved paper must still have the size that was entered.
    if (current_ == paper::kCustom) return true;
    const auto size = StoredSize(current_);
    return size && size->SameMm(entered_);
}

bool CDialogUserPaperSize::Choose(CComCtrl& asker) {
    auto* manager = Manager();
    const auto* printer = Hub()->GetLogPrinter();
    // Read before the selection, which applies recommendations and may change the binding;
    // printers with the matching flag get this value back below.
    const uint32_t binding = manager->GetValue(fid::kBinding);
    // A scaled page is not printed on this paper, so its messages do not apply.
    const uint32_t zoom = manager->GetValue(fid::kZoom);
    UICore::MessageList messages;
    const UICore::SelectOptions options{.messages = zoom == 1 || zoom == 2 ? nullptr : &messages,
                                        .applyRecommendations = true,
                                        .checkAndPropagate = true};
    if (Model()->SetCurrentElement(fid::kPaperSize, current_, options) != S_OK) return false;
    if (current_ == paper::kCustom) {
        // The custom dimensions are written only after the custom paper is current, and their
        // messages join the same list.
        const std::pair<Fid, int32_t> sizes[] = {{fid::kCustomWidthMm, custom_.widthMm},
                                                 {fid::kCustomLengthMm, custom_.heightMm},
                                                 {fid::kCustomWidthInch, custom_.widthInch},
                                                 {fid::kCustomLengthInch, custom_.heightInch}};
        for (const auto& [fid, value] : sizes) Model()->SetIntegerValue(fid, value, {.messages = options.messages});
    }
    if (printer && (printer->capsCommon & caps_common::kKeepsBinding)) manager->SetValue(fid::kBinding, binding);
    // Shown last, once the paper, the dimensions and the binding are all set. At zoom 1 or 2
    // nothing was collected, so the list is empty.
    for (const uint32_t mid : messages) asker.ShowItemMessage(mid);
    return true;
}

}  // namespace UIProc
