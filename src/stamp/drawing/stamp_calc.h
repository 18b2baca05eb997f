// How large a stamp is on the stamp area, and where it lands.
#pragma once

#include <optional>

#include "stamp/drawing/geometry.h"
#include "stamp/stamp_data.h"

namespace Stamp {

/// The unrotated sizes of what a stamp shows.
struct ContentSize {
    SIZE outer;  ///< the circle's square when there is a circle, else the same as `text`
    SIZE text;   ///< or the picture
};

/// In whole pixels of the stamp area.
struct Placement {
    Quad outer{};
    Quad text{};
    RECT bounds{};
};

/// Throws `ErrorEnum` for an area without extent and for content too small to be scaled.
class CStampCalc {
public:
    CStampCalc(const IStampData& stamp, SIZE area);

    /// Between percentages, measured from the area's centre, and pixels.
    Point ToAreaPoint(Pair percent) const;
    Pair ToRelativePoint(POINT pixel) const;

    Placement ComputePlacement(const ContentSize& content) const;
    /// The position, in percent, that `positionPreset` gives a stamp of that placement's size.
    Pair GetPositionForPreset(const Placement& placed, int positionPreset) const;

private:
    struct FitOptions {
        double scale = 1;
        bool text = false;
        bool circle = false;
        bool diagonal = false;
        std::optional<double> longerSide;  ///< in place of the area, the length that the longer side gets
        std::optional<double> factor;      ///< or the factor itself
    };
    struct Fitted {
        Quad quad;
        Rect bounds;
    };

    Fitted Fit(SIZE size, const FitOptions& options) const;
    void PlaceOnArea(Placement& placed) const;
    Point GetCentre(SIZE stampSize, int positionPreset) const;

    const IStampData& stamp_;
    Point area_;
};

}  // namespace Stamp
