/*
 * Feeds small delta documents to the model loader and compares text descriptions of the models
 * that come out. Most cases go through Changes, which loads the same package model with an empty
 * delta and with the one under test, then returns the lines that differ. Other tests load directly
 * to see errors and the cache file, read entries through the delta's reader, or call the edit
 * methods on an XML model. The files of a fixture stay on disk within a test, so a case that
 * follows another has to replace them and drop the cache.
 */
#include <new>
#include <string>
#include <utility>

#include "harness/redirect.h"
#include "platform/files/io/file_reads.h"
#include "platform/guard.h"
#include "tests/uicore/files/model_files.h"
#include "uicore/files/delta/delta_reader.h"

namespace UICore {
namespace {

using enum DriverFileId;

// The functions differ in t, so a description shows which kind of value was read: `V#1` for the
// integer of function 4, quoted text for 5, `V~1.000000` for the real of 453. The two rules differ
// in whether their tests carry I, which the rule edits have to tell apart.
constexpr char kModel[] = R"(
  <i><l><PC v="0x601"/><PT v="7"/></l><u><I v="1"/></u></i>
  <f>
    <F f="4" t="2"><E e="0"><V>1</V></E></F>
    <F f="5" t="4"><E e="0"><S g="3">a</S></E></F>
    <F f="7" t="0"><E e="1" D="t"/><E e="2" E="f"/></F>
    <F f="453" t="3" S="f"><E e="0"><V>1</V></E></F>
  </f>
  <p><P><E f="7" e="1"/><E f="9" e="1"/></P><P><E f="7" e="2" I="t"/></P></p>)";

class Delta : public PrinterFiles {
protected:
    /// The lines of the model that the delta changes, which the cache must answer alike.
    std::wstring Changes(const std::string& attributes, const std::string& body, const char* model = kModel) {
        // Model and delta are written anew at each call, so a row of a table does not build on the
        // row before it.
        Put(kPackageCfgxFile, Document("c", R"(z="1")", model));
        Put(kPackageDeltaCfgxFile, "");
        // The newline in front lets the first line be found by the same search as the others,
        // which looks for a line between two newlines.
        const std::wstring before = L"\n" + Load(load_mode::kKeepCache);
        Put(kPackageDeltaCfgxFile, "<z " + attributes + ">" + body + "</z>");
        const std::wstring after = Load();
        // A plain load has to leave the merged model in the cache file, or the comparison that
        // follows would not reach the cache.
        EXPECT_TRUE(PathExists(Path(kCfgbFile))) << body;
        EXPECT_EQ(Load(), after) << body;
        // Without this the next call would start with the cache of this delta in place.
        DeleteFileW(Path(kCfgbFile).c_str());

        std::wstring changed;
        for (const std::wstring_view line : SplitText(after, L'\n')) {
            // Whole lines are compared, so a line that is merely the beginning of another counts
            // as changed. A line that disappears is not reported. The priority line of
            // DescribeModel has no newline at its end and would be reported every time, so the
            // models used here have no y section.
            if (before.find(L"\n" + std::wstring(line) + L"\n") == before.npos) changed += line;
        }
        return changed;
    }

    // A new CModelInfo for each load keeps state from passing between loads in memory; what they
    // share is on disk. Exceptions pass through to the caller, on which the EXPECT_THROW tests
    // rely.
    std::wstring Load(uint32_t mode = 0) {
        CModelInfo model;
        EXPECT_TRUE(model.Load(nullptr, &locator_, nullptr, mode));
        return DescribeModel(model);
    }
};

TEST_F(Delta, EditsSettings) {
    // A row with an empty expectation is an edit that must leave the model as it was, such as one
    // for an element or function that the model lacks. The rules share one line of the
    // description, so a change to one of them brings back the whole line. In the DP row the 8/1
    // rule that AP names is absent from the result, although DP stands first.
    const struct {
        const char* delta;
        const wchar_t* changes;
    } cases[] = {
        {R"(<LD><l i="64" T="1" v="0x100"/><l i="64" T="2" v="1"/><l i="65" v="-2"/></LD>)",
         L"i{l{PC(v=1792) PT(v=-2)} u{I(v=9217)}}"},
        {R"(<LD><l i="66" T="1" v="1"/><l i="65"/><l i="65601" v="1"/><l i="22" T="3" v="x"/></LD>)", L""},
        {R"(<LD><l i="69" T="3" v="0123456789012345678901234567890123456789"/></LD>)",
         L"i{l{PC(v=1537) PT(v=7) CV(sd=0123456789012345678901234567890)} u{I(v=1)}}"},
        {R"(<FD><F f="7"><E e="2"/></F></FD>)", L"F(f=7 t=0): E(e=1) E(e=2 E=f D=t)"},
        {R"(<FD><F f="4"><E e="0"><V>010</V></E></F><F f="5"><E e="0"><S>long text</S></E></F></FD>)",
         L"F(f=4 t=2): E(e=0){V#8}F(f=5 t=4): E(e=0){S(g=3)\"long text\"}"},
        {R"(<FD><F f="453"><E e="0"><V>2</V></E></F><F f="4"><E><V>2</V></E></F><F f="8"><E e="1"/></F></FD>)", L""},
        {R"(<FS><F f="453" st="2"/><F f="453" st="1"/><F f="4" st="9"/></FS>)",
         L"F(f=453 t=3 E=f): E(e=0){V~1.000000}"},
        {R"(<ES><F f="7"><E e="1" st="3"/><E e="2" st="1"/><E e="3" st="2"/></F></ES>)",
         L"F(f=7 t=0): E(e=1 D=t S=f) E(e=2)"},
        {R"(<AP><P><E f="7" e="1"/><E f="9" e="1"/><E f="4" e="1"/></P><P/></AP>)", L""},
        {R"(<AP><P><E f="7" e="1" I="t"/><E f="9" e="1" I="t"/></P></AP>)", L""},  // a test without I takes any
        {R"(<AP><P m="5"><E f="7" e="2" I="true"/><E f="9" e="3" I="t"/></P></AP>)",
         L"P{E(f=7 e=1) E(f=9 e=1)} P{E(f=7 e=2 I=t)} P(F=1 m=5){E(f=7 e=2) E(f=9 e=3 I=t)}"},
        // An entry without a message takes the one that an entry before it named, also one without a test.
        {R"(<AP><P m="6"/><P><E f="4" e="1"/></P><P m="5"><E f="4" e="2"/></P><P><E f="4" e="3"/></P></AP>)",
         L"P{E(f=7 e=1) E(f=9 e=1)} P{E(f=7 e=2 I=t)} P(F=1 m=6){E(f=4 e=1)} P(F=1 m=5){E(f=4 e=2)} "
         L"P(F=1 m=5){E(f=4 e=3)}"},
        {R"(<DP><P><E f="8" e="1"/></P><P><E f="7" e="2" I="t"/><E f="9" e="9"/></P></DP><AP><P><E f="8" e="1"/></P></AP>)",
         L"P{E(f=7 e=1) E(f=9 e=1)}"},
        {R"(<FA><F f="4" i="27" v="16"/><F f="4" i="13" v="1"/><F f="5" i="9" v="1"/></FA>)",
         L"F(f=4 t=2 F=16): E(e=0){V#1}"},
        {R"(<EA><E f="7" e="1" i="16" v="0"/><E f="7" e="2" i="66" v="3"/></EA>)",
         L"F(f=7 t=0): E(e=1 D=t S=f) E(e=2 E=f h=3)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Changes(R"(ctmver="1")", c.delta), c.changes) << c.delta;
}

TEST_F(Delta, AppliesItsSectionsInTheirOrderAndMarksTheQualityFieldsOnlyAfterTheRecordsThatMayAskIt) {
    // State 3 writes S=f and the attribute edit writes S=t. The delta names the attribute first,
    // yet S=t is the result; in the order of the text it would be S=f.
    EXPECT_EQ(Changes(R"(ctmver="1")", R"(<FA><F f="453" i="16" v="1"/></FA><FS><F f="453" st="3"/></FS>)"),
              L"F(f=453 t=3 S=t): E(e=0){V~1.000000}")
        << "the states before the attributes, wherever they stand";

    const std::string quality = R"(<i><l><PC v="0x100"/></l><u><I v="1"/></u></i><f><F f="4" t="2"/></f>)";
    EXPECT_EQ(Changes(R"(ctmver="1")", R"(<FS><F f="4" st="3"/></FS>)", quality.c_str()), L"F(f=4 t=2 S=f): ")
        << "no printer records in the delta";
    // The l section is empty, so there is no PC to change. The load must succeed without creating
    // one and without touching I.
    const std::string noCapabilities = R"(<i><l/><u><I v="1"/></u></i>)";
    EXPECT_EQ(Changes(R"(type="2")",
                      "<SetPrinterAndDriverCapabilities><DMFieldsPrintQuality enable=\"true\"/>"
                      "</SetPrinterAndDriverCapabilities>",
                      noCapabilities.c_str()),
              L"")
        << "no capability record to read it into";
}

TEST_F(Delta, TypeDecidesWhichSectionsApply) {
    // One body holds both families of sections, the short-named FS and the long-named ones, so the
    // root's attributes alone decide which of them take effect.
    const std::string body = R"(
      <FS><F f="4" st="3"/></FS>
      <SetPrinterAndDriverCapabilities>
        <DMFieldsPrintQuality enable="true"/><MonoPrint2BPP enable="True"/><FormOverLay enable="true"/>
      </SetPrinterAndDriverCapabilities>
      <SetIsotopeIDToFunctionElement><InputBinElement eid="2" isotope_eid="260"/></SetIsotopeIDToFunctionElement>
      <SetCustomDriverInfo><CustomDriverVersionString>1.2</CustomDriverVersionString></SetCustomDriverInfo>)";
    // PC goes from 0x601 to 0x501, printed as 1281: 0x100 comes in and 0x200 goes out. Function 4
    // is missing from these lines because its FS entry is not applied for this root.
    const std::wstring capabilities =
        L"i{l{PC(v=1281) PT(v=7) CV(sd=1.2)} u{I(v=9217)}}"
        L"F(f=7 t=0): E(e=1 D=t) E(e=2 E=f ie=260)"
        L"F(f=453 t=3): E(e=0){V~1.000000}";
    EXPECT_EQ(Changes(R"(type="2")", body), capabilities);
    // With T beside type the choice is reversed: the FS entry hides function 4 and the long-named
    // sections do nothing.
    EXPECT_EQ(Changes(R"(T="1" type="2")", body), L"F(f=4 t=2 S=f): E(e=0){V#1}");
    EXPECT_EQ(Changes("", body), L"") << "a root without attributes does not open";
}

TEST_F(Delta, AppliesOnlyToThePackagesFileAndThrowsForABadNumber) {
    Put(kPackageCfgxFile, Document("c", R"(z="1")", kModel));
    // The number is bad in the delta itself. The load must throw and leave no cache, since a later
    // load could otherwise answer from a model without the edit.
    Put(kPackageDeltaCfgxFile, R"(<z T="1"><FS><F f="four" st="3"/></FS></z>)");
    EXPECT_THROW(Load(), HResultError);
    EXPECT_FALSE(PathExists(Path(kCfgbFile)));

    // The model's own rules and list elements are read with the same conversion.
    for (const char* model : {R"(<f><F f="7" t="0"><E e="x"/></F></f>)", R"(<p><P><E f="x" e="1"/></P></p>)"}) {
        Put(kPackageCfgxFile, Document("c", R"(z="1")", model));
        // This delta asks for function 4 and does not look at the bad element or rule, so the load
        // succeeds although the model holds a number that cannot be converted.
        Put(kPackageDeltaCfgxFile, R"(<z T="1"><FS><F f="4" st="3"/></FS></z>)");
        EXPECT_NO_THROW(Load()) << model;
        DeleteFileW(Path(kCfgbFile).c_str());
        // Now the elements of function 7 and the entries of the rules have to be compared. The FD
        // part meets the bad e of the first model, the AP part the bad f of the second.
        Put(kPackageDeltaCfgxFile, R"(<z T="1"><FD><F f="7"><E e="1"/></F></FD><AP><P><E f="4" e="1"/></P></AP></z>)");
        EXPECT_THROW(Load(), HResultError) << model;
    }

    // The package's model and the delta that made the last load throw are still in place. Loading
    // without an exception shows that the delta is left alone once this other model file is there.
    Put(kCfgxFile, Document("c", R"(z="1")", kModel));
    EXPECT_NO_THROW(Load());
}

// The second argument of GetAddProhibit goes both ways: it brings in the last message seen and
// takes the one found. Entries must therefore be read in ascending order with the same variable
// for messages to carry over.
TEST_F(Delta, RulesAreCountedAndReadByTheirIndex) {
    Put(kPackageDeltaCfgxFile, R"(<z ctmver="1">
      <AP><P m="4"><E f="7" e="1"/></P><P/><P m="6"><E f="9" e="2" I="t"/><E f="9"/></P><P><E f="3" e="3"/></P></AP>
      <DP><P m="8"><E f="8" e="1"/></P></DP></z>)");
    CDeltaCfgXDataHandler delta;
    ASSERT_TRUE(delta.Open(Path(kPackageDeltaCfgxFile)));
    EXPECT_EQ(delta.GetAddProhibitCount(), 4u) << "an entry without tests counts";
    EXPECT_EQ(delta.GetDeleteProhibitCount(), 1u);

    uint32_t mid = 0;
    // Index 2 is the third P, as the empty P before it keeps its place in the count. The read
    // leaves 6 in `mid`, which the read of index 3 then hands on.
    const auto third = delta.GetAddProhibit(2, mid);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->mid, 6u);
    ASSERT_EQ(third->tests.size(), 1u) << "a test without its element is left out";
    EXPECT_TRUE(third->tests[0].fid == 9 && third->tests[0].eid == 2 && third->tests[0].inversion);
    EXPECT_EQ(delta.GetAddProhibit(3, mid)->mid, 6u) << "an entry without a message keeps the one before it";
    // A value that no entry holds shows that a read without a result leaves the variable
    // untouched.
    mid = 1;
    EXPECT_FALSE(delta.GetAddProhibit(1, mid)) << "no test";
    EXPECT_EQ(mid, 1u);
    EXPECT_FALSE(delta.GetAddProhibit(4, mid)) << "no such entry";
    // The entry has m="8" in the file; the answer is 0 all the same.
    EXPECT_EQ(delta.GetDeleteProhibit(0)->mid, 0u) << "a removed rule has no message";
    EXPECT_EQ(CDeltaCfgXDataHandler().GetAddProhibitCount(), 0u) << "not opened";
}

TEST(DeltaEdits, AnswerWhetherTheyFoundAndChangedTheirPlace) {
    const ComScope com;
    CModelInfoXmlHandler model;
    ASSERT_EQ(model.LoadBytes(BytesIn(Document("c", R"(z="1")", std::string(kModel) + R"(<i><l><PY v=""/></l></i>)"))),
              S_OK);
    // The first test equals the model's second rule, inversion included. The other names function
    // 8, which no rule mentions.
    const SDeltaProhibitTest kept[] = {{7, 2, true}};
    const SDeltaProhibitTest added[] = {{8, 1, false}};
    int32_t value = -1;
    // The calls run while the table is built, in the order written, and the rows depend on it: the
    // last three add a rule, remove it and then fail to find it. Moving a row can change its
    // answer.
    const struct {
        const char* what;
        bool answer;
        bool expected;
    } cases[] = {
        {"a value", model.GetUIInfoValue(Tag::kInstallDMFields, value), true},
        {"an empty value", model.GetLogPrinterValue(Tag::kPrinterYears, value), false},
        {"a missing entry", model.SetLogPrinterValue(Tag::kCutomDriverVersion, 1), false},
        {"a text only where it may create", model.SetLogPrinterText(Tag::kCutomDriverVersion, L"1.0", false), false},
        {"a missing function", model.SetFunctionState(8, DeltaStatus::kHidden), false},
        {"a status that changes nothing", model.SetElementState(7, 1, DeltaStatus{4}), false},
        {"an attribute out of the table", model.SetFunctionAttributeValue(4, Attr::kUnlisted, 1), false},
        {"a missing value", model.SetDefaultTextValue(4, L"a"), false},
        {"a rule that is there", model.EditProhibit(ProhibitEdit::kAdd, kept, 0), false},
        {"a rule that is not", model.EditProhibit(ProhibitEdit::kAdd, added, 0), true},
        {"the rule removed", model.EditProhibit(ProhibitEdit::kDelete, added, 0), true},
        {"the rule gone", model.EditProhibit(ProhibitEdit::kDelete, added, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
    // The first row stored 1 here; the second, which meets an empty v, must not have overwritten
    // it.
    EXPECT_EQ(value, 1) << "an empty value is not given";
}

TEST(DeltaEdits, ARuleWithoutTestsStandsForAnyTestsUntilItIsRemoved) {
    const ComScope com;
    CModelInfoXmlHandler model;
    ASSERT_EQ(model.LoadBytes(BytesIn(Document("c", R"(z="1")", R"(<p><P m="3"/><P><E f="7" e="1"/></P></p>)"))), S_OK);
    const SDeltaProhibitTest other[] = {{8, 1, false}};
    const SDeltaProhibitTest named[] = {{7, 1, false}};
    // Adding compares with the rules present. The one without tests matches whatever is offered,
    // so nothing is added.
    EXPECT_FALSE(model.EditProhibit(ProhibitEdit::kAdd, other, 0)) << "the rule without tests is there";
    // Both rules match 7/1. The one without tests stands first and is removed, which is why the
    // next addition succeeds and one more removal of 7/1 still finds a rule.
    EXPECT_TRUE(model.EditProhibit(ProhibitEdit::kDelete, named, 0)) << "the first of the two that match";
    EXPECT_TRUE(model.EditProhibit(ProhibitEdit::kAdd, other, 0)) << "the rule without tests is gone";
    EXPECT_TRUE(model.EditProhibit(ProhibitEdit::kDelete, named, 0));
    // What is left is the 8/1 rule, which does not match 7/1.
    EXPECT_FALSE(model.EditProhibit(ProhibitEdit::kDelete, named, 0));
}

// Both variables are at namespace scope because the lambdas of the redirects capture nothing.
std::wstring delta;    // the file whose reading runs short of memory
bool reading = false;  // whether it is being read

TEST_F(Delta, LackOfMemoryWhileReadingItFailsTheLoadAndCachesNoModelWithoutIt) {
    Put(kPackageCfgxFile, Document("c", R"(z="1")", kModel));
    Put(kPackageDeltaCfgxFile, R"(<z ctmver="1"><FS><F f="453" st="2"/></FS></z>)");
    // The expected text is taken while memory is available; the same files must give it again at
    // the end of the test.
    const std::wstring merged = Load(load_mode::kKeepCache);
    {
        // The redirects last until the end of this block, so the final load runs with the real
        // functions.
        delta = Path(kPackageDeltaCfgxFile);
        const auto opened = REDIRECT(CreateFileW, [](auto original, const wchar_t* path, auto... rest) {
            // Opening the delta arms the flag, with the path compared without regard to case.
            // Streams made for other files before that are not disturbed.
            if (path && _wcsicmp(path, delta.c_str()) == 0) reading = true;
            return original(path, rest...);
        });
        const auto noStream =
            REDIRECT(CreateStreamOnHGlobal, [](auto original, HGLOBAL memory, BOOL free, IStream** out) {
                // The exchange clears the flag as it reads it, so one stream fails for each
                // opening of the delta: the first one created after it.
                if (!std::exchange(reading, false)) return original(memory, free, out);
                return E_OUTOFMEMORY;
            });
        CModelInfo model;
        // The shortage has to surface as bad_alloc. Going on without the delta would give a model
        // that looks valid and would be cached.
        EXPECT_THROW(model.Load(nullptr, &locator_, nullptr, 0), std::bad_alloc);
    }
    EXPECT_FALSE(PathExists(Path(kCfgbFile)));
    EXPECT_EQ(Load(), merged);
}

}  // namespace
}  // namespace UICore
