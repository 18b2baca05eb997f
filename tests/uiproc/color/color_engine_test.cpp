/*
 * Tests the two halves of the colour engine: the conversion between points of the colour circle
 * and three channel offsets, and the adjustment of bitmaps in memory. Ramp and Pixels build
 * single-row images padded to four bytes, Neutral gives a baseline that the tests then alter, and
 * Adjust takes an image through create, adjust and destroy. Failures are told apart by status
 * codes, and refused calls have to leave the output buffer as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "uiproc/dialogs/color/color_engine.h"

namespace {

using namespace UIProc;
using namespace UIProc::color_status;

struct Offsets {
    int32_t first, second, third;
    bool operator==(const Offsets&) const = default;
};

TEST(ColorCircle, TurnsPointsIntoOffsetsThatSumToZero) {
    const struct {
        int32_t x, y;
        int status;
        Offsets expected;
    } cases[] = {
        {0, 60, kOk, {10, 10, -20}}, {75, 0, kOk, {22, -22, 0}}, {0, 0, kOk, {0, 0, 0}},
        {-75, 0, kOk, {-22, 22, 0}}, {76, 0, kOutOfRange, {}},   {0, -76, kOutOfRange, {}},
    };
    for (const auto& c : cases) {
        Offsets o{};
        EXPECT_EQ(CirclePosToCmy(c.x, c.y, &o.first, &o.second, &o.third), c.status) << c.x << "," << c.y;
        if (c.status == kOk) {
            EXPECT_EQ(o, c.expected) << c.x << "," << c.y;
        }
    }
    // The grid takes in corners such as (75, 75), which lie outside a circle of radius 75; they
    // are accepted too, since the limit holds per axis. Rounding must not spoil the zero sum at
    // any of these points.
    for (int32_t x = -75; x <= 75; x += 5) {
        for (int32_t y = -75; y <= 75; y += 5) {
            Offsets o{};
            ASSERT_EQ(CirclePosToCmy(x, y, &o.first, &o.second, &o.third), kOk);
            EXPECT_EQ(o.first + o.second + o.third, 0) << x << "," << y;
        }
    }
    int32_t a = 0, b = 0;
    EXPECT_EQ(CirclePosToCmy(0, 0, &a, &b, nullptr), kMissingPointer);
}

TEST(ColorCircle, FindsThePointOfOffsetsOnlyWhenItGivesThemBack) {
    // A triple matches if its point, once pulled into the circle, converts back to the same
    // triple. 22, -22, 0 lands on (75, 0), which gives 22, -22, 0 again; in the same direction 25,
    // -25, 0 would need more than the rim's 22. 25, 25, 25 does not sum to zero, so no point
    // yields it.
    const struct {
        Offsets offsets;
        int status;
        int32_t x, y;
    } cases[] = {
        {{10, 10, -20}, kOk, 0, 60},     {{-10, -10, 20}, kOk, 0, -60},
        {{22, -22, 0}, kOk, 75, 0},  // lies just outside and is pulled onto the rim
        {{25, 25, 25}, kNoMatch, 0, 0},  {{25, -25, 0}, kNoMatch, 0, 0},  // the rim cannot reach that far
        {{26, 0, 0}, kOutOfRange, 0, 0},
    };
    for (const auto& c : cases) {
        // 99 lies outside the circle's range, so a result that was not written cannot pass for a
        // good one.
        int32_t x = 99, y = 99;
        EXPECT_EQ(CmyToCirclePos(c.offsets.first, c.offsets.second, c.offsets.third, &x, &y), c.status)
            << c.offsets.first << "," << c.offsets.second << "," << c.offsets.third;
        if (c.status == kOk) {
            EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y));
        }
    }
    int32_t x = 0;
    EXPECT_EQ(CmyToCirclePos(0, 0, 0, &x, nullptr), kMissingPointer);
}

/// One row of `width` pixels; pixel i has red i, green 255 - i and blue i / 2, and the fourth byte 0xA5.
struct Image {
    ColorImageDescription description;
    std::vector<uint8_t> pixels;
};

// At the default width red takes each tone from 0 to 255 once. The stride rounds the row up to a
// multiple of four bytes, so five pixels of 3 bytes would take 16 bytes and not 15.
Image Ramp(int32_t bits, int32_t format, int32_t width = 256) {
    const int bytes = bits / 8;
    Image image{{width, 1, bits, format, (width * bytes + 3) / 4 * 4}, {}};
    image.pixels.assign(image.description.stride, 0);
    // A row holds the byte index of red, green and blue within a pixel; in row 2 they are 1, 2 and
    // 3, so byte 0 is the spare one.
    const int positions[5][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 3}, {2, 1, 0}, {0, 1, 2}};
    const int row = format == 1 ? 0 : format == 2 ? 1 : format == 4 ? 2 : format == 8 ? 3 : 4;
    for (int i = 0; i < width; ++i) {
        uint8_t* p = &image.pixels[i * bytes];
        // Filled before the channels are written, so 0xA5 remains in the spare byte alone. Adjust
        // starts its output at zero, so comparing whole buffers also shows whether that byte is
        // carried over.
        if (bytes == 4) std::fill_n(p, 4, 0xA5);
        p[positions[row][0]] = static_cast<uint8_t>(i);
        p[positions[row][1]] = static_cast<uint8_t>(255 - i);
        p[positions[row][2]] = static_cast<uint8_t>(i / 2);
    }
    return image;
}

Image Pixels(std::initializer_list<std::array<uint8_t, 3>> rgb) {
    Image image{{static_cast<int32_t>(rgb.size()), 1, 24, color_format::kRgb24, 0}, {}};
    image.description.stride = (image.description.width * 3 + 3) / 4 * 4;
    for (const auto& p : rgb) image.pixels.insert(image.pixels.end(), p.begin(), p.end());
    image.pixels.resize(image.description.stride);
    return image;
}

// Runs one adjustment with source and target of the same layout. Without a status pointer the
// adjustment must succeed; with one, its result is handed to the caller. The handle is destroyed
// in both cases.
std::vector<uint8_t> Adjust(const Image& image, const ColorAdjustParameters& p, int* status = nullptr) {
    ColorAdjustHandle handle = nullptr;
    std::vector<uint8_t> out(image.pixels.size(), 0);
    EXPECT_EQ(ColorAdjustCreate(&image.description, image.pixels.data(), &handle), kOk);
    const int result = ColorAdjustImage(handle, &p, &image.description, out.data());
    if (status) {
        *status = result;
    } else {
        EXPECT_EQ(result, kOk);
    }
    ColorAdjustDestroy(handle);
    return out;
}

// Fields not named here are zero; 180 is the gamma that leaves the tones as they are.
ColorAdjustParameters Neutral(ColorAdjustMode mode) {
    return {.mode = static_cast<int32_t>(mode), .gamma = 180};
}

TEST(ColorAdjust, NeutralSettingsLeaveEveryToneOfEveryFormatAlone) {
    const struct {
        int32_t bits, format;
    } layouts[] = {{24, 1}, {24, 2 | color_format::kIgnoredBit}, {32, 4}, {32, 8}, {32, 16}};
    for (const auto& layout : layouts) {
        const Image image = Ramp(layout.bits, layout.format);
        // The photo tint is not among these modes; its own test lets the neutral result be off by
        // 1.
        for (const auto mode :
             {ColorAdjustMode::kColorCircle, ColorAdjustMode::kChannelOffsets, ColorAdjustMode::kToneOnly}) {
            EXPECT_EQ(Adjust(image, Neutral(mode)), image.pixels)
                << layout.bits << " bits, format " << layout.format << ", mode " << static_cast<int>(mode);
        }
    }
}

TEST(ColorAdjust, ShiftsAndSpreadsChannelsButKeepsWhite) {
    const Image image = Pixels({{255, 255, 255}, {254, 255, 255}, {100, 100, 100}, {100, 120, 140}, {140, 120, 100}});
    auto offsets = Neutral(ColorAdjustMode::kChannelOffsets);
    offsets.redOrShadows = 10;
    offsets.greenOrHighlights = -5;
    offsets.blueOrLift = -25;
    // White stays, but 254, 255, 255 already counts as a colour: red 264 is held at 255, green
    // becomes 250 and blue 230. The last byte is row padding.
    EXPECT_EQ(Adjust(image, offsets),
              (std::vector<uint8_t>{255, 255, 255, 255, 250, 230, 110, 95, 75, 110, 115, 115, 150, 115, 75, 0}));

    auto saturation = Neutral(ColorAdjustMode::kChannelOffsets);
    saturation.saturationOrDimming = 25;
    // Distances from the smallest channel are stretched: 100, 120, 140 gives 100 + 20 x 1.25 = 125
    // and 150, while 140, 120, 100 gives 100 + 40 x 1.2 = 148 and 124. Bytes 9 to 14 are these two
    // pixels.
    const auto spread = Adjust(image, saturation);
    EXPECT_EQ(std::vector(spread.begin() + 9, spread.begin() + 15),
              (std::vector<uint8_t>{100, 125, 150, 148, 124, 100}))
        << "from the red minimum by 1.25; from a blue minimum by 1.2";

    auto circle = Neutral(ColorAdjustMode::kColorCircle);
    circle.circleX = 75;  // offsets 22, -22, 0
    const auto shifted = Adjust(image, circle);
    EXPECT_EQ(std::vector(shifted.begin(), shifted.begin() + 9),
              (std::vector<uint8_t>{255, 255, 255, 255, 233, 255, 122, 78, 100}));
}

TEST(ColorAdjust, ToneSettingsBendTheCurveTheWayTheySay) {
    const Image grey = Pixels({{0, 0, 0}, {64, 64, 64}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}});
    // Returns the first byte of the five pixels, which is enough to follow the curve on grey. The
    // checks on the middle tones compare directions and not exact values; the ends are expected to
    // stay at 0 and 255 where they are tested.
    const auto tones = [&](auto change) {
        auto p = Neutral(ColorAdjustMode::kToneOnly);
        change(p);
        const auto out = Adjust(grey, p);
        return std::array<int, 5>{out[0], out[3], out[6], out[9], out[12]};
    };
    const auto brighter = tones([](auto& p) { p.brightness = 25; });
    EXPECT_GT(brighter[2], 128);
    EXPECT_EQ(brighter[0], 0);
    const auto darker = tones([](auto& p) { p.brightness = -25; });
    EXPECT_LT(darker[2], 128);
    const auto harder = tones([](auto& p) { p.contrast = 25; });
    EXPECT_LT(harder[1], 64);
    EXPECT_GT(harder[3], 192);
    const auto softer = tones([](auto& p) { p.contrast = -25; });
    EXPECT_GT(softer[1], 64);
    EXPECT_LT(softer[3], 192);
    EXPECT_EQ(softer[0], 0);
    const auto gamma = tones([](auto& p) { p.gamma = 220; });
    EXPECT_LT(gamma[2], 128);
    EXPECT_EQ(gamma[4], 255);
}

TEST(ColorAdjust, PhotoTintWarmsOrCoolsAGreyAndDims) {
    const Image grey = Pixels({{128, 128, 128}, {255, 255, 255}});
    auto p = Neutral(ColorAdjustMode::kPhotoTint);
    const auto neutral = Adjust(grey, p);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(neutral[i], grey.pixels[i], 1) << i;

    p.circleX = 75;  // towards red
    const auto red = Adjust(grey, p);
    EXPECT_GT(red[0], 128);
    EXPECT_LT(red[1], 128);

    // Starts afresh so that the circle shift does not mix with the dimming; 255 x 0.9608 = 245.
    p = Neutral(ColorAdjustMode::kPhotoTint);
    p.saturationOrDimming = 1;
    EXPECT_EQ(Adjust(grey, p)[3], 245) << "0.9608 of white";
    p.saturationOrDimming = 0;
    p.blueOrLift = -50;
    EXPECT_GT(Adjust(grey, p)[0], 128) << "the lift raises the tones";
}

TEST(ColorAdjust, RefusesWhatDoesNotFitAndWritesNothing) {
    Image image = Pixels({{10, 20, 30}, {40, 50, 60}});
    ColorAdjustHandle handle = nullptr;
    const struct {
        const char* what;
        void (*spoil)(ColorImageDescription&);
    } badDescriptions[] = {
        {"format 4 at 24 bits", [](ColorImageDescription& d) { d.format = 4; }},
        {"format 1 at 32 bits", [](ColorImageDescription& d) { d.bitsPerPixel = 32; }},
        {"16 bits", [](ColorImageDescription& d) { d.bitsPerPixel = 16; }},
        {"no width", [](ColorImageDescription& d) { d.width = 0; }},
        {"negative height", [](ColorImageDescription& d) { d.height = -1; }},
        {"stride shorter than a row", [](ColorImageDescription& d) { d.stride = 5; }},
    };
    // Two pixels need 6 bytes a row, hence a stride of 5 fails. The same descriptions give
    // kBadDescriptionAtCreate here and kBadDescription when an image is adjusted.
    for (const auto& c : badDescriptions) {
        auto d = image.description;
        c.spoil(d);
        EXPECT_EQ(ColorAdjustCreate(&d, image.pixels.data(), &handle), kBadDescriptionAtCreate) << c.what;
    }
    EXPECT_EQ(ColorAdjustCreate(&image.description, nullptr, &handle), kMissingPointer);
    EXPECT_EQ(handle, nullptr);

    ASSERT_EQ(ColorAdjustCreate(&image.description, image.pixels.data(), &handle), kOk);
    // Marked with 7 so that a write by a refused call shows in the comparison after the tables.
    std::vector<uint8_t> out(image.pixels.size(), 7);
    const auto p = Neutral(ColorAdjustMode::kChannelOffsets);
    EXPECT_EQ(ColorAdjustImage(nullptr, &p, &image.description, out.data()), kNoHandle);
    EXPECT_EQ(ColorAdjustImage(handle, nullptr, &image.description, out.data()), kMissingPointer);
    for (const auto& c : badDescriptions) {
        auto d = image.description;
        c.spoil(d);
        EXPECT_EQ(ColorAdjustImage(handle, &p, &d, out.data()), kBadDescription) << c.what;
    }
    auto taller = image.description;
    taller.height = 2;
    EXPECT_EQ(ColorAdjustImage(handle, &p, &taller, out.data()), kBadDescription) << "more rows than the source has";

    // The limits depend on the mode. In mode 3 a lift of 1, a dimming of 2 or a gamma of 150
    // answers kBadMode, while shadows of 26 answer kOutOfRange; a gamma of 200 is refused in the
    // offsets mode and accepted in mode 3.
    const struct {
        const char* what;
        void (*change)(ColorAdjustParameters&);
        int status;
    } badParameters[] = {
        {"circle x", [](ColorAdjustParameters& q) { q.circleX = 76; }, kOutOfRange},
        {"contrast", [](ColorAdjustParameters& q) { q.contrast = -26; }, kOutOfRange},
        {"mode 4", [](ColorAdjustParameters& q) { q.mode = 4; }, kBadMode},
        {"mode -1", [](ColorAdjustParameters& q) { q.mode = -1; }, kBadMode},
        {"gamma 200 outside the photo mode", [](ColorAdjustParameters& q) { q.gamma = 200; }, kOutOfRange},
        {"saturation", [](ColorAdjustParameters& q) { q.saturationOrDimming = 26; }, kOutOfRange},
        {"photo shadows", [](ColorAdjustParameters& q) { q.mode = 3, q.redOrShadows = 26; }, kOutOfRange},
        {"photo lift above 0", [](ColorAdjustParameters& q) { q.mode = 3, q.blueOrLift = 1; }, kBadMode},
        {"photo dimming 2", [](ColorAdjustParameters& q) { q.mode = 3, q.saturationOrDimming = 2; }, kBadMode},
        {"photo gamma 150", [](ColorAdjustParameters& q) { q.mode = 3, q.gamma = 150; }, kBadMode},
    };
    for (const auto& c : badParameters) {
        auto q = p;
        c.change(q);
        EXPECT_EQ(ColorAdjustImage(handle, &q, &image.description, out.data()), c.status) << c.what;
    }
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 7));

    // Comes after the check of the marker, because this call succeeds and may write to the buffer.
    auto photo = p;
    photo.mode = 3;
    photo.gamma = 200;
    EXPECT_EQ(ColorAdjustImage(handle, &photo, &image.description, out.data()), kOk) << "200 is a photo gamma";
    EXPECT_EQ(ColorAdjustDestroy(handle), kOk);
    EXPECT_EQ(ColorAdjustDestroy(nullptr), kOk);
}

}  // namespace
