/*
 * Checks the patterns that cover a whole page, as rows of text or as repeated tiles. The row tests
 * either count ink in the preview or redirect TextOutW to collect the strings and heights that are
 * written, which shows line order, spacing and text length without reading pixels. The last test
 * renders an export twice from one image, once with the area equal to the paper and once smaller.
 */
#include <gtest/gtest.h>

#include "harness/redirect.h"
#include "tests/stamp/pixels.h"

namespace {

using namespace Stamp;
using namespace stamp_test;

/// The texts that a preview writes, row by row. The stamp must not be turned.
std::vector<std::wstring> RowsOf(const SStampSet& record, int* rowStep = nullptr) {
    // Keyed by height, so the rows come out from top to bottom whatever the order of the calls.
    // Turned text would spread one row over several heights.
    std::map<int, std::wstring> rows;
    const auto written = REDIRECT(TextOutW, [&](auto, HDC, int, int y, const wchar_t* text, int length) {
        rows[y] += std::wstring(text, length) + L'|';
        // Reports success without drawing, so the preview completes and the page stays blank.
        return TRUE;
    });
    Preview(record);
    // Needs at least two rows, so pass rowStep only for a record that writes them.
    if (rowStep) *rowStep = std::next(rows.begin())->first - rows.begin()->first;
    std::vector<std::wstring> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) texts.push_back(row.second);
    return texts;
}

TEST(StampPattern, RowsCoverThePaperAtEveryAngle) {
    for (const int16_t angle : {0, 300, 900, -1350, 1800}) {
        SStampSet record = PatternStamp(placement::kRows, method::kWatermark);
        record.angle = angle;
        const Pixels page = Preview(record);
        // Splits the 300 x 400 page into 48 squares of 50 pixels; an empty one means that turned
        // rows left a gap, most likely in a corner.
        for (int y = 0; y < 400; y += 50) {
            for (int x = 0; x < 300; x += 50) ASSERT_GT(page.Count(kBlack, {x, y, x + 50, y + 50}), 0) << angle;
        }
    }
    SStampSet record = PatternStamp(placement::kRows, method::kWatermark);
    record.angle = 1900;
    // 1900 is past the accepted 1800, so the image gives no value and Render throws when it asks
    // for it.
    EXPECT_THROW(Preview(record), std::bad_optional_access);
}

TEST(StampPattern, RowsTakeTheLinesInTurn) {
    SStampSet record = PatternStamp(placement::kRows, method::kWatermark, L"a\r\nb\r\nc\r\n\r\n");
    // Each row starts two lines further on than the one above: the first with a, the second with
    // c. The empty lines at the end of the text take no turn.
    record.lineStep = 2;
    record.rowGap = 10;
    int step = 0;
    auto rows = RowsOf(record, &step);
    EXPECT_TRUE(rows.at(0).starts_with(L"a|b|c|a|"));
    EXPECT_TRUE(rows.at(1).starts_with(L"c|a|"));
    EXPECT_NEAR(step, 40 + 15, 1);

    record.rowGap = -1000;
    RowsOf(record, &step);
    // A large negative gap would move the rows upwards or not at all; the step is held at 1, so
    // the rows still advance down the page.
    EXPECT_EQ(step, 1);

    // An empty first line leaves the pattern without rows, although a second line has text.
    EXPECT_TRUE(RowsOf(PatternStamp(placement::kRows, method::kWatermark, L"\r\nb")).empty());
    record = PatternStamp(placement::kRows, method::kWatermark, std::wstring(70, L'H'));
    EXPECT_EQ(RowsOf(record).at(0).find(L'|'), 12u) << "eleven fit the paper's width";
    record.size = 1;
    // At size 1 the paper's width no longer sets the limit, and the 70 letters are cut to 63.
    EXPECT_EQ(RowsOf(record).at(0).find(L'|'), 63u);
}

TEST(StampPattern, ReversedItPreviewsWhiteOnTheColour) {
    SStampSet record = PatternStamp(placement::kRows, method::kSecurity);
    const Pixels plain = Preview(record);
    record.methodFlags = method_flag::kReverse;
    // The tint must fill exactly the pixels that were white before, so both drawings have the same
    // shapes with the colours exchanged.
    EXPECT_EQ(Preview(record).Count(RGB(200, 200, 200)), plain.Count(kWhite));
    EXPECT_GT(plain.Count(kWhite), 300 * 400 / 2);
}

TEST(StampPattern, AnExportIsTheOneTileOrTheTiledPaper) {
    SStampSet record = PatternStamp(placement::kTiles, method::kSecurity, L"|HHHHHHHHHHHH|\r\nH\r\nH");
    record.size = 100;
    record.angle = 300;
    CStampImage image(record, CStampImage::Purpose::kExport);
    image.SetPaperSize(4096, 6144);
    // Area and paper are equal here, which asks for the tile itself.
    image.SetStampAreaSize(4096, 6144);
    const Pixels tile = Render(image, RenderMode::kPrint);
    EXPECT_EQ(ToPoint({tile.width, tile.height}), (Point{2048, 2048}));
    const RECT ink = tile.InkBox();
    // White on all four sides shows that the turned text was not cut off at the edge of the tile.
    EXPECT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < 2048 && ink.bottom < 2048);
    EXPECT_GT(SizeOf(ink).cx, 1400);

    // One sixteenth of the paper, so the 2048 tile shrinks to 128 and the page holds 2 x 3 of
    // them. The first and the last must carry nearly the same ink.
    image.SetStampAreaSize(256, 384);
    const Pixels page = Render(image, RenderMode::kPrint);
    EXPECT_GT(page.Count(kBlack, {0, 0, 128, 128}), 100);
    EXPECT_NEAR(page.Count(kBlack, {128, 256, 256, 384}), page.Count(kBlack, {0, 0, 128, 128}), 50);
}

}  // namespace
