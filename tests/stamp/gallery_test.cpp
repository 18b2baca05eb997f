// Every kind of stamp, drawn as a preview and as the renderer gets it. With KXUI_PICTURES set to a folder, each
// drawing is also saved there for a person to look at.

#include <gtest/gtest.h>

#include <functional>

#include "harness/test_printer.h"
#include "kxui/stamp.h"
#include "tests/stamp/pixels.h"

namespace {

using namespace Stamp;
using namespace stamp_test;

// These are pixels in the proportions of A4: 210 x 297 millimetres doubled.
constexpr SIZE kArea{420, 594};
constexpr SIZE kPaper{4961, 7016};  // A4 at 600 dots per inch

// Does nothing unless KXUI_PICTURES is set. The folder must already exist, because Save creates
// just the file and throws when it cannot, which would fail the test that asked for the picture.
void Keep(const Pixels& page, const std::wstring& name) {
    if (const wchar_t* folder = _wgetenv(L"KXUI_PICTURES")) page.Save(folder + (L"/stamp-" + name) + L".bmp");
}

// The paper size is given beside the much smaller area, so the preview is about a twelfth of the
// paper in each direction (4961 / 420).
Pixels PreviewOnA4(const SStampSet& record) {
    CStampImage image(record, CStampImage::Purpose::kPreview);
    image.SetStampAreaSize(kArea.cx, kArea.cy);
    image.SetPaperSize(kPaper.cx, kPaper.cy);
    return Render(image);
}

/// Through the export, with the text's red and blue put back where a bitmap has them.
Pixels Exported(const SStampSet& record, SIZE area) {
    KX_STAMP_JOB job{.userName = L"ann", .documentName = L"plan", .copyNumber = 3};
    KX_STAMP_REQUEST request{
        .width = kPaper.cx, .height = kPaper.cy, .mode = KX_STAMP_PRINT, .areaWidth = area.cx, .areaHeight = area.cy};
    BITMAPINFO* info = nullptr;
    void* bits = nullptr;
    // This check does not stop the function when it fails, so the next line throws before a null
    // info could be read.
    EXPECT_TRUE(CreateStampBitmap(&info, &bits, &record, sizeof record, &job, sizeof job, &request, sizeof request));
    if (!info) throw std::runtime_error("nothing exported");
    // Runs after the return value has been built. Pixels copies what it needs out of info and
    // bits, so releasing them here leaves the result intact.
    const ScopeExit release([&] { DeleteStampBitmap(&info, &bits); });
    // Picture stamps are left out of the swap: their colour table is taken as it comes. For the
    // other types the swap happens in place, before Pixels reads the table to turn indexes into
    // colours.
    if (record.type != type::kPicture) {
        for (RGBQUAD& entry : std::span(info->bmiColors, ColorTableSize(info->bmiHeader.biBitCount))) {
            std::swap(entry.rgbRed, entry.rgbBlue);
        }
    }
    return Pixels(*info, bits);
}

// The change runs after the defaults, so it can override size and colour as well as add to them.
// Without one the text is a dark red: 200 red, 0 green, 40 blue.
SStampSet Styled(const std::function<void(SStampSet&)>& change, const std::wstring& text = L"CONFIDENTIAL") {
    SStampSet record = TextStamp(text);
    record.size = 80;
    record.color[0] = 200;
    record.color[2] = 40;
    change(record);
    return record;
}

TEST(StampGallery, EveryKindDrawsInsideThePage) {
    const harness::TempFolder folder;
    for (const int depth : {8, 16, 24}) {
        harness::PutFile(folder / (L"picture" + std::to_wstring(depth) + L".bmp"), PictureFile(depth));
    }
    // Only the 16-bit picture is lightened, to a density of 50; the other two depths keep 100.
    const auto picture = [&](int depth) {
        SStampSet record = PictureStamp(folder / (L"picture" + std::to_wstring(depth) + L".bmp"));
        record.size = 60;
        record.density = depth == 16 ? 50 : 100;
        return record;
    };
    // Angles are in tenths of a degree, so 300 turns the rows by 30 degrees. The text has a
    // variable and a second line, so both reach the preview and the export.
    const auto pattern = [](int kind, int method) {
        SStampSet record = PatternStamp(kind, method, L"COPY 'user'\r\nDo not copy");
        record.angle = 300;
        record.size = 10;
        record.color[2] = 255;
        record.rowGap = 20;
        return record;
    };
    // The names label failures and become part of the saved file names, so two entries with the
    // same name would overwrite each other's pictures.
    const std::pair<const wchar_t*, SStampSet> kinds[] = {
        {L"text", Styled([](SStampSet&) {})},
        {L"framed", Styled([](SStampSet& r) { r.styleFlags = style_flag::kFrame | style_flag::kBold; })},
        {L"circled", Styled([](SStampSet& r) { r.styleFlags = style_flag::kCircle; }, L"PAID")},
        {L"rotated", Styled([](SStampSet& r) { r.angle = 300; })},
        {L"rotated-framed", Styled([](SStampSet& r) { r.angle = -450, r.styleFlags = style_flag::kFrame; })},
        {L"circled-turned", Styled([](SStampSet& r) { r.angle = -300, r.styleFlags = style_flag::kCircle; }, L"PAID")},
        {L"upright-framed", Styled([](SStampSet& r) { r.angle = 900, r.styleFlags = style_flag::kFrame; })},
        {L"upside-down-italic",
         Styled([](SStampSet& r) { r.angle = 1800, r.styleFlags = style_flag::kItalic | style_flag::kUnderline; })},
        {L"diagonal", Styled([](SStampSet& r) { r.angle = 547, r.sizeReference = size_reference::kDiagonal; })},
        {L"top-left", Styled([](SStampSet& r) { r.positionPreset = position_preset::kTopLeft, r.density = 40; })},
        {L"picture-palette", picture(8)},
        {L"picture-16-light", picture(16)},
        {L"picture-24", picture(24)},
        {L"rows", pattern(placement::kRows, method::kWatermark)},
        {L"rows-security", pattern(placement::kRows, method::kSecurity)},
        {L"tiles", pattern(placement::kTiles, method::kSecurity)},
    };
    for (const auto& [name, record] : kinds) {
        SCOPED_TRACE(harness::Utf8(name));
        const Pixels preview = PreviewOnA4(record);
        // A page without ink gives an empty rectangle, which fails the comparisons of right with
        // left and bottom with top.
        const RECT ink = preview.InkBox();
        EXPECT_TRUE(ink.left >= 0 && ink.top >= 0 && ink.right > ink.left && ink.bottom > ink.top);
        // More than 83160 of the 249480 pixels must stay white, which catches a stamp that floods
        // the page.
        EXPECT_GT(preview.Count(kWhite), kArea.cx * kArea.cy / 3);
        Keep(preview, name);
        Keep(Exported(record, kArea), name + std::wstring(L"-export"));
    }
    // With the area as large as the paper, a tiled pattern is exported as its single tile and not
    // as a covered page.
    Keep(Exported(pattern(placement::kTiles, method::kSecurity), kPaper), L"tiles-export-tile");
}

}  // namespace
