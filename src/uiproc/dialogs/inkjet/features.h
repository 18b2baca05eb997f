// The tables of controls and dialogs that the feature folders define:
//
//     constexpr ControlRow kControls[] = {{ControlType::kPosterMaskPicture, Make<CPosterMaskPicture>}};
//     constexpr DialogRow kDialogs[] = {{DialogType::kPoster, MakeDialog<CDialogPoster>}};
//     constinit const FeatureTable kPosterFeature{kControls, kDialogs};
#pragma once

#include "uiproc/framework/factory/factory_rows.h"

namespace UIProc {

#define KX_FEATURE(table) extern const FeatureTable table;
#include "uiproc/dialogs/inkjet/features.def"
#undef KX_FEATURE

}  // namespace UIProc
