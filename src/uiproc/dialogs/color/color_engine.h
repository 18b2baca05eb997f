// The colour adjustment engine: tone tables, per-pixel colour shifts and the conversions between cyan, magenta and
// yellow offsets and a point in the colour circle. Self-contained; its memory comes from the global heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UIProc {

namespace color_status {
inline constexpr int kOk = 0;
inline constexpr int kBadDescriptionAtCreate = 4;
inline constexpr int kBadDescription = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kNoHandle = 12;
inline constexpr int kMissingPointer = 13;
inline constexpr int kBadMode = 80;  ///< a mode outside 0..3, or a photo-tint value outside its set
inline constexpr int kOutOfRange = 81;
inline constexpr int kNoMatch = -1;  ///< circle conversions: an output is missing or the way back differs
}  // namespace color_status

/// Pixel formats: which bytes hold red, green and blue.
namespace color_format {
inline constexpr int32_t kRgb24 = 1;
inline constexpr int32_t kBgr24 = 2;
inline constexpr int32_t kXrgb32 = 4;
inline constexpr int32_t kBgrx32 = 8;
inline constexpr int32_t kRgbx32 = 16;
inline constexpr int32_t kIgnoredBit = 0x80000;  ///< carried by callers; changes nothing here
}  // namespace color_format

struct ColorImageDescription {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;  ///< 24 or 32
    int32_t format = 0;        ///< one of color_format, possibly with kIgnoredBit
    int32_t stride = 0;        ///< bytes from one row to the next; at least the row's pixel bytes
    int32_t carried[3] = {};
};

enum class ColorAdjustMode : int32_t { kColorCircle = 0, kChannelOffsets = 1, kToneOnly = 2, kPhotoTint = 3 };

/// The eleven adjustment values. Fields 6 to 9 mean one thing in modes 0-2 and another in the photo tint.
struct ColorAdjustParameters {
    int32_t mode = 0;  ///< a ColorAdjustMode; other values are refused
    int32_t circleX = 0;
    int32_t circleY = 0;
    int32_t gamma = 0;  ///< gamma x 100; 180 leaves the tones as they are
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t redOrShadows = 0;
    int32_t greenOrHighlights = 0;
    int32_t blueOrLift = 0;
    int32_t saturationOrDimming = 0;
    int32_t carried = 0;
};

struct ColorAdjustEngine;
using ColorAdjustHandle = ColorAdjustEngine*;

/// Keeps the description and `source` (not copied: it must outlive the handle). 13 for a missing pointer, 4 for a
/// description that no pixels can fit, 7 when the memory is short. `*handle` is untouched on failure.
int ColorAdjustCreate(const ColorImageDescription* description, const uint8_t* source, ColorAdjustHandle* handle);
/// Writes the adjusted source into `destination`, which has the source's layout; `description` must be the one the
/// handle was made with. On failure nothing is written; on success the parameters are kept in the handle.
int ColorAdjustImage(ColorAdjustHandle handle, const ColorAdjustParameters* parameters,
                     const ColorImageDescription* description, uint8_t* destination);
/// Always 0; frees the handle (nothing for null).
int ColorAdjustDestroy(ColorAdjustHandle handle);

/// The three offsets of a circle point (each -75..75); they always sum to 0.
int CirclePosToCmy(int32_t x, int32_t y, int32_t* first, int32_t* second, int32_t* third);
/// The circle point of three offsets (each -25..25); -1 when that point does not give them back within 1.
int CmyToCirclePos(int32_t first, int32_t second, int32_t third, int32_t* x, int32_t* y);

/// A locked block of the global heap, zero-filled when `zero` is set; null when it cannot be had.
void* AllocGlobalBuffer(size_t size, bool zero);
/// Unlocks and frees a block of AllocGlobalBuffer; nothing for null.
void FreeGlobalBuffer(void* block);

}  // namespace UIProc
