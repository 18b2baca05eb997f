// Where the poster picture draws its tiles: pure integer geometry, so that a layout can be checked without a window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace UIProc {

struct PosterShape {
    uint32_t layout = 0;                      ///< the element of the poster function: 1 two tiles, 2 to 4 a square grid
    int32_t paperWidth = 0, paperLength = 0;  ///< 1/10 mm
    bool portrait = true;                     ///< the orientation
};

/// 2, 4, 9 or 16 for layouts 1 to 4; 0 for any other.
int PosterTileCount(uint32_t layout);
/// The mask that would skip every tile of the layout.
uint32_t PosterFullMask(uint32_t layout);

struct PosterPicture {
    RECT poster{};
    std::vector<RECT> tiles;  ///< tile i is bit i of the skipped-tile mask
    int gridSide = 0;
    bool wide = false;  ///< the two tiles of layout 1 lie side by side
    int sideRatio = 0;  ///< the longer drawing side over the shorter, in whole numbers
};

/// The tiles inside the client rectangle; none for an unknown layout or a paper without a width or a length.
PosterPicture LayOutPoster(const PosterShape& shape, const RECT& client);

/// The tile under a point of the control, or -1.
int PosterTileAt(const PosterPicture& picture, POINT point);

}  // namespace UIProc
