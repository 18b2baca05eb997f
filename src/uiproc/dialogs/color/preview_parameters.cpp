/*
 * Turns the model's colour settings into one parameter set for the engine. The output colour picks
 * the mode or refuses the preview; brightness and contrast then come either from the monochrome
 * photo settings or from the ordinary ones, never from a mix.
 */
#include "uiproc/dialogs/color/preview_parameters.h"

#include "uicore/ids.h"
#include "uiproc/framework/context/setting_value.h"

namespace UIProc {
namespace {

constexpr int32_t kMonochromePhotoLanguage = 4;
constexpr int32_t kOutputColorColor = output_color::kColor;
constexpr int32_t kOutputColorMonochrome = output_color::kMonochrome;
constexpr int32_t kDefaultGamma = 18;

}  // namespace

std::optional<ColorAdjustParameters> PreviewParameters(const UICore::CUICore& model, uint32_t printerGamma) {
    const int32_t output = SettingValue(model, fid::kOutputColor).value_or(kOutputColorColor);
    if (output != kOutputColorColor && output != kOutputColorMonochrome) return std::nullopt;
    ColorAdjustParameters p{};
    const int32_t gamma = SettingValue(model, fid::kGamma).value_or(0);
    const auto fallback = printerGamma != 0 ? static_cast<int32_t>(printerGamma) : kDefaultGamma;
    // Settings hold gamma x 10 and the engine takes gamma x 100, so 22 becomes 220. With the
    // setting and the printer's gamma both 0, the default 18 gives 180, the engine's neutral
    // value.
    p.gamma = (gamma != 0 ? gamma : fallback) * 10;
    p.mode = static_cast<int32_t>(output == kOutputColorColor ? ColorAdjustMode::kChannelOffsets
                                                              : ColorAdjustMode::kToneOnly);
    // An absent printer language counts as a match, but an absent photo setting counts as off.
    const bool monochromePhoto =
        output == kOutputColorMonochrome &&
        SettingValue(model, fid::kPrinterLanguage).value_or(kMonochromePhotoLanguage) == kMonochromePhotoLanguage &&
        SettingValue(model, fid::kMonochromePhoto).value_or(0) == 1;
    if (monochromePhoto) {
        if (const auto contrast = SettingValue(model, fid::kMonochromeContrast)) p.contrast = *contrast == 1 ? -10 : 10;
        // The scale is centred on 3 and runs backwards: 1 gives 20, 3 gives 0 and 5 gives -20.
        if (const auto brightness = SettingValue(model, fid::kMonochromeBrightness))
            p.brightness = (3 - *brightness) * 10;
        return p;
    }
    // More ink means less of the opposite light, so cyan 20 becomes red -20.
    p.redOrShadows = -IntegerSetting(model, fid::kCyan);
    p.greenOrHighlights = -IntegerSetting(model, fid::kMagenta);
    p.blueOrLift = -IntegerSetting(model, fid::kYellow);
    p.brightness = IntegerSetting(model, fid::kBrightness);
    p.contrast = IntegerSetting(model, fid::kContrast);
    p.saturationOrDimming = IntegerSetting(model, fid::kSaturation);
    return p;
}

}  // namespace UIProc
