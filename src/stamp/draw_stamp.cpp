#include "stamp/draw_stamp.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "platform/text.h"
#include "stamp/drawing/stamp_image.h"

static_assert(sizeof(KX_STAMP_JOB) == 1636);
static_assert(offsetof(KX_STAMP_JOB, computerName) == 530 && offsetof(KX_STAMP_JOB, printerName) == 562);
static_assert(offsetof(KX_STAMP_JOB, documentName) == 1084 && offsetof(KX_STAMP_JOB, copyNumber) == 1608);
static_assert(sizeof(KX_STAMP_REQUEST) == 40);
static_assert(offsetof(KX_STAMP_REQUEST, left) == 12 && offsetof(KX_STAMP_REQUEST, areaWidth) == 20);

namespace StampExport {
namespace {

using namespace Stamp;

TextVariables JobVariables(const KX_STAMP_JOB& job, uint16_t locale) {
    const auto moment = [&](Variable variable) {
        return job.time.wYear ? GetVariableValue(variable, locale, &job.time).value_or(L"") : L"";
    };
    return {.values = {{Variable::kUser, std::wstring(BoundedText(job.userName))},
                       {Variable::kComputer, std::wstring(BoundedText(job.computerName))},
                       {Variable::kDocument, std::wstring(BoundedText(job.documentName))},
                       {Variable::kDate, moment(Variable::kDate)},
                       {Variable::kTime, moment(Variable::kTime)},
                       {Variable::kCopyNumber, job.copyNumber ? std::to_wstring(job.copyNumber) : L""}}};
}

/// 0, which no size accepts, for the one height that has no positive counterpart.
int Magnitude(LONG height) {
    return height == LONG_MIN ? 0 : std::abs(height);
}

bool SetSizes(CStampImage& image, const KX_STAMP_REQUEST& request) {
    const bool areaIsPaper = request.areaWidth == 0 && request.areaHeight == 0;
    const int width = areaIsPaper ? request.width : request.areaWidth;
    const int height = Magnitude(areaIsPaper ? request.height : request.areaHeight);
    return width > 0 && image.SetStampAreaSize(width, height) &&
           image.SetPaperSize(request.width, Magnitude(request.height));
}

std::optional<DrawnStamp> ReadPixels(HDC dc, HBITMAP bitmap, const KX_STAMP_REQUEST& request) {
    BITMAP rendered;
    if (GetObjectW(bitmap, sizeof rendered, &rendered) != sizeof rendered) return std::nullopt;
    const WORD depth = request.bitsPerPixel ? request.bitsPerPixel : rendered.bmPlanes * rendered.bmBitsPixel;
    const uint64_t size = RowBytes(rendered.bmWidth, depth) * rendered.bmHeight;
    if (size > INT_MAX) return std::nullopt;

    DrawnStamp drawn{std::make_unique<BYTE[]>(sizeof(BITMAPINFOHEADER) + ColorTableSize(depth) * sizeof(RGBQUAD)),
                     std::make_unique<BYTE[]>(static_cast<size_t>(size))};
    auto* info = reinterpret_cast<BITMAPINFO*>(drawn.info.get());
    const bool topDown = (request.areaWidth ? request.areaHeight : request.height) < 0;
    info->bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                       .biWidth = rendered.bmWidth,
                       .biHeight = topDown ? -rendered.bmHeight : rendered.bmHeight,
                       .biPlanes = 1,
                       .biBitCount = depth,
                       .biCompression = BI_RGB};
    if (GetDIBits(dc, bitmap, 0, rendered.bmHeight, drawn.bits.get(), info, DIB_RGB_COLORS) != rendered.bmHeight) {
        return std::nullopt;
    }
    return drawn;
}

}  // namespace

std::optional<DrawnStamp> CDrawStamp::Draw(const SStampSet& record, const KX_STAMP_JOB& job,
                                           const KX_STAMP_REQUEST& request) {
    if (request.bitsPerPixel != 0 && !IsDibDepth(request.bitsPerPixel)) return std::nullopt;
    CStampImage image(record, CStampImage::Purpose::kExport, request.bitsPerPixel);
    image.SetVariableValues(JobVariables(job, record.locale));
    if (!SetSizes(image, request)) return std::nullopt;

    const bool printing = request.mode == KX_STAMP_PRINT;
    const UniqueDC display = CreateDisplayDC();
    const auto bitmap = image.GetStampBitmap(display.get(), printing ? RenderMode::kPrint : RenderMode::kFullPage);
    if (!bitmap) return std::nullopt;
    if (!*bitmap) return DrawnStamp();

    auto drawn = ReadPixels(display.get(), *bitmap, request);
    if (const auto placed = image.GetStampQuad(); drawn && placed && printing) {
        drawn->origin = {std::max<LONG>(placed->bounds.left, 0), std::max<LONG>(placed->bounds.top, 0)};
    }
    return drawn;
}

}  // namespace StampExport
