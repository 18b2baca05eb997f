/*
 * Tests buttons that act on the printer connection and combos that change the paper source along
 * with the media type. Process starts are caught by a redirect, and the communication and core
 * modules answer from a script while their calls are recorded. Message texts come from strings,
 * and what was displayed is collected in shown. These records outlive a single click, so the tests
 * clear them or count from a starting value.
 */
#include <gmock/gmock.h>

#include <shellapi.h>

#include "harness/call_log.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"
#include "uiproc/framework/controls/standard/buttons.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace script = harness::stand_in;

using ConnectionControls = ControlBench;

TEST_F(ConnectionControls, RetryButtonsSwitchTheConnectionOnOrOff) {
    std::vector<std::wstring> commands;
    // The original is not called, so no process starts; TRUE reports success to the button. Null
    // parameters become an empty text, as a wstring cannot be built from a null pointer.
    const auto start = REDIRECT(ShellExecuteExW, [&](auto, SHELLEXECUTEINFOW* request) {
        commands.push_back(request->lpParameters ? request->lpParameters : L"");
        return TRUE;
    });
    const Sources sources{
        .functions = List(fid::kQuietMode, {"", ""}),
        .controls = Control(kRetryConnectButton, 10, 0) + Control(kRetryConnectButtonAlternate, 11, 0)};
    Open(sources);
    EXPECT_EQ(StateOf(10), kNormal);
    Click(10);
    Click(11);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_THAT(commands[0], HasSubstr(L"/D:1"));
    EXPECT_THAT(commands[1], HasSubstr(L"/D:0"));

    // Naming a core module that is not there disables both buttons; the page is opened again to
    // pick up the setting.
    printer_.SetIni(L"CommonDrvInfo", L"MORVACoreModule", L"none.dll");
    Open(sources);
    EXPECT_EQ(StateOf(10), kDisabled) << "without the companion tools' core module";
    EXPECT_EQ(StateOf(11), kDisabled);
}

TEST_F(ConnectionControls, DestinationChangesOnlyForAnAuthenticatedUserAndAChangedModel) {
    // A failed authentication ends the click before a session is initialized. After that, 0 counts
    // as success with nothing to tell, -1 fails with a message, and 1 updates the file and tells
    // the user.
    const struct {
        int authenticated;  // what the communication module answers; 0 is yes
        int changed;        // what the core module answers
        bool result;
        std::vector<std::wstring> shown;
        bool updates;
    } cases[] = {
        {1, 1, false, {}, false},
        {0, 0, true, {}, false},
        {0, -1, false, {L"not updated"}, false},
        {0, 1, true, {L"updated"}, true},
    };
    strings = {{printer_model_message::kModelNotUpdated, L"not updated"},
               {printer_model_message::kModelUpdated, L"updated"}};
    for (const auto& c : cases) {
        script::Script(script::kCommunication, L"QCDAuthenticate", c.authenticated);
        script::Script(script::kCore, L"CheckModelNameHasChanged", c.changed);
        Open({.functions = List(fid::kQuietMode, {"", ""}) + List(fid::kLanguage, {"", ""}),
              .controls = Control(kChangeDestPrinterButton, 10, 0),
              .messages = Message(printer_model_message::kModelNotUpdated, 0) +
                          Message(printer_model_message::kModelUpdated, 0)});
        shown.clear();
        // The call log runs on across the cases, so the counts before the click are the base for
        // the comparison.
        const size_t sessions = harness::RecordedCalls(L"Initialize").size();
        const size_t updates = harness::RecordedCalls(L"UpdateCFGXFile").size();
        EXPECT_EQ(ControlOf<CButton>(10).OnClick(), c.result) << c.authenticated << " " << c.changed;
        EXPECT_EQ(shown, c.shown) << c.changed;
        EXPECT_EQ(harness::RecordedCalls(L"Initialize").size(), sessions + (c.authenticated == 0 ? 1 : 0));
        EXPECT_EQ(harness::RecordedCalls(L"UpdateCFGXFile").size(), updates + (c.updates ? 1 : 0)) << c.changed;
    }
    EXPECT_THAT(harness::RecordedCalls(L"UpdatePrinterInfo").back(), HasSubstr(L"4294967295 4294967295 0"));
    EXPECT_THAT(harness::RecordedCalls(L"QCDAuthenticate").back(), HasSubstr(L" 2 " + printer_.name()));
}

// Media types: E1 and E2 ask for the rear source (1) and raise an optional message each; E3 is of E2's kind.
const std::string kMedia = R"(<Function fid="1" ftype="0"><Element eid="0" default="true"><Name>Plain</Name></Element>
    <Element eid="1" flag="64" recommend_inputbin="1" mid="77"><Name>Card</Name></Element>
    <Element eid="2" flag="64" recommend_inputbin="1" mid="78"><Name>Photo</Name></Element>
    <Element eid="3" flag="64" recommend_inputbin="1" mid="78"><Name>Matte</Name></Element></Function>)";
const std::string kSources = List(fid::kInputBin, {"", ""});

TEST_F(ConnectionControls, MediaTypeMovesThePaperSourceAndTellsOnlyThen) {
    strings = {{77, L"card note"}, {78, L"photo note"}};
    const Sources sources{.functions = kMedia + kSources,
                          .controls = Control(kPaperTypeComboInk, 10, fid::kMediaType),
                          .messages = Message(77, 0x40) + Message(78, 0x40)};
    Open(sources);
    Pick(10, 1);
    EXPECT_EQ(Value(fid::kInputBin), 1u);
    EXPECT_THAT(shown, ElementsAre(L"card note"));

    shown.clear();
    // Card has already moved the source to 1, and Photo recommends 1 as well, so nothing moves and
    // nothing is told.
    Pick(10, 2);
    EXPECT_EQ(Value(fid::kMediaType), 2u);
    EXPECT_THAT(shown, IsEmpty()) << "the recommended source is chosen already";
}

TEST_F(ConnectionControls, MediaTypesOfOneKindKeepThePaperSource) {
    strings = {{77, L"card note"}, {78, L"photo note"}};
    Open({.functions = kMedia + kSources,
          .controls = Control(kPaperTypeComboV2, 10, fid::kMediaType),
          .messages = Message(77, 0x40) + Message(78, 0x40)});
    Pick(10, 2);
    EXPECT_EQ(Value(fid::kInputBin), 1u) << "from plain paper the source moves";
    EXPECT_THAT(shown, ElementsAre(L"photo note"));

    shown.clear();
    // Puts the source back by hand, so that a second move to 1 would show.
    Set(fid::kInputBin, 0);
    Pick(10, 3);
    EXPECT_EQ(Value(fid::kMediaType), 3u);
    EXPECT_EQ(Value(fid::kInputBin), 0u) << "between two of one kind it stays";
    EXPECT_THAT(shown, IsEmpty());
}

TEST_F(ConnectionControls, AnOptionalMessageThatIsNotShownDeclinesNothing) {
    strings = {{78, L"photo note"}};
    for (const ControlType type : {kPaperTypeComboInk, kPaperTypeComboV2}) {
        Open({.functions = kMedia + kSources,
              .controls = Control(type, 10, fid::kMediaType),
              .messages = Message(78, 0x40 | 0x10)});
        // The first pick is there to leave plain paper. Whatever it displays is dropped, and the
        // step from 2 to 3 is what counts.
        Pick(10, 2);
        shown.clear();
        Pick(10, 3);
        EXPECT_THAT(shown, IsEmpty());
        EXPECT_EQ(Value(fid::kMediaType), 3u) << "a message that Cancel would decline was left out, not cancelled";
    }
}

}  // namespace
}  // namespace control_test
