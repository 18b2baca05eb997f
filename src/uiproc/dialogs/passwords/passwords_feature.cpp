// The type codes of the job password, restricted login and communication password dialogs and of their controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/passwords/comm_password_dialog.h"
#include "uiproc/dialogs/passwords/job_password_dialog.h"
#include "uiproc/dialogs/passwords/restricted_login_dialog.h"

namespace UIProc {
namespace {

// Each row pairs a control's type code with the function that makes its class. The user name and
// job name fields of the job password dialog need classes of their own although these add no
// members: CPassWordDlg tells the names from the password by class.
constexpr ControlRow kControls[] = {
    {ControlType::kPasswordUserName, Make<CPassWordDlgUserName>},
    {ControlType::kPasswordJobName, Make<CPassWordDlgJobName>},
    {ControlType::kPasswordPassword, Make<CPassWordDlgPassWord>},
    {ControlType::kPasswordOkButton, Make<CPassWordDlgOKButton>},
    {ControlType::kRestrictUserName, Make<CRestrictFunctionDlgUserName>},
    {ControlType::kRestrictPassword, Make<CRestrictFunctionDlgPassWord>},
    {ControlType::kRestrictOkButton, Make<CRestrictFunctionDlgOKButton>},
    {ControlType::kCommExPassword, Make<CTextCommExPasswordDlgPassword>},
    {ControlType::kCommExUserName, Make<CTextCommExPasswordDlgUserName>},
    {ControlType::kCommExJobName, Make<CTextCommExPasswordDlgJobName>},
    {ControlType::kCommExLoginName, Make<CStaticCommExPasswordDlgLoginName>},
    {ControlType::kCommExLoginNameRadio, Make<CRadioCommExPasswordDlgLoginName>},
    {ControlType::kCommExOkButton, Make<COKButtonCommExPasswordDlg>},
};

// A dialog for stored jobs is the same class as its counterpart, with another mode bound as a
// template argument. With kNamesRequired, for example, CPassWordDlg disables OK while a name field
// is empty.
constexpr DialogRow kDialogs[] = {
    {DialogType::kPassword, MakeDialog<CPassWordDlg, PasswordDialogMode::kAny>},
    {DialogType::kPasswordStoredJob, MakeDialog<CPassWordDlg, PasswordDialogMode::kNamesRequired>},
    {DialogType::kRestrictFunction, MakeDialog<CRestrictFunctionDlg>},
    {DialogType::kCommExPassword, MakeDialog<CCommExPasswordDialog, CommPasswordMode::kConfidentialJob>},
    {DialogType::kCommExPasswordStoredJob, MakeDialog<CCommExPasswordDialog, CommPasswordMode::kStoredJob>},
};

}  // namespace

// With constinit the table is ready before any run-time initialisation, so static initialisers
// elsewhere can read it in whatever order they run.
constinit const FeatureTable kPasswordsFeature{kControls, kDialogs};

}  // namespace UIProc
