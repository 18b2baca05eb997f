// The type codes of the colour adjustment dialog and its controls.
#include "uiproc/dialogs/color/color_controls.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

// Make's extra arguments are fixed per row: both slider rows share one page and line size, and the
// two preview rows build the same class, false giving the reference picture and true the adjusted
// one.
constexpr ControlRow kControls[] = {
    {ControlType::kColorManageRadio, Make<CColorManageRadio>},
    {ControlType::kResetColorAdjustButton, Make<CResetColorAdjustButton>},
    {ControlType::kCmySlider, Make<CCMYSlider, kSliderPageSize, kSliderLineSize>},
    {ControlType::kColorCircleDensitySlider, Make<CColorCircleDensitySlider, kSliderPageSize, kSliderLineSize>},
    {ControlType::kColorCirclePosSpin, Make<CColorCirclePosSpinText>},
    {ControlType::kReferencePreviewImage, Make<CPreviewImage, false>},
    {ControlType::kAdjustedPreviewImage, Make<CPreviewImage, true>},
    {ControlType::kColorCirclePicture, Make<CColorCirclePicture>},
    {ControlType::kXicImage, Make<CXICImage>},
};

constexpr DialogRow kDialogs[] = {
    {DialogType::kColorManage, MakeDialog<CDialogColorManage>},
};

}  // namespace

// constinit makes the compiler reject a table that needs run-time initialisation, so other static
// initialisers can read it.
constinit const FeatureTable kColorFeature{kControls, kDialogs};

}  // namespace UIProc
