/*
 * Works the dialog in which users save, overwrite and delete their own presets. Open brings up the
 * sheet, clicking button 20 opens the dialog over it, and the lambda in visits runs while that is
 * up, so visits and answers are filled before the click they are meant for. A typed name chooses a
 * preset or starts a new one, the settings list sets the current values beside those of the chosen
 * preset, and saved presets go to the user's file, which a second Open reads again. The last test
 * checks the name rules and the date text without a window.
 */
#include <gmock/gmock.h>

#include <kxui/resource_ids.h>

#include <map>

#include "harness/redirect.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/presets/user_preset_dialog.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using std::to_string;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// The ids count up from 30, so kSave is 36 and kDelete 37. The buttons below name their buddy as a
// literal 30, which has to stay equal to kList.
enum Item { kList = 30, kIcons, kName, kComment, kSettings, kDate, kSave, kDelete };

// The date holds year, month, day of the week, day, hour, minute, second and millisecond:
// Thursday, 1 January 2026, 10:20:30.
std::string UserPreset(int eid, const std::string& name, int quality) {
    return "<Element eid=\"" + to_string(eid) + "\" userdef=\"true\" iconid=\"4800\"><Name>" + name +
           "</Name><Comment>about " + name + "</Comment><Date>2026/1/4/1/10/20/30/0</Date><Recommend>" +
           "<Element fid=\"3\" eid=\"" + to_string(quality) + "\"/></Recommend></Element>";
}

// User ids 10000 and 10002 leave a gap at 10001, which the next saved preset fills.
std::string Presets(int maximum) {
    return R"(<Function fid="111" ftype="0" flag="4" max_entry=")" + to_string(maximum) +
           R"("><Element eid="0" default="true" show="false"><Name>None</Name></Element>)"
           R"(<Element eid="1" rscid="3801"><Name>Model</Name><Recommend><Element fid="3" eid="1"/></Recommend>)"
           "</Element>" +
           UserPreset(10000, "Ten", 1) + UserPreset(10002, "Twelve", 2) + "</Function>" + List(3, {"", "", ""}) +
           Text(fid::kJobPassword, 9, "secret");
}

Sources DialogSources(int maximum = 100) {
    const std::string dialog = Control(kUserPresetList, kList, 111) + Control(kUserPresetIconList, kIcons, 0) +
                               Control(kUserPresetName, kName, 0) + Control(kUserPresetComment, kComment, 0) +
                               Control(kUserPresetSettings, kSettings, 0) + Control(kUserPresetDate, kDate, 0) +
                               Control(kUserPresetSaveButton, kSave, 0, R"(buddy_ctrlid="30")") +
                               Control(kUserPresetDeleteButton, kDelete, 0, R"(buddy_ctrlid="30")") +
                               Control(kOkButton, IDOK, 0) + Control(kCancelButton, IDCANCEL, 0);
    return {.functions = Presets(maximum),
            .controls = Control(kPresetList, 10, 111) + Control(kButton, 20, 0, R"(opendid="2")"),
            .dialogs = R"(<Dialog did="2" type="291">)" + dialog + "</Dialog>",
            .messages = Message(4, 0) + Message(5, 0) + Message(6, 0)};
}

class UserPresets : public ControlBench {
protected:
    // The texts of messages 4 to 6 in DialogSources; a test that needs more strings adds to these
    // and does not replace them.
    UserPresets() { strings = {{4, L"Overwrite?"}, {5, L"No more than %d."}, {6, L"Delete?"}}; }

    std::vector<UICore::Eid> PresetIds() { return model().ElementIds(111); }
    // The sub-dialog's controls are reached through their windows only.
    std::vector<std::wstring> ListTexts() {
        std::vector<std::wstring> texts;
        for (int i = 0; i < ListView_GetItemCount(Item(kList)); ++i) {
            wchar_t text[100]{};
            ListView_GetItemText(Item(kList), i, 0, text, 100);
            texts.push_back(text);
        }
        return texts;
    }
    int FirstSelected() { return ListView_GetNextItem(Item(kList), -1, LVNI_SELECTED); }
    void SelectOnly(std::initializer_list<int> indexes) {
        // Index -1 addresses all rows at once. Clearing comes first, since selecting a row this
        // way leaves earlier selections in place.
        ListView_SetItemState(Item(kList), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (const int index : indexes) ListView_SetItemState(Item(kList), index, LVIS_SELECTED, LVIS_SELECTED);
    }
};

TEST_F(UserPresets, SaveFillsTheFirstFreeIdAndThePresetOutlivesCancelAndTheProcess) {
    Open(DialogSources());
    visits = {[&] {
        EXPECT_THAT(ListTexts(), ElementsAre(L"Model", L"Ten", L"Twelve"));
        EXPECT_EQ(StateOf(kSave), ControlState::kDisabled);
        // A saved preset takes its settings from the current values, so quality is set to 2 before
        // the click on Save.
        manager().SetValue(3, 2);
        Retype(kName, L"   \t");
        EXPECT_EQ(StateOf(kSave), ControlState::kDisabled) << "a blank name";
        Retype(kName, L"Mine");
        EXPECT_EQ(StateOf(kSave), ControlState::kNormal);
        Retype(kComment, L"my own");
        Click(kSave);
        EXPECT_THAT(ListTexts(), ElementsAre(L"Model", L"Ten", L"Twelve", L"Mine"));
        // Cancel undoes the change of quality but not the save, which has already taken effect.
        Click(IDCANCEL);
    }};
    EXPECT_EQ(StateOf(20), ControlState::kNormal);
    Click(20);
    EXPECT_THAT(openedDialogs, ElementsAre(2));
    EXPECT_THAT(shown, testing::IsEmpty());
    EXPECT_EQ(Value(3), 0u) << "Cancel brings back the other settings";
    EXPECT_THAT(PresetIds(), Contains(10001u));

    Open(DialogSources());
    EXPECT_THAT(PresetIds(), Contains(10001u)) << "in the user's file";
    const auto key = UICore::MakeElementKey(111, 10001);
    EXPECT_EQ(model().GetElementStringValue(key, UICore::Tag::kName).AsOptional(), L"Mine");
    EXPECT_EQ(model().GetElementStringValue(key, UICore::Tag::kComment).AsOptional(), L"my own");
    EXPECT_EQ(model().GetRecommendedElement(key, 3).AsOptional(), 2u);
    EXPECT_EQ(model().GetRecommendedElement(key, fid::kJobPassword).AsOptional(), std::nullopt)
        << "no password goes into a preset";
    // Row 3 is the new preset: it stays last in the list although its id lies between those of Ten
    // and Twelve.
    ControlOf<CListView>(10).SelectItem(3);
    EXPECT_EQ(Value(111), 10001u);
    EXPECT_EQ(Value(3), 2u) << "applying it";
}

TEST_F(UserPresets, TypingAPresetsNameOverwritesItAfterAsking) {
    Open(DialogSources());
    visits = {[&] {
        Retype(kName, L"Ten");
        EXPECT_EQ(FirstSelected(), 1) << "the name chooses its preset";
        EXPECT_EQ(TextOf(kComment), L"about Ten");
        wchar_t now[20]{}, saved[20]{};
        ListView_GetItemText(Item(kSettings), 0, 1, now, 20);
        ListView_GetItemText(Item(kSettings), 0, 2, saved, 20);
        EXPECT_EQ(std::wstring(now) + L"|" + saved, L"E0|E1") << "quality now, and in the preset";
        EXPECT_EQ(ListView_GetItemCount(Item(kSettings)), 1) << "no row for the preset itself or the password";
        EXPECT_NE(TextOf(kDate), L"");
        manager().SetValue(3, 2);
        // Used up by the first question, so the preset keeps quality 1; the second Save finds no
        // queued answer and goes ahead.
        answers = {IDCANCEL};
        Click(kSave);
        EXPECT_EQ(model().GetRecommendedElement(UICore::MakeElementKey(111, 10000), 3).AsOptional(), 1u);
        Click(kSave);
        EXPECT_EQ(model().GetRecommendedElement(UICore::MakeElementKey(111, 10000), 3).AsOptional(), 2u);
        Click(IDOK);
    }};
    Click(20);
    EXPECT_THAT(shown, ElementsAre(L"Overwrite?", L"Overwrite?"));
    Open(DialogSources());
    EXPECT_EQ(model().GetRecommendedElement(UICore::MakeElementKey(111, 10000), 3).AsOptional(), 2u);
}

TEST_F(UserPresets, TheModelsPresetsAreDrawnInTheBoldFontOfTheLanguageModule) {
    strings[IDS_FONT_FACE] = L"Courier New";
    strings[IDS_FONT_SIZE] = L"12";
    std::map<std::wstring, LOGFONTW> fonts;  // of each row's name as it is drawn
    // The font that counts is the one selected in the DC at the moment of drawing, so it is read
    // here before the call is passed on.
    const auto writes = REDIRECT(DrawTextW, [&](auto original, HDC dc, LPCWSTR text, int length, auto... rest) {
        LOGFONTW font{};
        if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font)) {
            // A negative length means that the text ends at its null character; otherwise it need
            // not have one.
            fonts[length < 0 ? std::wstring(text) : std::wstring(text, length)] = font;
        }
        return original(dc, text, length, rest...);
    });
    Open(DialogSources());
    visits = {[&] {
        ASSERT_THAT(ListTexts(), ElementsAre(L"Model", L"Ten", L"Twelve"));
        const HDC screen = GetDC(nullptr);
        const HDC dc = CreateCompatibleDC(screen);
        // A new memory DC holds a monochrome bitmap of one pixel. Making the canvas from the
        // screen DC gives it colour as well as size.
        const HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 20);
        const HGDIOBJ earlier = SelectObject(dc, canvas);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));  // as a list's own font would be
        for (const UINT row : {0u, 1u}) {
            DRAWITEMSTRUCT drawing{.CtlType = ODT_LISTVIEW,
                                   .CtlID = kList,
                                   .itemID = row,
                                   .itemAction = ODA_DRAWENTIRE,
                                   .hwndItem = Item(kList),
                                   .hDC = dc,
                                   .rcItem = {0, 0, 200, 20}};
            // An owner-drawn control has its parent draw the rows, so the message goes there;
            // sending it directly does not depend on the dialog being painted.
            SendMessageW(GetParent(Item(kList)), WM_DRAWITEM, kList, reinterpret_cast<LPARAM>(&drawing));
        }
        // A bitmap must not be deleted while it is selected into a DC.
        SelectObject(dc, earlier);
        DeleteObject(canvas);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }};
    Click(20);
    // The subscripts below would insert a zeroed LOGFONTW for a missing name, and its weight of 0
    // would pass as not bold.
    ASSERT_TRUE(fonts.contains(L"Model"));
    ASSERT_TRUE(fonts.contains(L"Ten"));
    EXPECT_EQ(fonts[L"Model"].lfWeight, FW_BOLD);
    EXPECT_EQ(std::wstring(fonts[L"Model"].lfFaceName), L"Courier New");
    EXPECT_NE(fonts[L"Ten"].lfWeight, FW_BOLD) << "a user's preset";
}

TEST_F(UserPresets, TheDateIsWrittenInTheLanguageOfTheUserInterface) {
    // Has to name the same moment as the Date in UserPreset, field by field.
    const SYSTEMTIME saved{
        .wYear = 2026, .wMonth = 1, .wDayOfWeek = 4, .wDay = 1, .wHour = 10, .wMinute = 20, .wSecond = 30};
    const auto written = [&](LANGID language) {
        wchar_t date[100]{}, clock[100]{};
        const LCID locale = MAKELCID(language, SORT_DEFAULT);
        // LOCALE_NOUSEROVERRIDE leaves out the user's own format settings, so the expected text
        // follows from the language.
        GetDateFormatW(locale, LOCALE_NOUSEROVERRIDE, &saved, nullptr, date, 100);
        GetTimeFormatW(locale, LOCALE_NOUSEROVERRIDE, &saved, nullptr, clock, 100);
        return std::wstring(date) + L" " + clock;
    };
    ASSERT_NE(written(0x0407), written(0x0409)) << "German and English write a date differently";
    for (const LANGID language : {0x0407, 0x0409}) {
        Sources sources = DialogSources();
        // The language is the start value of a function in the model, so each round opens a new
        // sheet.
        sources.functions += Integer(fid::kLanguage, 0, 0xFFFF, language);
        Open(sources);
        visits = {[&] {
            Retype(kName, L"Ten");
            EXPECT_EQ(TextOf(kDate), written(language)) << language;
        }};
        Click(20);
    }
}

TEST_F(UserPresets, DeleteTakesUsersPresetsOnlyAndTheMaximumStopsSaving) {
    Open(DialogSources(2));
    visits = {[&] {
        // Row 0 is the model's preset and row 1 a user's: one of the former is enough to block
        // Delete.
        SelectOnly({0, 1});
        EXPECT_EQ(StateOf(kDelete), ControlState::kDisabled) << "with a model preset";
        SelectOnly({0});
        EXPECT_EQ(StateOf(kDelete), ControlState::kDisabled);
        wchar_t applied[20]{};
        ListView_GetItemText(Item(kSettings), 0, 2, applied, 20);
        EXPECT_STREQ(applied, L"E1") << "what applying the model preset would give";
        EXPECT_EQ(Value(3), 0u) << "without applying it";
        EXPECT_EQ(StateOf(kComment), ControlState::kDisabled);
        Retype(kName, L"Third");
        // The name is new, so this would add a preset, but Ten and Twelve already fill the maximum
        // of 2, which the message puts in place of its %d.
        Click(kSave);
        EXPECT_THAT(ListTexts(), ElementsAre(L"Model", L"Ten", L"Twelve"));
        SelectOnly({1, 2});
        EXPECT_EQ(StateOf(kDelete), ControlState::kNormal);
        answers = {IDOK};
        // One question covers both selected presets, and the Cancel that follows does not bring
        // them back.
        Click(kDelete);
        EXPECT_THAT(ListTexts(), ElementsAre(L"Model"));
        Click(IDCANCEL);
    }};
    Click(20);
    EXPECT_THAT(shown, ElementsAre(L"No more than 2.", L"Delete?"));
    EXPECT_THAT(PresetIds(), Not(Contains(10000u)));
    EXPECT_THAT(PresetIds(), Not(Contains(10002u)));
}

TEST(UserPresetNames, AreOneToSixtyThreeCharactersNotAllBlank) {
    EXPECT_TRUE(IsNameLengthValid(std::wstring(63, L'a')));
    EXPECT_FALSE(IsNameLengthValid(std::wstring(64, L'a')));
    EXPECT_FALSE(IsNameLengthValid(L""));
    EXPECT_TRUE(IsNameBlank(L" \t "));
    // A name that is too long counts as blank, although it has visible characters.
    EXPECT_TRUE(IsNameBlank(std::wstring(64, L'a')));
    EXPECT_FALSE(IsNameBlank(L" a"));
    // SYSTEMTIME puts the day of the week before the day: 2 is Tuesday and 29 the day.
    const SYSTEMTIME time{2026, 12, 2, 29, 3, 4, 5, 6};
    EXPECT_EQ(FormatPresetDate(time), L"2026/12/2/29/3/4/5/6");
    // A field may be written in hexadecimal: 0x7EA is 2026. The text needs eight fields; seven or
    // nine are refused.
    const auto back = ParsePresetDate(L"0x7EA/12/2/29/3/4/5/6");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->wYear, 2026);
    EXPECT_FALSE(ParsePresetDate(L"2026/12/2/29/3/4/5"));
    EXPECT_FALSE(ParsePresetDate(L"2026/12/2/29/3/4/5/6/7"));
}

}  // namespace
}  // namespace control_test
