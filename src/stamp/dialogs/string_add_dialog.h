// The dialog that puts a text variable (the user's name, the date, ...) into the stamp text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stamp/dialogs/stamp_control_base.h"
#include "stamp/stamp_record.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

class CDialogStamp;

/// The end codes of the dialog, one for each variable.
namespace text_variable {
inline constexpr int kUser = 8;
inline constexpr int kComputer = 9;
inline constexpr int kAddress = 10;
inline constexpr int kDate = 11;
inline constexpr int kTime = 12;
inline constexpr int kDocument = 13;
inline constexpr int kCopyNumber = 14;
}  // namespace text_variable

/// The variable as it stands in a stamp text, quotes included; empty for another code.
std::wstring_view TextVariableFor(int endCode);

struct InsertedText {
    std::wstring text;
    int caret = 0;
};

/// The text with the variable as a line of its own at the caret, or nothing when it would break the limits.
/// `threeLines` holds the text to three lines (a tiled pattern of family B).
std::optional<InsertedText> InsertTextVariable(std::wstring text, int caret, std::wstring_view variable,
                                               bool threeLines);

class CSecurityStringAddDialog : public CDialogCommon {
public:
    explicit CSecurityStringAddDialog(const DialogRequest& request);
    Stamp::Family GetFamily() const { return family_; }

private:
    Stamp::Family family_;
};

/// Ends the insertion dialog with its variable's code.
class CSecurityStringAddButton : public COwnedCtrl<CSecurityStringAddDialog, CButton> {
public:
    CSecurityStringAddButton(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                             int endCode)
        : COwnedCtrl(dialog, info, package), endCode_(endCode) {}
    bool OnClick() override;
    ControlState FilterState(ControlState state) override;

private:
    int endCode_;
};

/// In the stamp dialog: opens the insertion dialog and puts the chosen variable into the stamp text.
class CStampSecurityStrDlgButton : public COwnedCtrl<CDialogStamp, CStampCtrl<CButton>> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnClick() override;
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
};

}  // namespace UIProc
