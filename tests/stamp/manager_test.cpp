/*
 * Checks how the manager takes stamp records from a blob, pulls one into the current record when
 * its number is selected, and keeps dependent values in step. Blob plays the source: its head
 * announces the size and number of records, and its data is that head followed by the records.
 * LoadStampList must succeed before a selection can find a record. Later tests set single items
 * and read back what the manager derived from them, such as the text flags and the position.
 */
#include <gtest/gtest.h>

#include "harness/redirect.h"
#include "platform/bytes.h"
#include "stamp/stamp_manager.h"
#include "tests/stamp/pixels.h"

namespace {

using namespace Stamp;
using namespace stamp_test;

SStampSet Numbered(int16_t number, const std::wstring& text) {
    SStampSet record = TextStamp(text);
    record.number = number;
    return record;
}

/// Has an empty first blob.
struct Blob : IStampBlobSource {
    // Counts records and not stored, which has already been moved from by the time the body runs.
    explicit Blob(std::vector<SStampSet> stored) : records(std::move(stored)) { head.recordCount = records.size(); }

    // The first blob gets a zeroed head with no records, so the manager has to go on to the other
    // one to find any.
    bool GetHead(SStampHead& out, bool first) override {
        out = first ? SStampHead{} : head;
        return true;
    }
    bool GetData(std::span<uint8_t> buffer, bool) override {
        Bytes bytes;
        Append(bytes, head);
        for (const SStampSet& record : records) Append(bytes, record);
        // Copies no more than the buffer holds, so a damaged head that leads to a small buffer
        // does not make this write past it.
        std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
        return true;
    }

    SStampHead head{.version = 0x0002FFFF, .headSize = 40, .recordSize = sizeof(SStampSet)};
    std::vector<SStampSet> records;
};

// The number itself must be accepted and kept even when no record has it. The text returned then
// shows whether a record was pulled in.
std::wstring TextAfterSelecting(CStampManager& manager, int number) {
    EXPECT_TRUE(manager.SetValue(number, Item::kNumber));
    EXPECT_EQ(manager.GetInteger(Item::kNumber), number);
    return manager.GetValue(Item::kText).GetString();
}

TEST(StampManager, SelectingAListedNumberPullsInItsRecord) {
    // Number 1 is listed twice, and the later record wins.
    Blob blob({Numbered(1, L"early"), Numbered(10000, L"mine"), Numbered(1, L"late"), Numbered(9999, L"custom")});
    CStampManager manager(Family::kA, &blob, {.items = {Item::kSize, Item::kAngle}, .overrides = {{Item::kAngle, 70}}});
    ASSERT_TRUE(manager.LoadStampList());
    EXPECT_EQ(TextAfterSelecting(manager, 1), L"late");
    EXPECT_EQ(TextAfterSelecting(manager, 10000), L"mine");
    // No record has number 2, so the number changes but the text of the record before stays.
    EXPECT_EQ(TextAfterSelecting(manager, 2), L"mine");

    manager.SetValue(10, Item::kSize);
    // For 9999 only the listed items, size and angle, come from the record, so the text stays
    // "mine". The size of 10 set just before gives way to the record's 50, and the angle is then
    // overridden with 70.
    EXPECT_EQ(TextAfterSelecting(manager, 9999), L"mine");
    EXPECT_EQ(manager.GetInteger(Item::kSize), 50);
    EXPECT_EQ(manager.GetInteger(Item::kAngle), 70);
}

TEST(StampManager, RefusesABlobThatIsNotSound) {
    // The fields are version, head size, record size and record count. The first head has 3 in the
    // upper half of its version where the accepted one has 2. The last has records of no size, so
    // even 4294967295 of them would seem to fit in any blob.
    const SStampHead heads[] = {{0x00030000, 28, 736, 1},
                                {0x00020000, 0, 736, 1},              // the record would end beyond the blob
                                {0x00020000, 764, 0x10000, 0x10000},  // the size wraps around in 32 bits
                                {0x00020000, 28, 0, ~0u}};
    for (const SStampHead& head : heads) {
        Blob blob({Numbered(1, L"one")});
        // Replaces the head after construction, because the constructor fills in the right record
        // count.
        blob.head = head;
        CStampManager manager(Family::kA, &blob);
        EXPECT_FALSE(manager.LoadStampList()) << head.headSize;
        // A refused blob must leave no record behind, so selecting number 1 finds no text.
        EXPECT_EQ(TextAfterSelecting(manager, 1), L"");
    }
}

TEST(StampManager, FlagsTheVariablesOfATextWithoutAskingTheSystem) {
    // Both redirections throw, so working out the flags must neither open a display nor look up
    // the user.
    const auto noDisplay = REDIRECT(CreateDCW, [](auto...) -> HDC { throw std::logic_error("a display was opened"); });
    const auto noUser =
        REDIRECT(GetUserNameW, [](auto...) -> BOOL { throw std::logic_error("the user was asked for"); });
    CStampManager manager(Family::kA);
    manager.SetValue(type::kText, Item::kType);
    manager.SetValue(placement::kPreset, Item::kPlacement);
    // 'user' and 'ip' set bit 1 and 'col' sets bit 2, so the first text gives 1 + 2 = 3. 'date'
    // sets none, and 'pc' on the second line adds nothing to the 2 of 'col'.
    const std::pair<const wchar_t*, uint32_t> cases[] = {
        {L"'user' 'col'", 3}, {L"'date'", 0}, {L"'ip'", 1}, {L"'col'\r\n'pc'", 2}};
    for (const auto& [text, flags] : cases) {
        EXPECT_TRUE(manager.SetValue(text, Item::kText));
        EXPECT_EQ(manager.CopyRecord().textFlags, flags);
    }
}

// A preset keeps deciding the position when the text changes, but setting the size ends that: the
// position stays where it was and the preset becomes free.
TEST(StampManager, KeepsPositionAndPresetInAgreement) {
    Blob blob({TextStamp()});
    CStampManager manager(Family::kA, &blob);
    manager.LoadStampList();
    manager.SetValue(1, Item::kNumber);
    const auto position = [&] { return manager.GetValue(Item::kPosition).GetPair(); };
    manager.SetValue(position_preset::kTopLeft, Item::kPositionPreset);
    EXPECT_EQ(position(), Pair{}) << "no area yet";

    manager.SetStampAreaSize(300, 400);
    manager.SetValue(L"HHHHHHHH", Item::kText);
    // The text is 150 wide on an area of 300, so at the left edge its middle is 75 in, or 25
    // percent. Measured from the centre that is 25 - 50 = -25.
    EXPECT_EQ(position(), (Pair{-25, -46}));
    manager.SetValue(L"HH", Item::kText);
    const Pair taller = position();
    // Two letters stretched to the same width are taller than eight, so the middle of the stamp
    // moves down from the top edge.
    EXPECT_GT(taller.y, -40);

    manager.SetValue(20, Item::kSize);
    EXPECT_EQ(position(), taller);
    EXPECT_EQ(manager.GetInteger(Item::kPositionPreset), position_preset::kFree);
}

}  // namespace
