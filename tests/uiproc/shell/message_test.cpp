/*
 * Shows messages through a Context built on a test printer and checks the window, its layout and
 * the answer that comes back. Message definitions go into the printer before the Context is made.
 * Most tests then hold the dialog open in an OpenMessage, which they read, press or cancel, while
 * the system box test calls ShowMessage directly with MessageBoxW redirected. Messages 900 to 906
 * carry button types 0 to 6, so the message id selects the buttons: 903 is Continue and Stop, 905
 * is Yes and No.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <kxui/resource_ids.h>

#include "harness/redirect.h"
#include "tests/support/custom_ui.h"
#include "uicore/ids.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/windows/geometry.h"
#include "uiproc/framework/windows/messages/dont_show_again.h"

namespace {

using namespace custom_ui;
using namespace UIProc;
using harness::TestPrinter;
using UIRes::message_flag::kCustomDialog;
using UIRes::message_flag::kOfferDontShowAgain;

constexpr WORD kText = 60000;

/// Message `900 + buttonType` says what its one argument says.
void AddMessages(const TestPrinter& printer, uint32_t flags) {
    // The whole string is one placeholder, so the argument given to ShowMessage becomes the
    // complete message text.
    AddString(printer, kText, L"%s");
    for (int type = 0; type <= 6; ++type) {
        AddStyle(printer, Section::kMessages,
                 Xml("<Message mid='{}' captionid='-1' textid='{}' buttontype='{}' iconid='-1' flag='{}'/>",
                     {900 + type, kText, type, flags}));
    }
}

class OpenMessage : public harness::UiDriver {
public:
    OpenMessage(Context& context, uint32_t mid, std::wstring text = L"Are you sure that this is what you want to do?") {
        // The text is captured by value because ShowMessage gets a pointer to it: the closure's
        // copy stays valid when the constructor's parameter is gone. The context is captured by
        // reference and must outlive this object.
        Start([=, this, &context] { answer = context.manager().ShowMessage(mid, nullptr, &context, {&text, 1}); });
    }
    // Stopping belongs here and not in a base destructor, because the started call writes to
    // answer, which is destroyed before any base destructor runs.
    ~OpenMessage() override { Stop(); }

    RECT Place(int id) const { return ClientRectIn(Top(), Item(id)); }
    // Stays 0 until ShowMessage returns, which differs from IDOK, IDCANCEL, IDYES and IDNO.
    int answer = 0;
};

TEST(Placeholders, OnlyTheIntendedOnesAreFilled) {
    // Row by row: an argument that itself contains %s or %n is inserted without being scanned
    // again; a placeholder with no argument left stays as it is; unknown or overlong forms and a
    // lone percent sign stay even though an argument is available; and %% is consumed as a pair,
    // so the s after it does not start a placeholder.
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> arguments;
        const wchar_t* expected;
    } cases[] = {
        {L"%s costs %d%%", {L"%s%n", L"5"}, L"%s%n costs 5%"},
        {L"%s and %s", {L"one"}, L"one and %s"},
        {L"%n%999999d 50% off %", {L"x"}, L"%n%999999d 50% off %"},
        {L"%%s", {L"x"}, L"%s"},
    };
    for (const auto& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.arguments), c.expected);
}

TEST(Message, EachButtonTypeHasItsCaptionsAndAnswers) {
    const TestPrinter printer;
    AddMessages(printer, kCustomDialog);
    Context context(printer);
    // The position in this table is the button type, so the rows must keep the order of messages
    // 900 to 906. Only the Yes and No row overrides the default answers.
    const struct {
        const wchar_t *first, *second;
        int firstAnswer = IDOK, escapeAnswer = IDCANCEL;
    } types[] = {{L"OK", nullptr},      {L"OK", L"Cancel"},           {L"Continue", nullptr}, {L"Continue", L"Stop"},
                 {L"Apply", L"Cancel"}, {L"Yes", L"No", IDYES, IDNO}, {L"Print", L"Cancel"}};

    for (uint32_t mid = 900; const auto& type : types) {
        SCOPED_TRACE(mid);
        {
            OpenMessage ui(context, mid);
            EXPECT_EQ(ui.Title(), printer.driverName());
            EXPECT_EQ(ui.Text(IDC_MESSAGE_FIRST_BUTTON), type.first);
            EXPECT_EQ(ui.IsShown(IDC_MESSAGE_SECOND_BUTTON) ? ui.Text(IDC_MESSAGE_SECOND_BUTTON) : L"",
                      type.second ? type.second : L"");
            EXPECT_FALSE(ui.IsShown(IDC_MESSAGE_DONT_SHOW));
            // With one button the right gap is measured from the first button, with two from the
            // second. The tolerance of one pixel covers an odd remainder when the space is halved.
            const int rightGap = ClientRect(ui.Top()).right -
                                 ui.Place(type.second ? IDC_MESSAGE_SECOND_BUTTON : IDC_MESSAGE_FIRST_BUTTON).right;
            EXPECT_NEAR(ui.Place(IDC_MESSAGE_FIRST_BUTTON).left, rightGap, 1) << "centred";
            ui.Press(IDC_MESSAGE_FIRST_BUTTON);
            EXPECT_EQ(ui.answer, type.firstAnswer);
        }
        // The first window is gone at the end of the block above, so the same message can be
        // opened again to test cancelling. The increment here moves on to the next type.
        OpenMessage ui(context, mid++);
        ui.Cancel();
        EXPECT_EQ(ui.answer, type.escapeAnswer);
    }
}

TEST(Message, AButtonWhoseCaptionTheLanguageLacksIsHidden) {
    const TestPrinter printer;
    AddMessages(printer, kCustomDialog);
    // Buttons of other types than the pair that hides itself: the layout hides them.
    AddStyle(printer, Section::kDialogs,
             Xml("<Dialog did='{}'><Control type='Button' ctrlid='{}'/><Control type='Button' ctrlid='{}'/></Dialog>",
                 {IDD_MESSAGE, IDC_MESSAGE_FIRST_BUTTON, IDC_MESSAGE_SECOND_BUTTON}));
    Context context(printer);
    const struct {
        UINT missing;
        bool firstShown, secondShown;
    } cases[] = {{IDS_BUTTON_STOP, true, false}, {IDS_BUTTON_CONTINUE, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Returning 0 is how LoadStringW reports a missing string. The redirection is declared
        // before the dialog and so destroyed after it, which keeps the string missing for the
        // dialog's whole life.
        const auto strings =
            REDIRECT(LoadStringW, [&](auto original, HINSTANCE module, UINT id, LPWSTR text, int size) {
                return id == c.missing ? 0 : original(module, id, text, size);
            });
        OpenMessage ui(context, 903);  // Continue and Stop
        EXPECT_EQ(ui.IsShown(IDC_MESSAGE_FIRST_BUTTON), c.firstShown);
        EXPECT_EQ(ui.IsShown(IDC_MESSAGE_SECOND_BUTTON), c.secondShown);
        if (!c.secondShown) {
            const int rightGap = ClientRect(ui.Top()).right - ui.Place(IDC_MESSAGE_FIRST_BUTTON).right;
            EXPECT_NEAR(ui.Place(IDC_MESSAGE_FIRST_BUTTON).left, rightGap, 1) << "the one button is centred";
        }
        ui.Cancel();
    }
}

// Unlike the test above, no style entry replaces the two button controls here, and then a missing
// caption does not hide the second button.
TEST(Message, TheStandardPairKeepsItsSecondButtonBesideTheFirstWhenItsStringIsMissing) {
    const TestPrinter printer;
    AddMessages(printer, kCustomDialog);
    Context context(printer);
    const struct {
        uint32_t mid;
        UINT missing;
    } cases[] = {{903, IDS_BUTTON_STOP}, {901, IDS_BUTTON_CANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mid);
        const auto strings =
            REDIRECT(LoadStringW, [&](auto original, HINSTANCE module, UINT id, LPWSTR text, int size) {
                return id == c.missing ? 0 : original(module, id, text, size);
            });
        OpenMessage ui(context, c.mid);
        ASSERT_TRUE(ui.IsShown(IDC_MESSAGE_SECOND_BUTTON));
        EXPECT_LE(ui.Place(IDC_MESSAGE_FIRST_BUTTON).right, ui.Place(IDC_MESSAGE_SECOND_BUTTON).left)
            << "the first button does not cover the second";
        ui.Cancel();
    }
}

TEST(Message, TheDialogFitsAnyText) {
    const TestPrinter printer;
    AddMessages(printer, kCustomDialog | kOfferDontShowAgain);
    Context context(printer);
    // A text shorter than the buttons need, a long word without a place to break, and more lines
    // than a short message has.
    for (const std::wstring& text :
         {std::wstring(L"No"), std::wstring(100, L'x'), std::wstring(L"1\n2\n3\n4\n5\n6\n7")}) {
        OpenMessage ui(context, 901, text);
        const int ids[] = {IDC_MESSAGE_ICON, IDC_MESSAGE_TEXT, IDC_MESSAGE_DONT_SHOW, IDC_MESSAGE_FIRST_BUTTON,
                           IDC_MESSAGE_SECOND_BUTTON};
        const RECT client = ClientRect(ui.Top());
        for (const int id : ids) {
            const RECT place = ui.Place(id);
            RECT common;
            // The intersection equals the control's own rectangle only if the control lies wholly
            // inside the client area. An empty rectangle fails too, since IntersectRect then
            // returns FALSE.
            EXPECT_TRUE(IntersectRect(&common, &place, &client) && EqualRect(&common, &place)) << id << " is cut off";
            for (const int other : ids) {
                const RECT otherPlace = ui.Place(other);
                EXPECT_TRUE(id == other || !IntersectRect(&common, &place, &otherPlace)) << id << " covers " << other;
            }
        }
    }
}

TEST(Message, DontShowAgainHoldsAcrossContextsUntilCleared) {
    const TestPrinter printer;
    AddMessages(printer, kCustomDialog | kOfferDontShowAgain);
    {
        Context context(printer);
        OpenMessage ui(context, 900);
        ui.Press(IDC_MESSAGE_DONT_SHOW);
        ui.Press(IDC_MESSAGE_FIRST_BUTTON);
    }
    Context context(printer);
    {
        // The choice was stored through a context that no longer exists. The answer is IDCANCEL
        // although the message was closed with its first button, so suppression does not repeat
        // the earlier answer.
        const OpenMessage suppressed(context, 900);
        EXPECT_FALSE(suppressed.IsOpen());
        EXPECT_EQ(suppressed.answer, IDCANCEL);
    }
    // The choice belongs to one message id, so 901 still appears. The temporary is destroyed at
    // the end of the statement, which closes its window.
    EXPECT_TRUE(OpenMessage(context, 901).IsOpen());
    EXPECT_TRUE(ClearDontShowAgain(context.hub()));
    EXPECT_TRUE(OpenMessage(context, 900).IsOpen());
}

TEST(Message, TheSystemBoxFollowsTheTextsDirectionAndWhatIsNotShownIsCancelled) {
    const TestPrinter printer;
    AddMessages(printer, 0);
    AddStyle(printer, Section::kMessages,
             Xml("<Message mid='910' captionid='-1' textid='{}' buttontype='0' flag='1'/>"
                 "<Message mid='911' captionid='-1' textid='{}' buttontype='0'><Hide><Element fid='{}' "
                 "eid='0'/></Hide></Message>",
                 {kText, kText, fid::kRotate180}));
    Context context(printer);
    std::wstring shown;
    UINT style = 0;
    int systemAnswer = IDYES;
    const auto box = REDIRECT(MessageBoxW, [&](auto, HWND, LPCWSTR text, LPCWSTR, UINT type) {
        return shown = text, style = type, systemAnswer;
    });
    const auto noWindow = REDIRECT(DialogBoxParamW, [](auto, auto...) { return -1; });
    const auto show = [&](uint32_t mid, const std::wstring& text) {
        return context.manager().ShowMessage(mid, nullptr, &context, {&text, 1});
    };

    // Of 600 characters, 519 reach the system box; the rest is cut off.
    EXPECT_EQ(show(905, std::wstring(600, L'x')), IDYES);
    EXPECT_EQ(shown.size(), 519u);
    EXPECT_EQ(style, UINT{MB_YESNO | MB_ICONEXCLAMATION});
    // The text starts with Latin characters, yet the Arabic letters after them are enough to add
    // the right-to-left flags.
    show(905, L"A4 \u0648\u0631\u0642");
    EXPECT_EQ(style, UINT{MB_YESNO | MB_ICONEXCLAMATION | MB_RTLREADING | MB_RIGHT});

    // The redirected box would answer IDYES at this point, so IDCANCEL proves that an undefined
    // message, a hidden one and one whose dialog fails to open do not fall back to the system box.
    EXPECT_EQ(show(999, L"unknown"), IDCANCEL);
    EXPECT_EQ(show(911, L"hidden"), IDCANCEL);
    EXPECT_EQ(show(910, L"no window"), IDCANCEL);
    // The redirection reads this variable by reference. MessageBoxW returns 0 when it fails, and
    // that must reach the caller as IDCANCEL.
    systemAnswer = 0;
    EXPECT_EQ(show(905, L"no system box"), IDCANCEL);
}

TEST(Message, ItsControlsDoNothingInAnotherKindOfDialog) {
    const TestPrinter printer;
    AddDialogTemplate(printer, 60000,
                      {{L"Button", 11}, {L"Button", 12, 0, 20}, {L"Button", 13, 0, 40, 40, 10, BS_AUTOCHECKBOX}});
    AddStyle(printer, Section::kDialogs,
             Xml("<Dialog did='60000'><Control type='{}' ctrlid='11'/><Control type='{}' ctrlid='12'/>"
                 "<Control type='{}' ctrlid='13'/></Dialog>",
                 {ControlType::kMessageOkButton, ControlType::kMessageCancelButton, ControlType::kNotShowCheckBox}));
    Context context(printer);
    OpenDialog ui(context, 60000);
    for (const int id : {11, 12, 13}) ui.Press(id);
    EXPECT_TRUE(ui.IsOpen());
    // None of the three controls closes this dialog, so the test has to end it itself.
    ui.Do([&] { ui.dialog().EndModal(IDCANCEL); });
}

}  // namespace
