/*
 * Checks how a DEVMODE is classified, merged, encoded item by item, opened to callers and dumped.
 * ValidDevmode fills a zeroed record with the sizes, offsets and markers that the check looks at,
 * and MakeOld rewrites such a record into the older, shorter layout. The tests then damage a copy
 * or write items into it and compare the class, the bytes at known offsets or the dump text. They
 * work on records in memory and open no queue.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "datamgr/devmode/devmode_credentials.h"
#include "datamgr/devmode/devmode_dump.h"
#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/devmode/public_merge.h"
#include "datamgr/items/item_table.h"
#include "platform/text.h"
#include "sample_queue.h"

namespace ConvDev {
namespace {

using testing::HasSubstr;
using testing::Not;

DriverDevmode ValidDevmode() {
    DriverDevmode devmode{};
    devmode.pub.dmSpecVersion = 0x401;
    devmode.pub.dmDriverVersion = 0x200;
    devmode.pub.dmSize = 220;
    devmode.pub.dmDriverExtra = 3704;
    // The blocks follow one another without gaps: 56 + 3456 = 3512, 3512 + 64 = 3576 and 3576 +
    // 128 = 3704, which is also dmDriverExtra. A change to one size has to move the offsets behind
    // it.
    devmode.header = {3704, 0x01010101, 0x200, 1, {}, 56, 3456, 3512, 64, 3576, 128, {}};
    // Must not be zero, or the record counts as one without settings and is classed as damaged.
    devmode.common.baseResolution = 360;
    devmode.common.oldEndMarker = 0xFFFFFFFF;
    devmode.second.endMarker = 0x88888888;
    devmode.model.endMarker = 0x01010101;
    return devmode;
}

// The old private part is 56 + 2172 + 64 + 128 = 2420 bytes, so with the 220 public ones the
// record ends at 2640 and its end marker fills bytes 2636 to 2639. The variable itself keeps its
// full size, and a caller that wants an exact old record has to cut it.
void MakeOld(DriverDevmode& devmode) {
    devmode.pub.dmDriverVersion = 0x150;
    devmode.pub.dmDriverExtra = 2420;
    devmode.header = {2420, 0x01010101, 0x150, 0, {}, 56, 2172, 2228, 64, 2292, 128, {}};
    std::fill_n(WritableBytesOf(devmode).begin() + 2636, 4, 1);
}

TEST(CheckDevmode, TellsDamagedFromForeign) {
    using D = DriverDevmode;
    // A bad public part makes a record invalid. A version or length that does not fit makes it
    // foreign, and only a record that passes both can be damaged. The sizes 219 and 2639 are one
    // byte short of the public part and of the old record.
    const struct {
        const char* what;
        void (*change)(D&);
        DevmodeClass expected;
        size_t size = sizeof(D);
    } cases[] = {
        {"intact", [](D&) {}, DevmodeClass::kCurrent},
        {"short public part", [](D& d) { d.pub.dmSize = 156; }, DevmodeClass::kInvalid},
        {"public part of another version", [](D& d) { d.pub.dmSpecVersion = 0x400; }, DevmodeClass::kInvalid},
        {"cut inside the public part", [](D&) {}, DevmodeClass::kInvalid, 219},
        {"another driver", [](D& d) { d.pub.dmDriverVersion = 0x100; }, DevmodeClass::kForeign},
        {"cut short", [](D&) {}, DevmodeClass::kForeign, 3000},
        {"declared short", [](D& d) { d.pub.dmDriverExtra = 3700; }, DevmodeClass::kForeign},
        {"header version", [](D& d) { d.header.version = 0x150; }, DevmodeClass::kForeign},
        {"signature", [](D& d) { d.header.signature = 0; }, DevmodeClass::kDamaged},
        {"block offset", [](D& d) { d.header.secondOffset++; }, DevmodeClass::kDamaged},
        {"model block size", [](D& d) { d.header.modelSize = 64; }, DevmodeClass::kDamaged},
        {"first marker", [](D& d) { d.common.oldEndMarker = 0; }, DevmodeClass::kDamaged},
        {"second marker", [](D& d) { d.second.endMarker = 0; }, DevmodeClass::kDamaged},
        {"end marker", [](D& d) { d.model.endMarker = 0; }, DevmodeClass::kDamaged},
        {"no settings", [](D& d) { d.common.baseResolution = 0; }, DevmodeClass::kDamaged},
        {"old", MakeOld, DevmodeClass::kOld, 2640},
        {"old, cut short", MakeOld, DevmodeClass::kForeign, 2639},
        {"old, end marker", [](D& d) { MakeOld(d), WritableBytesOf(d)[2639] = 0; }, DevmodeClass::kDamaged, 2640},
    };
    for (const auto& c : cases) {
        auto devmode = ValidDevmode();
        c.change(devmode);
        EXPECT_EQ(CheckDevmode(BytesOf(devmode).first(c.size)), c.expected) << c.what;
    }
    EXPECT_EQ(CheckDevmode(DevmodeBytes(nullptr)), DevmodeClass::kInvalid);
}

// The spooler packs a queue's DEVMODE behind its strings, at whatever even address they end. The fault showed only
// in the build whose undefined-behaviour checks trap.
TEST(CheckDevmode, TakesACallersDevmodeAtAnyAddress) {
    const DriverDevmode devmode = ValidDevmode();
    // Two spare bytes let the record start at offset 2, an address that is even but not a multiple
    // of four.
    std::vector<uint8_t> buffer(sizeof devmode + 2);
    std::memcpy(buffer.data() + 2, &devmode, sizeof devmode);
    const auto* placed = reinterpret_cast<const DEVMODEW*>(buffer.data() + 2);
    EXPECT_EQ(DevmodeBytes(placed).size(), sizeof devmode);
    EXPECT_EQ(CheckDevmode(DevmodeBytes(placed)), DevmodeClass::kCurrent);
}

TEST(MergePublicFields, CopiesWhatBothNameAndThePaperSidesTogether) {
    DEVMODEW source{}, target{};
    // Both sides name colour and scale. The source names just the paper width and the target just
    // the length, yet both measures are to be copied; copies and duplex are named by one side and
    // stay.
    source.dmFields = DM_COPIES | DM_COLOR | DM_PAPERWIDTH | DM_SCALE;
    target.dmFields = DM_COLOR | DM_DUPLEX | DM_PAPERLENGTH | DM_SCALE;
    source.dmCopies = source.dmColor = source.dmDuplex = source.dmScale = 2;
    source.dmPaperWidth = 1000;
    source.dmPaperLength = 1500;

    DEVMODEW expected = target;
    // The scale is left out on purpose: it stays 0 in the target although both records name it.
    expected.dmColor = 2;
    expected.dmPaperWidth = 1000;
    expected.dmPaperLength = 1500;
    MergePublicFields(source, target);
    EXPECT_THAT(Differences(target, expected), testing::IsEmpty());
}

TEST(ItemTable, StoresIrregularItemsAsTheRendererReadsThem) {
    // The stored column is the whole 32-bit word at the offset, so it also shows that neighbours
    // stay zero: brightness -3 becomes 0xFFFD without spilling its sign into the upper half, and
    // 80 percent is written twice, as 0x500050. The last column differs from the value where an
    // item cannot hold it, such as an angle of 500 that ends as 360. Items may share a word:
    // stored job kind 3 reads back as 0, since a confidential job is stored as 3 there.
    const struct {
        uint32_t item;
        int32_t value;
        size_t offset;
        uint32_t stored;
        int32_t readBack;
    } cases[] = {
        {fid::kPagesPerSheet, 2, 1536, 4, 2},
        {fid::kPagesPerSheet, 3, 1508, 0, 0},
        {fid::kPoster, 1, 1540, 0xFFFC, 1},
        {fid::kPoster, 4, 1508, 0x400, 4},
        {fid::kPosterSkippedTiles, 5, 1544, 0xFFFA, 5},
        {fid::kPosterGuides, 1, 1548, 6, 1},
        {fid::kTwoSided, 1, 1508, 0x3000, 1},
        {fid::kTwoSided, 2, 1508, 0x1000, 2},
        {fid::kBinding, 7, 1552, 0, 0},
        {fid::kStartOnBackSide, 2, 1508, 0, 0},
        {fid::kZoom, 1, 1508, 0xC0, 1},
        {fid::kZoomPercent, 80, 1516, 0x500050, 80},
        {fid::kZoomCentered, 2, 1532, 0, 0},
        {fid::kCarried38, 2, 2308, 0x180, 2},
        {fid::kMarginMode, 5, 1512, 0x10, 1},
        {fid::kBrightness, -3, 416, 0xFFFD, -3},
        {fid::kFrontOffsetX, -1, 2296, 0xFFFF0000, -1},
        {fid::kJobCombining, 2, 2308, 8, 2},
        {fid::kJobCombining, 3, 2308, 1, 1},
        {fid::kFooterRight, 5, 2324, 0x5000000, 5},
        {fid::kCarriedAngle144, 500, 2408, 360, 360},
        {fid::kCarried146, 1, 2308, 0xA000, 1},
        {fid::kCarried149, 0, 2308, 0x18000000, 0},
        {fid::kCarried149, 5, 2308, 0, 9},
        {fid::kCarried203, -2, 3812, 0x40, -2},
        {fid::kQuietMode, 2, 3804, 8, 2},
        {fid::kCarried216, 1, 3820, 0x20, 0},
        {fid::kCarried223, 2, 3808, 0x20, 0},
        {fid::kCardMode, 2, 3812, 0x30000, 2},
        {fid::kCarried245, 1, 2308, 0x4000000, 1},
        {fid::kConfidentialJob, 1, 3188, 3, 1},
        {fid::kStoredJobKind, 3, 3188, 3, 0},
    };
    for (const auto& c : cases) {
        DriverDevmode devmode{};
        EncodeItem(devmode, c.item, c.value);
        EXPECT_EQ(At(devmode, c.offset), c.stored) << "item " << c.item;
        EXPECT_EQ(DecodeItem(devmode, c.item), c.readBack) << "item " << c.item;
    }
}

TEST(ItemTable, KeepsTextsInsideTheirFields) {
    DriverDevmode devmode{};
    // With no terminator anywhere in the record, reading a text has to stop at the end of its
    // field.
    std::ranges::fill(WritableBytesOf(devmode), 'x');
    EXPECT_EQ(DecodeTextItem(devmode, fid::kJobUserName).size(), 15u);

    EncodeTextItem(devmode, fid::kJobPassword, L"1234567");
    EXPECT_STREQ(devmode.common.jobPassword, L"1234");
    // A shorter text has to clear what the longer one left behind, so the old digits 2 to 4 must
    // become zero.
    EncodeTextItem(devmode, fid::kJobPassword, L"1");
    EXPECT_THAT(devmode.common.jobPassword, testing::ElementsAre(L'1', 0, 0, 0, 0));
    EXPECT_EQ(devmode.common.reserved3206[0], 'x');
}

TEST(DevmodeFields, OnlyTheSpoolingItemsAreOpenToCallers) {
    auto devmode = ValidDevmode();
    EXPECT_FALSE(SetDevmodeField(devmode, fid::kCopies, 3));
    EXPECT_EQ(GetDevmodeField(devmode, fid::kPaperSize), std::nullopt);
    EXPECT_TRUE(SetDevmodeField(devmode, fid::kSpoolOnClient, 1));
    // The offset list also proves that the refused write of the copies above changed nothing.
    EXPECT_THAT(Differences(devmode, ValidDevmode()), testing::ElementsAre(1512));

    // The pairs sit on both sides of each limit: user-defined numbers run from 10000 to 19999.
    for (const auto& [number, users] : {std::pair{9999, false}, {10000, true}, {19999, true}, {20000, false}}) {
        devmode.common.copyGuard.number = static_cast<int16_t>(number);
        EXPECT_EQ(GetDevmodeField(devmode, fid::kCopyGuard), number);
        EXPECT_EQ(UsesUserDefinedId(devmode), users) << number;
    }
}

TEST(DumpDevmode, WritesThreeSectionsWithoutCredentials) {
    auto devmode = ValidDevmode();
    // The letter z goes into credentials alone and y into an ordinary field, so the dump can be
    // searched for 7a and 79.
    for (const uint32_t item :
         {fid::kJobUserName, fid::kJobName, fid::kJobPassword, fid::kAccessUserName, fid::kAccessPassword}) {
        EncodeTextItem(devmode, item, std::wstring(30, L'z'));
    }
    devmode.common.inputProfile[0] = L'y';

    const std::string dump = DumpDevmode(BytesOf(devmode), DumpDirection::kOut);
    EXPECT_THAT(dump, testing::StartsWith("OUT DEVMODE dump data \r\n>- PublicDM data ---"));
    EXPECT_THAT(dump, HasSubstr("00 \r\n>- PrivateDM common data ------------------------------------< \r\n78 0e 00"));
    EXPECT_THAT(dump, testing::EndsWith("00 01 01 01 01 \r\n"));
    // Four heading lines, then 32 bytes a line: 220 public bytes take 7 lines, the 3576 bytes from
    // the header to the end of the second block take 112, and the 128 of the model block take 4.
    EXPECT_EQ(std::ranges::count(dump, '\n'), 4 + 7 + 112 + 4);
    EXPECT_THAT(dump, HasSubstr("79 "));
    EXPECT_THAT(dump, Not(HasSubstr("7a ")));

    devmode.model.endMarker = 0;
    // Credentials have to be blanked even in a record that is cut short and has a broken end
    // marker.
    EXPECT_THAT(WithoutCredentials(BytesOf(devmode).first(3220)), Not(testing::Contains('z')));
    EXPECT_EQ(DumpDevmode(BytesOf(devmode), DumpDirection::kIn), "IN DEVMODE invalid devmode error(2)\r\n");
    EXPECT_EQ(DumpDevmode({}, DumpDirection::kIn), "IN DEVMODE invalid paramter error\r\n");
    // MakeOld writes a marker of its own, so the marker zeroed above no longer matters, and the
    // bytes beyond the old length do not either.
    MakeOld(devmode);
    EXPECT_EQ(DumpDevmode(BytesOf(devmode), DumpDirection::kIn), "IN DEVMODE is old version data(5)\r\n");
}

}  // namespace
}  // namespace ConvDev
