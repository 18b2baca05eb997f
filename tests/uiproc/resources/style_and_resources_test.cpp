/*
 * Checks how the style template and the resource modules are read: conditions, dialogs, messages,
 * display names, remap tables, fonts and colours. Most tests hand small XML fragments to Open and
 * then query the objects that the data manager holds. Others alter the driver's own files, such as
 * the template or a language module, and load them again. Where a file is changed, the order of
 * patching, opening and loading is part of the test.
 */
#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "platform/locator/file_path_manager.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/framework/resources/light_ui_resource.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace control_test {
namespace {

using namespace UIRes;
using std::to_string;
using UIProc::ControlType;

class StyleAndResources : public ControlBench {
protected:
    // Goes through package_, so it is of use only after Open.
    DataMgr::CDataManagerInk& hub() { return *package_->GetDataManager(); }
};

/// "fid=eid", "type", "common", "ink1" or "ink2" with their values, '!' for an inversion, and groups in brackets.
std::string Describe(const ConditionList& list) {
    std::string text;
    for (const ConditionEntry& entry : list) {
        // The separator is added before the content is known. An entry with nothing to print
        // therefore leaves two spaces in a row, and this is how an empty group becomes visible in
        // the expected text.
        text += (text.empty() ? "" : " ") + std::string(entry.inversion ? "!" : "");
        if (entry.fid) text += to_string(entry.fid) + "=" + to_string(entry.eid);
        // Printed only if the test for existence was given, so 0 (must not exist) stays apart from
        // no test at all: whether_exist="false" on function 7 gives "7=0?0".
        if (entry.whetherExist != ConditionEntry::kNoExistenceTest) text += "?" + to_string(entry.whetherExist);
        for (const auto& [name, value] : {std::pair("type", entry.printerType), std::pair("common", entry.capsCommon),
                                          std::pair("ink1", entry.capsInk1), std::pair("ink2", entry.capsInk2)}) {
            if (value) text += name + (":" + to_string(value));
        }
        // Groups can be nested, so the function calls itself for the members.
        if (!entry.subEntries.empty()) text += "(" + Describe(entry.subEntries) + ")";
    }
    return text;
}

TEST_F(StyleAndResources, EachChildOfAConditionListStandsAlone) {
    // The bad element has no fid. It is an error only where the control has no function of its own
    // to fall back on; in the first case the control's function 5 fills the gap and gives "!5=2".
    const std::string good = R"(<Element fid="7" eid="1"/>)", bad = R"(<Element eid="1"/>)";
    const auto group = [](const std::string& members) { return "<Condition>" + members + "</Condition>"; };
    // A faulty child at the top level empties the whole list, even if a good one stands before it.
    // A group that holds a faulty element empties the list when it comes first, but after a good
    // element it only becomes an empty entry: "7=1", a space for the empty group, then " (7=1)".
    const struct {
        int ownFid;
        std::string children, expected;
    } cases[] = {
        {5, R"(<Element eid="2" inversion="true"/><Element fid="7" whether_exist="false"/><Name/>)", "!5=2 7=0?0"},
        {0, R"(<PrinterCapsCommon value="8" inversion="true"/>)" + good + R"(<PrinterType value="32"/>)",
         "!common:8 7=1 type:32"},
        {0, good + group(good + good) + group(R"(<PrinterCapsInk1 value="2"/>)") + good, "7=1 (7=1 7=1) (ink1:2) 7=1"},
        {0, R"(<LogPrinterData><PrinterCapsInk2 value="4"/>)" + good + "</LogPrinterData>", "ink2:4 7=1"},
        {0, good + bad, ""},
        {0, good + "<PrinterType/>", ""},
        {0, group(bad) + good, ""},
        {0, good + group(bad) + group(good), "7=1  (7=1)"},
    };
    Sources sources{.functions = List(241, {""})};
    for (const auto& c : cases)
        sources.controls += Control(ControlType::kNone, 10, c.ownFid, "", "<On>" + c.children + "</On>");
    Open(sources);
    // The controls all have the id 10 and are told apart by their order alone, so this loop must
    // run through the cases in the same order as the one that built them.
    auto control = dialog_->Info()->GetControls().begin();
    for (const auto& c : cases) EXPECT_EQ(Describe(control++->GetOnList()), c.expected) << c.children;
}

TEST_F(StyleAndResources, DialogsAreFoundByIdAndFunctionAndMessagesByVariant) {
    // Two dialogs share the id 2 and differ in their function and resize setting, so the resize
    // kind tells which one was found. Dialog 3 names no function. Message 8 is nested in message 1
    // as its variant for control 4.
    Open({.functions = List(241, {""}),
          .dialogs = R"(<Dialog did="2" fid="40" flag="2"/><Dialog did="2" fid="411" flag="2" resize_dlg="true"/>
                        <Dialog did="3" help_support="false"/>)",
          .messages = Message(1, 0, "", Message(8, 0, R"(msgctrl_iid="4")"))});
    const CUIStyleTemplateManager& styles = *hub().GetUSTManager();
    // Without a function the first dialog with this id is taken.
    EXPECT_EQ(styles.FindDialogInfo(2)->GetResizeKind(), ResizeKind::kTwoColumns);
    EXPECT_EQ(styles.FindDialogInfo(2, 411)->GetResizeKind(), ResizeKind::kOneColumn);
    // Dialog 2 is declared only for functions 40 and 411, so another function finds nothing.
    // Dialog 3, which names none, is found for function 9 as well.
    EXPECT_EQ(styles.FindDialogInfo(2, 9), nullptr);
    EXPECT_FALSE(styles.FindDialogInfo(3, 9)->GetHelpSupport());
    EXPECT_TRUE(styles.FindDialogInfo(2)->GetHelpSupport());
    EXPECT_EQ(styles.FindMessageItem(1, 4)->GetTextId(), 8u);
    EXPECT_EQ(styles.FindMessageItem(1, 5), nullptr);
    // A variant can be reached only through the message that contains it, not by its own id.
    EXPECT_EQ(styles.FindMessageItem(8, 4), nullptr);
    EXPECT_TRUE(styles.GetDocumentSheets().empty());
}

TEST_F(StyleAndResources, ATemplateWithoutOneOfItsFourSectionsIsRefused) {
    Open({.functions = List(241, {""})});
    const std::wstring path = printer_.driverFile(L"kx100.ustx");
    const std::string style = harness::FileContent(path);
    // A new manager for each load, so no section from an earlier one can hide that the file now
    // lacks it.
    const auto load = [&] {
        CUIStyleTemplateManager manager;
        return manager.Load(printer_.handle(), *hub().GetFilePathManager(), *hub().GetUICore(), L'W');
    };
    // The untouched file must load first; otherwise the refusals below would prove nothing.
    EXPECT_TRUE(load()) << "every section there, the empty ones too";
    for (const std::string section : {"DO", "DE", "DI", "MI"}) {  // the short names of the four
        SCOPED_TRACE(section);
        const size_t begin = style.find("<" + section + ">");
        const std::string closing = "</" + section + ">";
        // Without this stop, erase would be called with a position outside the text and throw.
        ASSERT_NE(begin, std::string::npos);
        // Starts from the full text each time, so exactly one section is gone in each round.
        std::string without = style;
        // Removes everything from the opening tag to the end of the closing tag, which is the
        // closing tag's position plus its length, minus the start.
        without.erase(begin, style.find(closing) + closing.size() - begin);
        harness::PutFile(path, without);
        EXPECT_FALSE(load());
    }
}

TEST_F(StyleAndResources, NameIdsVaryByRegionThenByEditionWhereTheFunctionSaysSo) {
    const std::string rest = R"( ftype="0" element_baserscid="100" element_baserscid_ovt="200">
        <Element eid="1" default="true" rscid="1" rscid_ovt="2" rscid_jp="3" rscid_oemqz="4" rscid_oemjx="5"
                 sub_eid="9" sub_rscid="6" sub_rscid_jp="7"/>
        <Element eid="2" rscid="8"/><Element eid="3"/></Function>)";
    // Only function 241 carries the flag 0x10000. Function 242 has the same elements without it
    // and serves as the counter-check.
    Open({.functions = R"(<Function fid="241" flag="0x10000")" + rest + R"(<Function fid="242")" + rest +
                       R"(<Function fid="161" ftype="0"><Element eid="0" default="true"/><Element eid="203"/>
                          <Element eid="204"/><Element eid="205"/></Function>)"});
    // A name id is a base plus the element's number. Region A takes the second base and its own
    // number, 200 + 2 = 202, even with edition 205 set, so the region goes before the edition.
    // Region J gives 100 + 3, and in the other regions the editions 203 and 204 give 100 + 4 and
    // 205 gives 100 + 5. Sub-names have no number for the editions and stay at 106. Function 242
    // ignores both and gives 101.
    const struct {
        uint32_t fid;
        wchar_t region;
        uint32_t edition, name, subName;
    } cases[] = {{241, 'A', 205, 202, 206}, {241, 'J', 0, 103, 107}, {241, 'W', 0, 101, 106},
                 {241, 'W', 203, 104, 106}, {241, 0, 204, 104, 106}, {241, 0, 205, 105, 106},
                 {242, 'A', 205, 101, 106}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fid << " in region " << int{c.region} << ", edition " << c.edition);
        model().SetCurrentElement(fid::kVendorCode, c.edition);
        // Made after the edition was set, so the names belong to the case at hand.
        const DisplayNames names(model(), c.region);
        EXPECT_EQ(names.GetElementNameId(c.fid, 1), c.name);
        EXPECT_EQ(names.GetElementSubNameId(c.fid, 9), c.subName);
    }
    const DisplayNames names(model(), 'W');
    // Element 2 has only its plain number, so it gets 100 + 8 although edition 205 is still set
    // from the last case.
    EXPECT_EQ(names.GetElementNameId(241, 2), 108u);
    // Element 3 exists but has no number, 4 does not exist, and 9 is only a sub-element's id.
    for (const uint32_t nameless : {3, 4, 9})
        EXPECT_EQ(names.GetElementNameId(241, nameless), std::nullopt) << nameless;
    // The reverse mix-up: 1 is an element's id and not a sub-element's.
    EXPECT_EQ(names.GetElementSubNameId(241, 1), std::nullopt);
}

TEST_F(StyleAndResources, TheModelsOwnTextComesBeforeTheLanguageModules) {
    strings = {{7, L"from the module"}};
    Open({.functions = List(241, {R"(rscid="7")"}, R"(rscid="7")"),
          .uiInformation = R"(<DrvSubFunction iid="601" rscid="7"/>
                              <DrvSubFunction iid="602" rscid="7"><Name>own</Name></DrvSubFunction>)"});
    // Both kinds of resource must follow the same order. The text "own" wins over string 7 for
    // function 602, while 601 has only the string id and takes it from the module. Function 603 is
    // not declared and gets no name.
    for (IUIResource* resource : std::array<IUIResource*, 2>{hub().GetUIResource(), hub().GetLightUIResource()}) {
        EXPECT_EQ(resource->GetElementName(241, 0), L"E0");
        EXPECT_EQ(resource->GetFunctionName(241), L"from the module");
        EXPECT_EQ(resource->GetFunctionName(601), L"from the module");
        EXPECT_EQ(resource->GetFunctionName(602), L"own");
        EXPECT_EQ(resource->GetFunctionName(603), std::nullopt);
    }
}

TEST_F(StyleAndResources, RemapTablesEndWithTheirResourceAndChangeWithTheLanguage) {
    const std::wstring english = printer_.driverFile(L"kxlres_en.dll");
    const std::wstring half = printer_.driverFile(L"half.dll"), other = printer_.driverFile(L"other.dll");
    // Copied before any tables are written, so the copies do not start out with the entries meant
    // for the English module.
    for (const auto& copy : {half, other}) ASSERT_TRUE(CopyFileW(english.c_str(), copy.c_str(), FALSE));
    // The numbers are pairs of an id and its replacement. In the first table 1 becomes 11, and the
    // pair 5, 0 ends it, so 3 to 13 is never reached and 3 keeps its own string. For 2 the first
    // table gives 99, which has no string, and the name comes from the 12 in the second. The lone
    // 4 at the end has no partner and is not mapped.
    PutRemapTables(english, {1, 11, 2, 99, 5, 0, 3, 13}, {2, 12, 4});
    PutRemapTables(half, {1, 11}, {});
    PutRemapTables(other, {1, 13}, {9, 9});
    strings = {{3, L"3"}, {11, L"11"}, {12, L"12"}, {13, L"13"}};
    Open({.functions = R"(<Function fid="241" ftype="0"><Element eid="1" rscid="1" default="true"/>
        <Element eid="2" rscid="2"/><Element eid="3" rscid="3"/><Element eid="4" rscid="4"/></Function>)"});
    IUIResource& resource = *hub().GetUIResource();
    const auto names = [&] {
        // Writes "-" for an element without a name, so each position in the text stands for one
        // element.
        std::wstring text;
        for (const uint32_t eid : {1, 2, 3, 4}) text += resource.GetDisplayElementName(241, eid).value_or(L"-") + L" ";
        return text;
    };
    EXPECT_EQ(names(), L"11 12 3 - ");

    // Returns the same path whatever file is asked for, which lets the test point the resource at
    // a module of its choice.
    struct OneFile : IFilePath {
        explicit OneFile(std::wstring file) : path(std::move(file)) {}
        std::optional<std::wstring> GetFilePath(DriverFileId, std::wstring_view) const override { return path; }
        std::optional<std::wstring> GetIniString(DriverFileId, size_t) const override { return {}; }
        std::optional<std::wstring> GetCommonDataFolder() const override { return {}; }
        std::optional<uint32_t> GetPathMode() const override { return 0; }
        std::wstring path;
    } otherLanguage(other), missingLanguage(other + L".gone"), halfLanguage(half);
    EXPECT_TRUE(resource.LoadLanguageModule(otherLanguage));
    EXPECT_FALSE(resource.LoadLanguageModule(missingLanguage));
    // The failed load leaves the module before it in use: 1 now becomes 13, and the English
    // mapping of 2 is gone.
    EXPECT_EQ(names(), L"13 - 3 - ");
    EXPECT_TRUE(resource.LoadLanguageModule(halfLanguage));
    // With the second table left empty no name is found, not even for 1, which has an entry in the
    // first table, or for 3, which has a string of its own.
    EXPECT_EQ(names(), L"- - - - ");
}

TEST_F(StyleAndResources, OnlyTheLightResourcesDoWithoutTheCommonModule) {
    const std::wstring common = printer_.driverFile(L"kxcres.dll"), aside = common + L".aside";
    ASSERT_TRUE(MoveFileW(common.c_str(), aside.c_str()));
    // A data manager of its own, created while the common module is out of the way, because the
    // one from a sheet might already hold it.
    DataMgr::CDataManagerInk sample({.printer = printer_.handle()});
    EXPECT_EQ(sample.GetUIResource(), nullptr);
    IUIResource* light = sample.GetLightUIResource();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetDecimalSeparator(), L".");
    // The Windows resource functions search the running program when given a null module, so a
    // careless lookup would find the manifest of the test program.
    EXPECT_EQ(light->FindRes(MAKEINTRESOURCEW(1), RT_MANIFEST, 0), nullptr) << "the host program's own resource";

    // The same light object is used after the module is put back, and it finds the icon then, so
    // the earlier failure is not remembered.
    ASSERT_TRUE(MoveFileW(aside.c_str(), common.c_str()));
    EXPECT_TRUE(UniqueIcon(static_cast<HICON>(light->LoadResImage(IDI_COPIES, IMAGE_ICON, 0, 0, 0))));

    strings = {{IDS_FONT_SIZE, L"18"}, {IDS_FONT_FACE, L"Some Face"}};
    const WindowDC screen;
    LOGFONTW font{};
    // The temporary owner lives to the end of this statement, so the font is read before it is
    // deleted.
    GetObjectW(UniqueFont(light->CreateStandardFont(screen.get(), FW_BOLD, true)).get(), sizeof font, &font);
    // 18 points are 18/72 of an inch, a quarter of the dots per inch: at 96 that is a height of
    // -24. A negative height means the height of the characters without the internal leading.
    EXPECT_EQ(std::tuple(font.lfHeight, font.lfWeight, font.lfUnderline, std::wstring(font.lfFaceName)),
              std::tuple(-GetDeviceCaps(screen.get(), LOGPIXELSY) / 4, FW_BOLD, 1, L"Some Face"));

    // A language module without the font's strings still gets the weight and the underline.
    strings.clear();
    // LoadStringW returns 0 when it finds no string. Only the two font strings are made to fail;
    // other ids reach the real function.
    const auto missing = REDIRECT(LoadStringW, [](auto original, HINSTANCE module, UINT id, LPWSTR text, int size) {
        return id == IDS_FONT_SIZE || id == IDS_FONT_FACE ? 0 : original(module, id, text, size);
    });
    const UniqueFont fallback(light->CreateStandardFont(screen.get(), FW_BOLD, true));
    ASSERT_TRUE(fallback);
    GetObjectW(fallback.get(), sizeof font, &font);
    // A height of 0 lets GDI choose its default size. The face is left out of the comparison.
    EXPECT_EQ(std::tuple(font.lfHeight, font.lfWeight, font.lfUnderline), std::tuple(0, FW_BOLD, 1));
}

TEST(ColorText, IsClampedAndNeedsAllItsSeparators) {
    // 300 is cut to 255 and -4 is raised to 0.
    EXPECT_EQ(ParseColorText(L"RGB(300,-4,7)"), RGB(255, 0, 7));
    // The leading "RGB(" may be left out and spaces are accepted, but the closing bracket is
    // required, as the last of the refused texts below shows.
    EXPECT_EQ(ParseColorText(L"1, 2, 3)"), RGB(1, 2, 3));
    for (const wchar_t* text : {L"", L"RGB(", L"RGB(1,2)", L"RGB(1,2,3"}) EXPECT_EQ(ParseColorText(text), std::nullopt);
}

}  // namespace
}  // namespace control_test
