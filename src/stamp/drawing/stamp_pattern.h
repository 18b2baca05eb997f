// Stamps whose text is repeated over the whole paper.
#pragma once

#include <windows.h>

#include <string>

#include "platform/handles.h"
#include "stamp/stamp_data.h"

namespace Stamp {

struct PatternRequest {
    std::wstring text;  ///< expanded, with all its lines
    SIZE paper;
    SIZE area;
    bool preview;  ///< laid out at a tenth of the paper's size
    int depth;
    COLORREF ink;  ///< for a depth without colour table; with one the text is entry 0, and black
    bool invert;
};

/// The pattern at the size of the area. An exported tile pattern whose area is the paper is its one tile, which the
/// renderer repeats. Failures throw `ErrorEnum`.
UniqueBitmap ComposePattern(const IStampData& stamp, HDC dc, const PatternRequest& request);

}  // namespace Stamp
