#include "stamp/drawing/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Stamp {

int Round(double value) {
    constexpr double kLimit = 1 << 29;
    return static_cast<int>(std::clamp(std::floor(value + 0.5), -kLimit, kLimit));
}

double ToRadians(int tenthsOfDegree) {
    return tenthsOfDegree * 2 * std::numbers::pi / 3600;
}

double Point::Length() const {
    return std::sqrt(x * x + y * y);
}

Rect ToRect(const RECT& rect) {
    return {static_cast<double>(rect.left), static_cast<double>(rect.top), static_cast<double>(rect.right),
            static_cast<double>(rect.bottom)};
}

Quad ToQuad(const Rect& rect) {
    return {{{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}}};
}

Point CentreOf(const Quad& quad) {
    return (quad[0] + quad[2]) / 2;
}

Rect BoundsOf(const Quad& quad) {
    Rect bounds;
    for (const Point& corner : quad) ExtendRect(bounds, corner);
    return bounds;
}

Quad MoveQuad(Quad quad, Point by) {
    for (Point& corner : quad) corner = corner + by;
    return quad;
}

Quad RoundQuad(Quad quad) {
    for (Point& corner : quad) corner = ToPoint({Round(corner.x), Round(corner.y)});
    return quad;
}

void ExtendRect(Rect& rect, Point point) {
    if (rect.IsEmpty()) rect = {point.x, point.y, point.x, point.y};
    rect = {std::min(rect.left, point.x), std::min(rect.top, point.y), std::max(rect.right, point.x),
            std::max(rect.bottom, point.y)};
}

Point RotatePoint(double radians, Point centre, Point point) {
    const Point arm = point - centre;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return centre + Point{cosine * arm.x - sine * arm.y, cosine * arm.y + sine * arm.x};
}

Quad RotateQuad(double radians, Point centre, Quad quad) {
    for (Point& corner : quad) corner = RotatePoint(radians, centre, corner);
    return quad;
}

Quad RotateRect(int tenthsOfDegree, const Rect& rect) {
    return RoundQuad(RotateQuad(ToRadians(tenthsOfDegree), rect.Centre(), ToQuad(rect)));
}

RECT RotatedBounds(int tenthsOfDegree, const Rect& rect) {
    return BoundsOf(RotateRect(tenthsOfDegree, rect)).Rounded();
}

}  // namespace Stamp
