#include "platform/locator/depend_drv_info.h"

#include <gtest/gtest.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/spooler/printer_data.h"
#include "platform/store/trvs_controller.h"

namespace {

using enum ResourceTable;

// Places in the sample's file, whose first table has the media types.
constexpr size_t kTableCount = 2, kRecordSize = 32 + 8, kRecordCount = 32 + 12, kOffset = 32 + 16;
constexpr size_t kSecondMediaCode = 88 + 52 + 20;

class ResourceTables : public testing::Test {
protected:
    /// The sample's file with some bytes changed, as file number 1.
    CDependDrvInfo Patched(size_t offset, ByteView patch) const {
        Bytes image = ReadWholeFile(printer.driverFile(L"kx100.tbl")).value();
        std::ranges::copy(patch, image.begin() + offset);
        ReplaceFileContents(printer.driverFile(L"patched.tbl"), image);
        printer.SetIni(L"DependDrvInfo", L"BinaryResFileID001", L"patched.tbl");
        return {printer.handle(), 1};
    }

    harness::TestPrinter printer;
};

TEST_F(ResourceTables, MapInBothDirections) {
    const CDependDrvInfo tables(printer.handle(), 7);
    EXPECT_EQ(tables.GetMappedValue(kMediaTypes, 258), 11);
    EXPECT_EQ(tables.GetMappedValue(kMediaTypes, 10005), std::nullopt);
    EXPECT_EQ(tables.GetMappedValue(kPaperSizes, 10005), 99);
    EXPECT_EQ(tables.GetMappedValue(kPaperSizes, DMPAPER_A3), std::nullopt);
    EXPECT_EQ(tables.FindIdByMappedValue(kPaperSizes, 3), DMPAPER_A5);
    EXPECT_EQ(tables.FindIdByMappedValue(kPaperSizes, 999), std::nullopt);

    printer.SetIni(L"DependDrvInfo", L"BinaryResFileID000", nullptr);
    EXPECT_EQ(CDependDrvInfo(printer.handle(), 0).GetMappedValue(kMediaTypes, 258), std::nullopt);
}

TEST_F(ResourceTables, ASearchContinuesAfterItsIndex) {
    const auto tables = Patched(kSecondMediaCode, ViewOf("11", 3));
    int index = CDependDrvInfo::kNoRecord;
    EXPECT_EQ(tables.FindIdByMappedValue(kMediaTypes, 11, &index), 257u);
    EXPECT_EQ(tables.FindIdByMappedValue(kMediaTypes, 11, &index), 258u);
    EXPECT_EQ(tables.FindIdByMappedValue(kMediaTypes, 11, &index), std::nullopt);
    EXPECT_EQ(index, CDependDrvInfo::kNoRecord);
}

TEST_F(ResourceTables, ATableOutsideTheFileIsIgnored) {
    const std::pair<size_t, uint32_t> cases[] = {
        {kRecordSize, 0x80000000}, {kRecordSize, 1}, {kRecordSize, 0}, {kRecordCount, 0xFFFF}, {kOffset, 0xFFFFFFF0}};
    for (const auto& [offset, value] : cases) {
        const auto tables = Patched(offset, BytesOf(value));
        EXPECT_EQ(tables.GetMappedValue(kMediaTypes, 1), std::nullopt) << offset;
        EXPECT_EQ(tables.FindIdByMappedValue(kMediaTypes, 0), std::nullopt) << offset;
        EXPECT_EQ(tables.GetMappedValue(kPaperSizes, DMPAPER_A5), 3) << offset;
    }
    EXPECT_EQ(Patched(kTableCount, BytesOf(uint16_t{0xFFFF})).GetMappedValue(kMediaTypes, 258), 11);
    const std::string unterminated = std::string(29, '0') + "789";
    EXPECT_EQ(Patched(kSecondMediaCode, ViewOf(unterminated.data(), 32)).GetMappedValue(kMediaTypes, 257), 7);
}

TEST_F(ResourceTables, TakeThePaperSizesThatThePrinterReported) {
    CTRVSWrapper store;
    ASSERT_EQ(store.Load(printer.iniPath()), S_OK);
    SetPrinterDataString(printer.handle(), L"KXPQGUID", L"{queue}");
    const PrinterKey key{kPrinterKeyBase, printer.driverName(), L"{queue}"};
    const uint16_t reported[] = {DMPAPER_LETTER, 70, 2, 0, DMPAPER_A4, 50, 1, 0, DMPAPER_A4, 60, 0, 0};
    store.SetPrinterBinaryValue(key, L"BIPaperSizeIDs", BytesOf(reported));
    store.SetPrinterDwordValue(key, L"BIPaperSizeNum", 3);
    const auto valueAndFlag = [&](int record) {
        return ByteReader(CDependDrvInfo(printer.handle(), 0).GetRecord(kPaperSizes, record)).At<uint32_t>(102);
    };

    store.SetPrinterDwordValue(key, L"BIStoreFlag", 3);
    EXPECT_EQ(valueAndFlag(0), 0u);
    store.SetPrinterDwordValue(key, L"BIStoreFlag", 4);
    int visits = 0;
    const auto counted = REDIRECT(CreateMutexExW, [&](auto original, auto... arguments) {
        ++visits;
        return original(arguments...);
    });
    EXPECT_EQ(valueAndFlag(0), MAKELONG(1, 50));
    EXPECT_EQ(visits, 1) << "the flag, the number and the sizes come from one reading of the store";
    EXPECT_EQ(valueAndFlag(1), MAKELONG(0, 70));
}

}  // namespace
