// The type codes of the framework's own controls.
#include "uiproc/framework/controls/paper/paper_controls.h"
#include "uiproc/framework/controls/paper/quality_names.h"
#include "uiproc/framework/controls/printer/printer_info_list.h"
#include "uiproc/framework/controls/printer/reset_default_button.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/sliders.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/factory/factory_rows.h"

namespace UIProc {

namespace {

// Pairs each type code with the function that makes its control, so a control with a new code
// needs a row here, and each code should stay unique. Arguments after the class are fixed for that
// code: kSlider gets a page size and a line size, while kLevelSlider gets the line size in both
// places. One class can serve two codes this way: CStaticValueLimit takes true for the maximum and
// false for the minimum.
constexpr ControlRow kControls[] = {
    {ControlType::kCombo, Make<CCombo>},
    {ControlType::kButton, Make<CButton>},
    {ControlType::kIconButton, Make<CIconButton>},
    {ControlType::kSlider, Make<CSlider, kSliderPageSize, kSliderLineSize>},
    {ControlType::kCheckBox, Make<CCheckBox>},
    {ControlType::kText, Make<CText>},
    {ControlType::kNumericText, Make<CNumericText>},
    {ControlType::kSpinText, Make<CSpinText>},
    {ControlType::kSliderText, Make<CSliderText>},
    {ControlType::kRadio, Make<CRadio>},
    {ControlType::kPushLikeRadio, Make<CPushLikeRadio>},
    {ControlType::kListBox, Make<CListBox>},
    {ControlType::kStatic, Make<CStatic>},
    {ControlType::kStaticIcon, Make<CStaticIcon>},
    {ControlType::kStaticBitmap, Make<CStaticBitmap>},
    {ControlType::kOkButton, Make<COKButton>},
    {ControlType::kCancelButton, Make<CCancelButton>},
    {ControlType::kHelpButton, Make<CHelpButton>},
    {ControlType::kResetDialogButton, Make<CResetDialogButton>},
    {ControlType::kStaticRange, Make<CStaticRange>},
    {ControlType::kStaticValueMaximum, Make<CStaticValueLimit, true>},
    {ControlType::kStaticValueMinimum, Make<CStaticValueLimit, false>},
    {ControlType::kStaticFontWeight, Make<CStaticFontWeight>},
    {ControlType::kLevelSlider, Make<CLevelSlider, kSliderLineSize, kSliderLineSize>},
    {ControlType::kCloseButton, Make<CCloseButton>},
    {ControlType::kStaticValueCurrent, Make<CStaticValueCurrent>},
    {ControlType::kPaperSizeCombo, Make<CPaperSizeCombo>},
    {ControlType::kNupOrderRadio, Make<CNupOrderPushLikeRadio>},
    {ControlType::kResElementName, Make<CResElementName>},
    {ControlType::kResQualityName, Make<CResQualityName>},
    {ControlType::kResetDefaultButton, Make<CButtonResetDefault>},
    {ControlType::kPrinterInfoList, Make<CListBoxPrinterInfo>},
};

}  // namespace

// Being constinit, the table is ready before any code runs, so static initialisers in other files
// cannot meet it half built, whatever their order. The price is that each row must be a constant
// expression: one that needs work at run time stops the build. The rows themselves sit in the
// unnamed namespace and cannot be named from other files.
constinit const FeatureTable kStandardControls{kControls};

}  // namespace UIProc
