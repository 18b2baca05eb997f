// Conversion between the driver's three length units: 1/10 mm, 1/100 inch and printer dots.
#pragma once

#include <cstdint>

/// Applies to the magnitude; the sign is kept.
enum class Rounding { kNearest = 0, kUp = 1, kDown = 2 };

inline constexpr uint32_t kTenthMmPerInch = 254;
inline constexpr uint32_t kHundredthsPerInch = 100;

constexpr int32_t ScaleLength(int32_t value, uint32_t multiplier, uint32_t divisor, Rounding rounding) {
    const auto bits = static_cast<uint32_t>(value);
    const uint32_t magnitude = value < 0 ? 0 - bits : bits;
    const uint32_t bias = rounding == Rounding::kUp ? divisor - 1 : rounding == Rounding::kDown ? 0 : divisor / 2;
    const auto scaled = static_cast<int32_t>((magnitude * multiplier + bias) / divisor);
    return value < 0 ? -scaled : scaled;
}

constexpr int32_t HundredthInchToTenthMm(int32_t value, Rounding rounding = Rounding::kNearest) {
    return ScaleLength(value, kTenthMmPerInch, kHundredthsPerInch, rounding);
}

constexpr int32_t TenthMmToHundredthInch(int32_t value, Rounding rounding = Rounding::kNearest) {
    return ScaleLength(value, kHundredthsPerInch, kTenthMmPerInch, rounding);
}

constexpr int32_t TenthMmToDots(int32_t value, uint32_t dotsPerInch, Rounding rounding = Rounding::kNearest) {
    return ScaleLength(value, dotsPerInch, kTenthMmPerInch, rounding);
}
