/*
 * Measures how a dialog closes the gaps left by controls whose function the printer lacks. Compact
 * opens one layout twice, first with flag 0 and then with the flag under test, and returns the
 * differences in place and size. The tests give it rows (flag 1) or two columns (flag 2) and
 * compare the moves in dialog units.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/support/custom_ui.h"
#include "uicore/ids.h"
#include "uiproc/framework/windows/geometry.h"

namespace {

using namespace custom_ui;
using namespace UIProc;

constexpr WORD kPlain = 60000, kCompacted = 60001;
constexpr uint32_t kPresent = fid::kNozzleCheck, kAbsent = 699;

struct Node {
    WORD id;
    short x, y;
    WORD group;  // 0 for none
    uint32_t function = 0;
    int column = 0;
    DWORD style = 0;
};

/// How far things moved, in dialog units. The dialog is item 0, and its entry says how its size changed.
using Moves = std::map<WORD, std::pair<int, int>>;

// An item that stays put has no entry in the result, so an empty map means that the flag changed
// nothing.
Moves Compact(int flag, const std::vector<Node>& nodes, DWORD extendedStyle = 0) {
    const harness::TestPrinter printer;
    std::vector<Item> items;
    std::string controls;
    for (const Node& node : nodes) {
        // Nodes may share an id, but the template gets one item for it, with the place and style
        // of the first such node. The style XML still gets a node for each.
        if (std::ranges::find(items, node.id, &Item::id) == items.end())
            items.push_back({L"Static", node.id, node.x, node.y, 40, 10, node.style});
        controls += Xml("<Control type='{}' ctrlid='{}' fid='{}'", {ControlType::kStatic, node.id, node.function}) +
                    (node.group ? Xml(" base_group='{}'", {node.group}) : "") +
                    (node.column ? Xml(" group_pos='{}'", {node.column}) : "") + "/>";
    }
    for (const WORD id : {kPlain, kCompacted}) {
        AddDialogTemplate(printer, id, items, extendedStyle);
        AddStyle(printer, Section::kDialogs,
                 Xml("<Dialog did='{}' flag='{}'>", {id, id == kPlain ? 0 : flag}) + controls + "</Dialog>");
    }

    Context context(printer);
    std::map<WORD, RECT> places[2];
    // Four by eight dialog units become one base unit in pixels, which turns pixel moves back into
    // dialog units. If the base unit is 6 by 13 pixels, a move of -39 pixels down the screen is
    // -39 * 8 / 13 = -24 units.
    RECT unit{0, 0, 4, 8};
    for (const WORD id : {kPlain, kCompacted}) {
        OpenDialog ui(context, id);
        const HWND dialog = ui.Top();
        ui.Do([&] {
            if (id == kPlain) MapDialogRect(dialog, &unit);
            places[id - kPlain][0] = WindowRect(dialog);
            for (const Item& item : items)
                places[id - kPlain][item.id] = ClientRectIn(dialog, GetDlgItem(dialog, item.id));
            EndDialog(dialog, IDCANCEL);
        });
    }

    Moves moves;
    for (const auto& [id, before] : places[0]) {
        const RECT after = places[1][id];
        std::pair<int, int> move(after.left - before.left, after.top - before.top);
        if (id == 0) {
            EXPECT_EQ(move, std::pair(0, 0)) << "the dialog stays where it is";
            move = {Width(after) - Width(before), Height(after) - Height(before)};
        }
        if (move != std::pair(0, 0)) moves[id] = {move.first * 4 / unit.right, move.second * 8 / unit.bottom};
    }
    return moves;
}

// Group 20 starts at 40 and the next group at 64, so its absence frees 64 - 40 = 24 units. What
// follows moves up by that much and the dialog loses the same height.
TEST(Compaction, RowsBelowAnAbsentGroupMoveUp) {
    EXPECT_EQ(Compact(1, {{10, 8, 8, 10, kPresent},
                          {11, 16, 16, 10},
                          {20, 8, 40, 20, kAbsent},
                          {21, 16, 48, 20},
                          {25, 8, 64, 25, kAbsent},  // no members: it frees nothing
                          {30, 8, 80, 30},
                          {31, 16, 88, 30, 0, 0, WS_BORDER},
                          {31, 16, 88, 30},  // two nodes for one item
                          {40, 16, 160, 0},  // goes with the group before it
                          {50, 8, 176, 50, kAbsent},
                          {51, 16, 184, 50}}),  // the last frees nothing
              (Moves{{0, {0, -24}}, {30, {0, -24}}, {31, {0, -24}}, {40, {0, -24}}}));
}

// The second column moves from x 104 to 8, which is -96. In it, group 20 at 8 is absent and group
// 30 starts at 64, so 30 and 31 also rise by 56. Group 30 is listed first although it stands
// lower.
TEST(Compaction, TheSecondColumnTakesThePlaceOfAnEmptyFirst) {
    const std::vector<Node> nodes = {{10, 8, 8, 10, kAbsent, 1},
                                     {30, 104, 64, 30, kPresent, 2},
                                     {31, 112, 72, 30, 0, 2, WS_BORDER},
                                     {20, 104, 8, 20, kAbsent, 2}};
    const Moves expected{{0, {-96, -56}}, {20, {-96, 0}}, {30, {-96, -56}}, {31, {-96, -56}}};
    EXPECT_EQ(Compact(2, nodes), expected);
    EXPECT_EQ(Compact(2, nodes, WS_EX_LAYOUTRTL | WS_EX_RTLREADING), expected) << "mirrored";
}

// The first column gains 32 - 8 = 24 and the second 64 - 8 = 56. The dialog can lose only 24, or
// the first column would be cut off. Control 40 then has a column but no group, and that alone
// stops the compaction.
TEST(Compaction, ColumnsShrinkTheDialogByTheSmallerGainAndOnlyWhenEveryControlIsPlaced) {
    std::vector<Node> nodes = {{10, 8, 8, 10, kAbsent, 1},
                               {11, 8, 32, 11, kPresent, 1},
                               {20, 104, 8, 20, kAbsent, 2},
                               {21, 104, 64, 21, 0, 2}};
    EXPECT_EQ(Compact(2, nodes), (Moves{{0, {0, -24}}, {11, {0, -24}}, {21, {0, -56}}}));
    nodes.push_back({40, 8, 160, 0, 0, 1});
    EXPECT_EQ(Compact(2, nodes), Moves{});
}

}  // namespace
