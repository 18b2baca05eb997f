// Points, rectangles and quadrilaterals on a page whose y axis points down.
#pragma once

#include <windows.h>

#include <array>

namespace Stamp {

/// Rounds half upward, and keeps the result small enough that sums and differences cannot overflow.
int Round(double value);
double ToRadians(int tenthsOfDegree);

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    /// A divisor of 0 leaves the point as it is.
    Point operator/(double divisor) const { return divisor == 0 ? *this : Point{x / divisor, y / divisor}; }
    bool operator==(const Point&) const = default;

    double Length() const;
    POINT Rounded() const { return {Round(x), Round(y)}; }
};

inline Point ToPoint(SIZE size) {
    return {static_cast<double>(size.cx), static_cast<double>(size.cy)};
}

/// Starts out empty.
struct Rect {
    double left = 0;
    double top = 0;
    double right = -1;
    double bottom = -1;

    static Rect OfSize(SIZE size) { return {0, 0, ToPoint(size).x, ToPoint(size).y}; }
    bool operator==(const Rect&) const = default;

    bool IsEmpty() const { return *this == Rect{}; }
    Point Size() const { return {right - left, bottom - top}; }
    Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Rect Moved(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    RECT Rounded() const { return {Round(left), Round(top), Round(right), Round(bottom)}; }
};

Rect ToRect(const RECT& rect);
inline SIZE SizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

/// Clockwise from what was the top-left corner.
using Quad = std::array<Point, 4>;

Quad ToQuad(const Rect& rect);
Point CentreOf(const Quad& quad);
Rect BoundsOf(const Quad& quad);
Quad MoveQuad(Quad quad, Point by);
Quad RoundQuad(Quad quad);

void ExtendRect(Rect& rect, Point point);

/// A positive angle turns clockwise.
Point RotatePoint(double radians, Point centre, Point point);
Quad RotateQuad(double radians, Point centre, Quad quad);
/// The corners of `rect`, turned about its centre and rounded.
Quad RotateRect(int tenthsOfDegree, const Rect& rect);
RECT RotatedBounds(int tenthsOfDegree, const Rect& rect);

}  // namespace Stamp
