/*
 * Tests the nodes that hold a model's attributes and children, the memory they are placed in, and
 * the conditions that their attributes express. The first tests change a node after copying it and
 * compare both, to show that a copy shares nothing with its source. The arena and block tests
 * watch for memory handed out twice by giving nodes their own eids or blocks their own marks and
 * reading them back later. The last two run tables of cases, in which a kind and a control value
 * on an element are evaluated against a context.
 */
#include "uicore/nodes/node.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "uicore/nodes/spare_blocks.h"

namespace UICore {
namespace {

TEST(Node, RecordsKeepTheirKindAndCopiesAreDeep) {
    CCoreItemInfo node;
    node.SetEid(7);
    node.SetTextAttribute(Attr::kStrData, L"text");
    node.SetRealAttribute(Attr::kValue, 2.5);
    // An attribute keeps the kind it was first given: the text stays, and the integer is refused.
    EXPECT_FALSE(node.SetIntAttribute(Attr::kStrData, 1));
    EXPECT_FALSE(node.SetIntAttribute(Attr::kMin, 1, Tag::kValue)) << "there is no such child";
    EXPECT_FALSE(node.SetChildText(Tag::kUnlisted, L"x"));
    // Read as an integer, this text has its top bit set, so the value wraps to -2147483632 and is
    // not cut off at the largest int32_t.
    node.SetChildText(Tag::kValue, L"0x80000010");

    const auto copy = node.Clone();
    // The source changes after the clone, so the copy's text and value below can only be its own.
    EXPECT_TRUE(node.RemoveAttribute(Attr::kStrData));
    node.SetIntValue(1);

    EXPECT_EQ(node.GetEid(), 7U);
    EXPECT_EQ(node.GetRealAttribute(Attr::kValue), 2.5);
    EXPECT_EQ(copy->GetStringAttribute(Attr::kStrData), L"text");
    EXPECT_EQ(copy->GetIntValue(), static_cast<int32_t>(0x80000010));

    // A number answers for a text as an empty one, a text or a real for an integer as 0, and an integer for a real
    // with its value.
    EXPECT_EQ(copy->GetIntAttribute(Attr::kStrData), 0);
    EXPECT_EQ(copy->GetStringAttribute(Attr::kEid), L"");
    EXPECT_EQ(copy->GetRealAttribute(Attr::kEid), 7.0);
    EXPECT_EQ(copy->GetIntAttribute(Attr::kValue), 0);
}

TEST(Node, AnAttributeOutsideTheTableKeepsItsNameAndTextThroughCopiesAndRemovals) {
    CCoreBaseInfo node;
    node.AddIntAttribute(Attr::kEid, 1);
    node.AddAttribute(L"custom", L"its own text");
    node.AddBoolAttribute(Attr::kUserdef, BoolValue::kTrue);
    ASSERT_TRUE(node.RemoveAttribute(Attr::kEid));  // the others move down
    CCoreBaseInfo copy;
    copy.CopyFrom(node);
    for (const CCoreBaseInfo* each : {&node, &copy}) {
        ASSERT_EQ(each->Attributes().size(), 2U);
        // The custom attribute was added second and moved from index 1 to 0 when the eid went, so
        // its name and text must have moved with it.
        EXPECT_EQ(each->Attributes()[0].Name(), L"custom");
        EXPECT_EQ(each->Attributes()[0].Text(), L"its own text");
        EXPECT_TRUE(each->IsUserDefined());
    }
}

TEST(Node, AKeywordNameIsTheOneGivenAndANodeMadeForATagStartsWithTheTagsName) {
    CCoreItemInfo element;
    EXPECT_EQ(element.GetKeywordName(), ShortName(Tag::kElement));
    element.SetTag(Tag::kValue);
    EXPECT_EQ(element.GetKeywordName(), ShortName(Tag::kElement)) << "the name stays with a new tag";
    ASSERT_TRUE(element.SetChildText(Tag::kValue, L"1"));
    EXPECT_EQ(element.FindChild(Tag::kValue)->GetKeywordName(), ShortName(Tag::kValue));

    CCoreBaseInfo plain;
    plain.SetTag(Tag::kElement);
    EXPECT_EQ(plain.GetKeywordName(), L"") << "a node given no name";
    plain.SetKeywordName(L"own");
    CCoreBaseInfo copy;
    copy.CopyFrom(element);
    EXPECT_EQ(copy.GetKeywordName(), ShortName(Tag::kElement));
    // A second copy replaces the name that the first one brought.
    copy.CopyFrom(plain);
    EXPECT_EQ(copy.GetKeywordName(), L"own");
    copy.SetKeywordName(L"");
    EXPECT_EQ(copy.GetKeywordName(), L"");
}

/// Enough nodes in an arena to fill several of its blocks, each with its own eid.
std::vector<std::unique_ptr<CCoreItemInfo>> PlaceMany(NodeArena::Owner& arena, Eid first) {
    std::vector<std::unique_ptr<CCoreItemInfo>> nodes;
    for (Eid eid = first; eid < first + 2000; ++eid) {
        nodes.emplace_back(new (arena.Get()) CCoreItemInfo());
        nodes.back()->SetEid(eid);
    }
    return nodes;
}

TEST(Node, AnArenaTakesNoMemoryThatANodeOfAnotherStillHolds) {
    auto held = std::make_unique<NodeArena::Owner>();
    auto kept = PlaceMany(*held, 0);
    held.reset();  // its nodes keep the arena
    {
        NodeArena::Owner dropped;
        // The returned nodes are destroyed at the end of this statement, and the owner at the end
        // of the block, which leaves memory that the next arena may take up.
        PlaceMany(dropped, 100000);  // gone at once, and its arena with the owner
    }
    NodeArena::Owner next;
    const auto placed = PlaceMany(next, 200000);
    // Had the new arena taken memory of a node still held, that node would now show an eid from
    // 200000 up. The two ranges of eids tell the arenas apart.
    for (Eid eid = 0; eid < 2000; ++eid) {
        ASSERT_EQ(kept[eid]->GetEid(), eid);
        ASSERT_EQ(placed[eid]->GetEid(), 200000 + eid);
    }
}

TEST(Node, AnArenaWhoseNodesAreAllGoneStartsItsBlocksAgain) {
    // The 64 KB windows of the address space that the nodes lie in: a round that took fresh blocks would add as many
    // windows again as the first round filled.
    std::set<uintptr_t> windows;
    NodeArena::Owner arena;
    size_t afterFirstRound = 0;
    for (int round = 0; round < 3; ++round) {
        // The loop keeps the returned vector alive until it ends, so the nodes of one round are
        // all gone before the next round places its own.
        for (const auto& node : PlaceMany(arena, 0)) {  // more nodes than the owner takes shares for at once
            windows.insert(reinterpret_cast<uintptr_t>(node.get()) >> 16);
        }
        if (round == 0) afterFirstRound = windows.size();
    }
    // One window more is tolerated. If the first round filled 8, a second on fresh blocks would
    // make about 16, well above the 9 allowed.
    EXPECT_LE(windows.size(), afterFirstRound + 1);
}

TEST(SpareBlocks, ABlockIsTakenAgainOnlyForItsOwnSizeAndNeverByTwoAtOnce) {
    constexpr size_t kSmall = spare_blocks::kSmallest, kLarge = 2 * spare_blocks::kSmallest;
    // Drops blocks kept from earlier tests, so that the ones given back here are the ones to be
    // found again.
    spare_blocks::FreeKept();
    std::byte* small = spare_blocks::Take(kSmall);
    std::byte* large = spare_blocks::Take(kLarge);
    spare_blocks::Give(small, kSmall);
    spare_blocks::Give(large, kLarge);
    EXPECT_EQ(spare_blocks::Take(kLarge), large);
    EXPECT_EQ(spare_blocks::Take(kSmall), small);
    // The small block is held at this point, so a second request of its size must get another one.
    std::byte* fresh = spare_blocks::Take(kSmall);
    EXPECT_NE(fresh, small);
    for (auto [block, size] : {std::pair{small, kSmall}, {large, kLarge}, {fresh, kSmall}}) {
        spare_blocks::Give(block, size);
    }

    // Each thread marks what it holds, and finds its marks unchanged when it gives the block back.
    std::vector<std::thread> threads;
    std::atomic<int> shared{0};
    for (unsigned char mark = 1; mark <= 4; ++mark) {
        threads.emplace_back([mark, &shared] {
            for (int turn = 0; turn < 2000; ++turn) {
                // Goes round three sizes, one, two and four times the smallest, so that blocks of
                // different sizes change hands between the threads.
                const size_t size = spare_blocks::kSmallest << (turn % 3);
                std::byte* block = spare_blocks::Take(size);
                // Both ends are marked, so that a block overlapping another's tail shows up as
                // well as one handed out twice. The yield gives other threads time to write over
                // the marks.
                std::memset(block, mark, 64);
                std::memset(block + size - 64, mark, 64);
                std::this_thread::yield();
                if (block[0] != std::byte{mark} || block[size - 1] != std::byte{mark}) ++shared;
                spare_blocks::Give(block, size);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Read after the joins, when no thread can still add to the count.
    EXPECT_EQ(shared.load(), 0);
    spare_blocks::FreeKept();
}

TEST(Node, ANodeWhoseAttributesLieInItsArenaGrowsAndCopiesThemWhole) {
    std::unique_ptr<CCoreItemInfo> copy;
    {
        NodeArena::Owner arena;
        std::unique_ptr<CCoreItemInfo> node(new (arena.Get()) CCoreItemInfo());
        // Asks for 1 but then adds three attributes, so the list has to grow while it lies in the
        // arena. The clone is taken after a removal and an addition, and is read once node and
        // arena are gone.
        node->PlaceAttributesIn(arena.Get(), 1);
        node->AddIntAttribute(Attr::kEid, 4);
        node->AddTextAttribute(Attr::kStrData, L"a text longer than a short string holds");
        node->SetRealAttribute(Attr::kValue, 1.5);
        EXPECT_TRUE(node->RemoveAttribute(Attr::kEid));
        node->SetEid(9);
        copy = node->Clone();
        EXPECT_EQ(node->GetStringAttribute(Attr::kStrData), L"a text longer than a short string holds");
    }
    ASSERT_EQ(copy->Attributes().size(), 3U);
    EXPECT_EQ(copy->GetEid(), 9U);
    EXPECT_EQ(copy->GetRealAttribute(Attr::kValue), 1.5);
    EXPECT_EQ(copy->GetStringAttribute(Attr::kStrData), L"a text longer than a short string holds");
}

TEST(Node, DefaultFollowsUnitsRegionAndDevice) {
    using enum BoolValue;
    // In the table, 0x0004, which is bit 2, holds for class 3 with language 16 but not with 17,
    // and 0x8000, bit 15, for class 8 with language 33. Class 9 fails even with 0xFFFF, so no bit
    // stands for it. Fields left out of a context keep their defaults.
    const struct {
        BoolValue kind;
        uint32_t control;
        DefaultContext context;
        bool holds;
    } cases[] = {
        {kTrueInch, 0, {.inches = true}, true},
        {kTrueMili, 0, {.inches = true}, false},
        {kTrueJP, 0, {.region = L'J'}, true},
        {kTrueWW, 0, {.region = L'J'}, false},
        {kTrueMdlpdldep, 0x0004, {.deviceClass = 3, .printerLanguage = 16}, true},
        {kTrueMdlpdldep, 0x0004, {.deviceClass = 3, .printerLanguage = 17}, false},
        {kTrueMdlpdldep, 0x8000, {.deviceClass = 8, .printerLanguage = 33}, true},
        {kTrueMdlpdldep, 0xFFFF, {.deviceClass = 9}, false},
        {kTrueMrespdldep, 0x0100, {.deviceClass = 5, .printerLanguage = 4}, true},
        {kTrueMrespdldep, 0x0100, {.deviceClass = 4, .printerLanguage = 4}, false},
        {kTrueMcolpdldep, 0x0800, {.deviceClass = 2, .printerLanguage = 17}, true},
        {kTrueMcolpdldep, 0x0080, {}, true},
        {kTrueMcolpdldep, 0xFFFF, {.printerLanguage = 3}, false},
    };
    for (const auto& c : cases) {
        CCoreItemInfo element;
        element.SetBoolAttribute(Attr::kDefault, c.kind);
        // Attributes store signed integers, so the cast carries the control bits over unchanged,
        // even the top one.
        element.SetIntAttribute(Attr::kDefaultCtrlval, static_cast<int32_t>(c.control));
        EXPECT_EQ(element.IsDefault(c.context), c.holds) << "case " << &c - cases;
    }
}

TEST(Node, LogicalFollowsDeviceAndInputBin) {
    using enum BoolValue;
    // With {2, 10, 1} the bit that counts is 9 (0x200), and with {2, 10, 2} it is 17 (0x20000):
    // the last field moves it by 8. For an input bin one common bit is enough: 0x6 and 0x4 share
    // one, 0x6 and 0x1 share none.
    const struct {
        BoolValue kind;
        uint32_t control;
        LogicalContext context;
        bool holds;
    } cases[] = {
        {kTrue, 0, {}, true},
        {kTrueMdlpdldep, 0xFFFFFFFF, {0, 8, 1}, false},
        {kTrueMdlpdldep, 0x00000200, {2, 10, 1}, true},
        {kTrueMdlpdldep, 0x00020000, {2, 10, 2}, true},
        {kTrueMdlpdldep, 0x02000000, {2, 9, 2}, true},
        {kTrueMsizpdldep, 0x00000400, {3, 16, 1}, true},
        {kTrueMsizpdldep, 0x00000400, {5, 16, 1}, false},
        {kTrueMsizpdldep, 0x00100000, {1, 32, 2}, true},
        {kTrueMsizpdldep, 0x80000000, {8, 0, 2}, true},
        {kTrueInbindep, 0x6, {.inputBinMask = 0x4}, true},
        {kTrueInbindep, 0x6, {.inputBinMask = 0x1}, false},
    };
    for (const auto& c : cases) {
        CCoreItemInfo element;
        element.SetBoolAttribute(Attr::kLogical, c.kind);
        element.SetIntAttribute(Attr::kLogicalCtrlval, static_cast<int32_t>(c.control));
        EXPECT_EQ(element.EvaluateLogical(c.context), c.holds) << "case " << &c - cases;
    }
}

}  // namespace
}  // namespace UICore
