/*
 * Checks in the print preferences what the adjusted preview shows when bitmap resources are cut
 * short: a slider move during the cut must keep the bitmap handle already shown, and a move after
 * the redirect has left its scope must replace it.
 */
#include <gtest/gtest.h>

#include "harness/redirect.h"
#include "harness/sheets.h"
#include "sample/ui/color/ids.h"
#include "sample/ui/more_options/ids.h"

namespace {

HBITMAP ShownPreview(harness::UiDriver& ui) {
    HBITMAP shown = nullptr;
    ui.Do([&] {
        shown = reinterpret_cast<HBITMAP>(SendMessageW(ui.Item(IDC_COLOR_ADJUSTED), STM_GETIMAGE, IMAGE_BITMAP, 0));
    });
    return shown;
}

TEST(ColorPreview, KeepsThePictureItHasWhenTheNextOneHoldsFewerPixelsThanItSays) {
    const harness::TestPrinter printer;
    harness::Preferences ui(printer);
    ui.OpenPageWith(IDC_CORRECTION_ADVANCED);
    ui.Press(IDC_CORRECTION_CUSTOM);
    ui.Press(IDC_CORRECTION_ADVANCED);
    const HBITMAP first = ShownPreview(ui);
    ASSERT_NE(first, nullptr);
    {
        // Every bitmap of the resources now ends in the middle of its pixels.
        const auto cut = REDIRECT(SizeofResource, [](auto original, HMODULE module, HRSRC found) -> DWORD {
            // Half of the size still covers a bitmap's header, so it is the pixels that come up
            // short. Resources of up to 256 bytes are reported whole.
            const DWORD size = original(module, found);
            return size > 256 ? size / 2 : size;
        });
        ui.Slide(IDC_COLOR_YELLOW, 10);
        EXPECT_EQ(ShownPreview(ui), first) << "the previous picture stays";
    }
    ui.Slide(IDC_COLOR_YELLOW, -10);
    EXPECT_NE(ShownPreview(ui), first) << "a whole picture is shown again";
    ui.Cancel();
}

}  // namespace
