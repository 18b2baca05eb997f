/*
 * Checks the property record on its way between the printer's stored data, the converter and the
 * model. Many tests start from BuildPropertyData and change single items. The record then either
 * goes straight to PropertyDataToModel or is stored and read again by Reopen, and Value shows what
 * reached the model. The remaining checks cover the record's header and the encoding of single
 * items.
 */
#include <gmock/gmock.h>

#include "sample_queue.h"

namespace ConvDev {
namespace {

using Properties = SampleQueue;

TEST_F(Properties, DefaultRecordIsValidAndItsHeaderIsChecked) {
    const PropertyData data = converter().GetConvProp().BuildPropertyData();
    // The offsets chain up: 56 + 1364 = 1420, 1420 + 64 = 1484 and 1484 + 64 = 1548, the full
    // length in the first word. The end marker at 1544 fills the last four bytes, so cutting one
    // byte makes the record invalid.
    const std::pair<size_t, uint32_t> words[] = {{0, 1548},  {4, 0x01010101}, {8, 0x150},  {12, 1},
                                                 {24, 56},   {28, 1364},      {32, 1420},  {36, 64},
                                                 {40, 1484}, {44, 64},        {60, 65536}, {1544, 0x77777777}};
    for (const auto& [offset, value] : words) EXPECT_EQ(At(data, offset), value) << "offset " << offset;
    EXPECT_EQ(data.maxCopies, model().GetIntegerRange(fid::kCopies)->max);
    EXPECT_EQ(CheckPropertyData(BytesOf(data)), PropertyClass::kValid);
    EXPECT_EQ(CheckPropertyData(BytesOf(data).first(1547)), PropertyClass::kInvalid);

    PropertyData changed = data;
    changed.header.secondOffset++;
    EXPECT_EQ(CheckPropertyData(BytesOf(changed)), PropertyClass::kDamaged);
    // The offset is still wrong here, so this also shows that a foreign version is reported before
    // damage.
    changed.header.version = 0x200;
    EXPECT_EQ(CheckPropertyData(BytesOf(changed)), PropertyClass::kForeign);
}

TEST(PropertyItems, IrregularOnesHaveTheirEncodings) {
    // A zeroed word already has a meaning: it reads as 3 for item 152 and as 1 for item 153.
    // Values outside an item's encodings come back changed, as 7 does, which reads as 2.
    const struct {
        uint32_t item;
        int32_t value;
        uint32_t flags;
        int32_t readBack;
    } cases[] = {{152, 1, 1, 1}, {152, 7, 3, 2}, {152, 3, 0, 3}, {153, 0, 8, 0}, {153, 5, 0, 1}, {164, 2, 0x100, 1}};
    for (const auto& c : cases) {
        PropertyData data{};
        EXPECT_TRUE(SetPropertyItem(data, c.item, c.value));
        EXPECT_EQ(At(data, 76), c.flags) << c.item << " = " << c.value;
        EXPECT_EQ(GetPropertyItem(data, c.item), c.readBack) << c.item << " = " << c.value;
    }
    PropertyData data{};
    EXPECT_FALSE(SetPropertyItem(data, 159, 1));
    // The count comes from the record and may be too large; the span has to stop at the size of
    // the array.
    data.optionCount = 500;
    EXPECT_EQ(GetPropertyExtra(data).size(), kMaxOptionEntries);
}

TEST_F(Properties, StoredRecordReachesTheModelUncheckedButGivesItsOptionsOnlyWhenValid) {
    PropertyData data = converter().GetConvProp().BuildPropertyData();
    SetPropertyItem(data, fid::kPrinterMemory, 128);
    const OptionEntry tray{OptionEntry::kValid, 0, DMPAPER_A5, 0, {}};
    SetPropertyExtra(data, {&tray, 1});
    // The second round stores the same record with a broken signature: the memory size still
    // arrives, but the options are dropped.
    for (const bool valid : {true, false}) {
        if (!valid) data.header.signature = 0;
        ASSERT_TRUE(WriteStoredPropertyData(printer.handle(), data));
        Reopen();
        const PropertyData rebuilt = converter().GetConvProp().ModelToPropertyData();
        EXPECT_EQ(Value(fid::kPrinterMemory), 128u);
        EXPECT_EQ(rebuilt.optionCount, valid ? 1 : 0);
        EXPECT_EQ(rebuilt.options[0].paperSize, valid ? DMPAPER_A5 : 0);
    }

    // The length decides here: the broken signature alone did not keep the 128 out above, but a
    // record of 1000 bytes leaves the model at its default of 64.
    SetPrinterDataBinary(printer.handle(), kDevicePropertyValue, BytesOf(data).first(1000));
    Reopen();
    EXPECT_EQ(model().IntegerValue(fid::kPrinterMemory), 64);
}

TEST_F(Properties, ReportedDuplexUnitGoesBeforeTheRecord) {
    PropertyData data = converter().GetConvProp().BuildPropertyData();
    for (const DWORD reported : {1, 2, 0}) {
        // The record contradicts the reported value in each round: it says 0 when 1 is reported
        // and 1 otherwise, so the result shows which of them won.
        SetPropertyItem(data, fid::kDuplexUnit, reported != 1);
        ASSERT_TRUE(store().SetPrinterDwordValue(QueueKey(), L"DUPLEXINFO", reported));
        EXPECT_TRUE(converter().GetConvProp().PropertyDataToModel(data));
        EXPECT_EQ(Value(fid::kDuplexUnit), reported == 1 ? 1u : 0u);
    }
}

TEST_F(Properties, MaskLimitsWhatIsMoved) {
    CConvProp& properties = converter().GetConvProp();
    PropertyData data = properties.BuildPropertyData();
    Choose(fid::kPrinterMemory, 256);
    Choose(fid::kModelCode, 7);
    EXPECT_TRUE(properties.ApplyPropertyItemsByMask(function_flag::kPrinterInformation, data));
    // The mask lets the memory through, 256 stored as 256 * 1024, and holds back the model code.
    // The unary plus makes the code an int, so that the two pairs have the same type.
    EXPECT_EQ(std::pair(data.memory, +data.modelCode), std::pair(256u * 1024, 0));
    // The other direction has the same limit: the fresh record brings back 64, while the chosen
    // model code 7 survives.
    EXPECT_TRUE(properties.ReadPropertyItemsByMask(function_flag::kPrinterInformation, properties.BuildPropertyData()));
    EXPECT_EQ(std::pair(Value(fid::kPrinterMemory), Value(fid::kModelCode)), std::pair(64u, 7u));
}

TEST_F(Properties, ValueThatTheModelDoesNotKnowLeavesTheQueueUsable) {
    PropertyData data = converter().GetConvProp().BuildPropertyData();
    SetPropertyItem(data, fid::kLockedStamp, 20003);
    SetPropertyItem(data, fid::kPrinterMemory, 128);
    // The unknown stamp makes the call report failure, but it must not stop the other items: after
    // Reopen the memory of 128 is in the model.
    EXPECT_FALSE(converter().GetConvProp().PropertyDataToModel(data));
    ASSERT_TRUE(WriteStoredPropertyData(printer.handle(), data));
    Reopen();
    ASSERT_NE(hub.GetConvDev(), nullptr);
    EXPECT_EQ(Value(fid::kPrinterMemory), 128u);
}

TEST_F(Properties, ReadingZeroesUnstoredNumbersAndKeepsRealsWhole) {
    ExtendModel("<y>", R"(<F f="300"/><F f="301"/><F f="490"/>)");
    ExtendModel("<f>", R"(<F f="300" t="0"><E e="0"/><E e="1" D="t"/></F>)"
                       R"(<F f="301" t="4"><E e="0" D="t"><S g="8">kept</S></E></F>)"
                       R"(<F f="490" t="3" at="10" ao="56"><E e="0" D="t"><V>0</V></E></F>)");
    CConvProp& properties = converter().GetConvProp();
    model().SetRealValue(490, 2.5);
    const PropertyData data = properties.ModelToPropertyData();
    // The real number lies 56 bytes into the block at 1420, so its eight bytes end at 1484,
    // exactly where that block ends.
    EXPECT_EQ(At<double>(data, 1420 + 56), 2.5);

    // Overwritten first, so that the 2.5 read at the end can come from the record alone. Item 300
    // has no place in the record and falls from its default of 1 to 0, while the text of item 301
    // is kept.
    model().SetRealValue(490, 1);
    EXPECT_TRUE(properties.PropertyDataToModel(data));
    EXPECT_EQ(Value(300), 0u);
    EXPECT_EQ(model().StringValue(301), L"kept");
    EXPECT_EQ(model().GetRealValue(490).value(), 2.5);
}

}  // namespace
}  // namespace ConvDev
