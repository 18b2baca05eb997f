// The type codes of the user paper sizes dialog and its controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/user_paper/user_paper_dialog.h"

namespace UIProc {
namespace {

// Each row ties a type code to the Make instance of its class. Two classes serve two rows each,
// told apart by the bool alone: the spin text takes true for the width and false for the height,
// the borderless radio false for Radio0 and true for Radio1. Exchanging the values would exchange
// the controls' roles.
constexpr ControlRow kControls[] = {
    {ControlType::kUserPaperList, Make<CListBoxUserPaperSize>},
    {ControlType::kUserPaperName, Make<CTextUserPaperSizeName>},
    {ControlType::kUserPaperWidthSpin, Make<CSpinTextUserPaperSize, true>},
    {ControlType::kUserPaperHeightSpin, Make<CSpinTextUserPaperSize, false>},
    {ControlType::kUserPaperRange, Make<CUserPaperSizeRange>},
    {ControlType::kUserPaperSaveButton, Make<CButtonSaveUserPaperSize>},
    {ControlType::kUserPaperDeleteButton, Make<CButtonDeleteUserPaperSize>},
    {ControlType::kUserPaperOkButton, Make<COKButtonUserPaperSize>},
    {ControlType::kUserPaperAdminLockCheckBox, Make<CCheckBoxAdminLockUserPaperSize>},
    {ControlType::kUserPaperAutoDuplexCheckBox, Make<CCheckBoxAutoDuplexUserPaperSize>},
    {ControlType::kUserPaperMessage, Make<CStaticMessageUserPaperSize>},
    {ControlType::kUserPaperBorderlessRadio0, Make<CRadioBorderlessSelectUserPaperSize, false>},
    {ControlType::kUserPaperBorderlessRadio1, Make<CRadioBorderlessSelectUserPaperSize, true>},
    {ControlType::kUserPaperBorderlessWidthCombo, Make<CComboBorderlessWidthUserPaperSize>},
};

constexpr DialogRow kDialogs[] = {
    {DialogType::kUserPaperSize, MakeDialog<CDialogUserPaperSize>},
};

}  // namespace

// Holds both tables; constinit has it initialized at compile time, so other files' start-up code
// can already read it.
constinit const FeatureTable kUserPaperFeature{kControls, kDialogs};

}  // namespace UIProc
