// The stamp record: one stamp (watermark), as it travels in the DEVMODE and to the renderer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uicore/ids/element_ids.h"

namespace Stamp {

/// A printer model has up to two independent stamps: the watermark (A) and the security pattern (B).
enum class Family { kA = 0, kB = 1 };

constexpr uint32_t kRecordVersion = 0x00030000;

/// Text bounds, in characters with the terminator.
constexpr size_t kTextBound = 64;
constexpr size_t kPathBound = 288;
constexpr size_t kFaceBound = 32;

/// Stamp numbers, which are the elements of the settings model's stamp function. Those between `kNone` and `kCustom`
/// are built in; `kCustom` is a built-in stamp after the user changed it.
namespace number {
constexpr int kNone = static_cast<int>(stamp_number::kNone);
constexpr int kCustom = static_cast<int>(stamp_number::kCustom);
constexpr int kFirstUser = static_cast<int>(eid::kFirstUserDefined);
constexpr int kFirstAdministrator = static_cast<int>(eid::kFirstAdminDefined);
}  // namespace number

namespace type {
constexpr int kBuiltInText = static_cast<int>(stamp_type::kBuiltInText);  ///< a resource string, unless marked final
constexpr int kText = static_cast<int>(stamp_type::kText);
constexpr int kPicture = static_cast<int>(stamp_type::kPicture);
}  // namespace type

namespace placement {
constexpr int kFree = 1;
constexpr int kRows = 2;    ///< text repeated in rows over the page
constexpr int kTiles = 3;   ///< text repeated in square tiles
constexpr int kPreset = 4;  ///< the position follows the position preset
}  // namespace placement

namespace position_preset {
constexpr int kFree = 1;
constexpr int kCentre = 2;
constexpr int kTopLeft = 3;
constexpr int kBottomLeft = 4;
constexpr int kTopRight = 5;
constexpr int kBottomRight = 6;
constexpr int kTop = 7;
constexpr int kLeft = 8;
constexpr int kRight = 9;
constexpr int kBottom = 10;
}  // namespace position_preset

namespace size_reference {
constexpr int kPage = 1;
constexpr int kDiagonal = 2;
constexpr int kPattern = 3;
}  // namespace size_reference

namespace method {
constexpr int kWatermark = 1;
constexpr int kSecurity = 2;
}  // namespace method

namespace tile {
constexpr int kSmall = 1;
constexpr int kMedium = 2;
}  // namespace tile

/// Bits of `SStampSet::styleFlags`.
namespace style_flag {
constexpr uint32_t kBold = 0x1;
constexpr uint32_t kItalic = 0x2;
constexpr uint32_t kUnderline = 0x4;
constexpr uint32_t kCircle = 0x8;
constexpr uint32_t kFrame = 0x10;
}  // namespace style_flag

/// Bits of `SStampSet::methodFlags`.
namespace method_flag {
constexpr uint32_t kActive = 0x1;
constexpr uint32_t kWatermarkVariant = 0x2;
constexpr uint32_t kOption39 = 0x4;
constexpr uint32_t kReverse = 0x8;
constexpr uint32_t kOption41 = 0x10;
constexpr uint32_t kSecurityThirdVariant = 0x20;
constexpr uint32_t kSecurityOddVariant = 0x40;
}  // namespace method_flag

/// Bits of `SStampSet::textFlags`.
namespace text_flag {
constexpr uint32_t kUsesIdentity = 0x1;    ///< the text has 'user', 'pc' or 'ip'
constexpr uint32_t kUsesCopyNumber = 0x2;  ///< the text has 'col'
constexpr uint32_t kInOwnLanguage = 0x4;   ///< a built-in text is taken in the language of `locale`
constexpr uint32_t kFinal = 0x80;          ///< the text needs no resource lookup
}  // namespace text_flag

struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    /// From and to red << 16 | green << 8 | blue, which is not a COLORREF.
    static constexpr Color FromInteger(uint32_t rgb) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
    }
    constexpr int32_t ToInteger() const { return red << 16 | green << 8 | blue; }

    bool operator==(const Color&) const = default;
};

/// Texts that come from outside may lack a terminator: read them through `CStampWrapper`.
struct SStampSet {
    uint32_t version;
    uint32_t recordSize;
    wchar_t text[kPathBound];  ///< the text, the picture's path, or a resource string id in the first 4 bytes
    int16_t number;
    int16_t type;
    int16_t placement;
    int16_t positionPreset;
    int32_t positionX;  ///< the stamp's centre, in percent of the page from the page's centre
    int32_t positionY;
    int16_t sizeReference;
    int16_t size;     ///< percent
    int16_t density;  ///< percent; 0 is white
    int16_t angle;    ///< tenths of a degree, clockwise
    wchar_t face[kFaceBound];
    uint8_t color[4];  ///< red, green, blue, 0
    uint32_t styleFlags;
    int16_t rowGap;
    int16_t carried26;  ///< "carried" settings are the renderer's; nothing here draws by them
    int16_t carried27;
    int16_t carried28;
    int16_t carried29;
    int16_t lineStep;
    int16_t carried31;
    int16_t carried32;
    uint32_t carriedBlock[4];
    int16_t tileSize;
    int16_t method;
    uint32_t methodFlags;
    uint32_t textFlags;
    uint16_t locale;  ///< 0 is the user's default
    uint8_t reserved726[10];

    bool operator==(const SStampSet&) const = default;
};
static_assert(sizeof(SStampSet) == 736);
static_assert(offsetof(SStampSet, number) == 584);
static_assert(offsetof(SStampSet, positionX) == 592);
static_assert(offsetof(SStampSet, face) == 608);
static_assert(offsetof(SStampSet, color) == 672);
static_assert(offsetof(SStampSet, carriedBlock) == 696);
static_assert(offsetof(SStampSet, textFlags) == 720);
static_assert(offsetof(SStampSet, locale) == 724);

/// Makes `record` a copy of `source`, cut or padded with zeros, and writes its version and size.
void InitializeStampSet(SStampSet& record, const void* source = nullptr, size_t sourceSize = 0);

}  // namespace Stamp
