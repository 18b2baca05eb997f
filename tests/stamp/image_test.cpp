/*
 * Checks how a stamp record becomes pixels: the choice of font, the placing of text, frame, circle
 * and picture, the colours, and the reuse and release of drawing results. Most tests change a
 * record from the shared builders, render it through CStampImage and compare ink boxes or colour
 * counts, mostly on a 300 x 400 area. Others redirect a system call to supply fixed fonts, to make
 * drawing fail, or to count loads and live handles. Area and paper size are set on an image before
 * it is rendered, since without an area there is no result at all.
 */
#include <array>
#include <gtest/gtest.h>
#include <olectl.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/bytes.h"
#include "stamp/drawing/stamp_font.h"
#include "stamp/drawing/stamp_picture.h"
#include "tests/stamp/pixels.h"

namespace {

using namespace Stamp;
using namespace stamp_test;
using enum CStampImage::Purpose;

// Compares the four sides one by one through member pointers, so a failure prints the whole actual
// rectangle beside the side that is off.
void ExpectNear(const RECT& actual, const RECT& expected, int tolerance) {
    for (LONG RECT::*side : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom}) {
        EXPECT_NEAR(actual.*side, expected.*side, tolerance) << testing::PrintToString(actual);
    }
}

// Replaces the system's font list with five known faces, so the expected answers do not depend on
// what is installed. Raster faces are refused even by name, while symbol and stroke faces are
// accepted by name but passed over as the fallback.
TEST(StampFont, ResolvesTheFaceByExactNameOrFallsBack) {
    const auto installed = REDIRECT(EnumFontFamiliesExW, [](auto, HDC dc, auto, FONTENUMPROCW call, LPARAM context,
                                                            auto) {
        // The faces take the character set of the device context in use, so they count as native
        // on a machine with any code page.
        const auto own = static_cast<BYTE>(GetTextCharset(dc));
        const std::pair<LOGFONTW, DWORD> faces[] = {
            {{.lfCharSet = own, .lfFaceName = L"Dots"}, RASTER_FONTTYPE},
            {{.lfCharSet = SYMBOL_CHARSET, .lfFaceName = L"Signs"}, TRUETYPE_FONTTYPE},
            {{.lfCharSet = own, .lfFaceName = L"Strokes"}, 0},
            {{.lfCharSet = own, .lfFaceName = L"First"}, TRUETYPE_FONTTYPE},
            {{.lfCharSet = own, .lfFaceName = L"Second"}, TRUETYPE_FONTTYPE}};
        // Stops at the first callback that returns zero, as the real enumeration does, so the
        // resolver can end the search early.
        return std::ranges::all_of(faces, [&](auto& face) { return call(&face.first, nullptr, face.second, context); });
    });
    for (const wchar_t* face : {L"Second", L"Signs", L"Strokes"}) EXPECT_EQ(ResolveFaceName(face), face);
    // A different case, a raster face and no name all end at First: Dots is raster, Signs has the
    // symbol character set and Strokes is not TrueType, so First is the earliest face that
    // qualifies.
    for (const wchar_t* face : {L"second", L"Dots", L""}) EXPECT_EQ(ResolveFaceName(face), L"First");
}

TEST(StampFont, IsSizedByTheTextAndNeverAtARightAngle) {
    CStampCopy stamp(TextStamp());
    // The escapement is the angle negated, because GDI counts anticlockwise. Right angles are
    // shifted by a tenth of a degree: 0 gives -1, and -1800 gives 1799 instead of 1800, while 450
    // is simply -450.
    for (const auto& [angle, escapement] : {std::pair{0, -1}, {450, -450}, {-1800, 1799}}) {
        stamp.SetValue(angle, Item::kAngle);
        const LOGFONTW font = CStampFont(stamp, L"0123456789", 1500).GetLogFont();
        EXPECT_EQ(font.lfEscapement, escapement);
        // Ten characters in a length of 1500 give a height of 150, whatever the angle.
        EXPECT_EQ(font.lfHeight, 150);
    }
}

// On the 300 x 400 preview a size of 50 means 150 pixels, centred at (150, 200). Frame and circle
// therefore both run from 75 to 225 across; the circle is also 150 high, from 125 to 275.
TEST(StampImage, DrawsTextFrameAndCircleWhereTheyArePlaced) {
    SStampSet record = TextStamp();
    const RECT plain = Preview(record).InkBox();
    ExpectNear(plain, {78, 181, 222, 219}, 4);
    // What follows the first line break must not change the drawing of a text stamp.
    EXPECT_EQ(Preview(TextStamp(L"HHHH\r\nsecond line")), Preview(record));

    record.styleFlags = style_flag::kFrame;
    ExpectNear(Preview(record).InkBox(), {75, 171, 225, 229}, 2);

    record.styleFlags = style_flag::kCircle;
    const Pixels circled = Preview(record);
    ExpectNear(circled.InkBox(), {75, 125, 225, 275}, 1);
    // This point lies inside the circle's bounding box but 70 pixels from the centre in both
    // directions, about 99 in all, which is beyond the radius of 75. It stays white only if the
    // shape is round.
    EXPECT_EQ(circled.At(80, 130), kWhite);
    // The strip through the middle does not reach the circle's outline, so black found here must
    // be the text.
    EXPECT_GT(circled.Count(kBlack, {100, 190, 200, 210}), 100);
}

// At 45 degrees clockwise the text falls from the upper left to the lower right. The upper right
// corner must be empty, which it would not be if the angle were taken anticlockwise.
TEST(StampImage, TurnsTextClockwise) {
    SStampSet record = TextStamp(L"HHHHHHHH");
    record.angle = 450;
    const Pixels page = Preview(record);
    EXPECT_GT(page.Count(kBlack, {75, 125, 125, 175}), 50);
    EXPECT_GT(page.Count(kBlack, {175, 225, 225, 275}), 50);
    EXPECT_EQ(page.Count(kBlack, {175, 125, 225, 175}), 0);
}

TEST(StampImage, PreviewsTheChosenColourAtItsDensity) {
    for (SStampSet record : {TextStamp(), PatternStamp(placement::kRows, method::kWatermark)}) {
        record.color[0] = 255;
        record.density = 50;
        // Density mixes the colour with white: at 50 the red channel stays at 255, while the two
        // zero channels rise to 127.
        EXPECT_GT(Preview(record).Count(RGB(255, 127, 127)), 500) << record.placement;
        record.method = method::kSecurity;
        // The security method gives a fixed light tint of 200 in the zero channels, though the
        // density is still 50.
        EXPECT_GT(Preview(record).Count(RGB(255, 200, 200)), 500) << record.placement;
    }
}

// Tells three outcomes apart: no value at all before an area is set, a white bitmap from Render,
// and a value holding a null handle in print mode. Callers that test only the optional would take
// the last one for a bitmap.
TEST(StampImage, ABlankStampIsWhiteOrNoBitmapAtAll) {
    const std::pair<Item, CStampDataValue> causes[] = {
        {Item::kText, L""}, {Item::kDensity, 0}, {Item::kSize, 0}, {Item::kNumber, 0}, {Item::kPositionX, INT_MAX}};
    for (const auto& [item, value] : causes) {
        CStampImage image(TextStamp(), kExport);
        // TextStamp is centred by a preset; free placement lets the position entry in the table
        // take effect.
        image.SetValue(placement::kFree, Item::kPlacement);
        image.SetValue(value, item);
        EXPECT_EQ(image.GetStampBitmap(WindowDC().get(), RenderMode::kPrint), std::nullopt) << "no area yet";
        image.SetStampAreaSize(30, 40);
        EXPECT_EQ(Render(image).Count(kWhite), 30 * 40) << static_cast<int>(item);
        EXPECT_EQ(image.GetStampBitmap(WindowDC().get(), RenderMode::kPrint), HBITMAP{}) << static_cast<int>(item);
    }
}

// The changes pile up on one image, so each comparison also covers the changes before it. The
// fresh image is built from the changed image's own record, so a difference means that something
// kept from an earlier drawing was not renewed.
TEST(StampImage, AfterAChangeShowsWhatAFreshImageWould) {
    const harness::TempFolder folder;
    harness::PutFile(folder / L"a.bmp", PictureFile(24));
    const std::pair<Item, CStampDataValue> changes[] = {
        {Item::kColor, 0xFF0000}, {Item::kDensity, 40},   {Item::kPositionPreset, position_preset::kTopLeft},
        {Item::kSize, 30},        {Item::kAngle, 300},    {Item::kFrame, 1},
        {Item::kRowGap, 10},      {Item::kNumber, 0},     {Item::kNumber, 2},
        {Item::kMethod, 2},       {Item::kReverse, 1},    {Item::kPlacement, placement::kTiles},
        {Item::kTileSize, 2},     {Item::kText, L"other"}};
    for (const SStampSet& start : {TextStamp(), PictureStamp(folder / L"a.bmp"), PatternStamp(placement::kRows, 1)}) {
        CStampImage image(start, kPreview);
        image.SetStampAreaSize(300, 400);
        image.SetPaperSize(3000, 4000);
        // Draws once before the first change, so that there are earlier results which could
        // wrongly be reused.
        Render(image);
        for (const auto& [item, value] : changes) {
            image.SetValue(value, item);
            EXPECT_TRUE(Render(image) == Preview(image.CopyRecord())) << static_cast<int>(item);
        }
    }
}

// TextOutW fails from the second step on, so the moved stamp can appear only if the text drawn
// earlier is reused.
TEST(StampImage, MovingAStampDoesNotDrawItsTextAgain) {
    CStampImage image(TextStamp(), kPreview);
    image.SetStampAreaSize(300, 400);
    const Pixels before = Render(image);
    const auto broken = REDIRECT(TextOutW, [](auto...) { return FALSE; });
    image.SetValue(position_preset::kTop, Item::kPositionPreset);
    EXPECT_LT(Render(image).InkBox().top, before.InkBox().top);
    image.SetPreviewText(L"new");
    // New text has to be drawn, and the failing TextOutW then gives no value. This also shows that
    // the redirection was in force during the move.
    EXPECT_EQ(image.GetStampBitmap(WindowDC().get(), RenderMode::kFullPage), std::nullopt);
}

// Keeps a set of handles: creating calls add to it and deleting calls take away. The test itself
// deletes none of the bitmaps it is given, because they belong to the image.
TEST(StampImage, AThousandRenderingsLeakNoGdiObject) {
    std::set<void*> live;
    const auto made = [&](auto original, auto... arguments) {
        const auto object = original(arguments...);
        live.insert(object);
        return object;
    };
    // Handles that were not recorded also pass through here; erasing them changes nothing.
    const auto deleted = [&](auto original, auto object) {
        live.erase(object);
        return original(object);
    };
    const auto fonts = REDIRECT(CreateFontIndirectW, made);
    const auto pens = REDIRECT(CreatePen, made);
    const auto sections = REDIRECT(CreateDIBSection, made);
    const auto bitmaps = REDIRECT(CreateCompatibleBitmap, made);
    const auto displays = REDIRECT(CreateDCW, made);
    const auto contexts = REDIRECT(CreateCompatibleDC, made);
    const auto objectsDeleted = REDIRECT(DeleteObject, deleted);
    const auto contextsDeleted = REDIRECT(DeleteDC, deleted);

    const harness::TempFolder folder;
    harness::PutFile(folder / L"a.bmp", PictureFile(24));
    harness::PutFile(folder / L"b.bmp", PictureFile(8));
    SStampSet records[] = {TextStamp(L"A text long enough for a small font"), PictureStamp(folder / L"a.bmp"),
                           PatternStamp(placement::kRows, 1), PatternStamp(placement::kTiles, 2),
                           PictureStamp(folder / L"b.bmp")};
    records[0].styleFlags = style_flag::kFrame;
    records[4].density = 50;
    CStampImage image({}, kPreview);
    image.SetStampAreaSize(30, 40);
    image.SetPaperSize(600, 800);
    for (int count = 0; count < 1000; ++count) {
        // The record differs from the one before on each of the 1000 passes, so the image has to
        // replace its drawing instead of handing out the last one. Each of the five records comes
        // up 200 times.
        image.SetRecord(records[count % std::size(records)]);
        ASSERT_TRUE(image.GetStampBitmap(WindowDC().get(), RenderMode::kFullPage));
    }
    // The image still holds its last drawing here. An empty set would mean that the redirections
    // recorded nothing, and the check below would prove nothing.
    EXPECT_FALSE(live.empty());
    // An empty area makes the image give up what it holds while it is still alive.
    image.SetStampAreaSize(0, 0);
    EXPECT_TRUE(live.empty());

    // The export draws pictures straight onto the page and reads their colour tables.
    for (int count = 0; count < 200; ++count) {
        // A new image on each pass ends with the loop body, so here the destructor must release
        // everything.
        CStampImage exported(records[count % std::size(records)], kExport);
        exported.SetStampAreaSize(30, 40);
        exported.SetPaperSize(600, 800);
        ASSERT_TRUE(exported.GetStampBitmap(WindowDC().get(), RenderMode::kPrint));
    }
    EXPECT_TRUE(live.empty());
}

// The angle of 450 is set to show that pictures ignore it. The 40 x 20 picture becomes 150 x 75
// pixels, centred, so its box runs from 163 to 238 down the page.
TEST(StampPicture, IsDrawnUprightAndLightenedAtEveryDepth) {
    const harness::TempFolder folder;
    for (const int depth : {8, 16, 24}) {
        SCOPED_TRACE(depth);
        harness::PutFile(folder / L"a.bmp", PictureFile(depth));
        SStampSet record = PictureStamp(folder / L"a.bmp");
        record.density = 50;
        record.angle = 450;
        CStampImage image(record, kExport);
        image.SetStampAreaSize(300, 400);
        for (const Pixels& page : {Preview(record), Render(image, RenderMode::kPrint)}) {
            ExpectNear(page.InkBox(), {75, 163, 225, 238}, 1);
            // The file is red in its upper left quarter and blue elsewhere. At half density the
            // upper point is about (255, 127, 127) and the lower one about (127, 127, 255); a
            // picture drawn upside down would swap them. The tolerance leaves room for the coarse
            // steps of 16-bit colour.
            EXPECT_GT(GetRValue(page.At(90, 170)), 245);
            EXPECT_NEAR(GetBValue(page.At(90, 170)), 127, 5);
            EXPECT_NEAR(GetRValue(page.At(90, 230)), 127, 5);
        }
        BITMAP exported;
        GetObjectW(*image.GetStampBitmap(WindowDC().get(), RenderMode::kPrint), sizeof exported, &exported);
        // The exported bitmap keeps the depth of the picture file.
        EXPECT_EQ(exported.bmBitsPixel, depth);
    }
    const SIZE reduced = StampPicture(folder / L"a.bmp").GetPictureSize(10);
    // The given width is 10 and the height follows the proportions: 10 * 20 / 40 = 5.
    EXPECT_EQ(ToPoint(reduced), (Point{10, 5}));
}

TEST(StampPicture, KeepsThePageWhiteWhenItsColourTableHasNoRoomForWhite) {
    // 16 x 8 pixels at 1 bit, red on the left and blue on the right.
    constexpr LONG kWidth = 16, kHeight = 8;
    // 14 + 40 + 2 * 4 = 62 bytes come before the pixels.
    constexpr DWORD kStart = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD);
    Bytes file;
    Append(file, BITMAPFILEHEADER{0x4D42, kStart + kHeight * 4, 0, 0, kStart});
    Append(file, BITMAPINFOHEADER{40, kWidth, kHeight, 1, 1, BI_RGB, 0, 0, 0, 2, 0});
    // RGBQUAD stores blue first, so the first entry is red and the second blue.
    Append(file, std::array<RGBQUAD, 2>{{{0, 0, 255, 0}, {255, 0, 0, 0}}});
    // Sixteen 1-bit pixels fill two bytes, and two more pad the row to a multiple of four. The
    // 0x00 byte is eight red pixels, the 0xFF byte eight blue ones.
    for (int row = 0; row < kHeight; ++row) Append(file, std::array<uint8_t, 4>{0x00, 0xFF, 0, 0});
    const harness::TempFolder folder;
    harness::PutFile(folder / L"a.bmp", std::string(file.begin(), file.end()));

    CStampImage image(PictureStamp(folder / L"a.bmp"), kExport);
    image.SetStampAreaSize(300, 400);
    const Pixels page = Render(image, RenderMode::kPrint);
    EXPECT_EQ(page.At(0, 0), kWhite);
    // Whatever is not white must be exactly red or blue, so a blended or substituted colour fails
    // here.
    EXPECT_EQ(page.Count(kWhite), 300 * 400 - page.Count(kRed) - page.Count(kBlue));
    EXPECT_GT(page.Count(kRed), 1000);
    EXPECT_GT(page.Count(kBlue), 1000);
}

// Each case overwrites four bytes of a sound 8-bit file and must give 24 bits and no colours.
// Offsets 0 and 10 are in the file header; 14, 28 and 46 are the info header's size, depth and
// number of colours.
TEST(StampPicture, DamagedHeadersGiveTheDefaultFormat) {
    const struct {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {{"magic", 0, 0},
                 {"pixels inside the file header", 10, 5},
                 {"pixels beyond the file", 10, ~0u},
                 {"header size", 14, ~0u},
                 {"depth", 28, 7},
                 {"more colours than there is room for", 46, ~0u}};
    const harness::TempFolder folder;
    harness::PutFile(folder / L"a.bmp", PictureFile(8));
    // The undamaged file gives its two colours, so the cases below fail on the damage and not on
    // the file.
    EXPECT_EQ(ReadPictureFormat(folder / L"a.bmp").colors.size(), 2u);
    for (const auto& c : cases) {
        // Starts from a fresh copy, so the damage of one case does not carry over to the next.
        std::string file = PictureFile(8);
        std::memcpy(file.data() + c.offset, &c.value, sizeof c.value);
        harness::PutFile(folder / L"a.bmp", file);
        const DibFormat format = ReadPictureFormat(folder / L"a.bmp");
        EXPECT_TRUE(format.depth == 24 && format.colors.empty()) << c.what;
    }
}

TEST(StampPicture, OnlyFilesReachTheLoaderAndComIsReadyForThem) {
    const harness::TempFolder folder;
    harness::PutFile(folder / L"a.bmp", PictureFile(24));
    int loads = 0;
    const auto loader = REDIRECT(OleLoadPicturePath, [&](auto original, auto... arguments) {
        ++loads;
        // Initialising COM again returns S_FALSE only if this thread already has it, so the code
        // under test must have done so before it calls the loader.
        EXPECT_EQ(ComScope().result(), S_FALSE);
        return original(arguments...);
    });
    // The URL of a file that exists, a web address, a device name and no path: none may reach the
    // loader, and the stamp then draws nothing.
    for (const std::wstring& path :
         {L"file:///" + (folder / L"a.bmp"), L"http://printer.invalid/a.bmp" + std::wstring(), std::wstring(L"NUL"),
          std::wstring()}) {
        EXPECT_EQ(Preview(PictureStamp(path)).InkBox(), RECT{});
    }
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(StampPicture(folder / L"a.bmp"));
    // The same file by its plain path is loaded once, which shows that the counter works.
    EXPECT_EQ(loads, 1);
}

TEST(StampPicture, ABitmapShorterThanItsHeadersPromiseNeverReachesTheLoader) {
    const harness::TempFolder folder;
    int loads = 0;
    const auto loader = REDIRECT(OleLoadPicturePath, [&](auto original, auto... arguments) {
        ++loads;
        return original(arguments...);
    });
    // The sound file has 54 + 40 * 20 * 3 = 2454 bytes. A width of 0x00112000, or 1122304 pixels,
    // would need over three million bytes for a single row, and pixels starting at 0x10000 = 65536
    // would lie far past the end.
    const struct {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {{"a width of a million pixels", 18, 0x00112000},
                 {"no width", 18, 0},
                 {"pixels that start beyond the end", 10, 0x10000},
                 {"an unknown depth", 28, 7},
                 {"a header that ends beyond the file", 14, 0x20000028}};
    for (const auto& c : cases) {
        std::string file = PictureFile(24);
        std::memcpy(file.data() + c.offset, &c.value, sizeof c.value);
        harness::PutFile(folder / L"a.bmp", file);
        EXPECT_FALSE(StampPicture(folder / L"a.bmp")) << c.what;
    }
    EXPECT_EQ(loads, 0);
    harness::PutFile(folder / L"a.bmp", PictureFile(24));
    // The undamaged file is accepted, so the refusals above come from the changed bytes.
    EXPECT_TRUE(StampPicture(folder / L"a.bmp"));
}

}  // namespace
