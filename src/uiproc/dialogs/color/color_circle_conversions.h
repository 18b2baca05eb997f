// The two ways of the colour shift: cyan, magenta and yellow offsets, and a point of the colour circle with a density.
#pragma once

#include "uicore/ui_core.h"

namespace UIProc {

/// The circle's radius in its own points: a point's offsets are each -75..75.
constexpr int kColorCircleRadius = 75;

/// Writes the circle point and density (items 92-94) that the offsets 88-90 stand for; 0 where they have none.
void FollowOffsetsWithCircle(UICore::CUICore& model);
/// Writes the offsets 88-90 of the circle point and density, holding the density inside its range.
void FollowCircleWithOffsets(UICore::CUICore& model);

}  // namespace UIProc
