// The editor in which the user composes stamps and keeps them under a name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "stamp/dialogs/stamp_dialog.h"
#include "uiproc/framework/controls/scoped_flag.h"

namespace UIProc {

class CListBox;
class CCheckBox;

/// The longest name that a user's stamp may have, in characters; its field and its store keep to it.
inline constexpr size_t kUserStampNameLength = 31;

/// How the name and the short text follow each other.
enum class NameState {
    kNothingTyped = 0,
    kTextFollowsName = 1,
    kNameFollowsText = 2,
    kIndependent = 3,
};

/// While it is open the model's stamp functions hold the stamp being edited; Cancel puts the starting one back.
class CDialogUserStamp : public CDialogStamp {
public:
    using CDialogStamp::CDialogStamp;

    bool IsUserStampDialog() const override { return true; }
    UICore::Eid GetSelectedStampId() override { return ListSelection(); }
    bool IsCustomDisabled() override { return customDisabled_; }
    std::wstring GetUserStampName() const override { return name_; }

    /// Once, from the set-up of the first of the editor's controls.
    void Start();
    /// The item data of the list's selected row; 9999 when none is selected.
    UICore::Eid ListSelection() const;
    void MarkModified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    void ClearAdminFlag() { adminFlag_ = false; }
    bool GetAdminFlag() const { return adminFlag_; }
    /// Set while a refresh rewrites the name or the text, so that neither follows the other.
    bool& RefreshingFlag() { return refreshing_; }
    bool IsRefreshing() const { return refreshing_; }
    bool AdministratorAtStart() const { return administratorAtStart_; }

    /// The list's rows were rebuilt: counts of each kind, and whether a listed stamp cannot be used.
    void SetListCounts(int users, int administrators, bool someDisabled);

    void OnNameTyped(const std::wstring& name);
    void OnTextTyped(const std::wstring& text);
    void OnRowChosen(const std::wstring& name, UICore::Eid stamp);
    void OnAdminFlagClicked(bool checked);

    /// Selects the row for the current name, and loads its stamp (9999 when there is none) when asked to.
    void SelectRowForName(bool load);
    bool Save(CComCtrl& control);
    bool Delete(CComCtrl& control);
    /// The closing button; false keeps the editor open.
    bool Close(bool ok, CComCtrl& control);

private:
    struct StartingStamp {
        UICore::Eid stamp = 9999;
        std::optional<UICore::Eid> type, position;
        std::wstring text, longText;
        std::optional<int32_t> textResource;
    };

    CListBox* List() const;
    std::optional<int> FindRowForName() const;
    void LoadStamp(UICore::Eid stamp);
    bool SaveComposed(CComCtrl& control);
    void PutBackStart();
    void SelectInModel(UICore::Eid stamp);
    bool IsCustomUsable() const { return customId_ == 9999; }

    bool started_ = false;
    int userMaximum_ = 0, adminMaximum_ = 0;
    int userCount_ = 0, adminCount_ = 0;
    StartingStamp start_;
    std::wstring name_;
    NameState nameState_ = NameState::kNothingTyped;
    bool refreshing_ = false;
    bool modified_ = false;
    std::vector<UICore::Eid> collectedPresets_;
    UICore::Eid customId_ = 0;
    bool administratorAtStart_ = false;
    bool adminFlag_ = false;
    bool customDisabled_ = false;
};

/// Null for no dialog and for a dialog of another kind.
CDialogUserStamp* AsUserStampEditor(CDialogCommon* dialog);

}  // namespace UIProc
