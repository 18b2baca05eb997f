/*
 * Calls the stamp bitmap export directly and checks its pixels, the text it writes, its refusals
 * and its cleanup. A Call holds the arguments together with the two outputs, and releases an
 * earlier result before it creates the next, so a test can alter a field and call again. Most
 * tests use the functions linked in; the one on built-in texts swaps in those of an installed
 * driver, which has the resources.
 */
#include <gtest/gtest.h>

#include "datamgr/data_manager.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "kxui/stamp.h"
#include "stamp/stamp_manager.h"
#include "tests/stamp/pixels.h"
#include "uicore/ids.h"

namespace {

using namespace Stamp;
using namespace stamp_test;

/// One call of the export, with what it gave.
struct Call {
    // The bitmap is released even when an assertion ends the test early.
    ~Call() { Free(); }

    BOOL Create() {
        Free();
        return create(&info, &bits, &record, sizeof record, &job, sizeof job, &request, sizeof request);
    }
    // Also runs before the first creation, so the export must accept null outputs and report
    // success for them.
    void Free() { EXPECT_TRUE(destroy(&info, &bits) && !info && !bits); }

    /// What is written, or nothing when the call fails.
    std::optional<std::wstring> DrawnText() {
        std::wstring text;
        const auto written = REDIRECT(TextOutW, [&](auto, HDC, int, int, const wchar_t* line, int length) {
            // Replaces what came before, so with several lines the last one remains; these tests
            // write one.
            text.assign(line, length);
            return TRUE;
        });
        return Create() ? std::optional(text) : std::nullopt;
    }

    // These two come first so that a test can replace them by position in braces and leave the
    // other members at their defaults.
    decltype(&CreateStampBitmap) create = CreateStampBitmap;
    decltype(&DeleteStampBitmap) destroy = DeleteStampBitmap;
    SStampSet record = TextStamp();
    KX_STAMP_JOB job{};
    KX_STAMP_REQUEST request{.width = 300, .height = 400, .mode = KX_STAMP_PRINT};
    BITMAPINFO* info = nullptr;
    void* bits = nullptr;
};

TEST(StampExport, GivesThePageInEveryDepthWithRedAsTheFirstByte) {
    Call call;
    call.record.color[0] = 255;
    call.record.density = 50;
    call.record.positionPreset = position_preset::kTopRight;
    for (const WORD depth : {0, 4, 8, 24, 32}) {
        SCOPED_TRACE(depth);
        call.request.bitsPerPixel = depth;
        // Flips the sign in every round, so the depths alternate between top-down and bottom-up
        // pages, starting at -400.
        call.request.height = -call.request.height;
        ASSERT_TRUE(call.Create());
        EXPECT_EQ(call.info->bmiHeader.biBitCount, depth ? depth : 1);
        EXPECT_EQ(call.info->bmiHeader.biHeight, call.request.height);
        // The export writes the position back into the request; the stamp begins halfway across
        // the 300 pixels.
        EXPECT_EQ(ToPoint({call.request.left, call.request.top}), (Point{150, 0}));
        const Pixels page(*call.info, call.bits);
        // Half density turns white's 255 into 127 while red keeps 255. Red is the first byte,
        // where a DIB has blue, so it counts here as blue.
        EXPECT_GT(page.Count(RGB(127, 127, 255), {150, 0, 300, 60}), 500);
        EXPECT_EQ(page.Count(kWhite, {0, 60, 300, 400}), 300 * 340);
    }
    call.record.number = number::kNone;
    // No stamp is a success without a bitmap, and the 150 left from the last round must be reset.
    EXPECT_TRUE(call.Create() && !call.info && !call.bits && call.request.left == 0);
}

TEST(StampExport, RefusesBadRequestsAndLeavesItsOutputsNull) {
    // An area without a width, an unsupported depth, a zero height, a height that has no positive
    // counterpart, and a page of 32768 * 32769 * 4 = 4,295,098,368 bytes, which no longer fits in
    // 32 bits.
    const KX_STAMP_REQUEST requests[] = {{.width = 30, .height = 40, .areaHeight = 100},
                                         {.width = 30, .height = 40, .bitsPerPixel = 2},
                                         {.width = 30, .height = 0, .areaWidth = 30, .areaHeight = 40},
                                         {.width = 30, .height = LONG_MIN},
                                         {.width = 0x8000, .height = 0x8001, .bitsPerPixel = 32}};
    Call call;
    for (const auto& request : requests) {
        call.request = request;
        EXPECT_TRUE(!call.Create() && !call.info && !call.bits) << request.height;
    }

    call.request = {.width = 30, .height = 40};
    // The right sizes are 736, 1636 and 40; each row gets one of them wrong.
    for (const auto& [recordSize, jobSize, requestSize] : {std::tuple{0, 1636, 40}, {736, 1635, 40}, {736, 1636, 39}}) {
        // The outputs start out pointing at a local variable, so the export has to overwrite them
        // and must not try to free them.
        BITMAPINFO stale, *info = &stale;
        void* bits = &stale;
        EXPECT_FALSE(
            CreateStampBitmap(&info, &bits, &call.record, recordSize, &call.job, jobSize, &call.request, requestSize));
        EXPECT_TRUE(!info && !bits);
    }
    EXPECT_FALSE(CreateStampBitmap(nullptr, nullptr, nullptr, 736, nullptr, 1636, nullptr, 40));
    EXPECT_FALSE(DeleteStampBitmap(&call.info, nullptr));
}

TEST(StampExport, DrawsTheJobsOwnValues) {
    Call call;
    call.record = TextStamp(L"'user'/'pc'/'doc'/'col'/'date'");
    // An empty job leaves nothing of the variables, the date included, so the slashes remain.
    EXPECT_EQ(call.DrawnText(), L"////");

    call.record.locale = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    // The copy number is above 2,147,483,647 and would turn negative if printed as a signed 32-bit
    // value.
    call.job = {.time = {.wYear = 2031, .wMonth = 11, .wDay = 24},
                .userName = L"ann",
                .printerName = L"next field",
                .documentName = L"plan",
                .copyNumber = 4000000000};
    // Fills the computer name without a terminator, so reading must stop at the end of the array,
    // after 16 characters.
    std::ranges::fill(call.job.computerName, L'c');
    EXPECT_EQ(call.DrawnText(), L"ann/cccccccccccccccc/plan/4000000000/24.11.2031");
}

TEST(StampExport, TakesABuiltInTextFromThePrintersResources) {
    const harness::TestPrinter printer;
    Call call{DRIVER_EXPORT(printer, CreateStampBitmap), DRIVER_EXPORT(printer, DeleteStampBitmap)};
    {
        DataMgr::CDataManagerInk hub({.printer = printer.handle()});
        ASSERT_TRUE(hub.SetFunctionValue(fid::kStamp, 2, {.applyRecommendations = true}));
        call.record = hub.GetStampManagerA()->CopyRecord();
    }
    // Holds the printer handles opened and not yet closed. It must end up empty, even after the
    // call that fails.
    std::set<HANDLE> open;
    const auto opened = REDIRECT(OpenPrinterW, [&](auto original, auto name, HANDLE* handle, auto defaults) {
        return original(name, handle, defaults) && open.insert(*handle).second;
    });
    const auto closed = REDIRECT(ClosePrinter, [&](auto original, HANDLE handle) {
        open.erase(handle);
        return original(handle);
    });

    printer.name().copy(call.job.printerName, std::size(call.job.printerName));
    call.record.locale = MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_SAUDI_ARABIA);
    EXPECT_EQ(call.DrawnText(), L"DRAFT");
    call.record.textFlags |= text_flag::kInOwnLanguage;
    // The locale alone changed nothing; with the flag the text starts in the Arabic block, which
    // begins at U+0600.
    EXPECT_GE(call.DrawnText().value().at(0), L'\u0600');

    call.record.text[0] = L'\xFFF0';
    EXPECT_EQ(call.DrawnText(), std::nullopt) << "no such string";
    EXPECT_TRUE(open.empty());

    wcscpy(call.job.printerName, L"no such printer");
    EXPECT_EQ(call.DrawnText(), std::nullopt);
    // A final text is taken as it stands, so neither the printer nor its resources are needed and
    // the odd character itself is drawn.
    call.record.textFlags |= text_flag::kFinal;
    EXPECT_EQ(call.DrawnText(), L"\xFFF0");
}

}  // namespace
