#include <gtest/gtest.h>

#include "stamp/drawing/stamp_calc.h"
#include "stamp/drawing/stamp_error.h"
#include "tests/stamp/pixels.h"

namespace {

using namespace Stamp;
using namespace stamp_test;

constexpr ContentSize kText{{300, 100}, {300, 100}};

Placement Place(const SStampSet& record, SIZE area, const ContentSize& content = kText) {
    const CStampCopy stamp(record);
    return CStampCalc(stamp, area).ComputePlacement(content);
}

TEST(StampPlacement, SizesAgainstTheLimitingSideOrTheDiagonal) {
    const struct {
        SIZE area;
        int16_t angle, reference;
        RECT bounds;
    } cases[] = {
        {{1000, 2000}, 0, size_reference::kPage, {0, 834, 1000, 1167}},
        {{1000, 1200}, 900, size_reference::kPage, {300, 0, 700, 1200}},
        {{300, 400}, 0, size_reference::kDiagonal, {-100, 117, 400, 284}},
        {{300, 400}, 900, size_reference::kDiagonal, {67, -50, 234, 450}},
    };
    for (const auto& c : cases) {
        SStampSet record = TextStamp();
        record.size = 100;
        record.angle = c.angle;
        record.sizeReference = c.reference;
        EXPECT_EQ(Place(record, c.area).bounds, c.bounds);
    }
    EXPECT_EQ(RotatedBounds(900, {0, 0, 100, 50}), (RECT{25, -25, 75, 75}));
    EXPECT_THROW(Place(TextStamp(), {0, 100}), ErrorEnum);
    EXPECT_THROW(Place(TextStamp(), {100, 100}, {}), ErrorEnum);
}

TEST(StampPlacement, TheCircleGoesThroughTheCornersOfTheText) {
    SStampSet record = TextStamp();
    record.styleFlags = style_flag::kCircle;
    const ContentSize circled{{500, 500}, {400, 300}};
    Placement placed = Place(record, {600, 800}, circled);
    EXPECT_EQ(placed.bounds, (RECT{150, 250, 450, 550}));
    EXPECT_EQ(BoundsOf(placed.text).Size(), (Point{240, 180}));

    record.sizeReference = size_reference::kDiagonal;
    placed = Place(record, {600, 800}, circled);
    EXPECT_EQ(BoundsOf(placed.text).Size(), (Point{500, 375}));
    EXPECT_EQ(SizeOf(placed.bounds).cx, 625);
}

TEST(StampPlacement, FollowsThePresetOnlyWhenToldTo) {
    const POINT corners[] = {{-150, -50}, {150, 350}, {0, 0},   {0, 700},   {300, 0},
                             {300, 700},  {150, 0},   {0, 350}, {300, 350}, {150, 700}};
    SStampSet record = TextStamp();
    record.positionX = record.positionY = -50;
    record.positionPreset = 0;
    for (const auto& [x, y] : corners) {
        ++record.positionPreset;
        EXPECT_EQ(Place(record, {600, 800}).bounds, (RECT{x, y, x + 300, y + 100})) << record.positionPreset;
    }
    record.placement = placement::kFree;
    EXPECT_EQ(Place(record, {600, 800}).bounds, (RECT{-150, -50, 150, 50}));
}

}  // namespace
