#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commuutil/printer/status_reply.h"
#include "harness/stand_in_script.h"

namespace {

using CommuUtil::CStatusReply;
using CommuUtil::InkState;
using CommuUtil::StatusField;

/// A reply with a text line, then these fields after the length word.
Bytes Reply(std::initializer_list<uint8_t> fields) {
    Bytes reply{'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', 0x0D, 0x0A};
    Append(reply, static_cast<uint16_t>(fields.size() + 2));
    reply.insert(reply.end(), fields);
    return reply;
}

TEST(StatusReply, ReadsTheHealthyPrinter) {
    CStatusReply status;
    ASSERT_TRUE(status.Parse(harness::status_library::HealthyStatusReply()));
    EXPECT_EQ(status.GetFieldByte(StatusField::kStatus), CommuUtil::kStatusIdle);
    EXPECT_EQ(status.GetInkLevels(), (Bytes{80, 65, 50, 35}));
    EXPECT_EQ(status.GetFieldDword(StatusField::kOptions), CommuUtil::kOptionDuplexUnit);
    EXPECT_EQ(status.GetField36Entry(0), 1000u);
    EXPECT_EQ(status.GetField36Entry(1), std::nullopt);
    EXPECT_EQ(status.GetStatusFlags(), 0u);
    EXPECT_TRUE(status.IsInkCodeLowZero(0));
    EXPECT_FALSE(status.IsInkCodeLowZero(1));
    EXPECT_FALSE(status.IsInkCodeLowZero(4));
}

TEST(StatusReply, TellsInkStatesAndLevels) {
    CStatusReply status;
    // Entry size 3, length 7: two inks. Then an entry size of 4 with an unused byte each.
    ASSERT_TRUE(status.Parse(Reply({0x01, 0x01, 0x04, 0x0F, 0x07, 0x03, 0x01, 0x00, 'n', 0x02, 0x01, 0})));
    auto inks = status.GetInks();
    ASSERT_EQ(inks.size(), 2u);
    EXPECT_EQ(inks[0].level, CommuUtil::kNoInkLevel);
    EXPECT_EQ(inks[0].state, InkState::kCodeN);
    EXPECT_EQ(inks[1].code, 0x0201);
    EXPECT_EQ(inks[1].state, InkState::kLevel);
    // Ink 1 is empty and ink 0 has no level; the warning of ink 1 is dropped for its emptiness, ink 0's is kept.
    EXPECT_EQ(status.GetStatusFlags(), 1u << 11 | 1u << 20);

    ASSERT_TRUE(status.Parse(Reply({0x01, 0x01, 0x04, 0x04, 0x02, 0x10, 0x11, 0x0F, 0x0D, 0x04, 0x01,
                                    0x00, 0,    9,    0x01, 0x05, 'g',  9,    0x01, 0x06, 'r',  9})));
    inks = status.GetInks();
    ASSERT_EQ(inks.size(), 3u);
    EXPECT_EQ(inks[1].state, InkState::kUnknown);
    const auto masks = status.GetInkWarningMasks();
    EXPECT_EQ(masks.low, 2 | 1);  // ink 0, code 0x0100: empty and warned
    EXPECT_EQ(masks.high, 1);     // ink 1, code 0x0105: warned
    EXPECT_EQ(status.GetStatusFlags(), 2u | 1u << 10 | 1u << 21 | 1u << 22);
}

TEST(StatusReply, IsValidOnlyWithAStatusAndAnErrorForStatusZero) {
    const struct {
        const char* what;
        Bytes reply;
        bool valid;
    } cases[] = {
        {"status 0 alone", Reply({0x01, 0x01, 0x00}), false},
        {"status 0 with an error", Reply({0x01, 0x01, 0x00, 0x02, 0x01, 0x05}), true},
        {"no status", Reply({0x02, 0x01, 0x05}), false},
        {"a status without its byte", Reply({0x01, 0x00, 0x02, 0x01, 0x05}), false},
        {"no carriage return", Bytes{'@', 'B', 0x05, 0x00, 0x01, 0x01, 0x04}, false},
        {"a field past the length word", Reply({0x01, 0x01, 0x04, 0x0E, 0x05, 0x01}), false},
        {"a length word past the reply", Bytes{0x0D, 0x0A, 0x40, 0x00, 0x01, 0x01, 0x04}, false},
        {"an ink field of entry size 0", Reply({0x01, 0x01, 0x04, 0x0F, 0x01, 0x00}), false},
        {"page counters of three bytes", Reply({0x01, 0x01, 0x04, 0x36, 0x03, 1, 2, 3}), false},
        {"an unknown field", Reply({0x01, 0x01, 0x04, 0x7E, 0x02, 1, 2}), true},
    };
    for (const auto& c : cases) {
        CStatusReply status;
        EXPECT_EQ(status.Parse(c.reply), c.valid) << c.what;
        EXPECT_TRUE(status.HasReply()) << c.what;
        if (!c.valid) {
            EXPECT_EQ(status.GetStatusFlags(), CommuUtil::kNoStatusFlags) << c.what;
            EXPECT_EQ(status.FindStatusField(StatusField::kStatus), std::nullopt) << c.what;
        }
    }
}

TEST(StatusReply, CountsAFieldTooShortForItsLayoutAsAbsent) {
    // Two inks in two groups need five bytes in the calibration field.
    CStatusReply status({.inkCount = 2, .groupCount = 2});
    ASSERT_TRUE(status.Parse(Reply({0x01, 0x01, 0x04, 0x0B, 0x04, 7, 1,    2,    3,    0x06, 0x01, 0, 0x28, 0x02, 2,
                                    0,    0x0F, 0x03, 0x02, 1,    1, 0x18, 0x00, 0x0A, 0x05, 3,    0, 0,    0,    0})));
    for (const StatusField type : {StatusField::kHeadCalibration, StatusField::kPaperPath, StatusField::kOptions,
                                   StatusField::kInks, StatusField::k18, StatusField::kHeadAdjustment}) {
        EXPECT_EQ(status.GetField(type), std::nullopt) << int(type);
    }
    EXPECT_EQ(status.GetStatusField18Is2(), std::nullopt);
    CommuUtil::InkRecord record;
    status.FillInkRecord(record);
    EXPECT_EQ(record.inkCount, 2u);
    EXPECT_EQ(record.group0, CommuUtil::InkRecord::kNeutral);
    EXPECT_EQ(record.hasPaperPath, 0u);

    ASSERT_TRUE(status.Parse(Reply(
        {0x01, 0x01, 0x04, 0x0B, 0x05, 7, 1, 2, 3, 4, 0x06, 0x02, 0, 0, 0x0A, 0x0A, 3, 0, 0, 0, 0, 0, 0, 0, 0, 9})));
    record = {};
    status.FillInkRecord(record);
    EXPECT_EQ(record.group0[0], 1u);
    EXPECT_EQ(record.group0[1], 2u);
    EXPECT_EQ(record.group0[2], 50u);
    EXPECT_EQ(record.group1[1], 4u);
    EXPECT_EQ(record.hasAdjustment, 1u);
    EXPECT_EQ(record.adjustment, 9u);
    EXPECT_EQ(record.paperPathReported, 1u);
}

TEST(StatusReply, BoundsInksAndBlocks) {
    // Twelve inks of which only ten count in the masks; fifteen bytes of IWF information of which seven fit its block.
    std::initializer_list<uint8_t> fields = {
        0x01, 0x01, 0x04, 0x0F, 37, 3, 0, 1,  0,  0,  2,  0,  0,  3,    0,    0,    4,    0,    0,   5,    0,  0, 6,
        0,    0,    7,    0,    0,  8, 0, 0,  9,  0,  0,  10, 0,  0,    11,   0,    0,    12,   0,   0x15, 15, 1, 2,
        3,    4,    5,    6,    7,  8, 9, 10, 11, 12, 13, 14, 15, 0x04, 0x01, 0x1F, 0x1F, 0x03, 'S', 'N',  '1'};
    CStatusReply status;
    ASSERT_TRUE(status.Parse(Reply(fields)));
    EXPECT_EQ(status.GetInks().size(), CommuUtil::kMaxInks);
    EXPECT_EQ(status.GetInkLevels(), Bytes(12, 0)) << "a level for every ink";
    EXPECT_EQ(status.GetStatusFlags(), 0xFFC00u);  // ten empty inks, nothing past them
    EXPECT_EQ(status.GetIWFInfo(), (CommuUtil::CountedBlock{7, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(status.GetHTInfo(), std::nullopt);
    EXPECT_EQ(status.GetInkWarningMasks().high, 2 | 1);  // ink 15 of the warning does not exist
    EXPECT_EQ(status.GetStatusField1F(), "SN1");
    EXPECT_EQ(status.FindStatusField(StatusField::kSerialNumber), (Bytes{0x1F, 0x03, 'S', 'N', '1'}));
}

TEST(StatusReply, KeepsTheLastFieldOfATypeAndFindsTheFirst) {
    CStatusReply status;
    ASSERT_TRUE(status.Parse(Reply({0x01, 0x01, 0x04, 0x1C, 0x01, 1, 0x1C, 0x01, 2, 0x20, 0x02, 5, 6})));
    EXPECT_EQ(status.GetStatusField1CIs1(), false);
    EXPECT_EQ(status.FindStatusField(StatusField::k1C), (Bytes{0x1C, 0x01, 1}));
    EXPECT_EQ(status.GetHighPrecisionId(), (Bytes{0x20, 0x02, 5, 6}));
}

TEST(StatusReply, AnswersFromTheWarningsAndTheListFields) {
    const auto bytes = [](std::optional<ByteView> view) {
        return view ? std::optional<Bytes>(Bytes(view->begin(), view->end())) : std::nullopt;
    };
    CStatusReply status;
    ASSERT_TRUE(
        status.Parse(Reply({0x01, 0x01, 0x04, 0x04, 0x03, 0x00, 0x44, 0x12, 0x0E, 0x02, 9,    8, 0x24, 0x02, 0, 0, 0x39,
                            0x02, 0,    3,    0x29, 0x01, 7,    0x2A, 0x01, 6,    0x18, 0x01, 2, 0x1B, 0x02, 5, 4})));
    EXPECT_TRUE(status.HasZeroWarningCode());
    EXPECT_TRUE(status.HasField04CodeD());
    EXPECT_EQ(status.GetWarningMask(), 1u << 2);
    EXPECT_EQ(bytes(status.GetStatusField0E()), (Bytes{9, 8}));
    EXPECT_FALSE(status.HasField24Codes());
    EXPECT_TRUE(status.HasField39Codes());
    EXPECT_EQ(bytes(status.GetStatusField29()), (Bytes{7}));
    EXPECT_EQ(bytes(status.GetStatusField2A()), (Bytes{6}));
    EXPECT_EQ(status.GetStatusField18Is2(), true);
    EXPECT_EQ(status.GetHTInfo(), (CommuUtil::CountedBlock{2, 5, 4}));
    EXPECT_EQ(status.GetIWFInfo(), std::nullopt);

    ASSERT_TRUE(status.Parse(Reply({0x01, 0x01, 0x04, 0x04, 0x01, 0x13})));
    EXPECT_FALSE(status.HasZeroWarningCode());
    EXPECT_FALSE(status.HasField04CodeD());
    EXPECT_FALSE(status.HasField39Codes());
    EXPECT_EQ(status.GetStatusField0E(), std::nullopt);
    EXPECT_EQ(status.GetStatusField18Is2(), std::nullopt);
    EXPECT_EQ(status.GetWarningMask(), 1u << 3);
}

}  // namespace
