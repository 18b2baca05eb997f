/*
 * Calls the driver's exported KX_CFGX functions as an outside tool would, and checks both the
 * answers and what gets written. A test opens a session on a folder or on an installed printer and
 * edits states, defaults, rules or texts in it. It then saves the session and opens a second one
 * on the result, or sends it to the print queue with KX_CFGXUpdateREGData. The second session
 * reads the saved files, so a value seen there has reached the document and not just memory.
 * Sessions are raw handles: TearDown closes session_, and a test closes the others that it opens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <regex>
#include <string>

#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/property/property_data.h"
#include "harness/driver_calls.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "kxui/companion.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/driver_keys.h"
#include "platform/system/protected_text.h"
#include "platform/system/registry.h"
#include "tests/support/rights_stand_in.h"
#include "uicore/files/model_file_head.h"
#include "uicore/ids.h"

namespace {

using harness::DriverCalls;
using harness::TempFolder;
using harness::TestPrinter;

// Looks for a member named printer_, so it works only inside CfgxSession and its tests.
#define CFGX(function) DRIVER_EXPORT(printer_, function)

constexpr int kUiOnlyAbsent = 600;  // above the settings, and no sub-function of the sample
// The delta files use the same numbers in i or iid: i="32" there is kMaxAttribute here.
constexpr int kShowAttribute = 16, kDefaultAttribute = 20, kFlagAttribute = 27, kMaxAttribute = 32;
constexpr int kJobNameSetting = 483;  // a string setting of the sample
constexpr DWORD kRuledOutBin = 259;   // the rear feed, which a rule of the test rules out in portrait

/// A saved document's text without namespace declarations, which the XML writer repeats on new nodes.
std::string Saved(const std::wstring& path) {
    // Brings the text into one form so that a test can search for a run of elements as a single
    // string: `<P xmlns:x="u" m="5" />`, a line break and `<E/>` become `<P m="5"/><E/>`. Blanks
    // between two tags are dropped even if they were an element's content, so a text made only of
    // blanks cannot be checked with this.
    std::string text = harness::FileContent(path);
    static const std::regex declarations(R"( xmlns(:\w+)?="[^"]*")");
    static const std::regex spaces(R"(\s*/>)");
    text = std::regex_replace(text, declarations, "");
    text = std::regex_replace(text, spaces, "/>");
    return std::regex_replace(text, std::regex(R"(>\s+<)"), "><");
}

/// A session of the sample's driver whose model files come from a folder of the test's own.
class CfgxSession : public testing::Test {
protected:
    // The folder may be empty: several tests put nothing into folder_ and still find the sample's
    // settings in the session.
    void Open(const std::wstring& folder) {
        ASSERT_EQ(CFGX(KX_CFGXInit)(&session_, printer_.iniPath().c_str(), folder.c_str()), KX_CFGX_OK);
    }
    // session_ is null in tests that never call Open, which KX_CFGXExit accepts. A test that
    // closes session_ itself must set it to null, or it would be closed twice.
    void TearDown() override { CFGX(KX_CFGXExit)(session_); }

    /// Saves into a new folder and opens a second session on what was saved.
    KX_CFGX_HANDLE Reopened() {
        // Each save gets a folder of its own, and saved_.back() is the one a test looks into
        // afterwards. The caller has to close the returned handle. The checks are EXPECT because a
        // fatal ASSERT cannot be used in a function that returns a value.
        saved_.emplace_back();
        EXPECT_EQ(CFGX(KX_CFGXSave)(session_, saved_.back().path().c_str()), KX_CFGX_OK);
        KX_CFGX_HANDLE reopened = nullptr;
        EXPECT_EQ(CFGX(KX_CFGXInit)(&reopened, printer_.iniPath().c_str(), saved_.back().path().c_str()), KX_CFGX_OK);
        return reopened;
    }

    // Members are destroyed in reverse order and after TearDown, so the session is closed while
    // its folders and the printer still exist.
    TestPrinter printer_;
    TempFolder folder_;
    std::list<TempFolder> saved_;
    KX_CFGX_HANDLE session_ = nullptr;
};

// Pins down which error answers which bad input, and what happens to the caller's handle on the
// way, since the two ways of opening differ in that.
TEST_F(CfgxSession, OpeningRefusesWhatCannotMakeASession) {
    const auto init = CFGX(KX_CFGXInit);
    const auto initEx = CFGX(KX_CFGXInitEx);
    const std::wstring ini = printer_.iniPath();
    const std::wstring file = folder_ / L"plain.txt";
    harness::PutFile(file, "not a folder");

    // A value that is not null, so that the clearing can be seen. KX_CFGXInit clears the handle
    // even when it then refuses the folder's name.
    KX_CFGX_HANDLE handle = reinterpret_cast<KX_CFGX_HANDLE>(1);
    EXPECT_EQ(init(&handle, ini.c_str(), L""), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(handle, nullptr) << "the handle is cleared before the opening";
    EXPECT_EQ(init(nullptr, ini.c_str(), folder_.path().c_str()), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(init(&handle, ini.c_str(), file.c_str()), KX_CFGX_NO_FOLDER);
    EXPECT_EQ(handle, nullptr);

    // Set anew because the calls above cleared it. KX_CFGXInitEx looks at the printer's name first
    // and returns without touching the handle if it is empty; a name that is merely unknown clears
    // it.
    handle = reinterpret_cast<KX_CFGX_HANDLE>(1);
    EXPECT_EQ(initEx(&handle, L"", L"", L"", 0), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(handle, reinterpret_cast<KX_CFGX_HANDLE>(1)) << "an empty printer name leaves the handle alone";
    EXPECT_EQ(initEx(&handle, L"", L"", L"no such printer", 0), KX_CFGX_NO_PRINTER);
    EXPECT_EQ(handle, nullptr);

    CFGX(KX_CFGXExit)(nullptr);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(nullptr, fid::kCollate), KX_CFGX_BAD_ARGUMENT);
    // An address that can be read but holds no session. This and the unreadable address 8 below
    // must give the same answer and not bring the caller down.
    int unreadable = 0;
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(reinterpret_cast<KX_CFGX_HANDLE>(&unreadable), fid::kCollate),
              KX_CFGX_NO_SESSION)
        << "memory that is no session";
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(reinterpret_cast<KX_CFGX_HANDLE>(8), fid::kCollate), KX_CFGX_NO_SESSION)
        << "memory that cannot be read";
    DWORD size = 0;
    EXPECT_EQ(CFGX(KX_CFGXGetDefaultDevmode)(nullptr, L"no such printer", nullptr, &size), KX_CFGX_NO_PRINTER)
        << "the printer is opened before the session is looked at";
    // With a printer that exists the call gets as far as the session, and now the null handle is
    // what it objects to.
    EXPECT_EQ(CFGX(KX_CFGXGetDefaultDevmode)(nullptr, printer_.name().c_str(), nullptr, &size), KX_CFGX_BAD_ARGUMENT);

    ASSERT_EQ(initEx(&handle, L"", L"", printer_.name().c_str(), 7), KX_CFGX_OK);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(handle, fid::kCollate), KX_CFGX_AVAILABLE);
    CFGX(KX_CFGXExit)(handle);
}

TEST_F(CfgxSession, StatesAreKeptAsShowAndEnableAndSurviveASave) {
    Open(folder_.path());
    const auto set = CFGX(KX_CFGXSetFunctionStatus);
    const auto get = CFGX(KX_CFGXGetFunctionStatus);
    // Three refusals with three codes: a state that does not exist, a number that leads to no
    // entry, and a number that the model does not have. The last comes from the model check, which
    // numbers above 500 skip.
    EXPECT_EQ(set(session_, fid::kCollate, 4), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(set(session_, 9999, KX_CFGX_HIDDEN), KX_CFGX_FAILED);
    EXPECT_EQ(set(session_, 300, KX_CFGX_HIDDEN), KX_CFGX_NO_FUNCTION);
    EXPECT_EQ(get(session_, kUiOnlyAbsent), KX_CFGX_FAILED) << "no model check above 500, but no such entry";

    int show = 0;
    // A state is kept as separate attributes for show and enable. The show attribute is present
    // only while the function is hidden; for the other two states there is nothing to read.
    // KX_CFGX_AVAILABLE comes last on purpose, as the reopened session is expected to find
    // kCollate in that state.
    for (const int state : {KX_CFGX_HIDDEN, KX_CFGX_DISABLED, KX_CFGX_AVAILABLE}) {
        ASSERT_EQ(set(session_, fid::kCollate, state), KX_CFGX_OK);
        EXPECT_EQ(get(session_, fid::kCollate), state);
        const int shown = CFGX(KX_CFGXGetFunctionAttribute)(session_, fid::kCollate, kShowAttribute, &show);
        EXPECT_EQ(shown, state == KX_CFGX_HIDDEN ? KX_CFGX_OK : KX_CFGX_NOTHING_TO_DO) << state;
    }
    // Disables one choice and leaves the function itself alone. After the reopening the choice
    // answers disabled, while the function, asked directly or as element -1, is still available.
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionElementStatus)(session_, fid::kCollate, toggle::kOn, KX_CFGX_DISABLED),
              KX_CFGX_OK);
    ASSERT_EQ(set(session_, fid::kPrintPreview, KX_CFGX_HIDDEN), KX_CFGX_OK);
    ASSERT_EQ(set(session_, fid::kNozzleCheck, KX_CFGX_DISABLED), KX_CFGX_OK) << "a sub-function";

    const KX_CFGX_HANDLE reopened = Reopened();
    EXPECT_EQ(get(reopened, fid::kCollate), KX_CFGX_AVAILABLE);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementStatus)(reopened, fid::kCollate, toggle::kOn), KX_CFGX_DISABLED);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementStatus)(reopened, fid::kCollate, -1), KX_CFGX_AVAILABLE);
    EXPECT_EQ(get(reopened, fid::kPrintPreview), KX_CFGX_HIDDEN);
    EXPECT_EQ(get(reopened, fid::kNozzleCheck), KX_CFGX_DISABLED);
    CFGX(KX_CFGXExit)(reopened);
}

// The value travels as a LONG_PTR, either a number or a pointer to text, and the type argument
// says which. It has to fit the setting, as the first calls show.
TEST_F(CfgxSession, DefaultsFollowTheTypeAndReachTheDocument) {
    Open(folder_.path());
    const auto setDefault = CFGX(KX_CFGXSetDefault);
    const wchar_t* text = L"Report";
    const auto textValue = reinterpret_cast<LONG_PTR>(text);
    EXPECT_EQ(setDefault(session_, kJobNameSetting, textValue, KX_CFGX_NUMBER, 6, FALSE, FALSE), KX_CFGX_WRONG_TYPE);
    EXPECT_EQ(setDefault(session_, kJobNameSetting, textValue, KX_CFGX_TEXT, 0, FALSE, FALSE), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(setDefault(session_, fid::kCopies, 3, KX_CFGX_TEXT, 1, FALSE, FALSE), KX_CFGX_WRONG_TYPE);
    // The same absent entry makes KX_CFGXGetFunctionStatus answer KX_CFGX_FAILED; here it is
    // KX_CFGX_NO_FUNCTION.
    EXPECT_EQ(setDefault(session_, kUiOnlyAbsent, 1, KX_CFGX_NUMBER, 0, FALSE, FALSE), KX_CFGX_NO_FUNCTION);
    // More than the 999 copies that the model allows.
    EXPECT_EQ(setDefault(session_, fid::kCopies, 5000, KX_CFGX_NUMBER, 0, FALSE, FALSE), KX_CFGX_FAILED);
    // 77 is no element of kCollate. This is the one call here with TRUE as its sixth argument, and
    // the one answered with KX_CFGX_REFUSED.
    EXPECT_EQ(setDefault(session_, fid::kCollate, 77, KX_CFGX_NUMBER, 0, TRUE, FALSE), KX_CFGX_REFUSED);

    // The length is shorter than the text, so no terminator stands where it ends; the next call
    // passes one that is longer than its text.
    ASSERT_EQ(setDefault(session_, kJobNameSetting, textValue, KX_CFGX_TEXT, 3, FALSE, FALSE), KX_CFGX_OK);
    {
        // A length past the terminator: the text ends there, though readable memory ends right after it.
        const DWORD page = 4096;
        // Two pages, of which the second is made inaccessible below. The four characters "Rep" and
        // its terminator take the last 8 bytes of the first, offsets 4088 to 4095, so reading a
        // fifth character would fault although the length given is 15.
        auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        ASSERT_NE(pages, nullptr);
        DWORD old = 0;
        ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
        auto* last = reinterpret_cast<wchar_t*>(pages + page) - 4;
        std::wmemcpy(last, L"Rep", 4);
        EXPECT_EQ(
            setDefault(session_, kJobNameSetting, reinterpret_cast<LONG_PTR>(last), KX_CFGX_TEXT, 15, FALSE, FALSE),
            KX_CFGX_OK);
        // The text's memory is gone before the save, so the session must have made its own copy.
        // MEM_RELEASE requires a size of 0 and frees both pages at once.
        VirtualFree(pages, 0, MEM_RELEASE);
    }
    ASSERT_EQ(setDefault(session_, fid::kCopies, 3, KX_CFGX_NUMBER, 0, FALSE, FALSE), KX_CFGX_OK);
    ASSERT_EQ(setDefault(session_, fid::kCollate, toggle::kOff, KX_CFGX_NUMBER, 0, FALSE, FALSE), KX_CFGX_OK);

    const KX_CFGX_HANDLE reopened = Reopened();
    int isDefault = 0;
    EXPECT_EQ(
        CFGX(KX_CFGXGetFunctionElementAttribute)(reopened, fid::kCollate, toggle::kOff, kDefaultAttribute, &isDefault),
        KX_CFGX_OK);
    EXPECT_EQ(isDefault, 1);
    // Making kOff the default also took the mark from kOn, though no call did so explicitly.
    EXPECT_EQ(
        CFGX(KX_CFGXGetFunctionElementAttribute)(reopened, fid::kCollate, toggle::kOn, kDefaultAttribute, &isDefault),
        KX_CFGX_NOTHING_TO_DO)
        << "only one element is the default";
    // The number lands in a V element and the text in an S element, which is how the two types
    // differ in the document.
    const std::string saved = Saved(saved_.back() / L"kx100.cfgx");
    EXPECT_NE(saved.find(">3</V>"), std::string::npos);
    EXPECT_NE(saved.find(">Rep</S>"), std::string::npos);
    CFGX(KX_CFGXExit)(reopened);
}

// Sets one of each kind of attribute and text, then reads all of it back through a second session.
// The first calls mark out the difference between an attribute of the function node and one of its
// value node.
TEST_F(CfgxSession, AttributesTextsAndVersions) {
    Open(folder_.path());
    int value = 0;
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionValueAttribute)(session_, fid::kCopies, kMaxAttribute, nullptr),
              KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionValueAttribute)(session_, fid::kCopies, kMaxAttribute, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 999);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionValueAttribute)(session_, fid::kCollate, kShowAttribute, &value),
              KX_CFGX_BAD_ARGUMENT)
        << "a boolean has no value-node form";
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionAttribute)(session_, fid::kCollate, 9000, &value), KX_CFGX_FAILED);
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionValueAttribute)(session_, fid::kCopies, kMaxAttribute, 50), KX_CFGX_OK);
    // The same boolean without a value node is answered with KX_CFGX_FAILED when writing and with
    // KX_CFGX_BAD_ARGUMENT when reading.
    EXPECT_EQ(CFGX(KX_CFGXSetFunctionValueAttribute)(session_, fid::kCollate, kShowAttribute, 0), KX_CFGX_FAILED);
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionAttribute)(session_, fid::kCollate, kFlagAttribute, 0x24), KX_CFGX_OK);
    // Writes the show attribute directly, without going through a status. The reopened session
    // reports the element as hidden, so both ways lead to the same state.
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionElementAttribute)(session_, fid::kCollate, toggle::kOff, kShowAttribute, 0),
              KX_CFGX_OK);

    wchar_t version[8] = {};
    const auto getVersion = CFGX(KX_CFGXGetVersionString);
    // Returns the number of characters without the terminator, here 4, so a caller needs one more
    // in its buffer. A short buffer gets the same number back, which allows asking first and
    // fetching afterwards.
    EXPECT_EQ(getVersion(session_, nullptr, 0, 0), 4) << "1.50";
    EXPECT_EQ(getVersion(session_, version, 3, 0), 4);
    EXPECT_EQ(version[0], L'\0') << "nothing is copied into a short buffer";
    EXPECT_EQ(CFGX(KX_CFGXSetVersionString)(session_, std::wstring(31, L'9').c_str(), 0), KX_CFGX_TOO_LONG);
    EXPECT_EQ(CFGX(KX_CFGXSetVersionString)(session_, L"", 0), KX_CFGX_BAD_ARGUMENT);
    ASSERT_EQ(CFGX(KX_CFGXSetVersionString)(session_, L"2.0", 0), KX_CFGX_OK);

    // Two names for the same language: the second must replace the first and not be added beside
    // it. The search for "<N>Sort</N>" further down would find a leftover, since "<N>Sorted</N>"
    // does not contain it.
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionNameString)(session_, fid::kCollate, L"Sort", 0), KX_CFGX_OK);
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionNameString)(session_, fid::kCollate, L"Sorted", 0), KX_CFGX_OK);
    // 0x40C is 1036 in decimal, and that is how the language appears in the saved li attribute.
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionElementNameString)(session_, fid::kCollate, toggle::kOn, L"Tri", 0x40C),
              KX_CFGX_OK);
    // Adds element 10001 as a copy of kOn. The copy keeps its base in attribute 97, which is read
    // back below, and does not take over the mark of the default.
    ASSERT_EQ(CFGX(KX_CFGXAddCustomElement)(session_, fid::kCollate, 10001, toggle::kOn), KX_CFGX_OK);
    ASSERT_EQ(CFGX(KX_CFGXSetLogPrinterData)(session_, log_printer::kPrintRate, 20), KX_CFGX_OK);
    DWORD custom = 0;
    ASSERT_EQ(CFGX(KX_CFGXSetCustomVersion)(session_, 150), KX_CFGX_OK);

    const KX_CFGX_HANDLE reopened = Reopened();
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionValueAttribute)(reopened, fid::kCopies, kMaxAttribute, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 50);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionAttribute)(reopened, fid::kCollate, kFlagAttribute, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 0x24);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementStatus)(reopened, fid::kCollate, toggle::kOff), KX_CFGX_HIDDEN)
        << "a boolean is written as its word";
    EXPECT_EQ(getVersion(reopened, version, 7, 0), 3);
    EXPECT_STREQ(version, L"2.0");
    EXPECT_EQ(CFGX(KX_CFGXGetLogPrinterData)(reopened, log_printer::kPrintRate, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(CFGX(KX_CFGXGetCustomVersion)(reopened, &custom), KX_CFGX_OK);
    EXPECT_EQ(custom, 150u);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementAttribute)(reopened, fid::kCollate, 10001, 97, &value), KX_CFGX_OK);
    EXPECT_EQ(value, static_cast<int>(toggle::kOn)) << "the copy names its base";
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementAttribute)(reopened, fid::kCollate, 10001, kDefaultAttribute, &value),
              KX_CFGX_NOTHING_TO_DO)
        << "and is no second default";
    const std::string saved = Saved(saved_.back() / L"kx100.cfgx");
    EXPECT_NE(saved.find("<N>Sorted</N>"), std::string::npos) << "language 0 is written without langid, once";
    EXPECT_EQ(saved.find("<N>Sort</N>"), std::string::npos);
    EXPECT_NE(saved.find(R"(<N li="1036">Tri</N>)"), std::string::npos);
    CFGX(KX_CFGXExit)(reopened);
}

// Rules have no number of their own. Adding and deleting find a rule by its list of tests, in
// order and with repeats removed.
TEST_F(CfgxSession, RulesAreKnownByTheirTestsInOrder) {
    Open(folder_.path());
    // The third test repeats the first, so these three describe the same rule as the first two
    // alone. The 1 in the second is the inversion, saved as I="t".
    const KX_CFGX_TEST tests[] = {{7, 2, 0, 0}, {9, 5, 1, 0}, {7, 2, 0, 0}};
    const KX_CFGX_TEST reversed[] = {{9, 5, 1, 0}, {7, 2, 0, 0}};
    const auto add = CFGX(KX_CFGXAddProhibitData);
    const auto remove = CFGX(KX_CFGXDeleteProhibitData);
    EXPECT_EQ(add(session_, tests, 0, 0), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(add(nullptr, nullptr, 1, 0), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(add(session_, tests, 3, 901), KX_CFGX_OK);
    EXPECT_EQ(add(session_, tests, 2, 901), KX_CFGX_NOTHING_TO_DO) << "the repeated test counts once";
    // The same two tests in the other order are a different rule, so nothing is deleted.
    EXPECT_EQ(remove(session_, reversed, 2), KX_CFGX_NOTHING_TO_DO);

    // Three entries go in and two come out. The one with a value is saved as a V element, the one
    // for the default as C="t", and the text setting is skipped without making the call fail.
    const KX_CFGX_RECOMMENDATION entries[] = {
        {fid::kCopies, 2, KX_CFGX_RECOMMEND_VALUE, 0},
        {fid::kOrientation, 0, KX_CFGX_RECOMMEND_DEFAULT, 0},
        {kJobNameSetting, 1, KX_CFGX_RECOMMEND_VALUE, 0},  // a text cannot be recommended: left out
    };
    EXPECT_EQ(CFGX(KX_CFGXAddRecommendData)(session_, fid::kCollate, toggle::kOff, entries, 3, tests, 1), KX_CFGX_OK);
    // Recommendations belong to one choice of a function; kOff has some, kOn has none.
    EXPECT_EQ(CFGX(KX_CFGXDeleteRecommendData)(session_, fid::kCollate, toggle::kOn), KX_CFGX_NOTHING_TO_DO);

    KX_CFGX_HANDLE reopened = Reopened();
    const std::string saved = Saved(saved_.back() / L"kx100.cfgx");
    EXPECT_NE(saved.find(R"(<P F="1" m="901"><E f="7" e="2"/><E f="9" e="5" I="t"/></P>)"), std::string::npos);
    // Traced from the calls: `<E f="14"><V>2</V></E>` is the two copies, `<E f="16" C="t"/>` the
    // default orientation, and the C element holds the one test under which they apply.
    EXPECT_NE(saved.find(R"(<R><E f="14"><V>2</V></E><E f="16" C="t"/><C><E f="7" e="2"/></C></R>)"),
              std::string::npos);
    // Removed with two tests, though it was added with three. The second call shows that no
    // duplicate was left behind.
    EXPECT_EQ(remove(reopened, tests, 2), KX_CFGX_OK);
    EXPECT_EQ(remove(reopened, tests, 2), KX_CFGX_NOTHING_TO_DO);
    EXPECT_EQ(CFGX(KX_CFGXDeleteRecommendData)(reopened, fid::kCollate, toggle::kOff), KX_CFGX_OK);
    CFGX(KX_CFGXExit)(reopened);
}

// A control's state goes on to the setting that it edits and to the controls of the dialog that it
// opens. In this template the dialogs open each other, so the walk has to notice where it has been
// or it would never end.
TEST_F(CfgxSession, ControlsPassTheirStateToWhatTheyEditAndDialogsThatOpenEachOtherEnd) {
    // Control 21 edits setting 15 and opens dialog 30. There, control 31 edits 14 and opens dialog
    // 20 again, and control 32 stands for element 1 of setting 16 only.
    harness::PutFile(folder_ / L"kx100.ustx", R"(<?xml version="1.0"?><s z="150" ctmver="1"><DO><PS DI="10"/></DO>
        <DI><DG DI="20"><CL CL="21" f="15" OI="30"/><CL CL="22"/></DG>
        <DG DI="30"><CL CL="31" f="14" OI="20"/><CL CL="32" f="16" e="1"/></DG></DI></s>)");
    Open(folder_.path());
    const auto setOnly = CFGX(KX_CFGXSetControlStateOnly);
    const auto getControl = CFGX(KX_CFGXGetControlState);
    // 10 is a page, and control 0 means the page or dialog itself. A page can be hidden but not
    // disabled.
    EXPECT_EQ(setOnly(session_, 10, 0, KX_CFGX_DISABLED), KX_CFGX_CANNOT_DISABLE);
    EXPECT_EQ(setOnly(session_, 0, 21, KX_CFGX_HIDDEN), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(setOnly(session_, 20, 21, 5), KX_CFGX_BAD_ARGUMENT);
    ASSERT_EQ(setOnly(session_, 10, 0, KX_CFGX_HIDDEN), KX_CFGX_OK);
    EXPECT_EQ(getControl(session_, 10, 0), KX_CFGX_HIDDEN);
    EXPECT_EQ(getControl(session_, 20, 0), KX_CFGX_AVAILABLE) << "a dialog";

    // Disabling control 21 reaches kCollate directly. Through dialog 30 it also reaches kCopies
    // and the one element of kOrientation, and then it comes back to dialog 20, where it must
    // stop.
    ASSERT_EQ(CFGX(KX_CFGXSetControlState)(session_, 20, 21, KX_CFGX_DISABLED), KX_CFGX_OK);
    EXPECT_EQ(getControl(session_, 20, 21), KX_CFGX_DISABLED);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kCollate), KX_CFGX_DISABLED);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kCopies), KX_CFGX_DISABLED) << "in the dialog it opens";
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementStatus)(session_, fid::kOrientation, 1), KX_CFGX_DISABLED);
    // Control 32 names an element, so the function as a whole keeps its state.
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kOrientation), KX_CFGX_AVAILABLE);

    const auto setFunctions = CFGX(KX_CFGXSetFunctionState);
    EXPECT_EQ(setFunctions(session_, 30, -1, KX_CFGX_HIDDEN), KX_CFGX_BAD_ARGUMENT);
    // The counterpart of KX_CFGXSetControlStateOnly: this changes what the control edits and
    // leaves the control as it was. It needs a real control, hence the refusal of -1 above.
    ASSERT_EQ(setFunctions(session_, 30, 32, KX_CFGX_HIDDEN), KX_CFGX_OK);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementStatus)(session_, fid::kOrientation, 1), KX_CFGX_HIDDEN);
    EXPECT_EQ(getControl(session_, 30, 32), KX_CFGX_AVAILABLE) << "the control itself keeps its state";
}

// A save writes two files and must behave as one step: if the second cannot be written, the first
// has to be as it was before.
TEST_F(CfgxSession, ASaveThatFailsLeavesTheFilesThatWereThere) {
    Open(folder_.path());
    const TempFolder target;
    harness::PutFile(target / L"kx100.cfgx", "earlier");
    // A folder with the name of the second file makes just that file impossible to write, while
    // kx100.cfgx beside it could be replaced.
    ASSERT_TRUE(CreateDirectoryW((target / L"kx100.ustx").c_str(), nullptr));
    EXPECT_EQ(CFGX(KX_CFGXSave)(session_, (target / L"missing").c_str()), KX_CFGX_NO_FOLDER);
    EXPECT_EQ(CFGX(KX_CFGXSave)(session_, L""), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(CFGX(KX_CFGXSave)(session_, target.path().c_str()), KX_CFGX_FAILED);
    EXPECT_EQ(harness::FileContent(target / L"kx100.cfgx"), "earlier");

    // With the obstacle gone the same session saves without trouble, so the failed attempt did it
    // no harm.
    RemoveDirectoryW((target / L"kx100.ustx").c_str());
    ASSERT_EQ(CFGX(KX_CFGXSave)(session_, target.path().c_str()), KX_CFGX_OK);
    EXPECT_NE(harness::FileContent(target / L"kx100.cfgx").find("<c "), std::string::npos);
}

// The other half of the previous test: here no kx100.cfgx existed, so undoing the save means
// removing the file, not restoring its content.
TEST_F(CfgxSession, AFailedSaveTakesBackANewFileThroughItsHandle) {
    Open(folder_.path());
    const TempFolder target;
    ASSERT_TRUE(CreateDirectoryW((target / L"kx100.ustx").c_str(), nullptr));
    std::vector<std::wstring> byName;
    // Only paths in the target folder are noted, as other deletions are of no concern here; each
    // call still goes through to the original.
    const auto deleted = REDIRECT(DeleteFileW, [&](auto original, const wchar_t* path) {
        if (std::wstring_view(path).starts_with(target.path())) byName.emplace_back(path);
        return original(path);
    });
    EXPECT_EQ(CFGX(KX_CFGXSave)(session_, target.path().c_str()), KX_CFGX_FAILED);
    // The file is gone and no deletion by name was recorded. Together the two checks leave only a
    // removal through the open handle.
    EXPECT_FALSE(PathExists(target / L"kx100.cfgx")) << "none was there before";
    EXPECT_THAT(byName, testing::IsEmpty()) << "a name may have been pointed elsewhere since the file was written";
}

TEST_F(CfgxSession, AnOwnModelFileThatSomeoneElseCouldHaveWrittenGivesWayToThePackages) {
    // Content that cannot be opened as a model shows which file was used: if the session opens, it
    // cannot have come from this one.
    harness::PutFile(folder_ / L"kx100.cfgx", "<not a model/>");
    const std::wstring planted = folder_ / L"kx100.cfgx";
    {
        // Reports a foreign owner for this one path, and only until the end of the block.
        const auto rights = testsupport::ReportRights(
            [&](const std::wstring& path) { return path == planted ? testsupport::kForeignOwned : nullptr; });
        Open(folder_.path());
        EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kOrientation), KX_CFGX_AVAILABLE);
        CFGX(KX_CFGXExit)(session_);
        // Keeps TearDown from closing the session a second time.
        session_ = nullptr;
    }
    // The same folder without the reported owner: now the file is taken, and its content makes the
    // opening fail.
    KX_CFGX_HANDLE own = nullptr;
    EXPECT_EQ(CFGX(KX_CFGXInit)(&own, printer_.iniPath().c_str(), folder_.path().c_str()), KX_CFGX_FAILED)
        << "the caller's own file is taken, as it is";
    if (own) CFGX(KX_CFGXExit)(own);
}

// Follows one session from its edits to the installed printer: the version is raised, the files go
// into the queue, and the driver, a companion program and the queue's default DEVMODE must all
// show the edits.
TEST_F(CfgxSession, AnInstalledSessionIsWhatThePrinterOffers) {
    KX_CFGX_HANDLE session = nullptr;
    ASSERT_EQ(CFGX(KX_CFGXInitEx)(&session, L"", L"", printer_.name().c_str(), 0), KX_CFGX_OK);
    const HANDLE queue = printer_.handle();
    ASSERT_EQ(CFGX(KX_CFGXSetDefault)(session, fid::kCopies, 3, KX_CFGX_NUMBER, 0, FALSE, FALSE), KX_CFGX_OK);
    ASSERT_EQ(CFGX(KX_CFGXSetFunctionStatus)(session, fid::kCollate, KX_CFGX_HIDDEN), KX_CFGX_OK);
    const KX_CFGX_TEST rule[] = {{fid::kOrientation, 2, 0, 0}, {fid::kCopies, 3, 0, 0}};
    ASSERT_EQ(CFGX(KX_CFGXAddProhibitData)(session, rule, 2, 0), KX_CFGX_OK);
    // Element 1 of kOrientation together with the rear feed is ruled out. The companion program
    // further down runs into this rule.
    const KX_CFGX_TEST portraitRule[] = {{fid::kOrientation, 1, 0, 0}, {fid::kInputBin, kRuledOutBin, 0, 0}};
    ASSERT_EQ(CFGX(KX_CFGXAddProhibitData)(session, portraitRule, 2, 0), KX_CFGX_OK);
    EXPECT_EQ(CFGX(KX_CFGXSetCustomVersionAuto)(session, nullptr), KX_CFGX_BAD_ARGUMENT);
    ASSERT_EQ(CFGX(KX_CFGXSetCustomVersionAuto)(session, queue), KX_CFGX_OK);
    DWORD version = 0;
    ASSERT_EQ(CFGX(KX_CFGXGetCustomVersion)(session, &version), KX_CFGX_OK);
    uint32_t newest = 0;
    // The two files may have different versions, so the expected number is taken from the higher
    // one. Both FileInfo values in the queue are later expected to hold that number plus one.
    for (const wchar_t* file : {L"kx100.cfgx", L"kx100.ustx"}) {
        const auto content = ReadWholeFile(printer_.driverFile(file));
        newest = std::max(newest, UICore::ReadModelFileVersion(content.value(), UICore::ModelFileForm::kXml).value());
    }
    EXPECT_EQ(version, newest + 1) << "one more than the newest of the package's files";

    const auto update = CFGX(KX_CFGXUpdateREGData);
    const KX_CFGX_SETTING memory[] = {{fid::kPrinterMemory, 128}};
    // The settings and their count have to suit the kind of update: settings need at least one,
    // and a files update accepts no list at all, not even with a count of 0.
    EXPECT_EQ(update(session, queue, KX_CFGX_UPDATE_SETTINGS, memory, 0), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(update(session, queue, KX_CFGX_UPDATE_FILES, memory, 0), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(update(session, queue, 5, nullptr, 0), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(update(session, nullptr, KX_CFGX_UPDATE_FILES, nullptr, 0), KX_CFGX_BAD_ARGUMENT);
    ASSERT_EQ(update(session, queue, KX_CFGX_UPDATE_FILES, nullptr, 0), KX_CFGX_OK);
    EXPECT_EQ(GetPrinterDataDword(queue, L"KXCFGXFileInfo"), newest + 1);
    EXPECT_EQ(GetPrinterDataDword(queue, L"KXUSTXFileInfo"), newest + 1);

    const DriverCalls calls(printer_);
    EXPECT_EQ(calls.Capability(DC_COLLATE), 0) << "hidden";
    EXPECT_EQ(calls.Default().pub.dmCopies, 3);
    {
        // A companion program that opens the printer now sees the installed documents.
        KXDI2_HANDLE handle = nullptr;
        // Opened after the update on purpose, so that this handle reads the installed documents.
        ASSERT_EQ(CFGX(KXDI2_OpenW)(printer_.name().c_str(), L"", KXDI2_MODE_PRINTER, &handle), KXDI2_OK);
        KXDI2_VALUE value{};
        DWORD size = sizeof value;
        EXPECT_EQ(CFGX(KXDI2_GetData)(handle, fid::kCopies, &value, &size, KXDI2_DATA_DEFAULT), KXDI2_OK);
        EXPECT_EQ(value.value.integer, 3);
        DWORD state = 0;
        size = sizeof state;
        EXPECT_EQ(CFGX(KXDI2_GetFunctionInfo)(handle, KXDI2_FUNCTION_STATE, fid::kCollate, &state, &size), KXDI2_OK);
        EXPECT_EQ(state, 3u) << "hidden";
        const auto set = [&](DWORD setting, DWORD eid, DWORD flags) {
            // The element goes into the union after the header is filled in, since the braces at
            // the end only set the value to zero.
            KXDI2_VALUE choice{KXDI2_TYPE_LIST, 1, sizeof choice, 0, {}};
            choice.value.element = eid;
            return CFGX(KXDI2_SetData)(handle, setting, &choice, sizeof choice, flags);
        };
        const auto current = [&](DWORD setting) {
            KXDI2_VALUE read{};
            DWORD readSize = sizeof read;
            EXPECT_EQ(CFGX(KXDI2_GetData)(handle, setting, &read, &readSize, KXDI2_DATA_CURRENT), KXDI2_OK);
            return read.value.element;
        };
        // The rear feed and element 1 exclude each other. Choosing the feed makes the orientation
        // give way to 2; asking for 1 afterwards is refused, as it would break the rule again, and
        // only KXDI2_SET_FORCED gets it through.
        ASSERT_EQ(set(fid::kInputBin, kRuledOutBin, 0), KXDI2_OK);
        EXPECT_EQ(current(fid::kOrientation), 2u) << "the rule that was added turns the page";
        EXPECT_EQ(set(fid::kOrientation, 1, 0), KXDI2_REFUSED);
        EXPECT_EQ(set(fid::kOrientation, 1, KXDI2_SET_FORCED), KXDI2_OK);
        EXPECT_EQ(current(fid::kOrientation), 1u);
        EXPECT_EQ(CFGX(KXDI2_Close)(handle), KXDI2_OK);
    }
    const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(queue, 2);
    ASSERT_TRUE(info && info->pDevMode);
    EXPECT_EQ(info->pDevMode->dmCopies, 3) << "the printer's default DEVMODE";

    DWORD size = 0;
    // Without a buffer the call only reports the size, which is that of the whole DriverDevmode
    // and not just its public part.
    EXPECT_EQ(CFGX(KX_CFGXGetDefaultDevmode)(session, printer_.name().c_str(), nullptr, &size), KX_CFGX_OK);
    EXPECT_EQ(size, sizeof(ConvDev::DriverDevmode));
    ConvDev::DriverDevmode devmode{};
    // Smaller than the structure, so the call must refuse and not fill in a part of it.
    size = 100;
    EXPECT_EQ(CFGX(KX_CFGXGetDefaultDevmode)(session, printer_.name().c_str(), &devmode.pub, &size),
              KX_CFGX_BAD_ARGUMENT);
    // The size is input as well as output, so it must be set again after the refused call.
    size = sizeof devmode;
    ASSERT_EQ(CFGX(KX_CFGXGetDefaultDevmode)(session, printer_.name().c_str(), &devmode.pub, &size), KX_CFGX_OK);
    EXPECT_EQ(devmode.pub.dmCopies, 3);

    // Takes the DEVMODE's values over as defaults of the session. Nothing has reached the queue
    // until the update below.
    devmode.pub.dmCopies = 7;
    ASSERT_EQ(CFGX(KX_CFGXSetDefaultByDevmode)(session, printer_.name().c_str(), &devmode.pub), KX_CFGX_OK);
    int form = 0;
    const auto elementAttribute = CFGX(KX_CFGXGetFunctionElementAttribute);
    EXPECT_EQ(elementAttribute(session, fid::kDisplayUnit, 1, kDefaultAttribute, &form), KX_CFGX_OK);
    EXPECT_EQ(form, 3) << "a default for inches only stays one, though every setting's default was written";
    // An update of the settings writes the queue's properties and its default DEVMODE but does not
    // install the documents again. That is why the driver's own default still has 3 copies below
    // while the queue's DEVMODE has 7.
    ASSERT_EQ(update(session, queue, KX_CFGX_UPDATE_SETTINGS, memory, 1), KX_CFGX_OK);
    const auto property = ConvDev::ReadValidPropertyData(queue);
    ASSERT_TRUE(property);
    EXPECT_EQ(ConvDev::GetPropertyItem(*property, fid::kPrinterMemory), 128);
    EXPECT_EQ(calls.Default().pub.dmCopies, 3) << "the printer keeps the copy of version 101";
    EXPECT_EQ(QueryPrinterInfo<PRINTER_INFO_2W>(queue, 2)->pDevMode->dmCopies, 7);
    CFGX(KX_CFGXExit)(session);
}

// The model and the style template are stored one by one. If one of them fails, the other is still
// stored, but the call as a whole must report the failure.
TEST_F(CfgxSession, EachDocumentIsStoredInTheQueueAndAStoreThatFailsIsTold) {
    KX_CFGX_HANDLE session = nullptr;
    ASSERT_EQ(CFGX(KX_CFGXInitEx)(&session, L"", L"", printer_.name().c_str(), 0), KX_CFGX_OK);
    const HANDLE queue = printer_.handle();
    ASSERT_EQ(CFGX(KX_CFGXSetCustomVersionAuto)(session, queue), KX_CFGX_OK);
    DWORD version = 0;
    ASSERT_EQ(CFGX(KX_CFGXGetCustomVersion)(session, &version), KX_CFGX_OK);
    {
        // Refuses the one value that holds the model's data; other names go through to the
        // original unchanged.
        const auto refused = REDIRECT(SetPrinterDataW, [](auto original, HANDLE printer, LPWSTR name, auto... rest) {
            return std::wstring_view(name) == L"KXCFGXFileData" ? DWORD{ERROR_ACCESS_DENIED}
                                                                : original(printer, name, rest...);
        });
        EXPECT_EQ(CFGX(KX_CFGXUpdateREGData)(session, queue, KX_CFGX_UPDATE_FILES, nullptr, 0), KX_CFGX_FAILED)
            << "the queue lacks the model that the tool edited";
    }
    EXPECT_EQ(GetPrinterDataDword(queue, L"KXUSTXFileInfo"), version) << "the style template is stored all the same";
    // The version number must not be written without its data, or the queue would claim a model
    // that it does not hold.
    EXPECT_NE(GetPrinterDataDword(queue, L"KXCFGXFileInfo"), version);
    CFGX(KX_CFGXExit)(session);
}

// Puts passwords in the places from which the driver could pick them up, the user's registry key
// and the queue's stored DEVMODE, and expects none of them in the DEVMODE that is handed out.
TEST_F(CfgxSession, TheDefaultDevmodeHoldsNoPasswordOfTheQueueOrTheUser) {
    const std::wstring key = DriverKeyPath(printer_.driverName());
    // Declared before login and therefore run after login is destroyed, also when an ASSERT leaves
    // the test early.
    const ScopeExit clean([&] { CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, key); });
    CKXRegCtrl login;
    ASSERT_TRUE(login.Create(HKEY_CURRENT_USER, key));
    ASSERT_TRUE(SetProtectedString(login, L"KXRFPW", L"secret"));
    ConvDev::DriverDevmode earlier = DriverCalls(printer_).Default();
    // The job is made confidential so that the stored DEVMODE is one in which a password belongs.
    ASSERT_TRUE(ConvDev::SetDevmodeField(earlier, fid::kConfidentialJob, 1));
    wcscpy(earlier.common.jobPassword, L"4711");
    wcscpy(earlier.common.accessPassword, L"carried");
    // Holds just the pointer, so earlier must live until SetPrinterW has returned.
    PRINTER_INFO_8W stored{&earlier.pub};  // as an earlier version may have left it
    ASSERT_TRUE(SetPrinterW(printer_.handle(), 8, reinterpret_cast<BYTE*>(&stored), 0));

    KX_CFGX_HANDLE session = nullptr;
    ASSERT_EQ(CFGX(KX_CFGXInitEx)(&session, L"", L"", printer_.name().c_str(), 0), KX_CFGX_OK);
    // Makes the session's own default confidential too. The password fields must stay empty even
    // when the mode that uses them is on.
    ASSERT_EQ(CFGX(KX_CFGXSetDefault)(session, fid::kConfidentialJob, 1, KX_CFGX_NUMBER, 0, FALSE, FALSE), KX_CFGX_OK);
    ConvDev::DriverDevmode devmode{};
    DWORD size = sizeof devmode;
    ASSERT_EQ(CFGX(KX_CFGXGetDefaultDevmode)(session, printer_.name().c_str(), &devmode.pub, &size), KX_CFGX_OK);
    EXPECT_STREQ(devmode.common.jobPassword, L"");
    EXPECT_STREQ(devmode.common.accessPassword, L"");
    CFGX(KX_CFGXExit)(session);
}

// A delta lists changes to be merged into an open session, and its type decides which sections
// count. The first file is of type 1 and has its sections applied; the second is of type 2 and
// brings one section that must be ignored.
TEST_F(CfgxSession, ADeltaAppliesTheSectionsOfItsType) {
    Open(folder_.path());
    const std::wstring settings = folder_ / L"settings.xml";
    // In the short names, l in LD sets printer data, FD the default element, FS the states, AP the
    // rules and FA the attributes. The second rule has no m and is expected to get the 5 of the
    // one before it.
    harness::PutFile(settings, R"(<?xml version="1.0"?><z type="1">
        <LD><l i="62" v="30"/><l i="64" T="1" v="256"/></LD>
        <FD><F f="15"><E e="0"/></F></FD>
        <FS><F f="16" st="3"/></FS>
        <AP><P m="5"><E f="7" e="2"/><E f="9" e="5" I="t"/></P><P><E f="7" e="1"/><E f="9" e="6"/></P></AP>
        <FA><F f="14" i="32" v="40"/></FA></z>)");
    const std::wstring capabilities = folder_ / L"capabilities.xml";
    // The FS section hides setting 17, but a file of type 2 carries capabilities only, so the
    // setting is still available after the merge. The switch beside it does take effect as a bit
    // of kCapsCommon.
    harness::PutFile(capabilities, R"(<?xml version="1.0"?><z type="2"><FS><F f="17" st="3"/></FS>
        <SetPrinterAndDriverCapabilities><MonoPrint2BPP enable="true"/></SetPrinterAndDriverCapabilities></z>)");

    const auto merge = CFGX(KX_CFGXMergeDeltaCfgXFile);
    EXPECT_EQ(merge(session_, nullptr), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(merge(session_, (folder_ / L"missing.xml").c_str()), KX_CFGX_FAILED);
    ASSERT_EQ(merge(session_, settings.c_str()), KX_CFGX_OK);
    ASSERT_EQ(merge(session_, capabilities.c_str()), KX_CFGX_OK);

    int value = 0;
    EXPECT_EQ(CFGX(KX_CFGXGetLogPrinterData)(session_, log_printer::kPrintRate, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 30);
    EXPECT_EQ(CFGX(KX_CFGXGetLogPrinterData)(session_, log_printer::kCapsCommon, &value), KX_CFGX_OK);
    EXPECT_TRUE(value & caps_common::kMonochrome2Bpp);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kOrientation), KX_CFGX_HIDDEN);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, 17), KX_CFGX_AVAILABLE) << "not in a capabilities delta";
    const KX_CFGX_TEST added[] = {{7, 2, 0, 0}, {9, 5, 1, 0}};
    // Adding doubles as a question: KX_CFGX_NOTHING_TO_DO means that the rule from the file is
    // already there with these tests.
    EXPECT_EQ(CFGX(KX_CFGXAddProhibitData)(session_, added, 2, 5), KX_CFGX_NOTHING_TO_DO);
    // FA writes to the function node. The limit on the value node keeps its 999, and the same
    // attribute number on the function reads 40.
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionValueAttribute)(session_, fid::kCopies, kMaxAttribute, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 999) << "an attribute of the function node, not of its value";
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionAttribute)(session_, fid::kCopies, kMaxAttribute, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 40);

    const KX_CFGX_HANDLE reopened = Reopened();
    EXPECT_EQ(
        CFGX(KX_CFGXGetFunctionElementAttribute)(reopened, fid::kCollate, toggle::kOff, kDefaultAttribute, &value),
        KX_CFGX_OK)
        << "the delta's default became the model's and so the document's";
    EXPECT_NE(Saved(saved_.back() / L"kx100.cfgx").find(R"(<P F="1" m="5"><E f="7" e="1"/><E f="9" e="6"/></P>)"),
              std::string::npos)
        << "a rule without a message takes the one before it";
    CFGX(KX_CFGXExit)(reopened);
}

// The same kinds of change as in the settings delta before, written with the long names of
// elements and attributes, where inversion="true" stands for I="t".
TEST_F(CfgxSession, ADeltaWithTheLongNamesIsRead) {
    Open(folder_.path());
    const std::wstring settings = folder_ / L"long.xml";
    // The third Element of the rule repeats the first. It is dropped, so the rule is known below
    // by two tests.
    harness::PutFile(settings, R"(<?xml version="1.0"?><z type="1">
        <SetLogPrinterData><LogPrinterData iid="62" value="30"/></SetLogPrinterData>
        <SetFunctionStatus><Function fid="16" status="3"/></SetFunctionStatus>
        <SetFunctionElementStatus><Function fid="15"><Element eid="1" status="2"/></Function></SetFunctionElementStatus>
        <AddProhibitData><Prohibit mid="5"><Element fid="7" eid="2"/><Element fid="9" eid="5" inversion="true"/><Element fid="7" eid="2"/>
        </Prohibit></AddProhibitData>
        <SetFunctionAttribute><Function fid="14" iid="32" value="40"/></SetFunctionAttribute></z>)");
    ASSERT_EQ(CFGX(KX_CFGXMergeDeltaCfgXFile)(session_, settings.c_str()), KX_CFGX_OK);

    int value = 0;
    EXPECT_EQ(CFGX(KX_CFGXGetLogPrinterData)(session_, log_printer::kPrintRate, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 30);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kOrientation), KX_CFGX_HIDDEN);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionElementStatus)(session_, fid::kCollate, toggle::kOn), KX_CFGX_DISABLED);
    const KX_CFGX_TEST added[] = {{7, 2, 0, 0}, {9, 5, 1, 0}};
    EXPECT_EQ(CFGX(KX_CFGXAddProhibitData)(session_, added, 2, 5), KX_CFGX_NOTHING_TO_DO);
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionAttribute)(session_, fid::kCopies, kMaxAttribute, &value), KX_CFGX_OK);
    EXPECT_EQ(value, 40);
}

// Gives the driver a device record that ends where readable memory ends, so a read past the last
// source faults instead of going unnoticed.
TEST_F(CfgxSession, ADeviceRecordIsReadWithinItsBoundsOnly) {
    KX_CFGX_HANDLE session = nullptr;
    ASSERT_EQ(CFGX(KX_CFGXInitEx)(&session, L"", L"", printer_.name().c_str(), 0), KX_CFGX_OK);
    // The record ends where readable memory ends.
    const DWORD page = 4096;
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
    // The record's last byte is the last byte of the first page; the page after it is
    // inaccessible.
    auto* record = reinterpret_cast<KX_CFGX_DEVICE*>(pages + page - sizeof(KX_CFGX_DEVICE));
    *record = {};
    record->valid = KX_CFGX_DEVICE_MEMORY | KX_CFGX_DEVICE_SOURCES | KX_CFGX_DEVICE_OPTIONS;
    wcscpy(record->modelName, L"KX-100 Pro");
    record->memory = 256;
    record->options = 0x13 | 0x4;
    // Sixteen is as many as the record has room for. Only the first, the second and the last are
    // filled in, and the thirteen between them stay zero.
    record->sourceCount = 16;
    record->sources[0] = {9, 0, KX_CFGX_PAPER_SOURCE_SIZE, {}, 259, {}};  // the rear feed
    record->sources[1] = {9, 0, 0, {}, 4242, {}};                         // no bin of the model
    const KX_CFGX_PAPER_SOURCE last{11, 0, KX_CFGX_PAPER_SOURCE_SIZE, {}, 259, {}};
    // Copied to the very end of the page, this is the last element of sources. It must still be
    // read, although the next byte would fault.
    std::memcpy(pages + page - sizeof last, &last, sizeof last);  // the sixteenth, the record's last bytes
    const auto update = CFGX(KX_CFGXUpdateREGData);
    const HANDLE queue = printer_.handle();
    // There is one record per call, so a count of 2 is refused before anything is read.
    EXPECT_EQ(update(session, queue, KX_CFGX_UPDATE_DEVICE_ONLY, record, 2), KX_CFGX_BAD_ARGUMENT);
    ASSERT_EQ(update(session, queue, KX_CFGX_UPDATE_DEVICE_ONLY, record, 1), KX_CFGX_OK);
    EXPECT_EQ(GetPrinterDataString(queue, L"KXMDLNAME"), L"KX-100 Pro");
    EXPECT_FALSE(GetPrinterDataDword(queue, L"KXCFGXFileInfo")) << "the documents stay where they are";
    auto property = ConvDev::ReadValidPropertyData(queue);
    ASSERT_TRUE(property);
    EXPECT_EQ(ConvDev::GetPropertyItem(*property, fid::kPrinterMemory), 256);
    EXPECT_EQ(ConvDev::GetPropertyItem(*property, fid::kDeviceClass), static_cast<int>(device_class::kWideFineColor));
    EXPECT_EQ(property->flagWord & ConvDev::property_flag::kConfiguredByTool, 0u);
    // Of the sixteen sources two are left: the zeroed ones and the bin unknown to the model are
    // dropped. The survivors move together, so the sixteenth source becomes options[1], with its
    // paper size 11.
    ASSERT_EQ(property->optionCount, 2);
    EXPECT_EQ(property->options[0].paperSize, 9);
    EXPECT_EQ(property->options[0].flags, ConvDev::OptionEntry::kValid | ConvDev::OptionEntry::kHasPaperSize);
    EXPECT_EQ(property->options[1].paperSize, 11);
    EXPECT_NE(ConvDev::GetPropertyItem(*property, fid::kInstalledBins).value_or(0), 0);

    // The same record, but now the update marks the properties as configured by a tool and also
    // installs the documents, which the update before left alone.
    ASSERT_EQ(update(session, queue, KX_CFGX_UPDATE_DEVICE_BY_TOOL, record, 1), KX_CFGX_OK);
    property = ConvDev::ReadValidPropertyData(queue);
    ASSERT_TRUE(property);
    EXPECT_NE(property->flagWord & ConvDev::property_flag::kConfiguredByTool, 0u);
    EXPECT_EQ(ConvDev::GetPropertyItem(*property, fid::kPrinterModel), 1);
    EXPECT_TRUE(GetPrinterDataDword(queue, L"KXCFGXFileInfo"));

    // One more than fits. The call must fail on the count itself, because a seventeenth source
    // would lie in the inaccessible page.
    record->sourceCount = 17;
    EXPECT_EQ(update(session, queue, KX_CFGX_UPDATE_DEVICE_ONLY, record, 1), KX_CFGX_FAILED);
    VirtualFree(pages, 0, MEM_RELEASE);
    CFGX(KX_CFGXExit)(session);
}

TEST_F(CfgxSession, AFaultOnACallersPointerAnswersNoSession) {
    Open(folder_.path());
    // Windows never maps the lowest addresses, so reading or writing here is sure to fault. The
    // exports catch that and answer KX_CFGX_NO_SESSION even though the session handle is good.
    auto* unreadable = reinterpret_cast<DWORD*>(8);
    EXPECT_EQ(CFGX(KX_CFGXGetCustomVersion)(session_, unreadable), KX_CFGX_NO_SESSION);
    EXPECT_EQ(CFGX(KX_CFGXSetVersionString)(session_, reinterpret_cast<LPCWSTR>(8), 0), KX_CFGX_NO_SESSION);
    EXPECT_EQ(CFGX(KX_CFGXAddProhibitData)(session_, reinterpret_cast<const KX_CFGX_TEST*>(8), 1, 0),
              KX_CFGX_NO_SESSION);
    // A fault must not leave the session locked or half changed; an ordinary call still has to
    // work.
    EXPECT_EQ(CFGX(KX_CFGXGetFunctionStatus)(session_, fid::kCollate), KX_CFGX_AVAILABLE) << "the session goes on";
}

// Puts both binary caches where the driver keeps them for this printer and expects a single call
// to remove the two of them.
TEST_F(CfgxSession, DeletingTheCachesOfAPrinter) {
    const std::wstring folder = printer_.dataFolder() + L"\\ConvBinData";
    ASSERT_TRUE(CKXDirCtrl::CreateTree(folder + L"\\"));
    for (const wchar_t* name : {L"kx100.cfgb", L"kx100.ustb"}) harness::PutFile(folder + L"\\" + name, "cache");
    EXPECT_EQ(CFGX(KX_CFGXDeleteBinFiles)(nullptr), KX_CFGX_BAD_ARGUMENT);
    EXPECT_EQ(CFGX(KX_CFGXDeleteBinFiles)(printer_.handle()), KX_CFGX_OK);
    for (const wchar_t* name : {L"kx100.cfgb", L"kx100.ustb"}) {
        EXPECT_EQ(GetFileAttributesW((folder + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
    }
}

}  // namespace
