// The user paper sizes dialog: name, save, change and delete paper sizes of one's own, and choose the custom size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/controls/standard/typed_name_text.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

namespace user_paper {
inline constexpr UICore::Eid kNew = 0;
inline constexpr UICore::Eid kCustom = 256;
inline constexpr UICore::Eid kFirstUser = 10000;
inline constexpr UICore::Eid kFirstAdministrator = 20000;
inline constexpr int kNameLength = 63;
inline constexpr int kNameReadLength = 64;
/// Bits of a paper's "skipprohibit_case": the paper is meant for automatic two-sided or for borderless printing.
inline constexpr uint32_t kAutoDuplexBit = 0x100;
inline constexpr uint32_t kBorderlessBit = 0x200;
/// The bit of function 9's flag word that makes papers carry the paper sources that they do not fit.
inline constexpr uint32_t kSourceLogicalFlag = 0x40000000;
/// The bits of function 35's flag word that make it mirror the papers of function 9.
inline constexpr uint32_t kMirrorFlags = 0x4800000;
/// The bit of the variant word that lets papers stay usable where they do not fit.
inline constexpr uint32_t kVariantKeepsUnfitting = 0x8000;
}  // namespace user_paper

/// A width and a height, each in 1/10 mm and in 1/100 inch.
struct PaperDimensions {
    int32_t widthMm = 0, heightMm = 0, widthInch = 0, heightInch = 0;

    bool SameMm(const PaperDimensions& other) const { return widthMm == other.widthMm && heightMm == other.heightMm; }
};

class CListBoxUserPaperSize;
class CTextUserPaperSizeName;
class CCheckBoxAdminLockUserPaperSize;

class CDialogUserPaperSize : public CDialogCommon {
public:
    using CDialogCommon::CDialogCommon;

    bool OnInitDialog() override;

    UICore::Eid Current() const { return current_; }
    bool IsAdminMode() const { return adminMode_; }
    bool IsEdited() const { return edited_; }
    bool AutoDuplex() const { return autoDuplex_; }
    bool Borderless() const { return borderless_; }
    bool AdministratorAtStart() const { return administratorAtStart_; }
    const UICore::Range<int32_t>& WidthLimits() const { return widthLimits_; }
    const UICore::Range<int32_t>& HeightLimits() const { return heightLimits_; }
    PaperDimensions& Custom() { return custom_; }
    PaperDimensions& Entered() { return entered_; }
    bool InInches() const;

    void MarkEdited() {
        if (!loading_) edited_ = true;
    }
    void SetAdminMode(bool admin);
    /// A choice in the list: the subject with its stored size and options.
    void Choose(UICore::Eid id);
    /// Typing a name: the paper of that name, or a new one.
    void OnNameTyped(const std::wstring& typed);
    /// A click on the automatic two-sided check box or on a borderless radio.
    void SetOption(uint32_t bit, bool on);

    /// The stored size of a saved paper, with inch forms rounded to nearest.
    std::optional<PaperDimensions> StoredSize(UICore::Eid id) const;
    uint32_t StoredOptions(UICore::Eid id) const;
    bool IsAdministratorPaper(UICore::Eid id) const;
    std::wstring PaperName(UICore::Eid id) const;
    /// The name of the custom size, with the option's name in parentheses when `bit` is not 0.
    std::wstring CustomDisplayName(uint32_t bit = 0) const;
    std::wstring NameText() const;
    /// Whether the size fits the current paper source.
    bool Fits(const PaperDimensions& size) const;
    /// Whether a paper that does not fit may stay usable.
    bool KeepsUnfitting() const;
    /// The visible saved papers, in model order.
    std::vector<UICore::Eid> SavedPapers() const;

    bool CanSave() const;
    bool CanDelete() const;
    bool CanChoose() const;
    void Save(CComCtrl& asker);
    void Delete(CComCtrl& asker);
    /// Selects the subject in the paper size, showing the messages that this raises.
    bool Choose(CComCtrl& asker);

private:
    void ComputeLimits();
    void Clamp(PaperDimensions& size) const;
    uint32_t SourceMask(const PaperDimensions& size, bool autoDuplex) const;
    bool WritePaper(UICore::Eid id, const PaperDimensions& size);
    void WriteMasks(UICore::Eid id, const PaperDimensions& size);
    bool MirrorsToOutputPaper() const;
    bool SavePapers();
    /// Overwriting inside the start snapshot: Cancel must not bring back the old size of a paper that was current.
    void PatchStartSnapshot(UICore::Eid id, const PaperDimensions& size);
    void MovePresetsToCustom(UICore::Eid id, const PaperDimensions& size);

    UICore::Eid current_ = user_paper::kCustom;
    bool adminMode_ = false;
    int userCount_ = 0, adminCount_ = 0;
    int userMaximum_ = 0, adminMaximum_ = 0;
    bool edited_ = false;
    bool loading_ = false;
    bool autoDuplex_ = false, borderless_ = false;
    bool administratorAtStart_ = false;
    UICore::Range<int32_t> widthLimits_{0, 0}, heightLimits_{0, 0};
    PaperDimensions custom_, entered_;
    CListBoxUserPaperSize* list_ = nullptr;
    CTextUserPaperSizeName* name_ = nullptr;
    CCheckBoxAdminLockUserPaperSize* adminBox_ = nullptr;
};

/// Row 0 is the custom size, then the saved papers; those that do not fit the paper source are grey.
class CListBoxUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CStoredAtOk<CListBox>> {
public:
    using COwnedCtrl::COwnedCtrl;

    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    std::vector<ListRow> Rows() const;
};

class CTextUserPaperSizeName
    : public CTypedNameText<CDialogUserPaperSize, user_paper::kNameLength, user_paper::kNameReadLength> {
public:
    using CTypedNameText::CTypedNameText;
    void Refresh() override;
};

/// The entered width or height in the display unit, kept inside the paper source's limits.
class CSpinTextUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CDecimalSpinText> {
public:
    CSpinTextUserPaperSize(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                           bool width)
        : COwnedCtrl(dialog, info, package), width_(width) {}

    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    bool width_;
};

class CUserPaperSizeRange : public COwnedCtrl<CDialogUserPaperSize, CStaticRange> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
};

/// Has the dialog do one thing, and is disabled while the dialog does not allow it.
template <bool (CDialogUserPaperSize::*kAllows)() const, void (CDialogUserPaperSize::*kDoes)(CComCtrl&)>
class CUserPaperSizeCommandButton : public COwnedCtrl<CDialogUserPaperSize, CButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

using CButtonSaveUserPaperSize =
    CUserPaperSizeCommandButton<&CDialogUserPaperSize::CanSave, &CDialogUserPaperSize::Save>;
using CButtonDeleteUserPaperSize =
    CUserPaperSizeCommandButton<&CDialogUserPaperSize::CanDelete, &CDialogUserPaperSize::Delete>;

class COKButtonUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

class CCheckBoxAdminLockUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CCheckBox> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

class CCheckBoxAutoDuplexUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CCheckBox> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
    bool OnClick() override;
};

class CStaticMessageUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CStatic> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
};

class CRadioBorderlessSelectUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CStoredAtOk<CRadio>> {
public:
    CRadioBorderlessSelectUserPaperSize(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                        CUIDataPackageCommon* package, bool borderless)
        : COwnedCtrl(dialog, info, package), borderless_(borderless) {}

    void Refresh() override;
    bool OnClick() override;

private:
    bool borderless_;
};

/// The widths of the model's own papers that can be printed borderless.
class CComboBorderlessWidthUserPaperSize : public COwnedCtrl<CDialogUserPaperSize, CStoredAtOk<CCombo>> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnInitDialog() override;
    void Refresh() override;
    /// Takes the chosen width into the entered size, and into the custom size while the dialog edits that one; false
    /// without a choice.
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    std::vector<int32_t> widths_;
    std::optional<bool> builtInInches_;
};

}  // namespace UIProc
