#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "stamp/stamp_data.h"

namespace {

using namespace Stamp;

TEST(StampRecord, IsCutOrPaddedAndGetsVersionAndSize) {
    const Bytes source(800, 0xEE);
    SStampSet record;
    InitializeStampSet(record, source.data(), source.size());
    EXPECT_EQ(record.reserved726[9], 0xEE);
    InitializeStampSet(record, source.data(), 586);
    EXPECT_EQ(record.version, 0x00030000u);
    EXPECT_EQ(record.recordSize, 736u);
    EXPECT_EQ(record.number, static_cast<int16_t>(0xEEEE));
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.reserved726[9], 0);
}

TEST(StampRecord, KeepsEachItemWhereTheRendererReadsIt) {
    const struct {
        int item, offset;
        uint32_t bits;
    } cases[] = {
        {0, 584, 0xFFFF},  {3, 8, ~0u},       {7, 586, 0xFFFF},  {8, 588, 0xFFFF},  {9, 590, 0xFFFF},
        {11, 592, ~0u},    {12, 596, ~0u},    {13, 600, 0xFFFF}, {14, 602, 0xFFFF}, {15, 604, 0xFFFF},
        {16, 604, 0xFFFF}, {17, 606, 0xFFFF}, {20, 676, 1},      {21, 676, 2},      {22, 676, 4},
        {23, 676, 8},      {24, 676, 16},     {25, 680, 0xFFFF}, {26, 682, 0xFFFF}, {27, 684, 0xFFFF},
        {28, 686, 0xFFFF}, {29, 688, 0xFFFF}, {30, 690, 0xFFFF}, {31, 692, 0xFFFF}, {32, 694, 0xFFFF},
        {34, 704, ~0u},    {35, 708, ~0u},    {42, 712, 0xFFFF}, {36, 714, 0xFFFF}, {37, 716, 1},
        {39, 716, 4},      {40, 716, 8},      {41, 716, 16},     {43, 720, 1},      {44, 720, 2},
        {45, 720, 128},
    };
    for (const auto& c : cases) {
        SStampSet record{}, expected{};
        CStampWrapper stamp(&record);
        const auto item = static_cast<Item>(c.item);
        std::memcpy(WritableBytesOf(expected).data() + c.offset, &c.bits, sizeof c.bits);
        EXPECT_TRUE(stamp.SetValue(-1, item) && record == expected) << c.item;
        EXPECT_EQ(stamp.GetInteger(item), c.bits < 0xFFFF ? 1 : -1) << c.item;
        EXPECT_TRUE(stamp.SetValue(0, item) && record == SStampSet{}) << c.item;
    }

    SStampSet record{};
    CStampWrapper stamp(&record);
    stamp.SetValue(0x00FF8000, Item::kColor);
    EXPECT_EQ(ByteReader(BytesOf(record)).At<uint32_t>(672), 0x000080FFu);
    EXPECT_EQ(stamp.GetInteger(Item::kColor), 0x00FF8000);
    stamp.SetValue(-1, Item::kLocale);
    EXPECT_EQ(stamp.GetInteger(Item::kLocale), 0xFFFF);
    stamp.SetValue(Block{1, 2, 3, 4}, Item::kCarriedBlock);
    EXPECT_EQ(stamp.GetInteger(Item::kCarried35), 4);
}

TEST(StampRecord, RefusesWhatCannotBeWritten) {
    SStampSet record{};
    CStampWrapper stamp(&record), tooShort(&record, 735);
    EXPECT_FALSE(tooShort.SetValue(1, Item::kNumber));
    EXPECT_TRUE(tooShort.GetValue(Item::kNumber).IsEmpty());
    EXPECT_FALSE(stamp.SetValue(1, Item::kClass));
    EXPECT_FALSE(stamp.SetValue({}, Item::kNumber));
    EXPECT_FALSE(stamp.SetValue(1, static_cast<Item>(47)));
    EXPECT_TRUE(record == SStampSet{});
}

TEST(StampRecord, TextsStayWithinTheirFields) {
    SStampSet record;
    std::ranges::fill(WritableBytesOf(record), 0x41);
    CStampWrapper stamp(&record);
    EXPECT_EQ(stamp.GetValue(Item::kPicturePath).GetString().size(), 288u);
    EXPECT_EQ(stamp.GetValue(Item::kFace).GetString().size(), 32u);

    stamp.SetValue(std::wstring(70, L'x'), Item::kText);
    EXPECT_EQ(stamp.GetValue(Item::kPicturePath).GetString(), std::wstring(63, L'x'));
    stamp.SetValue(L"a", Item::kText);
    EXPECT_EQ(std::ranges::count(record.text, L'\0'), 63);
}

TEST(StampRecord, StoresTheVariantByItsMethod) {
    const struct {
        int16_t method;
        int written;
        uint32_t bits;
        CStampDataValue read;
    } cases[] = {{1, 2, 0x02, 2}, {1, 3, 0, 1}, {2, 1, 0x40, 1}, {2, 2, 0, 2}, {2, 3, 0x60, 3}, {0, 2, 0, {}}};
    for (const auto& c : cases) {
        SStampSet record{.method = c.method, .methodFlags = 0x63};
        CStampWrapper stamp(&record);
        stamp.SetValue(c.written, Item::kVariant);
        EXPECT_EQ(record.methodFlags, c.bits | 1) << c.method << ' ' << c.written;
        EXPECT_EQ(stamp.GetValue(Item::kVariant), c.read) << c.method << ' ' << c.written;
    }
}

TEST(StampRecord, ClassifiesNumbersAndFoldsAngles) {
    for (const int n : {0, 9999, -5}) EXPECT_EQ(ClassOfNumber(n), StampClass::kUnstored) << n;
    for (const int n : {1, 9998}) EXPECT_EQ(ClassOfNumber(n), StampClass::kBuiltIn) << n;
    for (const int n : {10000, 20000, -10000}) EXPECT_EQ(ClassOfNumber(n), StampClass::kUser) << n;
    const std::pair<int, int> angles[] = {{1800, 1800}, {-1800, -1800}, {1801, -1799}, {-1801, 1799}, {3600, 0}};
    for (const auto& [given, folded] : angles) EXPECT_EQ(NormalizeAngle(given), folded);
}

}  // namespace
