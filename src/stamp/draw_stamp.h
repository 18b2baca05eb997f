// Draws a stamp for one page of a job, into memory that can be handed to the renderer.
#pragma once

#include <memory>
#include <optional>

#include "kxui/stamp.h"
#include "stamp/stamp_record.h"

namespace StampExport {

/// Both blocks are null for a blank stamp in print mode.
struct DrawnStamp {
    std::unique_ptr<BYTE[]> info;  ///< a BITMAPINFO with its colour table
    std::unique_ptr<BYTE[]> bits;
    POINT origin{};
};

class CDrawStamp {
public:
    /// The record's text must be final. Nothing for a request that makes no sense or cannot be drawn.
    static std::optional<DrawnStamp> Draw(const Stamp::SStampSet& record, const KX_STAMP_JOB& job,
                                          const KX_STAMP_REQUEST& request);
};

}  // namespace StampExport
