/*
 * Asks the driver's capability entry about a sample printer and compares counts, lists, names and
 * error codes with fixed expectations. Some tests use the model file that comes with the sample;
 * others overwrite it with a tiny XML model before the first query, so that a single fact can be
 * varied. Queries may carry a DEVMODE, whose media type, bin and flags narrow the answer. The last
 * test leaves the answers aside and looks at the trace lines that the driver's entries send to the
 * debugger.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/driver_calls.h"
#include "harness/redirect.h"
#include "platform/files/io/file_reads.h"
#include "uicore/files/model_file_head.h"

namespace {

using harness::DriverCalls;
using harness::TestPrinter;
using testing::Contains;
using testing::ElementsAre;

constexpr DWORD kGlossy = 258;
// The types follow the API: bins are listed as WORDs, while dmMediaType is a DWORD.
constexpr WORD kCassette = 257, kCassetteBorderless = 258, kRearFeed = 259, kDiscTray = 261;

/// A model of these functions and a paper size, in the order of their ids.
std::string ModelOf(const std::string& functions, int version = 1) {
    // Paper 9 is A4 and has a name of its own; paper 11 is A5 and has none. The version lands in
    // ctmver, the number that decides between two model files, and the given functions follow the
    // paper function inside the same element.
    return R"(<?xml version="1.0" encoding="UTF-8"?><c z="150" ctmver=")" + std::to_string(version) + R"(">
        <i><l><BR v="360"/></l><u><CD v="0"/></u></i><p><P><E f="9" e="99"/></P></p><y><F f="9"/></y>
        <f><F f="9" t="0"><E e="9" D="t" w="2100" l="2970"><N>Only paper</N></E><E e="11" w="1480" l="2100"/></F>)" +
           functions + "</f></c>";
}

// Replaces the model among the driver's files. It has to run before the first query, because a
// query leaves a cache behind.
void UseModel(const TestPrinter& printer, const std::string& functions) {
    harness::PutFile(printer.driverFile(L"kx100.cfgx"), ModelOf(functions));
}

TEST(Capabilities, AnswersTheFactsOfBothModels) {
    // An answer of -1 means that the index is not supported for that model. Extents pack the width
    // in the low word and the height in the high word, in tenths of a millimetre: MAKELONG(2159,
    // 3556) is 215.9 x 355.6 mm. DC_SIZE and DC_EXTRA add up to the whole DEVMODE, 220 + 3704 =
    // 3924 bytes.
    const struct {
        WORD index;
        int kx100, kx200;
    } cases[] = {
        {DC_FIELDS, 0x0380BF0F, 0x07809B0F},
        {DC_MINEXTENT, MAKELONG(1000, 1480), MAKELONG(1000, 1480)},
        {DC_MAXEXTENT, MAKELONG(2159, 3556), MAKELONG(2159, 3556)},
        {DC_DUPLEX, 1, 1},
        {DC_SIZE, 220, 220},
        {DC_EXTRA, 3704, 3704},
        {DC_VERSION, 0x401, 0x401},
        {DC_DRIVER, 0x200, 0x200},
        {DC_ENUMRESOLUTIONS, 5, -1},
        {DC_TRUETYPE, 0, 0},
        {DC_ORIENTATION, 270, 270},
        {DC_COPIES, 999, 999},
        {DC_BINADJUST, 0, 0},
        {DC_COLLATE, 1, 1},
        {DC_PRINTRATE, 15, 24},
        {DC_PRINTRATEUNIT, PRINTRATEUNIT_PPM, PRINTRATEUNIT_PPM},
        {DC_PRINTERMEM, 65536, 65536},
        {DC_STAPLE, 0, 0},
        {DC_PRINTRATEPPM, 15, 24},
        {DC_COLORDEVICE, 1, 1},
        {0, -1, -1},
        {DC_EMF_COMPLIANT, -1, -1},
        {DC_MODEL, -1, -1},
        {36, -1, -1},
    };
    // The same table is run against a fresh printer for each data file. The personality is checked
    // apart from it, as its answer is a name and not a number.
    for (const bool second : {false, true}) {
        const TestPrinter printer({.dataFile = second ? L"kx200.ini" : L"kx100.ini"});
        const DriverCalls driver(printer);
        for (const auto& c : cases) EXPECT_EQ(driver.Capability(c.index), second ? c.kx200 : c.kx100) << c.index;
        EXPECT_THAT(driver.Names(DC_PERSONALITY), ElementsAre(second ? L"KCL/R" : L"KCLL2"));
    }
}

TEST(Capabilities, ListsTheSampleWithItsNames) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    EXPECT_THAT(driver.List<DWORD>(DC_MEDIATYPES), ElementsAre(1, 257, 258, 259, 260));
    // Names and ids are parallel lists, so index 2 belongs to id 258, the third media type above.
    EXPECT_EQ(driver.Names(DC_MEDIATYPENAMES).at(2), L"KAVON Photo Glossy");
    // Each resolution takes two LONGs, horizontal then vertical, hence the 2: the ten numbers are
    // the five resolutions that the table above expects as the count.
    EXPECT_THAT(driver.List<LONG>(DC_ENUMRESOLUTIONS, nullptr, 2),
                ElementsAre(360, 180, 360, 360, 720, 720, 1440, 720, 1440, 1440));
    EXPECT_THAT(driver.List<DWORD>(DC_NUP), ElementsAre(1, 2, 4));

    // The disc tray is listed although plain paper prohibits it; the lower cassette is not installed.
    EXPECT_THAT(driver.List<WORD>(DC_BINS), ElementsAre(kCassette, kCassetteBorderless, kRearFeed, kDiscTray));
    EXPECT_THAT(driver.Names(DC_BINNAMES),
                ElementsAre(L"Paper cassette", L"Cassette (borderless)", L"Rear feed", L"Disc tray"));

    auto loadable = driver.Names(DC_PAPERNAMES);
    // std::erase returns how many entries it removed, so the sum of 2 shows that both names were
    // in the full list. What is left, in the same order, must be the papers reported as ready.
    EXPECT_EQ(std::erase(loadable, L"A3 297 x 420 mm") + std::erase(loadable, L"User-defined"), 2u);
    EXPECT_EQ(driver.Names(DC_MEDIAREADY), loadable);
}

TEST(Capabilities, AMediaTypeShortensEveryPaperListAlike) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    // Joins the three parallel paper lists by id. The lengths must agree for an index to mean the
    // same paper in each; a shorter name or size list also makes at() throw. Keyed by id, the
    // result compares regardless of the order in which papers are listed.
    const auto papersOf = [&](const DEVMODEW* devmode) {
        const auto ids = driver.List<WORD>(DC_PAPERS, devmode);
        const auto names = driver.Names(DC_PAPERNAMES, devmode);
        const auto sizes = driver.List<POINT>(DC_PAPERSIZE, devmode);
        EXPECT_TRUE(names.size() == ids.size() && sizes.size() == ids.size());
        std::map<WORD, std::tuple<std::wstring, LONG, LONG>> papers;
        for (size_t i = 0; i < ids.size(); ++i) papers[ids[i]] = {names.at(i), sizes.at(i).x, sizes.at(i).y};
        return papers;
    };
    auto papers = papersOf(nullptr);
    EXPECT_EQ(papers.at(DMPAPER_A4), std::tuple(L"A4 210 x 297 mm", 2100, 2970));

    auto devmode = driver.Default();
    devmode.pub.dmMediaType = kGlossy;
    for (const WORD id : {DMPAPER_LEGAL, DMPAPER_B5, DMPAPER_ENV_10, DMPAPER_ENV_DL, DMPAPER_ENV_C6}) {
        // Erasing must find the paper, which proves that it was offered without the media type.
        // The comparison below then shows that exactly these five disappear and that the other
        // names and sizes stay as they were.
        EXPECT_EQ(papers.erase(id), 1u);
    }
    EXPECT_EQ(papersOf(&devmode.pub), papers);
}

TEST(Capabilities, FollowTheBinOfTheDevmode) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    auto devmode = driver.Default();
    devmode.pub.dmDefaultSource = kRearFeed;
    // The rear feed takes the same width as the default answer but far longer paper: 1200 mm
    // instead of 355.6 mm. The record is built anew before the next two cases, so that each wish
    // acts alone.
    EXPECT_EQ(driver.Capability(DC_MAXEXTENT, &devmode.pub), MAKELONG(2159, 12000));

    devmode = driver.Default();
    devmode.pub.dmMediaType = 260;  // a disc, whose tray has no limits of its own
    EXPECT_EQ(driver.Capability(DC_MINEXTENT, &devmode.pub), MAKELONG(890, 1270));

    devmode = driver.Default();
    // With the bin fixed, the list shrinks from four bins to the one in use.
    devmode.common.jobFlags |= ConvDev::job_flag::kFixedInputBin;
    EXPECT_THAT(driver.List<WORD>(DC_BINS, &devmode.pub), ElementsAre(kCassette));
    // Set on top of the fixed bin, not on a fresh record: the cassette 257 gives way to its
    // borderless twin 258, and the name list has to follow.
    devmode.model.inkjetFlags |= ConvDev::inkjet_flag::kBorderless;
    EXPECT_THAT(driver.List<WORD>(DC_BINS, &devmode.pub), ElementsAre(kCassetteBorderless));
    EXPECT_THAT(driver.Names(DC_BINNAMES, &devmode.pub), ElementsAre(L"Cassette (borderless)"));
}

TEST(Capabilities, FollowWhatAModelHidesOrLacks) {
    // Used by two rows that differ in function 155 alone: without it the colour element makes a
    // colour device, with element 4 as its default the answer is 0.
    const std::string color = R"(<F f="6" t="0"><E e="1"/><E e="2" D="t"/></F>)";
    // Used in the same way: alone it answers 1, and with function 164 at its element 0 it answers
    // 0.
    const std::string duplex = R"(<F f="26" t="0"><E e="0" D="t"/><E e="1"/></F>)";
    // Each row adds the functions that matter to the paper-only model. An absent function is not
    // answered alike everywhere: extents and copies give -1, while rate, memory and colour give 0.
    const struct {
        const char* what;
        std::string functions;
        WORD index;
        int expected;
    } cases[] = {
        {"no colour function", "", DC_COLORDEVICE, 0},
        {"colour hidden", R"(<F f="6" t="0"><E e="1" D="t"/><E e="2" S="f"/></F>)", DC_COLORDEVICE, 0},
        {"no device class", color, DC_COLORDEVICE, 1},
        {"monochrome device", color + R"(<F f="155" t="0"><E e="4" D="t"/></F>)", DC_COLORDEVICE, 0},
        {"manual duplex only", R"(<F f="26" t="0"><E e="0" D="t"/><E e="2"/></F>)", DC_DUPLEX, 0},
        {"unit unknown", duplex, DC_DUPLEX, 1},
        {"unit absent", duplex + R"(<F f="164" t="0"><E e="0" D="t"/><E e="1"/></F>)", DC_DUPLEX, 0},
        {"stapler", R"(<F f="167" t="0"><E e="3" D="t"/></F>)", DC_STAPLE, 1},
        {"hidden stapler", R"(<F f="167" t="0" S="f"><E e="3" D="t"/></F>)", DC_STAPLE, 0},
        {"collate disabled", R"(<F f="15" t="0" E="f"><E e="0" D="t"/></F>)", DC_COLLATE, 0},
        {"layouts hidden", R"(<F f="20" t="0" S="f"><E e="0" D="t"/></F>)", DC_NUP, 0},
        {"twin without borderless", R"(<F f="7" t="0"><E e="1" D="t" se="2"/><E e="3" S="f"/></F>)", DC_BINS, 1},
        {"no bins", "", DC_MAXEXTENT, -1},
        {"no copies", "", DC_COPIES, -1},
        {"no rate", "", DC_PRINTRATE, 0},
        {"no memory", "", DC_PRINTERMEM, 0},
    };
    for (const auto& c : cases) {
        // A new printer for each row keeps the model and the cache of one row from answering the
        // next.
        const TestPrinter printer;
        UseModel(printer, c.functions);
        EXPECT_EQ(DriverCalls(printer).Capability(c.index), c.expected) << c.what;
    }
}

TEST(Capabilities, WriteOnlyTheirEntriesAndBlankAMissingName) {
    const TestPrinter printer;
    UseModel(printer, R"(<F f="20" t="0"><E e="0" D="t"/><E e="1"/><E e="2"/><E e="3"/><E e="4"/><E e="5"/></F>
        <F f="7" t="0"><E e="1" D="t"><N>A bin whose name is longer than its entry</N></E><E e="2"/></F>)");
    const DriverCalls driver(printer);

    // The slots are filled with 77 beforehand, so one that the query leaves alone can be told from
    // one it writes.
    std::vector<DWORD> layouts(6, 77);
    EXPECT_EQ(driver.Capability(DC_NUP, nullptr, layouts.data()), 6);
    EXPECT_THAT(layouts, ElementsAre(1, 2, 4, 9, 16, 77));

    // A bin name entry is 24 characters wide, so two entries take 48. The fill character shows
    // whether the whole of both entries is written.
    std::wstring names(48, L'#');
    EXPECT_EQ(driver.Capability(DC_BINNAMES, nullptr, names.data()), 2);
    // The bin without a name is listed with an empty one.
    EXPECT_EQ(names, std::wstring(L"A bin whose name is lon") + std::wstring(25, L'\0'));

    // The buffer still begins with the bin name from the previous query, so the zero found below
    // was written by this call even though it reports no files.
    EXPECT_EQ(driver.Capability(DC_FILEDEPENDENCIES, nullptr, names.data()), 0);
    EXPECT_EQ(names[0], L'\0');
}

TEST(Capabilities, ComeFromANewerModelFileInTheDataFolder) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    EXPECT_THAT(driver.List<WORD>(DC_PAPERS), Contains(DMPAPER_LETTER));  // and leaves a cache

    const auto package = ReadWholeFile(printer.driverFile(L"kx100.cfgx"));
    // The version is read from the sample's own model, so the neighbours stamp - 1 and stamp + 1
    // are older and newer whatever number the sample carries.
    const int stamp =
        static_cast<int>(UICore::ReadModelFileVersion(package.value(), UICore::ModelFileForm::kXml).value());
    harness::PutFile(printer.dataFolder() + L"\\kx100.cfgx", ModelOf("", stamp - 1));
    // An older file in the data folder changes nothing: Letter, which the tiny model lacks, is
    // still listed.
    EXPECT_THAT(driver.List<WORD>(DC_PAPERS), Contains(DMPAPER_LETTER));
    harness::PutFile(printer.dataFolder() + L"\\kx100.cfgx", ModelOf("", stamp + 1));
    // The newer file wins over both the driver's own model and the cache left by the earlier
    // queries. The tiny model has just these two papers.
    EXPECT_THAT(driver.List<WORD>(DC_PAPERS), ElementsAre(DMPAPER_A4, DMPAPER_A5));
    EXPECT_EQ(driver.Names(DC_PAPERNAMES).at(0), L"Only paper");
}

TEST(Capabilities, FailEachInItsOwnWay) {
    const TestPrinter printer;
    // Deleted before the first query, so there is no cache that could stand in for the model.
    ASSERT_TRUE(DeleteFileW(printer.driverFile(L"kx100.cfgx").c_str()));
    // Without a model some indexes fail and others fall back to a fixed answer; without a printer
    // handle all but the orientation fail. An error of 0 means that the last error is left alone:
    // DC_SIZE then returns -1 without setting one.
    const struct {
        WORD index;
        int withoutModel, withoutPrinter;
        DWORD error;
    } cases[] = {
        {DC_PAPERS, -1, -1, ERROR_INVALID_PARAMETER},
        {DC_COLORDEVICE, -1, -1, ERROR_INVALID_PARAMETER},
        {DC_PERSONALITY, -1, -1, ERROR_INVALID_PARAMETER},
        {DC_FIELDS, 0x07809B0F, -1, ERROR_INVALID_PARAMETER},
        {DC_PRINTRATEPPM, 0, -1, ERROR_INVALID_PARAMETER},
        {DC_PRINTERMEM, 0, -1, ERROR_INVALID_PARAMETER},
        {DC_SIZE, 220, -1, 0},
        {DC_ORIENTATION, 270, 270, 0},
    };
    // The second caller passes the real printer name but a null handle, so the handle alone makes
    // the difference.
    const DriverCalls driver(printer), nobody(printer.dll(), nullptr, printer.name());
    for (const auto& c : cases) {
        EXPECT_EQ(driver.Capability(c.index), c.withoutModel) << c.index;
        // Cleared after the query with a printer, whose own error must not be taken for the one
        // checked below.
        SetLastError(0);
        EXPECT_EQ(nobody.Capability(c.index), c.withoutPrinter) << c.index;
        EXPECT_EQ(GetLastError(), c.error) << c.index;
    }
}

TEST(Dispatcher, TracesOnlyWhenTheQueueAsksForIt) {
    const TestPrinter printer;
    const DriverCalls driver(printer);
    std::vector<std::wstring> lines;
    const auto debugger = REDIRECT(OutputDebugStringW, [&](auto, const wchar_t* text) {
        const std::wstring line = text;
        // Each line is cut at its last comma, because what follows it is not compared.
        lines.push_back(line.substr(0, line.rfind(L',')));
    });
    // Nothing is traced before the value is stored. The same DriverCalls object is used again
    // afterwards, so the setting has to take effect without a new one.
    driver.Capability(DC_SIZE);
    EXPECT_THAT(lines, ElementsAre());

    DWORD on = 1;
    wchar_t name[] = L"KXPerformanceLog";
    ASSERT_EQ(SetPrinterDataW(printer.handle(), name, REG_DWORD, reinterpret_cast<BYTE*>(&on), sizeof on), 0u);
    // DC_MODEL is index 24, the number in the expected start line. The table of facts expects -1
    // for it, so an unsupported index is traced as well.
    driver.Capability(DC_MODEL);
    driver.Validate(nullptr);
    // Also a query that its arguments fail is timed.
    DRIVER_EXPORT(printer, DrvQueryColorProfile)
    (printer.handle(), nullptr, QCP_DEVICEPROFILE, nullptr, nullptr, nullptr);
    DRIVER_EXPORT(printer, DrvQueryJobAttributes)(printer.handle(), nullptr, 1, nullptr);
    EXPECT_THAT(lines, ElementsAre(L"UICore, DrvDeviceCapabilities_Start(24)", L"UICore, DrvDeviceCapabilities_End",
                                   L"UICore, DrvDocumentPropertySheets_Start",
                                   L"UICore, DrvDocumentPropertySheets_End(SimpleDocumentProperties)",
                                   L"UICore, DrvQueryColorProfile_Start", L"UICore, DrvQueryColorProfile_End",
                                   L"UICore, DrvQueryJobAttributes_Start", L"UICore, DrvQueryJobAttributes_End"));
}

}  // namespace
