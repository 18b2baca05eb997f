/*
 * Converts the colour shift between three ink offsets and a circle point with a density, reading
 * its input from the model and writing the result back. Both directions use opposite signs for the
 * offsets and the circle functions' values, and both fall back to zeros when the conversion fails.
 */
#include "uiproc/dialogs/color/color_circle_conversions.h"

#include <algorithm>
#include <iterator>

#include "uicore/ids.h"
#include "uiproc/dialogs/color/color_engine.h"
#include "uiproc/framework/context/setting_value.h"

namespace UIProc {

void FollowOffsetsWithCircle(UICore::CUICore& model) {
    const int32_t c = IntegerSetting(model, fid::kCyan), m = IntegerSetting(model, fid::kMagenta);
    int32_t y = IntegerSetting(model, fid::kYellow);
    // The density is the offsets' common part; what is left sums to 0 and is a point of the circle.
    const int32_t sum = c + m + y, sign = sum < 0 ? -1 : 1;
    // Yellow absorbs the rounding so that the remainders sum to 0. Offsets 10, 5, 2 sum to 17:
    // share 5, rest 2, density 6, yellow 3, leaving 4, -1, -3. The stored yellow offset is not
    // changed.
    const int32_t share = sign * sum / 3, rest = sign * sum % 3;
    int32_t density = sign * share;
    if (rest == 1) y -= sign;
    if (rest == 2) density += sign, y += sign;
    int32_t x = 0, circleY = 0;
    if (CmyToCirclePos(-(c - density), -(m - density), -(y - density), &x, &circleY) != color_status::kOk) {
        x = circleY = density = 0;
    }
    model.SetIntegerValue(fid::kColorCircleX, x);
    model.SetIntegerValue(fid::kColorCircleY, circleY);
    model.SetIntegerValue(fid::kColorDensity, density);
}

void FollowCircleWithOffsets(UICore::CUICore& model) {
    int32_t x = IntegerSetting(model, fid::kColorCircleX), y = IntegerSetting(model, fid::kColorCircleY);
    int32_t density = IntegerSetting(model, fid::kColorDensity);
    int32_t o[3] = {};
    if (CirclePosToCmy(x, y, &o[0], &o[1], &o[2]) != color_status::kOk) {
        std::fill(std::begin(o), std::end(o), 0);
        x = y = density = 0;
    } else {
        for (int32_t& offset : o) offset = -offset;
        const int32_t maximum =
            model.GetIntegerRange(fid::kColorDensity).AsOptional().value_or(UICore::Range<int32_t>{}).max;
        const auto [low, high] = std::minmax({o[0], o[1], o[2]});
        // Only the density gives way, so the point stays put. With a maximum of 50, offsets 30,
        // -10, -20 and density 40 would reach 70; density drops to 20 and the results are 50, 10,
        // 0.
        if (high + density > maximum) density = maximum - high;
        if (low + density < -maximum) density = -(low + maximum);
    }
    model.SetIntegerValue(fid::kCyan, o[0] + density);
    model.SetIntegerValue(fid::kMagenta, o[1] + density);
    model.SetIntegerValue(fid::kYellow, o[2] + density);
    model.SetIntegerValue(fid::kColorCircleX, x);
    model.SetIntegerValue(fid::kColorCircleY, y);
    model.SetIntegerValue(fid::kColorDensity, density);
}

}  // namespace UIProc
