// What the preview of the colour adjustment dialog asks of the colour engine.
#pragma once

#include <optional>

#include "uicore/ui_core.h"
#include "uiproc/dialogs/color/color_engine.h"

namespace UIProc {

/// The engine's parameters for the current settings; nothing for an output colour that has no preview. The
/// printer's own gamma stands in for a gamma setting of 0.
std::optional<ColorAdjustParameters> PreviewParameters(const UICore::CUICore& model, uint32_t printerGamma = 0);

}  // namespace UIProc
