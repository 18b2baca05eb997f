// The type codes of the stamp dialogs and of their controls.
#include "stamp/dialogs/stamp_controls.h"
#include "stamp/dialogs/string_add_dialog.h"
#include "stamp/dialogs/user_stamp_controls.h"
#include "stamp/dialogs/user_stamp_dialog.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

// Ties each control type to the factory that builds its class. One class may serve several types:
// the seven insertion buttons share CSecurityStringAddButton and differ only in the end code
// passed as a template argument, so kAddDateButton ends its dialog with 11 and kAddTimeButton with
// 12. A further variable needs a row here, a code in text_variable and an entry in kVariables;
// without that entry its lookup gives an empty text and nothing is inserted.
constexpr ControlRow kControls[] = {
    {ControlType::kStampMarkPicture, Make<CStampMarkPicture>},
    {ControlType::kStampMarkList, Make<CStampMarkList>},
    {ControlType::kStampMarkName, Make<CStampMarkName>},
    {ControlType::kStampTypeRadio, Make<CStampTypeRadio>},
    {ControlType::kStampPositionCombo, Make<CStampPositionCombo>},
    {ControlType::kStampUserNameText, Make<CStampUserNameText>},
    {ControlType::kStampStringText, Make<CStampStringText>},
    {ControlType::kStampBrowseButton, Make<CStampBrowseButton>},
    {ControlType::kStampColorCombo, MakeStampColorCombo},
    {ControlType::kStampSaveButton, Make<CStampSaveButton>},
    {ControlType::kStampDeleteButton, Make<CStampDeleteButton>},
    {ControlType::kStampTextOrderCheck, Make<CStampTextOrderCheck>},
    {ControlType::kStampFontCombo, Make<CStampFontCombo>},
    {ControlType::kStampStyleList, Make<CStampStyleList>},
    {ControlType::kStampOkButton, Make<CStampOKButton>},
    {ControlType::kStampUserOkCancelButton, Make<CStampUserOKCancelButton>},
    {ControlType::kStampAdminLockCheckBox, Make<CStampAdminLockCheckBox>},
    {ControlType::kStampAdminLockCombo, Make<CStampAdminLockCombo>},
    {ControlType::kStampAdminLockSettingButton, Make<CStampAdminLockSettingButton>},
    {ControlType::kStampRadio, Make<CStampRadio>},
    {ControlType::kStampText, Make<CStampText>},
    {ControlType::kStampCheckBox, Make<CStampCheckBox>},
    {ControlType::kStampSlider, Make<CStampSlider, kSliderPageSize, kSliderLineSize>},
    {ControlType::kStampCombo, Make<CStampCombo>},
    {ControlType::kStampSliderText, Make<CStampSliderText>},
    {ControlType::kStampStatic, Make<CStampStatic>},
    {ControlType::kStampStringTextTitle, Make<CStampStringTextTitle>},
    {ControlType::kAddUserButton, Make<CSecurityStringAddButton, text_variable::kUser>},
    {ControlType::kAddDateButton, Make<CSecurityStringAddButton, text_variable::kDate>},
    {ControlType::kAddIpButton, Make<CSecurityStringAddButton, text_variable::kAddress>},
    {ControlType::kAddCopyNumberButton, Make<CSecurityStringAddButton, text_variable::kCopyNumber>},
    {ControlType::kAddComputerButton, Make<CSecurityStringAddButton, text_variable::kComputer>},
    {ControlType::kAddTimeButton, Make<CSecurityStringAddButton, text_variable::kTime>},
    {ControlType::kAddDocumentButton, Make<CSecurityStringAddButton, text_variable::kDocument>},
    {ControlType::kStampSecurityStringButton, Make<CStampSecurityStrDlgButton>},
};

// Both families run on the same two classes, and the template argument fixes the family for the
// life of the dialog. The insertion dialog has no family in its row, because its constructor takes
// over the family of the dialog that opens it.
constexpr DialogRow kDialogs[] = {
    {DialogType::kStamp, MakeDialog<CDialogStamp, Stamp::Family::kA>},
    {DialogType::kCopyGuard, MakeDialog<CDialogStamp, Stamp::Family::kB>},
    {DialogType::kUserStamp, MakeDialog<CDialogUserStamp, Stamp::Family::kA>},
    {DialogType::kUserCopyGuard, MakeDialog<CDialogUserStamp, Stamp::Family::kB>},
    {DialogType::kSecurityStringAdd, MakeDialog<CSecurityStringAddDialog>},
};

}  // namespace

// constinit demands initialization at compile time, so the table is complete before any dynamic
// initializer of the program can read it. A FeatureTable whose construction is no longer a
// constant expression stops the build here.
constinit const FeatureTable kStampFeature{kControls, kDialogs};

}  // namespace UIProc
