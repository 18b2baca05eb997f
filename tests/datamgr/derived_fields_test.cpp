/*
 * Derives the dependent fields of a DEVMODE from the sample's default one and compares them, many
 * by byte offset. The fixture keeps its own capabilities, UI info, option, property data and
 * optional input, and Context() hands the context part to the code under test. A test changes the
 * model with Set or changes the fixture's fields, then calls Derive, which works on a copy of
 * devmode. A change passed to Derive therefore lasts for that one call, while a change made to
 * devmode itself holds until the test ends.
 */
#include "datamgr/devmode/derived_fields.h"

#include <gmock/gmock.h>

#include "datamgr/devmode/default_devmode.h"
#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "sample_queue.h"

namespace ConvDev {
namespace {

using UICore::Attr;

/// The sample's default DEVMODE, with the printer's capabilities and the elements' attributes open to change.
class Derived : public SampleQueue {
protected:
    // Built anew at each call, so it picks up what a test has changed in option, capabilities and
    // uiInfo since the last one.
    ConverterContext Context() {
        return {printer.handle(),
                option,
                *hub.GetPrinterInfo2(),
                *hub.GetDriverInfo2(),
                *hub.GetFilePathManager(),
                store(),
                model(),
                capabilities,
                uiInfo};
    }

    // A failed ASSERT_EQ leaves just this helper; the calling test runs on and then shows wrong
    // derived values as well.
    void Set(uint32_t function, uint32_t element, Attr id, int32_t value) {
        ASSERT_EQ(model().SetNodeIntAttribute(UICore::MakeElementKey(function, element), id, value), S_OK);
    }

    // The change runs before DeriveFields, so the derived fields see it. Taking a plain function
    // pointer lets the tables below hold the changes, but their lambdas cannot capture anything.
    DriverDevmode Derive(void (*change)(DriverDevmode&) = [](DriverDevmode&) {}) {
        DriverDevmode result = devmode;
        change(result);
        DeriveFields(Context(), {properties, input, false}, result);
        return result;
    }

    // Members are initialised in this order after SampleQueue, whose hub they read. The
    // capabilities and UI info are copies, so what a test sets in them outlasts a Reopen.
    DriverDevmode devmode = Default();
    DataMgr::CLogPrinterInk capabilities = *hub.GetLogPrinter();
    DataMgr::CUIInfoInk uiInfo = *hub.GetUIInfo();
    ConverterOption option{};
    PropertyData properties{};
    std::optional<DriverDevmode> input;
};

using D = DriverDevmode;

TEST_F(Derived, FrameFollowsTheCapabilities) {
    // With neither 0x1000 nor 0x2000 set the language is 3; 0x1000 alone gives 16 and 0x3000 gives
    // 17. The bit 0x10 adds 0x200 to the flags under language 3 and 0x1200 under 17, while the row
    // for 16 expects no flags.
    const struct {
        uint32_t capsInk1;
        uint16_t language;
        uint32_t defaultFlags;
    } cases[] = {{0, 3, 0x81}, {0x10, 3, 0x281}, {0x1010, 16, 0}, {0x3000, 17, 0x81}, {0x3010, 17, 0x1281}};
    for (const auto& c : cases) {
        capabilities.capsInk1 = c.capsInk1;
        // The rows rebuild the same devmode, so a value left over from the row before would fail
        // the next one.
        ASSERT_TRUE(MakeDefaultDevmode(Context(), devmode));
        EXPECT_EQ(devmode.common.printerLanguage, c.language) << c.capsInk1;
        EXPECT_EQ(devmode.model.defaultFlags, c.defaultFlags) << c.capsInk1;
    }

    // A zero field mask must not leave dmFields empty: the default mask is expected with 0x2400
    // added, which is DM_PRINTQUALITY and DM_YRESOLUTION, giving 0x0780BF0F.
    uiInfo.installDmFields = capabilities.baseResolution = 0;
    printer.SetIni(L"CommonDrvInfo", L"NXTPGEXT", L"2");
    Reopen();
    ASSERT_TRUE(MakeDefaultDevmode(Context(), devmode));
    EXPECT_EQ(devmode.pub.dmFields, 0x07809B0Fu | 0x2400);
    EXPECT_EQ(At<uint16_t>(devmode, 352), 3600);
    EXPECT_EQ(At<uint16_t>(devmode, 2442), 3600);
    EXPECT_EQ(At(devmode, 3816), 6u);
}

TEST_F(Derived, ElementFlagsAreCopiedAndCombined) {
    // The attributes go to the elements that the default DEVMODE selects; set on others they would
    // not reach the derived fields.
    Set(fid::kMediaType, kx100::kPlain, Attr::kFlag, 0x1000300);
    Set(fid::kPaperSize, DMPAPER_A4, Attr::kFlag, 0x20104);
    Set(fid::kOutputPaper, DMPAPER_A4, Attr::kFlag, 0x10400);
    Set(fid::kResolution, kx100::kNormal, Attr::kSubLevel, 42);
    devmode.model.capsInk2 = 1;
    devmode.common.capsCommon = 0x3000000;
    devmode.common.jobFlags = 0x200000;

    const D plain = Derive();
    EXPECT_EQ(At(plain, 3856), 0x1000300u);
    EXPECT_EQ(At<uint16_t>(plain, 2412), 0x100);
    EXPECT_EQ(At<uint16_t>(plain, 2416), 0x400);
    EXPECT_EQ(At<uint16_t>(plain, 2418), 2);
    EXPECT_EQ(At<uint16_t>(plain, 3896), 2);
    EXPECT_EQ(At<uint16_t>(plain, 344), 42);
    EXPECT_EQ(At(plain, 1512) & 4, 0u);
    EXPECT_EQ(At(plain, 2308), 0x6000u);
    EXPECT_EQ(At(plain, 3816) & 0xF0000, 0x60000u);

    // Zoom is the sole difference from the plain case. In the masked part of the word at 3816 the
    // bit 0x40000 stays, while 0x20000 gives way to 0x80000.
    const D zoomed = Derive([](D& d) { d.common.layoutFlags |= layout_flag::kZoom; });
    EXPECT_EQ(At(zoomed, 1512) & 4, 4u);
    EXPECT_EQ(At(zoomed, 2308), 0x6010u);
    EXPECT_EQ(At(zoomed, 3816) & 0xF0000, 0xC0000u);
}

TEST_F(Derived, MarginsFollowTheModeAndThePaper) {
    // The distinct values tell which attribute was read. Margins lists left, top, right, bottom:
    // the top value 7 appears second, the left value 44 first and the right value 3 third.
    Set(fid::kPaperSize, DMPAPER_A4, Attr::kMarginTopex, 7);
    Set(fid::kPaperSize, paper_size::kCustom, Attr::kMarginLeft, 44);
    Set(fid::kPaperSize, DMPAPER_A5, Attr::kFlag, paper_flag::kSpecialMargins);
    Set(fid::kPaperSize, DMPAPER_A5, Attr::kMarginEx2orspRight, 3);
    Set(fid::kPaperSize, DMPAPER_A5, Attr::kMarginIndexExp2, 5);
    model().SetNodeIntAttribute(UICore::MakeFunctionKey(fid::kPaperSize), Attr::kDefmarginPcl, 42);
    // Paper 10001 takes the margins of kCustom, hence 44 on the left. The maximum margins still
    // use the expanded top of 7. A5 has the special-margins flag, but its special margins and
    // index 5 count only once capsCommon has 0x80; until then it gets the standard 30.
    const struct {
        const char* what;
        void (*change)(D&);
        Margins margins;
        uint16_t index = 0;
    } cases[] = {
        {"standard", [](D&) {}, {30, 30, 30, 30}},
        {"its own", [](D& d) { d.common.paperSize = DMPAPER_ENV_10; }, {50, 30, 50, 200}},
        {"user-defined", [](D& d) { d.common.paperSize = 10001; }, {44, 30, 30, 30}},
        {"expanded", [](D& d) { d.common.pageFlags |= 0x10; }, {20, 7, 20, 20}},
        {"maximum", [](D& d) { d.common.pageFlags |= 0x18; }, {10, 7, 10, 10}},
        {"special, not supported", [](D& d) { d.common.paperSize = DMPAPER_A5; }, {30, 30, 30, 30}},
        {"special", [](D& d) { d.common.paperSize = DMPAPER_A5, d.common.capsCommon |= 0x80; }, {10, 10, 3, 10}, 5},
        {"PCL", [](D& d) { d.common.printerLanguage = 33; }, {42, 42, 42, 42}},
    };
    for (const auto& c : cases) {
        const D derived = Derive(c.change);
        EXPECT_EQ(derived.common.paperMargins, c.margins) << c.what;
        EXPECT_EQ(derived.common.paperMarginIndexes.normal, c.index) << c.what;
    }

    // The output paper has margins of its own, yet the model block's bottom margin follows the
    // input paper, 30, until zoom makes it follow the output paper, 200.
    devmode.common.outputPaper = DMPAPER_ENV_10;
    EXPECT_EQ(Derive().common.outputPaperMargins.bottom, 200);
    EXPECT_EQ(Derive().model.bottomMargin, 30);
    EXPECT_EQ(Derive([](D& d) { d.common.layoutFlags |= layout_flag::kZoom; }).model.bottomMargin, 200);
}

TEST_F(Derived, FastMonochromeAndPrinterCollationNeedEveryCondition) {
    // This base meets the conditions for both features, so a row that breaks one shows which
    // feature depends on it.
    devmode.common.outputColor = output_color::kMonochrome;
    devmode.common.printerLanguage = printer_language::kPcl;
    devmode.common.layoutFlags = layout_flag::kCollate;
    // The two features fail separately: a plain stamp stops fast monochrome alone, a numbered
    // footer stops collation alone, and a numbered stamp stops both. A poster stops fast
    // monochrome with guides 6 but not with guides 1.
    const struct {
        const char* what;
        void (*change)(D&);
        bool fast, collates;
    } cases[] = {
        {"all hold", [](D&) {}, true, true},
        {"colour", [](D& d) { d.common.outputColor = output_color::kColor; }, false, true},
        {"coated paper", [](D& d) { d.common.mediaType = kx100::kMatte; }, false, true},
        {"no capability", [](D& d) { d.model.capsInk2 = 0; }, false, true},
        {"custom correction", [](D& d) { d.common.colorCorrection = 2; }, false, true},
        {"combining", [](D& d) { d.common.jobFlags |= 1; }, false, true},
        {"overlapping poster", [](D& d) { d.common.posterCode = 0xFFFC, d.common.posterGuides = 6; }, false, true},
        {"trimmed poster", [](D& d) { d.common.posterCode = 0xFFFC, d.common.posterGuides = 1; }, true, true},
        {"stamp", [](D& d) { d.common.layoutFlags |= 0x100000; }, false, true},
        {"numbered stamp", [](D& d) { d.common.layoutFlags |= 0x2100000; }, false, false},
        {"numbered footer", [](D& d) { d.common.jobFlags |= 0x40, d.common.headerFooterItems[5] = 5; }, true, false},
        {"guarded landscape", [](D& d) { d.common.securityFlags |= 1, d.common.layoutFlags |= 0x20; }, true, false},
        {"not collated", [](D& d) { d.common.layoutFlags = 0; }, true, false},
        {"raster", [](D& d) { d.common.printerLanguage = 3; }, true, false},
    };
    for (const auto& c : cases) {
        const D derived = Derive(c.change);
        // Fast monochrome is recorded in two places, and both bits have to agree.
        EXPECT_EQ((At(derived, 3816) & 0x10000) != 0, c.fast) << c.what;
        EXPECT_EQ((At(derived, 2308) & 0x800) != 0, c.fast) << c.what;
        EXPECT_EQ((At(derived, 1512) & 0x20) != 0, c.collates) << c.what;
    }
}

TEST_F(Derived, BorderlessExpansionAndDiscComeFromTheirTables) {
    EXPECT_EQ(Derive().model.expansionMargins, Margins{});
    devmode.model.inkjetFlags |= inkjet_flag::kBorderless;
    devmode.model.expansionLevel = 0;
    // Lengths are rounded to the nearest dot: 1 mm is 1440 / 25.4 = 56.7, so 57; 1.2 mm is 68.03,
    // so 68; 2 mm is 113.4, so 113.
    EXPECT_EQ(Derive().model.expansionMargins, (Margins{57, 68, 57, 113})) << "1, 1.2 and 2 mm at 1440 dpi";
    capabilities.expansionUnit = 0;
    EXPECT_EQ(Derive([](D& d) { d.model.expansionMethod = 1; }).model.expansionMargins, (Margins{20, 20, 20, 20}));
    EXPECT_EQ(Derive([](D& d) { d.common.outputPaper = DMPAPER_A5; }).model.expansionMargins, Margins{});

    devmode.common.inputBin = kx100::kDiscTray;
    // Four 16-bit numbers are read as one little-endian value: 1050 at 3884, 720 at 3886, 215 at
    // 3888 and 580 at 3890. Without the capability bits they are zero even with the disc tray
    // chosen.
    EXPECT_EQ(At<uint64_t>(Derive(), 3884), 580ull << 48 | 215ull << 32 | 720 << 16 | 1050);
    EXPECT_EQ(At<uint64_t>(Derive([](D& d) { d.common.capsCommon = 0; }), 3884), 0u);
}

TEST_F(Derived, DeviceSettingsAndTheInputAreCarriedOver) {
    Choose(fid::kModelCode, 12);
    Choose(fid::kVendorCode, 34);
    properties.lockFlags = 0x40;
    properties.outputUnit = 3;
    // The input is copied before kIcmOff is set and then gets its own flags and page extra, so 4
    // and {5, 6} in a result can come from nowhere else.
    input = devmode;
    SetFlags1504(*input, 4);
    SetPageExtra(*input, {5, 6});
    devmode.model.inkjetFlags |= inkjet_flag::kIcmOff;

    const D plain = Derive();
    // The low half, at 356, is the model code 12 and the high half, at 360, the lock flags 0x40.
    EXPECT_EQ(At<uint64_t>(plain, 356), 0x40ull << 32 | 12);
    EXPECT_EQ(At<uint16_t>(plain, 2422), 3);
    EXPECT_EQ(GetPageExtra(plain), PageExtra{});
    EXPECT_EQ(plain.pub.dmICMMethod, DWORD{DMICMMETHOD_NONE});
    EXPECT_EQ(Derive([](D& d) { d.common.printerLanguage = 32; }).common.vendorCode, 34);
    EXPECT_EQ(Derive([](D& d) { d.common.colorManagement = 2; }).pub.dmICMMethod, DWORD{DMICMMETHOD_DRIVER});

    // The input's page extra and flags are carried over when colour management is off; the plain
    // case above ends with an empty page extra.
    const D unmanaged = Derive([](D& d) { d.common.colorManagement = color_management::kOff; });
    EXPECT_EQ(GetPageExtra(unmanaged), (PageExtra{5, 6}));
    EXPECT_EQ(GetFlags1504(unmanaged), 4u);
}

TEST_F(Derived, RendererGetsBaseElementsAndNoForbiddenPreview) {
    Set(fid::kPaperSize, DMPAPER_A4, Attr::kBaseEid, DMPAPER_LETTER);
    Set(fid::kMediaType, kx100::kPlain, Attr::kBaseEid, 300);
    devmode.common.jobFlags = 0xF;
    // Under the default option the base elements and the job flags are left alone, which the next
    // block contrasts.
    EXPECT_EQ(Derive().pub.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(Derive().common.jobFlags, 0xFu);

    option = ConverterOption::kDeviceContext;
    ASSERT_TRUE(store().SetPrinterDwordValue(QueueKey(), L"PRINTPREVIEWOFF", 1));
    const D derived = Derive();
    EXPECT_EQ(derived.pub.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(derived.common.paperSize, DMPAPER_LETTER);
    EXPECT_EQ(derived.pub.dmMediaType, 300u);
    EXPECT_EQ(derived.pub.dmDefaultSource, kx100::kCassette);
    // Of the four bits in 0xF, turning the preview off clears 1, 2 and 8 and keeps 4.
    EXPECT_EQ(derived.common.jobFlags, 4u);
}

}  // namespace
}  // namespace ConvDev
