// The user preset dialog: save the current settings under a name, overwrite or delete the user's presets, and see
// what a preset sets.
#pragma once

#include <string>
#include <vector>

#include "uiproc/dialogs/presets/preset_date.h"
#include "uiproc/dialogs/presets/preset_list.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/controls/standard/typed_name_text.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

class CListViewUserPresetIcon;
class CTextUserPresetName;
class CTextUserPresetComment;
class CTextUserPresetDate;
class CListViewUserPresetSettings;

namespace user_preset_limit {
inline constexpr int kNameLength = 63;
inline constexpr int kNameReadLength = 128;
inline constexpr int kCommentLength = 255;
inline constexpr int kCommentReadLength = 256;
inline constexpr int kDefaultMaximum = 100;
}  // namespace user_preset_limit

/// 1 to 63 characters.
bool IsNameLengthValid(std::wstring_view name);
/// Empty, 64 characters or more, or only spaces and tabs.
bool IsNameBlank(std::wstring_view name);

class CDialogUserPreset : public CDialogCommon, public IPresetSelectionSink {
public:
    explicit CDialogUserPreset(const DialogRequest& request) : CDialogCommon(request) {}

    bool OnInitDialog() override;
    bool OnDestroy() override;

    void OnPresetSelection(const std::vector<UICore::Eid>& selected) override;
    UICore::Eid CurrentSubject() const override { return current_; }

    bool IsEdited() const { return edited_; }
    void MarkEdited() { edited_ = true; }
    /// Typing a name: chooses the preset of that name, or starts a new one.
    void OnNameTyped(const std::wstring& name);
    bool IsModelPreset(UICore::Eid id) const;
    bool IsUserPreset(UICore::Eid id) const { return id >= preset_subject::kFirstUserPreset; }
    const std::vector<UICore::Eid>& Selection() const { return selection_; }
    std::wstring NameText() const;
    /// Whether the icon and the comment may be edited: a name is typed and one preset of the user's own, or a new
    /// one, is the subject.
    bool IsSubjectEditable() const;
    CIconListViewUserPreset* PresetList() const { return list_; }
    /// Which preset the settings list showed last; an overwrite makes it compute again.
    std::optional<UICore::Eid>& ShownSettingsSubject() { return shownSettings_; }

    void Save();
    void Delete();

private:
    struct Fields {
        std::wstring name, comment, date;
        int32_t iconId = 0;
    };
    Fields ReadFields() const;
    bool WriteFields(UICore::Eid id, const Fields& fields);
    bool SaveNewPreset();
    bool OverwritePreset(const Fields& fields);
    /// Every setting but the preset's own, to put back later.
    struct Setting {
        UICore::Fid fid = 0;
        UICore::FunctionType type{};
        std::optional<UICore::Eid> eid;
        std::optional<int32_t> integer;
        std::optional<double> real;
        std::optional<std::wstring> text;
    };
    bool OverwriteInsideStartSnapshot();
    std::vector<Setting> ReadSettings() const;
    void WriteSettings(const std::vector<Setting>& settings);
    UICore::Eid NextUserPresetId() const;
    bool StoreUserPresets();

    UICore::Eid current_ = preset_subject::kNothing;
    int count_ = 0;
    int maximum_ = user_preset_limit::kDefaultMaximum;
    bool edited_ = false;
    std::vector<UICore::Eid> selection_;
    std::optional<UICore::Eid> shownSettings_;
    CIconListViewUserPreset* list_ = nullptr;
    CListViewUserPresetIcon* icons_ = nullptr;
    CTextUserPresetName* name_ = nullptr;
    CTextUserPresetComment* comment_ = nullptr;
    CTextUserPresetDate* date_ = nullptr;
};

/// The icons that a user's preset may take, one cell each.
class CListViewUserPresetIcon : public COwnedCtrl<CDialogUserPreset, CStoredAtOk<CListBox>> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnInitDialog() override;
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    ControlState FilterState(ControlState state) override;
    /// The chosen cell's position, or -1.
    int ChosenPosition() const { return GetCurSel(); }
};

class CTextUserPresetName
    : public CTypedNameText<CDialogUserPreset, user_preset_limit::kNameLength, user_preset_limit::kNameReadLength> {
public:
    using CTypedNameText::CTypedNameText;
    void Refresh() override;
};

class CTextUserPresetComment : public COwnedCtrl<CDialogUserPreset, CStoredAtOk<CText>> {
public:
    using COwnedCtrl::COwnedCtrl;

    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    int GetMaxLength() override { return user_preset_limit::kCommentLength; }
    ControlState FilterState(ControlState state) override;
};

class CTextUserPresetDate : public COwnedCtrl<CDialogUserPreset, CText> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
    bool IsModified() override { return false; }
};

/// One row per governed function: its name, its value when the dialog opened, and what the subject sets.
class CListViewUserPresetSettings : public COwnedCtrl<CDialogUserPreset, CListView> {
public:
    CListViewUserPresetSettings(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                CUIDataPackageCommon* package, bool resolutionNames = false)
        : COwnedCtrl(dialog, info, package, false), resolutionNames_(resolutionNames) {}

    bool OnInitDialog() override;
    void Refresh() override;

private:
    std::wstring ValueText(UICore::Fid fid, bool useDefault);
    std::wstring ResolutionText(UICore::Eid quality, UICore::Eid resolution);
    std::wstring RecordedText(UICore::Eid preset, UICore::Fid fid);
    std::vector<std::wstring> ModelPresetTexts(UICore::Eid preset);

    bool resolutionNames_;
    bool filled_ = false;
    std::vector<UICore::Fid> rows_;
};

class CButtonSaveUserPreset : public COwnedCtrl<CDialogUserPreset, CIconButtonPreset> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

class CButtonDeleteUserPreset : public COwnedCtrl<CDialogUserPreset, CIconButtonPreset> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

}  // namespace UIProc
