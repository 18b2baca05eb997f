/*
 * Keeps an edited circle coordinate inside the circle before storing it, and puts both
 * descriptions of the colour shift back to their defaults together.
 */
#include "uiproc/dialogs/color/color_shift_controls.h"

#include <cmath>

#include "uiproc/framework/context/setting_value.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

using UICore::Fid;

bool CColorCirclePosSpinText::StoreValue(const StoreOptions& options) {
    if (!Model()) return false;
    const bool isX = GetItemId() == fid::kColorCircleX;
    const int32_t other = IntegerSetting(*Model(), isX ? fid::kColorCircleY : fid::kColorCircleX);
    int32_t own = GetPos();
    if (own * own + other * other > kColorCircleRadius * kColorCircleRadius) {
        // The other coordinate stays and this one gives way. If the radius were 50, other 30 and
        // own -45, the root of 2500 - 900 gives 40, so own becomes -40. The cast truncates, so
        // rounding cannot push the point outside again.
        const auto onRim = static_cast<int32_t>(
            std::sqrt(static_cast<double>(kColorCircleRadius * kColorCircleRadius - other * other)));
        own = own < 0 ? -onRim : onRim;
        SetPos(own);
    }
    if (!StoreInteger(own, options)) return false;
    // Comes after the store because it works from the model, which must already hold the new
    // coordinate.
    FollowCircleWithOffsets(*Model());
    return true;
}

bool CResetColorAdjustButton::OnClick() {
    if (!Model()) return false;
    for (const Fid fid : {fid::kBrightness, fid::kContrast, fid::kSaturation, fid::kCyan, fid::kMagenta, fid::kYellow,
                          fid::kColorCircleX, fid::kColorCircleY, fid::kColorDensity}) {
        Model()->SetDefault(fid);
    }
    RefreshDialog();
    NotifySheet();
    return true;
}

}  // namespace UIProc
