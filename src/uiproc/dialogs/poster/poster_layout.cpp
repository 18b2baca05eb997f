#include "uiproc/dialogs/poster/poster_layout.h"

#include <algorithm>

namespace UIProc {

namespace {

constexpr int kInset = 5;
constexpr int kGap = 5;
constexpr int32_t kMostStretch = 3;

int GridSide(uint32_t layout) {
    return layout >= 1 && layout <= 4 ? static_cast<int>(layout == 1 ? 1 : layout) : 0;
}

}  // namespace

int PosterTileCount(uint32_t layout) {
    return layout == 1 ? 2 : GridSide(layout) * GridSide(layout);
}

uint32_t PosterFullMask(uint32_t layout) {
    const int count = PosterTileCount(layout);
    return count == 0 ? 0 : (count >= 32 ? 0xFFFFFFFF : (1u << count) - 1);
}

PosterPicture LayOutPoster(const PosterShape& shape, const RECT& client) {
    PosterPicture picture;
    const int side = GridSide(shape.layout);
    if (side == 0 || shape.paperWidth <= 0 || shape.paperLength <= 0) return picture;
    picture.gridSide = side;

    // The drawing size: layout 1 lays its two tiles along the long side.
    int64_t a = shape.paperWidth, b = shape.paperLength;
    if (shape.layout == 1 ? shape.portrait : !shape.portrait) std::swap(a, b);

    // The square area, centred along the longer side of the client rectangle.
    const int clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
    const int square = std::min(clientWidth, clientHeight);
    RECT area{client.left + (clientWidth - square) / 2, client.top + (clientHeight - square) / 2, 0, 0};
    area.right = area.left + square;
    area.bottom = area.top + square;
    InflateRect(&area, -kInset, -kInset);
    const int64_t W = std::max<int64_t>(area.right - area.left, 0), H = std::max<int64_t>(area.bottom - area.top, 0);

    int64_t width = 0, height = 0;
    if (shape.layout != 1) {
        if (a > b) {
            if (a / b > kMostStretch) a = kMostStretch * b;
            width = W;
            height = (b * 1000 / a) * W / 1000;
        } else {
            if (b / a > kMostStretch) b = kMostStretch * a;
            height = H;
            width = (a * 1000 / b) * H / 1000;
            if (width > W) width = height = W;
        }
    } else {
        const int32_t across = shape.portrait ? shape.paperWidth : shape.paperLength;
        const int32_t along = shape.portrait ? shape.paperLength : shape.paperWidth;
        picture.wide = across > along || (across == along && !shape.portrait);
        if (picture.wide) {
            width = W;
            height = (b * 1000 / a) * W / 1000;
        } else {
            int64_t tall = H;
            if ((a * 1000 / b) * H / 1000 > W - 10) tall = W - 10;
            height = H;
            width = (a * 1000 / b) * tall / 1000;
        }
    }
    picture.sideRatio = static_cast<int>(std::max(a, b) / std::max<int64_t>(std::min(a, b), 1));

    // Centred in the client rectangle.
    const int left = client.left + static_cast<int>((clientWidth + kGap - width) / 2);
    const int top = client.top + static_cast<int>((clientHeight + kGap - height) / 2);
    picture.poster = {left, top, left + static_cast<int>(width), top + static_cast<int>(height)};

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    if (shape.layout == 1) {
        for (int k = 0; k < 2; ++k) {
            if (picture.wide) {
                picture.tiles.push_back(
                    {left + k * w / 2, top + h / 4, left + (k + 1) * w / 2 - kGap, top + 3 * h / 4});
            } else {
                picture.tiles.push_back(
                    {left + w / 4, top + k * h / 2, left + 3 * w / 4, top + (k + 1) * h / 2 - kGap});
            }
        }
        return picture;
    }
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            picture.tiles.push_back({left + column * w / side, top + row * h / side,
                                     left + (column + 1) * w / side - kGap, top + (row + 1) * h / side - kGap});
        }
    }
    return picture;
}

int PosterTileAt(const PosterPicture& picture, POINT point) {
    for (size_t i = 0; i < picture.tiles.size(); ++i) {
        if (PtInRect(&picture.tiles[i], point)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace UIProc
