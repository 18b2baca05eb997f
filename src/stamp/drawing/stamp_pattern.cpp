#include "stamp/drawing/stamp_pattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stamp/drawing/geometry.h"
#include "stamp/drawing/stamp_dib.h"
#include "stamp/drawing/stamp_error.h"
#include "stamp/drawing/stamp_font.h"

namespace Stamp {
namespace {

constexpr int kPreviewDivisor = 10;
constexpr size_t kLongestLine = kTextBound - 1;
constexpr size_t kMostRowLines = 16;
constexpr size_t kMostTileLines = 3;
constexpr int kHalfTurn = 1800;
constexpr int kGapPixelsPerStep = 15;
constexpr int kWatermarkPixelsPerPercent = 20;
constexpr int kSecurityPixelsPerPercent = 16;
constexpr int kSmallestSecurityFont = 400;
constexpr int kTallestFont = 16384;  // a record may ask for any size; GDI would try to rasterise it
constexpr int kMostHalvings = 10;

struct Line {
    std::wstring text;
    SIZE extent{};
};

/// Without the empty lines at the end; none at all when the first is empty.
std::vector<Line> SplitLines(std::wstring_view text, size_t most) {
    constexpr std::wstring_view kBreak = L"\r\n";
    std::vector<Line> lines;
    while (!text.empty() && lines.size() < most) {
        const size_t end = std::min(text.find(kBreak), text.size());
        lines.push_back({std::wstring(text.substr(0, std::min(end, kLongestLine)))});
        text.remove_prefix(std::min(end + kBreak.size(), text.size()));
    }
    if (lines.empty() || lines.front().text.empty()) return {};
    while (lines.back().text.empty()) lines.pop_back();
    return lines;
}

/// Keeps one character more than fits, so that the line still reaches the paper's edge.
void FitLine(Line& line, const SelectedFont& font, double limit) {
    line.extent = font.Extent(line.text);
    while (line.text.size() > 1) {
        const SIZE shorter = font.Extent(std::wstring_view(line.text).substr(0, line.text.size() - 1));
        if (shorter.cx <= limit) return;
        line.text.pop_back();
        line.extent = shorter;
    }
}

class PatternPainter {
public:
    PatternPainter(const IStampData& stamp, HDC dc, const PatternRequest& request)
        : stamp_(stamp), dc_(dc), request_(request), angle_(stamp.GetInteger(Item::kAngle)) {}

    UniqueBitmap Compose() const {
        const bool areaIsPaper = !request_.preview && ToPoint(request_.area) == ToPoint(request_.paper);
        const bool tiles = stamp_.GetInteger(Item::kPlacement) == placement::kTiles;
        UniqueBitmap pattern = NewBitmap(tiles && areaIsPaper ? SIZE{TileSide(), TileSide()} : Paper());
        const Canvas source(dc_, pattern.get());
        Prepare(source);
        if (tiles && !IsWatermark()) {
            RepeatTile(source);
        } else {
            DrawRows(source);
        }
        if (areaIsPaper) return pattern;

        UniqueBitmap stretched = NewBitmap(request_.area);
        Canvas(dc_, stretched.get())
            .Stretch({0, 0, request_.area.cx, request_.area.cy}, source, BLACKONWHITE,
                     request_.invert ? NOTSRCCOPY : SRCCOPY);
        return stretched;
    }

private:
    bool IsWatermark() const { return stamp_.GetInteger(Item::kMethod) == method::kWatermark; }
    int Scaled(int pixels) const { return request_.preview ? pixels / kPreviewDivisor : pixels; }
    SIZE Paper() const { return {Scaled(request_.paper.cx), Scaled(request_.paper.cy)}; }
    int FontHeight(int pixels) const { return std::clamp(Scaled(pixels), 1, kTallestFont); }

    int TileSide() const {
        const int size = stamp_.GetInteger(Item::kTileSize);
        return size == tile::kSmall ? 2048 : size == tile::kMedium ? 3072 : 4096;
    }

    /// From the text's own axes, in which x runs along the writing, to the page's.
    Point Turned(Point point) const { return RotatePoint(ToRadians(angle_), {}, point); }

    UniqueBitmap NewBitmap(SIZE size) const {
        DibFormat format{request_.depth, std::vector(ColorTableSize(request_.depth), kBlackEntry)};
        if (!format.colors.empty()) format.colors.back() = kWhiteEntry;
        return CreateStampDib(dc_, size, format);
    }

    void Prepare(const Canvas& canvas) const {
        canvas.FillWhite();
        SetTextAlign(canvas.get(), TA_TOP | TA_LEFT);
        if (!canvas.HasColorTable()) SetTextColor(canvas.get(), request_.ink);
    }

    LOGFONTW DescribePatternFont(int height) const {
        LOGFONTW font = DescribeFont(stamp_);
        font.lfHeight = height;
        font.lfEscapement = font.lfOrientation = -angle_;
        font.lfClipPrecision = CLIP_STROKE_PRECIS;
        font.lfQuality = PROOF_QUALITY;
        return font;
    }

    void DrawRows(const Canvas& canvas) const {
        std::vector<Line> lines = SplitLines(std::wstring_view(request_.text).substr(0, kLongestLine), kMostRowLines);
        if (lines.empty()) return;
        Require(std::abs(angle_) <= kHalfTurn, ErrorEnum::kInvalidArgument);

        const int size = stamp_.GetInteger(Item::kSize);
        const int height = IsWatermark() ? size * kWatermarkPixelsPerPercent
                                         : size * kSecurityPixelsPerPercent + kSmallestSecurityFont;
        const SelectedFont font(canvas.get(), DescribePatternFont(FontHeight(height)));

        const Point paper = ToPoint(Paper()), along = Turned({1, 0});
        const double acrossPaper = 1 / std::max(std::abs(along.x) / paper.x, std::abs(along.y) / paper.y);
        for (Line& line : lines) FitLine(line, font, acrossPaper);

        const SIZE first = lines.front().extent;
        const int space = first.cx / static_cast<int>(lines.front().text.size()) / 2;
        const int gap = Scaled(stamp_.GetInteger(Item::kRowGap) * kGapPixelsPerStep);
        const int rowStep = std::max<int>(1, first.cy + gap);
        const int lineStep = stamp_.GetInteger(Item::kLineStep);

        // The square of the paper's diagonal covers the paper at every angle.
        const double reach = paper.Length() / 2;
        size_t rowStart = 0;
        for (double y = -reach; y < reach; y += rowStep) {
            size_t next = rowStart;
            for (double x = -reach; x < reach; next = (next + 1) % lines.size()) {
                const Line& line = lines[next];
                font.Write((paper / 2 + Turned({x, y})).Rounded(), line.text);
                x += std::max<int>(1, line.extent.cx + space);
            }
            rowStart = lineStep < 0 ? next : (rowStart + lineStep) % lines.size();
        }
    }

    /// The size of the lines, one below the other.
    static SIZE MeasureBlock(std::vector<Line>& lines, const SelectedFont& font) {
        SIZE block{};
        for (Line& line : lines) {
            line.extent = font.Extent(line.text);
            block = {std::max(block.cx, line.extent.cx), block.cy + lines.front().extent.cy};
        }
        return block;
    }

    void DrawTile(const Canvas& tile) const {
        std::vector<Line> lines = SplitLines(request_.text, kMostTileLines);
        if (lines.empty()) return;
        const int range = TileSide() - kSmallestSecurityFont;
        LOGFONTW description =
            DescribePatternFont(FontHeight(range * stamp_.GetInteger(Item::kSize) / 100 + kSmallestSecurityFont));

        const auto fits = [&] {
            const SIZE block = MeasureBlock(lines, SelectedFont(tile.get(), description));
            const SIZE turned = SizeOf(RotatedBounds(angle_, Rect::OfSize(block)));
            return std::max(turned.cx, turned.cy) <= tile.size().cx;
        };
        if (!fits()) {
            LONG fitting = 1, tooTall = description.lfHeight;
            for (int step = 0; step < kMostHalvings && tooTall - fitting > 1; ++step) {
                description.lfHeight = (fitting + tooTall) / 2;
                (fits() ? fitting : tooTall) = description.lfHeight;
            }
            description.lfHeight = fitting;
        }

        const SelectedFont font(tile.get(), description);
        double y = -MeasureBlock(lines, font).cy / 2.0;
        for (const Line& line : lines) {
            font.Write((ToPoint(tile.size()) / 2 + Turned({-line.extent.cx / 2.0, y})).Rounded(), line.text);
            y += lines.front().extent.cy;
        }
    }

    void RepeatTile(const Canvas& canvas) const {
        const int side = Scaled(TileSide());
        const UniqueBitmap bitmap = NewBitmap({side, side});
        const Canvas tile(dc_, bitmap.get());
        Prepare(tile);
        DrawTile(tile);
        for (int y = 0; y < canvas.size().cy; y += side) {
            for (int x = 0; x < canvas.size().cx; x += side) {
                canvas.Stretch({x, y, x + side, y + side}, tile, COLORONCOLOR);
            }
        }
    }

    const IStampData& stamp_;
    HDC dc_;
    const PatternRequest& request_;
    int angle_;
};

}  // namespace

UniqueBitmap ComposePattern(const IStampData& stamp, HDC dc, const PatternRequest& request) {
    return PatternPainter(stamp, dc, request).Compose();
}

}  // namespace Stamp
