// The sub-dialog in which the user chooses and shapes the stamp of a job.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "stamp/dialogs/stamp_control_base.h"
#include "stamp/stamp_data.h"
#include "uicore/id_types.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// Stamp ids from these on are stored by the user, and by the administrator.
inline constexpr UICore::Eid kFirstUserStamp = Stamp::number::kFirstUser;
inline constexpr UICore::Eid kFirstAdminStamp = Stamp::number::kFirstAdministrator;

/// The settings functions of one stamp family that the dialog's operations read. 0 where the family has none.
struct StampItems {
    UICore::Fid stamp, shortText, longText, type, position, color;
    std::array<UICore::Fid, 5> styles;
    UICore::Fid first, last, lock, lockedStamp;
};

/// The style template's messages of one stamp family, by role.
struct StampMessages {
    uint32_t nameMissing, textMissing, cannotOpen, tooLarge, notPicture, userMaximum, adminMaximum, overwrite,
        confirmDelete;
};

const StampItems& GetStampItems(Stamp::Family family);

/// The text function that a stamp of this type keeps its text in (a picture its file's path, in the long text), and
/// the one that it leaves unused.
struct TypeTexts {
    UICore::Fid used, unused;
};
TypeTexts TextsOfType(const StampItems& items, std::optional<UICore::Eid> type);
const StampMessages& GetStampMessages(Stamp::Family family);

/// What `ValidateStampInput` is asked to check.
struct StampValidation {
    std::optional<std::wstring> path;  ///< a picture file just chosen
    bool nameCheck = false;
    bool showMessages = false;
};

/// All that it shows lives in the model; its own state is the administrator mode, the family and the caret.
class CDialogStamp : public CDialogCommon, public IStampDialog {
public:
    CDialogStamp(const DialogRequest& request, Stamp::Family family);

    Stamp::Family GetFamily() const { return family_; }
    const StampItems& Items() const { return GetStampItems(family_); }
    const StampMessages& Messages() const { return GetStampMessages(family_); }

    virtual bool IsUserStampDialog() const { return false; }
    Stamp::CStampManager* GetStampManager() override;
    virtual UICore::Eid GetSelectedStampId();

    /// Only the watermark editor stands above the lock; the copy-guard editor does not.
    bool IsUserStampEditor() override { return GetDialogType() == DialogType::kUserStamp; }
    bool IsAdminMode() override { return adminMode_; }
    bool IsStampAdminLockOn() override;
    bool IsCustomDisabled() override { return false; }
    bool IsSelectedStampEditable() override;

    /// The name that the editor composes; empty in the stamp dialog.
    virtual std::wstring GetUserStampName() const { return {}; }

    /// Whether a kept user stamp also goes to the administrator's copy, which every user of the printer gets: for a
    /// user who may administer the printer, where the model shares such elements.
    bool KeepsAdministratorCopy(bool administrator) const;

    /// True when the stamp may be kept as it stands; a failure shows its message through `control` when asked to.
    bool ValidateStampInput(const StampValidation& check, CComCtrl* control);

    /// Where the insertion dialog puts a text variable.
    int GetCaretPosition() const { return caret_; }
    void SetCaretPosition(int position) { caret_ = position; }

    /// The dialog-item id of the family's multi-line text edit.
    WORD MultiLineTextEditId() const;
    /// Whether the stamp manager's record is laid out as a pattern, where the text runs over several lines.
    bool IsPatternLayout();

private:
    Stamp::Family family_;
    bool adminMode_;
    int caret_ = 0;
};

/// Null for no dialog and for a dialog of another kind.
CDialogStamp* AsDialogStamp(CDialogCommon* dialog);

}  // namespace UIProc
