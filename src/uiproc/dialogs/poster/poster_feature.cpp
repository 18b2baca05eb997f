// The type codes of the poster dialog's picture and of the zoom and image-option controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/poster/poster_controls.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kPosterMaskPicture, Make<CPosterMaskPicture>},
    {ControlType::kZoomCheck, Make<CZoomCheck>},
    {ControlType::kScaleEdit, Make<CScaleEdit>},
    {ControlType::kImageOptionButton, Make<CButtonImageOption>},
};

constexpr DialogRow kDialogs[] = {
    {DialogType::kPoster, MakeDialog<CDialogPoster>},
};

}  // namespace

constinit const FeatureTable kPosterFeature{kControls, kDialogs};

}  // namespace UIProc
