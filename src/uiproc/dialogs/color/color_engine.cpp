// Tone tables are built once per call from cubic curves; the pixels then take one table look-up per channel.
#include "uiproc/dialogs/color/color_engine.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>

namespace UIProc {

using Table = std::array<double, 256>;

// The state behind a handle, built by ColorAdjustCreate in a global memory block and released by
// ColorAdjustDestroy.
struct ColorAdjustEngine {
    ColorImageDescription description;
    // Not owned and not copied: the caller's pixels must stay valid until the last
    // ColorAdjustImage call.
    const uint8_t* source;
    // The parameters of the last call that succeeded.
    ColorAdjustParameters last;
    Table tint[3];  // red, green, blue tables of the photo tint
};

namespace {

using namespace color_status;

constexpr double kCircleAngle = 2.0943951023931935;  // 2 pi / 3
constexpr double kPi = 3.14159265358979;
constexpr int32_t kCircleRadius = 75;
constexpr int32_t kOffsetLimit = 25;

// The cast cuts towards zero, so the half is added by sign: 2.5 gives 3 and -2.5 gives -3.
// Opposite inputs thus give opposite results.
int32_t RoundHalfAway(double value) {
    return static_cast<int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

bool InRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// The byte position of each channel within a pixel, and the pixel's size in bytes.
struct PixelLayout {
    int red, green, blue, bytes;
};

/// Nothing when format and depth do not go together.
std::optional<PixelLayout> LayoutOf(int32_t bitsPerPixel, int32_t format) {
    // This bit is dropped before the comparison, so a format matches with or without it.
    const int32_t kind = format & ~color_format::kIgnoredBit;
    if (bitsPerPixel == 24) {
        if (kind == color_format::kRgb24) return PixelLayout{0, 1, 2, 3};
        if (kind == color_format::kBgr24) return PixelLayout{2, 1, 0, 3};
    } else if (bitsPerPixel == 32) {
        if (kind == color_format::kXrgb32) return PixelLayout{1, 2, 3, 4};
        if (kind == color_format::kBgrx32) return PixelLayout{2, 1, 0, 4};
        if (kind == color_format::kRgbx32) return PixelLayout{0, 1, 2, 4};
    }
    return std::nullopt;
}

/// A row stride shorter than the row's pixels would make rows overlap and read past the end of the image.
bool FitsPixels(const ColorImageDescription& d) {
    const auto layout = LayoutOf(d.bitsPerPixel, d.format);
    if (!layout || d.width < 1 || d.height < 1 || d.stride < 1) return false;
    // The product is taken in 64 bits, because a large width times four would overflow 32. A
    // 24-bit row of 101 pixels needs 303 bytes and fits a stride of 304.
    return static_cast<int64_t>(d.width) * layout->bytes <= d.stride;
}

// Source and destination are walked with one layout and one stride, so the two descriptions must
// agree in everything that affects a pixel's place.
bool SameLayout(const ColorImageDescription& a, const ColorImageDescription& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           (a.format & ~color_format::kIgnoredBit) == (b.format & ~color_format::kIgnoredBit) && a.stride == b.stride;
}

// ---- tone table steps

struct Cubic {
    double a, b, c, d;
    double operator()(double x) const { return ((a * x + b) * x + c) * x + d; }
};

/// Two pieces for a positive amount and two for a negative one, each below and above the split.
struct ToneCurve {
    Cubic positiveLow, positiveHigh, negativeLow, negativeHigh;
};

constexpr ToneCurve kBrightness{{-1.5101, 0.3422, 1.9059, 0},
                                {1.3267, -3.7487, 3.6008, -0.1787},
                                {1.5101, -0.3422, 0.0941, 0},
                                {-1.3267, 3.7487, -1.6008, 0.1787}};
constexpr ToneCurve kShadows{{0.9631, -1.8606, 1.8977, 0},
                             {0.9631, -1.8606, 1.8977, 0},
                             {-0.9551, 1.8544, 0.1006, 0},
                             {-0.9551, 1.8544, 0.1006, 0}};
constexpr ToneCurve kHighlights{{-1.0175, 0.9372, 1.1909, 0},
                                {4.3528, -11.956, 11.02, -2.4163},
                                {0.9806, -0.8906, 0.8059, 0},
                                {-6.2314, 16.601, -12.807, 3.4372}};
constexpr Cubic kLiftCubic{-0.0824, 0.3291, 0.0303, 0.7232};
constexpr ToneCurve kLift{kLiftCubic, kLiftCubic, kLiftCubic, kLiftCubic};
constexpr Cubic kDimmingCubic{0, 0, 0.9608, 0};
constexpr ToneCurve kDimming{kDimmingCubic, kDimmingCubic, kDimmingCubic, kDimmingCubic};

// The tone at which the curve changes pieces, and the amounts that stand for its full negative and
// full positive effect.
struct CurveRange {
    double split, minimum, maximum;
};

// Moves each tone part of the way to its curve value. With brightness 10 the weight is 10 / 25 =
// 0.4; a tone of 0.4 has a curve value of about 0.720 and so becomes about 0.528.
void ApplyCurve(Table& table, const ToneCurve& curve, int32_t amount, CurveRange range) {
    // Also keeps the division below from 0 / 0, since the lift has a maximum of 0 and the dimming
    // a minimum of 0.
    if (amount == 0) return;
    const bool positive = amount > 0;
    // A negative amount is divided by the negative minimum, so the weight is positive either way
    // and the sign only chooses the pieces.
    const double weight = amount / (positive ? range.maximum : range.minimum);
    for (double& x : table) {
        const Cubic* piece = nullptr;
        if (x >= 0 && x <= range.split) {
            piece = positive ? &curve.positiveLow : &curve.negativeLow;
        } else if (x > range.split && x <= 1) {
            piece = positive ? &curve.positiveHigh : &curve.negativeHigh;
        }
        // Tones outside 0 to 1 have no piece and stay as they are. PhotoTable depends on this to
        // change one band of tones and leave the others.
        if (piece) x += ((*piece)(x)-x) * weight;
    }
}

// A positive k blends the tone with an S-shaped curve, and a negative one with a flatter line. In
// both cases k = 25 or -25 gives the full effect. The tone must lie in 0 to 1, or the arcsine
// below may get an argument outside its domain.
double ContrastOf(double x, int32_t k) {
    if (k > 0) {
        double s = 0;
        if (x <= 0.5) {
            s = 2.9941 * x * x * x + 0.3343 * x * x + 0.0833 * x;
        } else {
            const double d = 1 - x;
            // The upper half is the lower one turned about the middle: s(x) = 1 - s(1 - x).
            s = 0.0833 * x - (2.9941 * d * d * d + 0.3343 * d * d) + 0.9167;
        }
        return x + (s - x) * k / kOffsetLimit;
    }
    const double y0 = x + (0.5 * x + 0.251 - x) * k / -kOffsetLimit;
    if (x < 0.2) {
        // Bends the dark end back to black: w is 1 at tone 0, which gives 0, and 0 at tone 0.2,
        // where the curve joins the line.
        const double w = 2 * std::asin((0.2 - x) / 0.2) / kPi;
        return (1 - w * w) * y0;
    }
    if (x >= 0.8) {
        // The same at the light end: w is 0 at 0.8 and 1 at tone 1, which therefore stays 1.
        const double w = 2 * std::asin((x - 0.8) / (1 - 0.8)) / kPi;
        return w * w * (1 - y0) + y0;
    }
    return y0;
}

void ApplyContrast(Table& table, int32_t k) {
    if (k == 0) return;
    for (double& x : table) {
        if (x >= 0 && x <= 1) x = ContrastOf(x, k);
    }
}

void ApplyGamma(Table& table, int32_t g) {
    // 180 is the neutral gamma, as the exponent is g / 180. A gamma of 220 takes a tone of 0.5
    // down to about 0.43.
    if (g == 180) return;
    for (double& x : table) {
        // Tones at or near 0 are left alone, because the logarithm has no value at 0.
        if (x > 1e-7) x = std::exp(std::log(x) * g / 180);
    }
}

void Clamp(Table& table, double low, double high) {
    for (double& x : table) x = std::clamp(x, low, high);
}

// The result is held within 0 to 255 and not within low to high, so tones outside the band come
// back unchanged when PhotoTable undoes its mapping.
void Scale(Table& table, double low, double high) {
    for (double& x : table) x = std::clamp(x * (high - low) + low, 0.0, 255.0);
}

void Map(Table& table, double (*f)(double)) {
    for (double& x : table) x = f(x);
}

/// Entry i is i / 255 itself: multiplying by the reciprocal would miss some integers at the end, and an identity
/// table would then darken those tones by one.
Table Ramp() {
    Table table{};
    for (int i = 0; i < 256; ++i) table[i] = i / 255.0;
    return table;
}

constexpr CurveRange kBrightnessRange{0.502, -25, 25};

/// The ramp with the brightness and then the contrast applied, where the standard and the photo tables begin.
Table BrightenedAndContrasted(const ColorAdjustParameters& p) {
    Table t = Ramp();
    ApplyCurve(t, kBrightness, p.brightness, kBrightnessRange);
    Clamp(t, 0, 1);
    ApplyContrast(t, p.contrast);
    return t;
}

// The result is in 0 to 255, while PhotoTable gives 0 to 1; the pixel passes depend on the
// difference.
Table StandardTable(const ColorAdjustParameters& p) {
    Table t = BrightenedAndContrasted(p);
    Clamp(t, 0, 1);
    ApplyGamma(t, p.gamma);
    Scale(t, 0, 255);
    return t;
}

// Shadows and highlights each work on a band that is stretched to 0 to 1 and then put back. A tone
// of 120 becomes 2 in the shadow step and about -1.14 in the highlight step; both lie outside the
// curves, so it returns as 120. The steps must keep this order, since each begins with the scale
// that the one before it left.
Table PhotoTable(const ColorAdjustParameters& p) {
    Table t = BrightenedAndContrasted(p);
    Scale(t, 0, 255);
    Map(t, [](double x) { return x / 60; });
    // The shadow band is 0 to 60. Tones above it are greater than 1 here and pass through.
    ApplyCurve(t, kShadows, p.redOrShadows, {0, -25, 25});
    Scale(t, 0, 60);
    Map(t, [](double x) { return (x - 192) / 63; });
    // The highlight band is 192 to 255. Darker tones are negative here and pass through.
    ApplyCurve(t, kHighlights, p.greenOrHighlights, {0.6349, -25, 25});
    Scale(t, 192, 255);
    Map(t, [](double x) { return x / 255; });
    ApplyCurve(t, kLift, p.blueOrLift, {0, -50, 0});
    Clamp(t, 0, 1);
    ApplyCurve(t, kDimming, p.saturationOrDimming, {0, 0, 1});
    Clamp(t, 0, 1);
    ApplyGamma(t, p.gamma);
    Clamp(t, 0, 1);
    return t;
}

/// The red, green and blue of the tint's L*a*b* target (L = 55), each in [0, 1].
std::array<double, 3> TintTarget(int32_t x, int32_t y) {
    // The rim of the circle, 75 units out, stands for 20 units of a* or b*.
    const double a = x * 20.0 / 75, b = y * 20.0 / 75;
    const double fy = (55.0 + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    // The plain cube is enough: for points within the checked range all three values stay between
    // 0.51 and 0.72, well above 6/29, where the L*a*b* formula changes to a straight line.
    const double X = 0.9643 * fx * fx * fx, Y = fy * fy * fy, Z = 0.8251 * fz * fz * fz;
    const double linear[3] = {3.134198998 * X - 1.617273149 * Y - 0.490662776 * Z,
                              -0.978773813 * X + 1.916271777 * Y + 0.033500278 * Z,
                              0.071894963 * X - 0.229042573 * Y + 1.405325194 * Z};
    std::array<double, 3> rgb{};
    // Clamped first, because a negative base has no real power of 1 / 2.2.
    for (int c = 0; c < 3; ++c) rgb[c] = std::pow(std::clamp(linear[c], 0.0, 1.0), 1 / 2.2);
    return rgb;
}

// ---- validation

bool IsOneOf(int32_t value, std::initializer_list<int32_t> set) {
    return std::ranges::find(set, value) != set.end();
}

// The circle point, brightness and contrast are checked for every mode, even one that does not use
// the point. The remaining fields share their storage between modes, so their limits depend on the
// mode.
int CheckParameters(const ColorAdjustParameters& p) {
    if (!InRange(p.circleX, -kCircleRadius, kCircleRadius) || !InRange(p.circleY, -kCircleRadius, kCircleRadius) ||
        !InRange(p.brightness, -kOffsetLimit, kOffsetLimit) || !InRange(p.contrast, -kOffsetLimit, kOffsetLimit)) {
        return kOutOfRange;
    }
    if (!InRange(p.mode, 0, 3)) return kBadMode;
    const auto offsetOk = [](int32_t v) { return InRange(v, -kOffsetLimit, kOffsetLimit); };
    if (p.mode != static_cast<int32_t>(ColorAdjustMode::kPhotoTint)) {
        const bool ok = offsetOk(p.redOrShadows) && offsetOk(p.greenOrHighlights) && offsetOk(p.blueOrLift) &&
                        offsetOk(p.saturationOrDimming) && IsOneOf(p.gamma, {150, 180, 220});
        return ok ? kOk : kOutOfRange;
    }
    if (!offsetOk(p.redOrShadows) || !offsetOk(p.greenOrHighlights)) return kOutOfRange;
    // In the photo mode these fields are the lift, which only goes down from 0, and the dimming,
    // which is off or on.
    if (!InRange(p.blueOrLift, -50, 0) || !InRange(p.saturationOrDimming, 0, 1) ||
        !IsOneOf(p.gamma, {140, 160, 180, 200, 220, 240})) {
        return kBadMode;
    }
    return kOk;
}

// ---- pixel passes

template <class PerPixel>
void ForEachPixel(const ColorAdjustEngine& engine, uint8_t* destination, PerPixel perPixel) {
    const auto& d = engine.description;
    // The layout is known to exist, because ColorAdjustCreate refuses a description without one.
    const PixelLayout layout = *LayoutOf(d.bitsPerPixel, d.format);
    for (int32_t row = 0; row < d.height; ++row) {
        const uint8_t* in = engine.source + static_cast<size_t>(row) * d.stride;
        uint8_t* out = destination + static_cast<size_t>(row) * d.stride;
        for (int32_t column = 0; column < d.width; ++column, in += layout.bytes, out += layout.bytes) {
            std::copy_n(in, layout.bytes, out);  // keeps the fourth byte of a 32-bit pixel
            int rgb[3] = {in[layout.red], in[layout.green], in[layout.blue]};
            perPixel(rgb);
            out[layout.red] = static_cast<uint8_t>(rgb[0]);
            out[layout.green] = static_cast<uint8_t>(rgb[1]);
            out[layout.blue] = static_cast<uint8_t>(rgb[2]);
        }
    }
}

/// Spreads the two larger channels away from the smallest by `factor`.
void Saturate(double (&c)[3], int32_t s) {
    // The smallest channel stays and the others move in proportion, so grey stays grey. With s =
    // 20, the channels 100, 150, 200 become 100, 160, 220.
    const auto spread = [&](int low, int a, int b, double factor) {
        c[a] = RoundHalfAway(c[low] + (c[a] - c[low]) * factor);
        c[b] = RoundHalfAway(c[low] + (c[b] - c[low]) * factor);
    };
    const double factor = (100.0 + s) / 100;
    if (c[0] <= c[1] && c[0] <= c[2]) {
        spread(0, 1, 2, factor);
    } else if (c[1] <= c[0] && c[1] <= c[2]) {
        spread(1, 0, 2, factor);
    } else {
        // When blue is the smallest the effect is four fifths as strong: with s = 20 the factor is
        // 1.16, and 200, 150, 100 become 216, 158, 100.
        spread(2, 0, 1, (100 + 0.8 * s) / 100);
    }
    for (double& v : c) v = std::clamp(v, 0.0, 255.0);
}

void AdjustWithOffsets(const ColorAdjustEngine& engine, const ColorAdjustParameters& p, const int32_t (&offset)[3],
                       uint8_t* destination) {
    const Table table = StandardTable(p);
    ForEachPixel(engine, destination, [&](int(&rgb)[3]) {
        if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) return;  // paper white is never tinted
        double c[3];
        // The table is in 0 to 255, so an offset counts in whole channel steps and is added after
        // the tone curves.
        for (int i = 0; i < 3; ++i) c[i] = std::clamp(table[rgb[i]] + offset[i], 0.0, 255.0);
        if (p.saturationOrDimming != 0) Saturate(c, p.saturationOrDimming);
        // Cuts the fraction off, while AdjustTonesOnly rounds: a table value of 127.9 gives 127
        // here and 128 there.
        for (int i = 0; i < 3; ++i) rgb[i] = static_cast<int>(c[i]);
    });
}

// All three channels go through one table, so a grey pixel stays grey. The offsets and the
// saturation are not used.
void AdjustTonesOnly(const ColorAdjustEngine& engine, const ColorAdjustParameters& p, uint8_t* destination) {
    const Table table = StandardTable(p);
    ForEachPixel(engine, destination, [&](int(&rgb)[3]) {
        for (int& v : rgb) v = static_cast<int>(std::lround(table[v]));
    });
}

// Builds one table per channel and keeps them in the engine, so a handle must not serve two calls
// at the same time.
void AdjustPhotoTint(ColorAdjustEngine& engine, const ColorAdjustParameters& p, uint8_t* destination) {
    const Table photo = PhotoTable(p);
    const auto target = TintTarget(p.circleX, p.circleY);
    for (int c = 0; c < 3; ++c) {
        // The divisor is 0.512 * 0.512 - 0.512, so k is chosen to make a tone of 0.512 land
        // exactly on the target. A tone of 0 or 1 keeps its value for any k, which leaves black
        // and white without a tint.
        const double k = (target[c] - 0.512) / -0.249856;  // 0.512: the grey of L = 55
        for (int i = 0; i < 256; ++i) engine.tint[c][i] = (1 - k) * photo[i] + k * photo[i] * photo[i];
    }
    ForEachPixel(engine, destination, [&](int(&rgb)[3]) {
        for (int c = 0; c < 3; ++c) rgb[c] = static_cast<int>(std::lround(engine.tint[c][rgb[c]] * 255));
    });
}

}  // namespace

// The description is copied, but the source is only pointed to. The handle is written on success
// alone.
int ColorAdjustCreate(const ColorImageDescription* description, const uint8_t* source, ColorAdjustHandle* handle) {
    if (!description || !source || !handle) return kMissingPointer;
    if (!FitsPixels(*description)) return kBadDescriptionAtCreate;
    void* block = AllocGlobalBuffer(sizeof(ColorAdjustEngine), true);
    if (!block) return kOutOfMemory;
    *handle = new (block) ColorAdjustEngine{*description, source, {}, {}};
    return kOk;
}

int ColorAdjustImage(ColorAdjustHandle handle, const ColorAdjustParameters* parameters,
                     const ColorImageDescription* description, uint8_t* destination) {
    if (!handle) return kNoHandle;
    if (!parameters || !description || !destination) return kMissingPointer;
    // The description must match the one given at creation, since the pixel passes use the stored
    // one for the destination too.
    if (!FitsPixels(*description) || !SameLayout(*description, handle->description)) return kBadDescription;
    const ColorAdjustParameters& p = *parameters;
    // All checks come before the first write, so a failing call leaves the destination and the
    // last parameters as they were.
    if (const int status = CheckParameters(p); status != kOk) return status;

    switch (static_cast<ColorAdjustMode>(p.mode)) {
        case ColorAdjustMode::kColorCircle: {
            // The offsets come from the circle point here; the three offset fields are checked but
            // not applied.
            int32_t offset[3] = {};
            if (const int status = CirclePosToCmy(p.circleX, p.circleY, &offset[0], &offset[1], &offset[2]);
                status != kOk) {
                return status;
            }
            AdjustWithOffsets(*handle, p, offset, destination);
            break;
        }
        case ColorAdjustMode::kChannelOffsets: {
            const int32_t offset[3] = {p.redOrShadows, p.greenOrHighlights, p.blueOrLift};
            AdjustWithOffsets(*handle, p, offset, destination);
            break;
        }
        case ColorAdjustMode::kToneOnly: AdjustTonesOnly(*handle, p, destination); break;
        case ColorAdjustMode::kPhotoTint: AdjustPhotoTint(*handle, p, destination); break;
    }
    handle->last = p;
    return kOk;
}

int ColorAdjustDestroy(ColorAdjustHandle handle) {
    if (handle) {
        // The engine was built in place inside a global block, so its destructor is called by hand
        // before the block is freed. A null handle is accepted.
        handle->~ColorAdjustEngine();
        FreeGlobalBuffer(handle);
    }
    return kOk;
}

// Projects the point on the channels' directions, at three circle units to one offset step. Point
// (30, 40) gives a third of -13 and a second of -2; the first is 15, taken from the other two and
// not rounded by itself, so the three sum to exactly 0.
int CirclePosToCmy(int32_t x, int32_t y, int32_t* first, int32_t* second, int32_t* third) {
    if (!first || !second || !third) return kMissingPointer;
    if (!InRange(x, -kCircleRadius, kCircleRadius) || !InRange(y, -kCircleRadius, kCircleRadius)) return kOutOfRange;
    *third = RoundHalfAway(-y / 75.0 * 25);
    *second = RoundHalfAway((std::sin(kCircleAngle) * x + std::cos(kCircleAngle) * y) * -1 / 75 * 25);
    *first = -(*second + *third);
    return kOk;
}

// The inverse of CirclePosToCmy for offsets that sum to about 0. Offsets 15, -2, -13 give the
// point (29, 39). It need not be the point they came from, as several points round to the same
// offsets. x and y are written only on success.
int CmyToCirclePos(int32_t first, int32_t second, int32_t third, int32_t* x, int32_t* y) {
    if (!x || !y) return kMissingPointer;
    for (const int32_t v : {first, second, third}) {
        if (!InRange(v, -kOffsetLimit, kOffsetLimit)) return kOutOfRange;
    }
    const int32_t yUp = RoundHalfAway(third * 75.0 / 25);
    int32_t py = -yUp;
    // The difference of first and second cancels the part that depends on y, which leaves x alone.
    int32_t px = RoundHalfAway((first * 75.0 / 25 - second * 75.0 / 25) / (2 * std::sin(kCircleAngle)));
    const double squared = static_cast<double>(px) * px + static_cast<double>(yUp) * yUp;
    // A point outside the circle is drawn back to the rim along its radius; 5625 is 75 squared.
    // Cutting off the fractions keeps it inside.
    if (squared > kCircleRadius * kCircleRadius) {
        const double onX = std::sqrt(5625.0 * px * px / squared), onY = std::sqrt(5625.0 * yUp * yUp / squared);
        px = static_cast<int32_t>(px < 0 ? -onX : onX);
        py = static_cast<int32_t>(py < 0 ? -onY : onY);
    }
    int32_t back[3] = {};
    if (CirclePosToCmy(px, py, &back[0], &back[1], &back[2]) != kOk) return kNoMatch;
    const int32_t given[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        // Rounding may cost one step, but a larger difference means that no point of the circle
        // stands for these offsets. Offsets 25, -25, 0 are drawn back to (75, 0), which gives 22,
        // -22, 0, so they fail.
        if (std::abs(back[i] - given[i]) > 1) return kNoMatch;
    }
    *x = px;
    *y = py;
    return kOk;
}

// The block stays locked, so its address is fixed for as long as it is in use. If the lock fails
// the memory is freed at once and the result is null.
void* AllocGlobalBuffer(size_t size, bool zero) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | (zero ? GMEM_ZEROINIT : 0), size);
    if (!memory) return nullptr;
    void* block = GlobalLock(memory);
    if (!block) GlobalFree(memory);
    return block;
}

void FreeGlobalBuffer(void* block) {
    if (!block) return;
    // Callers keep only the address, so the memory handle is looked up from it. The block must
    // come from AllocGlobalBuffer; null is ignored.
    HGLOBAL memory = GlobalHandle(block);
    if (!memory) return;
    GlobalUnlock(memory);
    GlobalFree(memory);
}

}  // namespace UIProc
