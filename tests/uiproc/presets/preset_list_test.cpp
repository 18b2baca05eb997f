/*
 * Drives a preset list with its reset, up and down buttons on a model of four presets, and tests
 * the merging of preset entries directly. The order lives in the user's registry key as 16-bit
 * words, each a preset's id with the top bit set if it is hidden. The list reads it when the sheet
 * opens and writes it on Apply, so a test stores its order before Open and reads it back after
 * Apply. Selecting a row applies that preset's settings, and changing one of them afterwards
 * clears the selection.
 */
#include <gmock/gmock.h>

#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/presets/preset_list.h"
#include "uiproc/dialogs/presets/preset_order.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using std::to_string;
using testing::ElementsAre;

std::string Preset(int eid, const std::string& attributes, const std::string& recommends,
                   const std::string& children = "") {
    return "<Element eid=\"" + to_string(eid) + "\" " + attributes + "><Name>P" + to_string(eid) + "</Name>" +
           children + "<Recommend>" + recommends + "</Recommend></Element>";
}

std::string Recommend(int fid, int eid) {
    return "<Element fid=\"" + to_string(fid) + "\" eid=\"" + to_string(eid) + "\"/>";
}

/// Model presets 1 and 2, user presets 10000 and 10003; print quality and media type are what they set.
std::string PresetModel(const std::string& firstAttributes = "") {
    const std::string presets =
        R"(<Function fid="111" ftype="0" flag="4" max_entry="100"><Element eid="0" default="true" show="false">)"
        "<Name>None</Name></Element>" +
        Preset(1, R"(rscid="3801" )" + firstAttributes, Recommend(3, 1) + Recommend(1, 1)) +
        Preset(2, R"(rscid="3802")", Recommend(3, 2)) +
        Preset(10000, R"(userdef="true")", Recommend(3, 1), "<Date>2026/1/4/1/0/0/0/0</Date>") +
        Preset(10003, R"(userdef="true")", Recommend(3, 2) + Recommend(1, 1), "<Date>2026/1/4/2/0/0/0/0</Date>") +
        "</Function>";
    return presets + List(3, {"", "", ""}) + List(1, {"", ""}) + Text(fid::kJobPassword, 9, "secret");
}

// An absent key or value gives an empty list, which the comparison with an expected order then
// reports.
std::vector<uint16_t> StoredOrder(const harness::TestPrinter& printer) {
    CKXRegCtrl key;
    if (!key.Open(HKEY_CURRENT_USER, DriverKeyPath(printer.driverName()))) return {};
    const auto value = key.QueryValue(kPresetOrderValue);
    std::vector<uint16_t> words;
    for (size_t i = 0; value && i + 1 < value->data.size(); i += 2) {
        // The low byte comes first: 0x10, 0x27 is 0x2710, or 10000. Going by pairs leaves out an
        // odd last byte.
        words.push_back(static_cast<uint16_t>(value->data[i] | value->data[i + 1] << 8));
    }
    return words;
}

// Returns void because ASSERT_TRUE needs that; a failure ends this helper, but the test that
// called it goes on.
void StoreOrder(const harness::TestPrinter& printer, std::vector<uint16_t> words) {
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, DriverKeyPath(printer.driverName())));
    ASSERT_TRUE(key.SetBinary(kPresetOrderValue, {reinterpret_cast<const uint8_t*>(words.data()), words.size() * 2}));
}

class Presets : public ControlBench {
protected:
    std::vector<uint32_t> Items(int id) {
        auto& list = ControlOf<CListView>(id);
        std::vector<uint32_t> ids;
        // reserve takes an unsigned size, so a negative count would become a huge one.
        ids.reserve(std::max(list.GetItemCount(), 0));
        for (int i = 0; i < list.GetItemCount(); ++i) ids.push_back(list.GetItemData(i));
        return ids;
    }
    void Select(int id, int index) { ControlOf<CListView>(id).SelectItem(index); }
    /// Applying heeds a list only while it can be seen.
    void Apply() {
        // A window can be seen just when its ancestors are shown too, hence the walk upwards;
        // SW_SHOWNA shows them without activating them.
        for (HWND window = GetParent(Item(10)); window; window = GetParent(window)) ShowWindow(window, SW_SHOWNA);
        dialog_->OnApply();
    }
};

const std::string kListAndButtons =
    Control(kPresetList, 10, 111) + Control(kPresetResetButton, 11, 0, R"(buddy_ctrlid="10")") +
    Control(kPresetUpButton, 12, 0, R"(buddy_ctrlid="10")") + Control(kPresetDownButton, 13, 0, R"(buddy_ctrlid="10")");

TEST_F(Presets, TheStoredOrderHidesUntilResetAndIsWrittenOnApply) {
    // 7 is no preset of the model; 1 is missing from the order and is added at its end.
    StoreOrder(printer_, {10000, 0x8000 | 10003, 2, 7});
    Open({.functions = PresetModel(), .controls = kListAndButtons});
    EXPECT_THAT(Items(10), ElementsAre(10000, 2, 1)) << "stored order, the hidden one out, the unknown one dropped";
    Apply();
    EXPECT_THAT(StoredOrder(printer_), ElementsAre(10000, 0x8000 | 10003, 2, 1));

    // Reset returns to the model's order and also unhides 10003, so the next Apply writes its word
    // without the top bit.
    Click(11);
    EXPECT_THAT(Items(10), ElementsAre(1, 2, 10000, 10003));
    Apply();
    EXPECT_THAT(StoredOrder(printer_), ElementsAre(1, 2, 10000, 10003));

    Open({.functions = PresetModel(), .controls = kListAndButtons});
    EXPECT_THAT(Items(10), ElementsAre(1, 2, 10000, 10003)) << "a new sheet reads what was written";
}

TEST_F(Presets, MovingSwapsWithTheVisibleNeighbourAndStopsAtTheEnds) {
    StoreOrder(printer_, {1, 0x8000 | 2, 10000, 10003});
    Open({.functions = PresetModel(), .controls = kListAndButtons});
    ASSERT_THAT(Items(10), ElementsAre(1, 10000, 10003));
    Select(10, 0);
    EXPECT_EQ(StateOf(12), ControlState::kDisabled);
    EXPECT_EQ(StateOf(13), ControlState::kNormal);
    // With 2 hidden, the order is 1, (2), 10000, 10003. Moving 1 down swaps it with 10000, past 2,
    // giving 10000, (2), 1, 10003; the next click swaps it with 10003.
    Click(13);
    EXPECT_THAT(Items(10), ElementsAre(10000, 1, 10003));
    EXPECT_EQ(ControlOf<CListView>(10).GetFirstSelectedItem(), 1);
    Click(13);
    EXPECT_EQ(StateOf(13), ControlState::kDisabled) << "now the last";
    Apply();
    EXPECT_THAT(StoredOrder(printer_), ElementsAre(10000, 0x8000 | 2, 10003, 1)) << "the hidden one keeps its place";
}

TEST_F(Presets, ApplyingAPresetSetsItsValuesAndADeclinedOneIsTakenBack) {
    strings = {{30, L"Apply P1?"}};
    Open({.functions = PresetModel(R"(mid="30")"),
          .controls = kListAndButtons,
          .messages = Message(30, UIRes::message_flag::kCancelDeclines)});
    // The presets set function 3 to 1 or 2, so 0 fits none of them.
    Set(3, 0);
    EXPECT_EQ(ControlOf<CListView>(10).GetFirstSelectedItem(), -1) << "no preset has these settings";

    Select(10, 1);  // preset 2
    EXPECT_EQ(Value(111), 2u);
    EXPECT_EQ(Value(3), 2u);
    EXPECT_EQ(ControlOf<CListView>(10).GetFirstSelectedItem(), 1);

    // Just one answer is queued: it declines this question, and the same selection further down
    // goes through.
    answers = {IDCANCEL};
    Select(10, 0);  // preset 1 asks first
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Value(111), 2u) << "declined";
    EXPECT_EQ(Value(3), 2u);
    EXPECT_EQ(Value(1), 0u);

    Select(10, 0);
    EXPECT_EQ(Value(111), 1u);
    EXPECT_EQ(Value(1), 1u);

    // Function 3 at 2 and function 1 at 1 are just what preset 10003 sets, yet the value falls to
    // 0 and does not jump to it.
    Set(3, 2);
    EXPECT_EQ(Value(111), 0u) << "a changed setting leaves the preset";
    EXPECT_EQ(ControlOf<CListView>(10).GetFirstSelectedItem(), -1);
}

TEST_F(Presets, TheInfoTipTellsWhatAPresetSetsWithoutApplyingIt) {
    Open({.functions = PresetModel(), .controls = kListAndButtons});
    auto& list = ControlOf<CIconListViewPreset>(10);
    const std::wstring tip = list.GetInfoTip(1);  // preset 2: quality 2
    EXPECT_EQ(tip.substr(0, 3), L"P2\n");
    EXPECT_NE(tip.find(L": E2\n"), std::wstring::npos) << tip;
    EXPECT_EQ(std::ranges::count(tip, L'\n'), 7) << tip;
    EXPECT_EQ(Value(3), 0u) << "the settings stay";
    EXPECT_EQ(Value(111), 0u);
    EXPECT_EQ(list.GetInfoTip(9), L"");
}

TEST_F(Presets, PasswordsTakeNoPartInPresets) {
    Open({.functions = PresetModel(), .controls = kListAndButtons});
    EXPECT_TRUE(model().IsExcludedFromPresets(fid::kJobPassword));
    EXPECT_TRUE(model().IsExcludedFromPresets(fid::kAccessPassword));
    EXPECT_FALSE(model().IsExcludedFromPresets(3));
    EXPECT_TRUE(model().IsExcludedFromPresets(111)) << "by its flag";
    Select(10, 1);
    ASSERT_EQ(Value(111), 2u);
    // The password has to change while a preset is applied, or the match below would prove
    // nothing.
    model().SetStringValue(fid::kJobPassword, L"other");
    EXPECT_TRUE(model().IsPresetMatching(2)) << "a typed password does not leave the preset";
}

TEST(PresetMerge, KeepsCurrentEntriesReplacesStaleOnesAndDropsVanishedOnes) {
    const auto user = [](uint32_t id, const wchar_t* date, bool hidden) {
        return PresetEntry{.id = id, .userDefined = true, .hidden = hidden, .date = date};
    };
    const auto builtIn = [](uint32_t id, uint32_t rscid, bool hidden) {
        return PresetEntry{.id = id, .rscid = rscid, .hidden = hidden};
    };
    // 10003 is gone from fresh and falls out. 2 has the same rscid and stays hidden; 10001 has a
    // new date, so the fresh, visible entry takes its place in the order. 10004 is new and goes
    // last.
    std::vector<PresetEntry> entries = {user(10003, L"a", true), builtIn(2, 50, true), user(10001, L"b", true),
                                        builtIn(3, 60, false)};
    const std::vector<PresetEntry> fresh = {builtIn(2, 50, false), builtIn(3, 60, false), user(10001, L"c", false),
                                            user(10004, L"d", false)};
    const MergeResult merged = MergePresetList(entries, fresh, false);
    EXPECT_TRUE(merged.changed);
    EXPECT_THAT(merged.shown, ElementsAre(10001, 3, 10004)) << "2 stays hidden; 10001 was saved again and shows";
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].id, 10001u);
    EXPECT_EQ(entries[1].date, L"c");

    // The first three of fresh lack 10004, which is removed from entries although changed is
    // false.
    EXPECT_FALSE(MergePresetList(entries, std::span(fresh).first(3), true).changed) << "only a deletion";
    EXPECT_EQ(entries.size(), 3u);
    // entries is now 2 (hidden), 10001, 3: the first visible one is at index 1, and there is no
    // third visible one.
    EXPECT_EQ(MapVisibleIndex(entries, 0), 1);
    EXPECT_EQ(MapVisibleIndex(entries, 2), -1);
}

}  // namespace
}  // namespace control_test
