"""Smooth drawing in the sample's colours. Coordinates are pixels of the finished picture; a box is (l, t, r, b)."""

import math

from PIL import Image, ImageDraw

INK, GRAY, LIGHT, PAPER = "#3b4552", "#8d98a5", "#d5dbe2", "#ffffff"
BLUE, SKY, GREEN, YELLOW, RED = "#1f6fc5", "#a9d3f5", "#3d9a50", "#f5c431", "#d8402f"
CYAN, MAGENTA = "#00aeef", "#ec008c"

# The strokes of the digits, in a box of 1 by 2.
DIGITS = {
    1: [(0.15, 0.4), (0.6, 0), (0.6, 2)],
    2: [(0, 0.4), (0.25, 0), (0.75, 0), (1, 0.4), (0.9, 0.85), (0, 2), (1, 2)],
    3: [(0, 0.2), (0.3, 0), (0.75, 0), (0.95, 0.45), (0.4, 0.95), (1, 1.4), (0.8, 1.95), (0.3, 2), (0, 1.8)],
    4: [(0.75, 2), (0.75, 0), (0, 1.4), (1.1, 1.4)],
}


class Canvas:
    SCALE = 4

    def __init__(self, width, height=None, background=(0, 0, 0, 0)):
        self.size = (width, height or width)
        self._image = Image.new("RGBA", tuple(side * self.SCALE for side in self.size), background)
        self._draw = ImageDraw.Draw(self._image)

    def _box(self, box):
        left, top, right, bottom = (round(value * self.SCALE) for value in box)
        return left, top, right - 1, bottom - 1

    def _points(self, points):
        return [(x * self.SCALE, y * self.SCALE) for x, y in points]

    def box(self, box, fill=None, outline=None, radius=0, width=1):
        self._draw.rounded_rectangle(self._box(box), radius * self.SCALE, fill, outline, round(width * self.SCALE))

    def oval(self, box, fill=None, outline=None, width=1):
        self._draw.ellipse(self._box(box), fill, outline, round(width * self.SCALE))

    def polygon(self, points, fill):
        self._draw.polygon(self._points(points), fill)

    def line(self, points, color=INK, width=1):
        self._draw.line(self._points(points), color, round(width * self.SCALE), joint="curve")

    def arrow(self, points, color=BLUE, width=1.5):
        (x0, y0), (x1, y1) = points[-2:]
        angle, head = math.atan2(y1 - y0, x1 - x0), 2 + 2 * width
        corners = [(x1 - head * math.cos(angle + turn), y1 - head * math.sin(angle + turn)) for turn in (0.55, 0, -0.55)]
        self.line([*points[:-1], ((corners[1][0] + x1) / 2, (corners[1][1] + y1) / 2)], color, width)
        self.polygon([(x1, y1), corners[0], corners[2]], color)

    def digit(self, number, center, height, color=INK):
        unit = height / 2
        self.line([(center[0] + (x - 0.5) * unit, center[1] + (y - 1) * unit) for x, y in DIGITS[number]], color,
                  max(1, height / 8))

    def sheet(self, box, lines=None):
        """A sheet of paper, with lines of text in the colour `lines`."""
        self.box(box, PAPER, INK)
        left, top, right, bottom = box
        margin = max(2, round((right - left) / 6))
        for y in range(round(top) + margin + 1, round(bottom) - margin, max(2, margin)) if lines else ():
            self.box((left + margin, y, right - margin, y + 1), lines)

    def photo(self, box):
        left, top, right, bottom = box
        width, height = right - left, bottom - top
        self.box(box, SKY)
        sun = min(width, height) / 4
        self.oval((right - 1.5 * sun, top + sun / 2, right - sun / 2, top + 1.5 * sun), YELLOW)
        self.polygon([(left, bottom), (left, top + 0.75 * height), (left + 0.35 * width, top + 0.4 * height),
                      (left + 0.65 * width, top + 0.75 * height), (right, top + 0.62 * height), (right, bottom)], GREEN)

    def image(self):
        return self._image.resize(self.size, Image.BOX)
