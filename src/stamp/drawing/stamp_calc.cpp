#include "stamp/drawing/stamp_calc.h"

#include <algorithm>

#include "stamp/drawing/stamp_error.h"

namespace Stamp {

CStampCalc::CStampCalc(const IStampData& stamp, SIZE area) : stamp_(stamp), area_(ToPoint(area)) {
    Require(area.cx > 0 && area.cy > 0, ErrorEnum::kInvalidArgument);
}

Point CStampCalc::ToAreaPoint(Pair percent) const {
    return {(percent.x + 50.0) * area_.x / 100, (percent.y + 50.0) * area_.y / 100};
}

Pair CStampCalc::ToRelativePoint(POINT pixel) const {
    return {Round(pixel.x * 100.0 / area_.x - 50), Round(pixel.y * 100.0 / area_.y - 50)};
}

CStampCalc::Fitted CStampCalc::Fit(SIZE size, const FitOptions& options) const {
    Quad upright = ToQuad(Rect::OfSize(size));
    Quad turned = RotateQuad(ToRadians(stamp_.GetDrawAngle()), {}, upright);
    const auto [width, height] = BoundsOf(options.circle || options.diagonal ? upright : turned).Size();

    double reference = area_.x, measure = width;
    if (options.factor) {
        reference = *options.factor;
        measure = 1;
    } else if (options.longerSide) {
        reference = *options.longerSide;
        measure = std::max(width, height);
    } else if (options.diagonal) {
        reference = Round(area_.Length());
        measure = options.text ? width : std::max(width, height);
    } else if (area_.y * width < area_.x * height) {
        reference = area_.y;
        measure = height;
    }
    Require(Round(measure) != 0);

    for (Quad* quad : {&upright, &turned}) {
        for (Point& corner : *quad) corner = corner * reference * options.scale / measure;
    }
    return {turned, BoundsOf(options.circle ? upright : turned)};
}

Placement CStampCalc::ComputePlacement(const ContentSize& content) const {
    if (stamp_.GetInteger(Item::kNumber) == number::kNone) return {};
    const FitOptions sized{.scale = stamp_.GetInteger(Item::kSize) / 100.0,
                           .text = stamp_.IsTextStamp(),
                           .circle = stamp_.IsTextStamp() && stamp_.IsSet(Item::kCircle),
                           .diagonal = stamp_.GetInteger(Item::kSizeReference) == size_reference::kDiagonal};

    // The circle passes through the corners of the text: whichever of the two is sized, the other follows.
    Fitted outer = Fit(sized.diagonal ? content.text : content.outer, sized);
    Quad text = RoundQuad(outer.quad);
    if (sized.circle && sized.diagonal) {
        outer = Fit(content.outer, {.circle = true, .longerSide = Round((text[2] - text[0]).Length())});
    } else if (sized.circle) {
        const int diameter = Round(ToPoint(content.text).Length());
        Require(diameter != 0);
        text = RoundQuad(Fit(content.text, {.factor = outer.bounds.Size().x / diameter}).quad);
    }

    Placement placed{RoundQuad(outer.quad), text, outer.bounds.Rounded()};
    PlaceOnArea(placed);
    return placed;
}

void CStampCalc::PlaceOnArea(Placement& placed) const {
    const Point centre = GetCentre(SizeOf(placed.bounds), stamp_.GetInteger(Item::kPositionPreset));
    for (Quad* quad : {&placed.outer, &placed.text}) *quad = RoundQuad(MoveQuad(*quad, centre - CentreOf(*quad)));
    const Rect bounds = ToRect(placed.bounds);
    placed.bounds = bounds.Moved(centre - bounds.Centre()).Rounded();
}

Point CStampCalc::GetCentre(SIZE stampSize, int positionPreset) const {
    const Point first = ToPoint(stampSize) / 2, middle = area_ / 2, last = area_ - first;
    switch (stamp_.GetInteger(Item::kPlacement) == placement::kPreset ? positionPreset : position_preset::kFree) {
        case position_preset::kCentre: return middle;
        case position_preset::kTopLeft: return first;
        case position_preset::kBottomLeft: return {first.x, last.y};
        case position_preset::kTopRight: return {last.x, first.y};
        case position_preset::kBottomRight: return last;
        case position_preset::kTop: return {middle.x, first.y};
        case position_preset::kLeft: return {first.x, middle.y};
        case position_preset::kRight: return {last.x, middle.y};
        case position_preset::kBottom: return {middle.x, last.y};
        default: return ToAreaPoint(stamp_.GetValue(Item::kPosition).GetPair());
    }
}

Pair CStampCalc::GetPositionForPreset(const Placement& placed, int positionPreset) const {
    return ToRelativePoint(GetCentre(SizeOf(placed.bounds), positionPreset).Rounded());
}

}  // namespace Stamp
