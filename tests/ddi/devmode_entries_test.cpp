/*
 * Sends DEVMODEs through the driver's conversion entry and its document properties entry, and
 * checks what comes back. DriverCalls wraps the plain uses, in which a default record is the usual
 * starting point; the argument tests call the exports directly to control buffers, sizes and mode
 * bits. The current record is 3924 bytes long, 220 public and 3704 private, and the expected sizes
 * rest on that.
 */
#include <gtest/gtest.h>

#include "datamgr/devmode/devmode_class.h"
#include "harness/driver_calls.h"

namespace {

using ConvDev::DriverDevmode;
using harness::DriverCalls;
using harness::TestPrinter;

/// The offset of the first byte that differs; the DEVMODE's size when none does.
size_t FirstDifference(const DriverDevmode& a, const DriverDevmode& b) {
    // Equality is asserted by comparing this with sizeof, so a failure prints the offset at which
    // the records part instead of a bare false.
    return std::ranges::mismatch(BytesOf(a), BytesOf(b)).in1 - BytesOf(a).begin();
}

TEST(DevmodeEntries, TheDefaultIsValidAndSurvivesEveryRoad) {
    for (const wchar_t* dataFile : {L"kx100.ini", L"kx200.ini"}) {
        const TestPrinter printer({.dataFile = dataFile});
        const DriverCalls driver(printer);
        const auto defaults = driver.Default();
        EXPECT_EQ(ConvDev::CheckDevmode(BytesOf(defaults)), ConvDev::DevmodeClass::kCurrent);
        EXPECT_EQ(defaults.pub.dmPaperSize, DMPAPER_A4);
        EXPECT_EQ(defaults.pub.dmCopies, 1);
        // The default goes through conversion and validation, and is then asked for with no input
        // at all. Each must return it byte for byte.
        EXPECT_EQ(FirstDifference(driver.Convert(defaults.pub), defaults), sizeof defaults);
        EXPECT_EQ(FirstDifference(driver.Validate(&defaults.pub), defaults), sizeof defaults);
        EXPECT_EQ(FirstDifference(driver.Validate(nullptr), defaults), sizeof defaults) << "from the cache";
    }
}

TEST(DevmodeEntries, AnApplicationsWishesAreTakenAsFarAsTheRulesAllow) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    auto wish = driver.Default();
    wish.pub.dmOrientation = DMORIENT_LANDSCAPE;
    wish.pub.dmPaperSize = DMPAPER_LETTER;
    wish.pub.dmDuplex = DMDUP_HORIZONTAL;
    wish.pub.dmColor = DMCOLOR_MONOCHROME;
    // DMRES_HIGH is a negative quality code, not a number of dots. The driver has to turn it into
    // a real resolution, checked below as 1440.
    wish.pub.dmPrintQuality = DMRES_HIGH;
    const auto plain = driver.Validate(&wish.pub);
    EXPECT_EQ(plain.pub.dmOrientation, DMORIENT_LANDSCAPE);
    // Only the paper's id was changed in the wish; the width of 215.9 mm must be filled in from
    // the paper.
    EXPECT_EQ(plain.pub.dmPaperWidth, 2159);
    EXPECT_EQ(plain.common.outputPaper, DMPAPER_LETTER);
    EXPECT_EQ(plain.pub.dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(plain.pub.dmColor, DMCOLOR_MONOCHROME);
    EXPECT_EQ(plain.common.resolutionX, 1440);
    // A validated record is already settled, so validating it again must not change a byte.
    EXPECT_EQ(FirstDifference(driver.Validate(&plain.pub), plain), sizeof plain);

    wish.pub.dmMediaType = 258;  // glossy: one side only, and not made in Legal
    // The wish is changed, not the validated result, so duplex is still requested here. Glossy
    // media wins over both conflicting settings: Legal falls back to A4 and duplex to one side.
    wish.pub.dmPaperSize = DMPAPER_LEGAL;
    const auto glossy = driver.Validate(&wish.pub);
    EXPECT_EQ(glossy.pub.dmMediaType, 258u);
    EXPECT_EQ(glossy.pub.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(glossy.pub.dmDuplex, DMDUP_SIMPLEX);
}

TEST(DevmodeEntries, NoRoadReadsPastAForeignDevmode) {
    constexpr size_t kPage = 4096;
    // Two pages are reserved but just the first is committed. The second stays inaccessible, so
    // reading a single byte beyond the first faults at once.
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
    // Set up before the assertion, which returns from the test when it fails. MEM_RELEASE requires
    // a size of 0 and frees the whole reservation.
    const ScopeExit release([&] { VirtualFree(pages, 0, MEM_RELEASE); });
    ASSERT_TRUE(VirtualAlloc(pages, kPage, MEM_COMMIT, PAGE_READWRITE));
    // The public structure ends exactly where the committed page does. Fresh pages are zeroed, so
    // dmDriverExtra is 0 and the record claims no private part.
    auto& foreign = *reinterpret_cast<DEVMODEW*>(pages + kPage - sizeof(DEVMODEW));
    foreign.dmSpecVersion = 0x401;
    foreign.dmDriverVersion = 0x200;
    foreign.dmSize = sizeof foreign;
    foreign.dmFields = DM_COPIES;
    foreign.dmCopies = 7;

    const TestPrinter printer;
    const DriverCalls driver(printer);
    EXPECT_EQ(driver.Convert(foreign).pub.dmCopies, 7);
    EXPECT_EQ(driver.Validate(&foreign).pub.dmCopies, 7);
    EXPECT_GT(driver.Capability(DC_PAPERS, &foreign), 0);
}

TEST(DevmodeEntries, ConversionDropsWhatFollowsOurPrivatePart) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    // The extra bytes lie directly behind the record, and the announced private size grows to
    // match: 3704 + 16 = 3720. The converted record must announce 3704 again.
    struct {
        DriverDevmode ours;
        BYTE more[16];
    } longer{driver.Default()};
    longer.ours.pub.dmDriverExtra += sizeof longer.more;
    // A value other than the default shows that the private part was really taken over and not
    // replaced by defaults.
    longer.ours.common.brightness = 9;
    const auto converted = driver.Convert(longer.ours.pub);
    EXPECT_EQ(converted.common.brightness, 9);
    EXPECT_EQ(converted.pub.dmDriverExtra, 3704);
}

TEST(DevmodeEntries, ConversionChecksItsArguments) {
    const TestPrinter printer;
    auto valid = DriverCalls(printer).Default();
    auto old = valid;
    // Makes the output announce a private part smaller than the current 3704 bytes. Conversion
    // must refuse it although the size argument of 5000 would be enough.
    old.pub.dmDriverExtra = 2420;
    std::wstring name = printer.name(), unknown = L"No such printer";
    // The size is both input and output. An invalid argument leaves the 5000 as it was, while a
    // buffer that is too small gets the required 3924 written back; 3923 is the largest size that
    // still fails.
    const struct {
        const char* what;
        DWORD mode;
        DEVMODEW *in, *out;
        LONG size;
        DWORD error;
        LONG needed;
    } cases[] = {
        {"unknown mode", CDM_CONVERT351, &valid.pub, &valid.pub, 5000, ERROR_INVALID_PARAMETER, 5000},
        {"no input", CDM_CONVERT, nullptr, &valid.pub, 5000, ERROR_INVALID_PARAMETER, 5000},
        {"no output", CDM_CONVERT, &valid.pub, nullptr, 5000, ERROR_INVALID_PARAMETER, 5000},
        {"old output", CDM_CONVERT, &valid.pub, &old.pub, 5000, ERROR_INSUFFICIENT_BUFFER, 3924},
        {"size query", CDM_DRIVER_DEFAULT, nullptr, nullptr, 5000, ERROR_INSUFFICIENT_BUFFER, 3924},
        {"one byte short", CDM_DRIVER_DEFAULT, nullptr, &valid.pub, 3923, ERROR_INSUFFICIENT_BUFFER, 3924},
    };
    const auto convert = DRIVER_EXPORT(printer, DrvConvertDevMode);
    for (const auto& c : cases) {
        // Copied for each case, since the call may overwrite it.
        LONG size = c.size;
        EXPECT_FALSE(convert(name.data(), c.in, c.out, &size, c.mode)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        EXPECT_EQ(size, c.needed) << c.what;
    }
    EXPECT_FALSE(convert(name.data(), &valid.pub, &valid.pub, nullptr, CDM_CONVERT));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});

    LONG size = 3924;
    // The size is sufficient here, so the unknown printer is what makes the call fail. The old
    // private size must survive, as a written default would have replaced it with 3704.
    EXPECT_FALSE(convert(unknown.data(), nullptr, &old.pub, &size, CDM_DRIVER_DEFAULT));
    EXPECT_EQ(old.pub.dmDriverExtra, 2420);
}

TEST(DevmodeEntries, DocumentPropertiesWriteOnlyWhenAskedTo) {
    const TestPrinter printer;
    auto in = DriverCalls(printer).Default();
    in.pub.dmCopies = 5;
    // The input asks for 5 copies and the queue's default is 1, so the count tells where an output
    // came from; 0 means that nothing was written. The update row gets its output without
    // DM_OUT_BUFFER being set.
    const struct {
        const char* what;
        HANDLE printer;
        DWORD mode;
        LONG result;
        short copies;
    } cases[] = {
        {"size query", nullptr, 0, 3924, 0},
        {"input only", printer.handle(), DM_IN_BUFFER, IDOK, 0},
        {"output only", printer.handle(), DM_OUT_BUFFER, IDOK, 1},
        {"update", printer.handle(), DM_IN_BUFFER | DM_UPDATE, IDOK, 5},
        {"no printer", nullptr, DM_OUT_BUFFER, -1, 0},
    };
    const auto sheets = DRIVER_EXPORT(printer, DrvDocumentPropertySheets);
    for (const auto& c : cases) {
        // Zeroed for each case, so a record written by one row cannot satisfy the next.
        DriverDevmode out{};
        DOCUMENTPROPERTYHEADER header{.hPrinter = c.printer, .pdmIn = &in.pub, .pdmOut = &out.pub, .fMode = c.mode};
        EXPECT_EQ(sheets(nullptr, reinterpret_cast<LPARAM>(&header)), c.result) << c.what;
        // The needed size is reported in each row, also when the call fails for want of a printer.
        EXPECT_EQ(header.cbOut, 3924u) << c.what;
        EXPECT_EQ(out.pub.dmCopies, c.copies) << c.what;
    }
    // Without a header there is nothing to fill in, and the call must fail instead of reading
    // through the null pointer.
    EXPECT_EQ(sheets(nullptr, 0), -1);

    // An input that is asked for but not given is no input: the queue's settings come out.
    DriverDevmode out{};
    DOCUMENTPROPERTYHEADER header{
        .hPrinter = printer.handle(), .pdmIn = nullptr, .pdmOut = &out.pub, .fMode = DM_IN_BUFFER | DM_OUT_BUFFER};
    EXPECT_EQ(sheets(nullptr, reinterpret_cast<LPARAM>(&header)), IDOK);
    EXPECT_EQ(out.pub.dmCopies, 1);
    EXPECT_EQ(ConvDev::CheckDevmode(BytesOf(out)), ConvDev::DevmodeClass::kCurrent);
}

}  // namespace
