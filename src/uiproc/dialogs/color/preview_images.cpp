/*
 * Draws the preview pictures. A reference picture only swaps its bitmap resource; an adjusted one
 * reads a 24-bit resource, runs its pixels through the colour engine with the current settings and
 * shows the result as a new bitmap. Each refresh starts again from the resource, so adjustments do
 * not pile up. When a step fails, Refresh returns before it replaces the picture.
 */
#include "uiproc/dialogs/color/preview_images.h"

#include <vector>

#include "datamgr/log_printer.h"
#include "platform/bytes.h"
#include "uiproc/dialogs/color/preview_parameters.h"
#include "uiproc/framework/context/setting_value.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {
namespace {

constexpr int32_t kOutputColorMonochrome = output_color::kMonochrome;

}  // namespace

bool CPreviewImage::OnInitDialog() {
    imageId_ = ChooseImage();
    if (!adjusted_ && imageId_) SetBitmap(imageId_);
    return true;
}

WORD CPreviewImage::ChooseImage() const {
    if (const WORD own = const_cast<CPreviewImage*>(this)->GetImageId()) return own;
    if (!Manager() || !Model()) return 0;
    const ColorPreviewImageIds& ids = Manager()->GetColorPreviewImageIds();
    const bool monochrome = SettingValue(*Model(), fid::kOutputColor) == kOutputColorMonochrome;
    if (adjusted_) return monochrome ? ids.adjustedMonochrome : ids.adjustedColor;
    return monochrome ? ids.referenceMonochrome : ids.referenceColor;
}

void CPreviewImage::Refresh() {
    if (!adjusted_) {
        const WORD wanted = ChooseImage();
        // imageId_ moves on only after SetBitmap succeeds, so a failed change is tried again at
        // the next refresh.
        if (wanted && wanted != imageId_ && SetBitmap(wanted)) imageId_ = wanted;
        return;
    }
    UIRes::IUIResource* resource = Resource();
    const DataMgr::CLogPrinterInk* printer = Hub() ? Hub()->GetLogPrinter() : nullptr;
    const auto parameters = Model() ? PreviewParameters(*Model(), printer ? printer->defaultGamma : 0) : std::nullopt;
    if (!resource || !parameters || !imageId_) return;
    HRSRC found = resource->FindRes(MAKEINTRESOURCEW(imageId_), RT_BITMAP, 0);
    HGLOBAL loaded = found ? resource->LoadRes(found, RT_BITMAP) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return;
    const ByteReader bitmap(data, resource->SizeofRes(found, RT_BITMAP));
    const auto header = bitmap.At<BITMAPINFOHEADER>(0);
    // The limits also bound the arithmetic below: a stride is at most 12288 bytes, and the buffer
    // at most 12288 x 4096, about 50 million bytes.
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biBitCount != 24 ||
        header->biCompression != BI_RGB || header->biWidth <= 0 || header->biHeight <= 0 || header->biWidth > 4096 ||
        header->biHeight > 4096) {
        return;  // the preview pictures are 24-bit and bottom-up
    }
    // DIB rows are padded to four bytes: a width of 5 has 15 pixel bytes, and (15 + 3) / 4 * 4
    // gives 16.
    const int32_t stride = (header->biWidth * 3 + 3) / 4 * 4;
    const uint64_t size = static_cast<uint64_t>(stride) * header->biHeight;
    // Pixels are taken from straight after the header, by its own biSize, because a header may be
    // longer than BITMAPINFOHEADER.
    const auto pixels = bitmap.Slice(header->biSize, size);
    if (!pixels) return;  // a bitmap that holds fewer pixels than it says

    const ColorImageDescription description{.width = header->biWidth,
                                            .height = header->biHeight,
                                            .bitsPerPixel = 24,
                                            .format = color_format::kBgr24 | color_format::kIgnoredBit,
                                            .stride = stride};
    std::vector<uint8_t> adjusted(static_cast<size_t>(size));
    ColorAdjustHandle engine = nullptr;
    if (ColorAdjustCreate(&description, pixels->data(), &engine) != color_status::kOk) return;
    const int status = ColorAdjustImage(engine, &*parameters, &description, adjusted.data());
    // Freed before the status is looked at, so success and failure both release the engine. It
    // must go before the resource pixels do, since it keeps a pointer to them.
    ColorAdjustDestroy(engine);
    if (status != color_status::kOk) return;

    BITMAPINFO info{};
    info.bmiHeader = *header;
    // Only the BITMAPINFOHEADER part was copied, so the size of a longer source header must not be
    // carried over.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    const WindowDC screen;
    HBITMAP made = CreateDIBitmap(screen.get(), &info.bmiHeader, CBM_INIT, adjusted.data(), &info, DIB_RGB_COLORS);
    if (made) SetBitmapHandle(made);
}

void CXICImage::Refresh() {
    if (!Manager()) return;
    // The family's table of pictures says which values have one.
    const WORD image = Manager()->GetPreviewImageId(ModelValue());
    if (image && image != shown_ && SetBitmap(image)) shown_ = image;
}

}  // namespace UIProc
