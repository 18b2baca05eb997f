/*
 * Runs the dialog that puts the current settings into a text file or on paper, with the system's
 * file, print and device functions replaced. ListSources describes a sheet whose button opens the
 * dialog; a test stores a callback in visits and then clicks that button, so the callback works on
 * the dialog while it is open. A replacement lasts as long as the object that holds it, so it has
 * to be made before the click. The last test needs no dialog and hands its lines straight to
 * PrintSettingsList.
 */
#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "platform/files/io/file_reads.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/settings_list/settings_list_dialog.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

enum Item { kThisPrinter = 30, kOtherPrinter, kFile };
constexpr int kOpener = 20;

// The values differ so that the saved text can be searched for them: 777 has to appear, while
// 4242, marked preset_settinghide, and the two passwords must not.
std::string Functions() {
    return Integer(61, 0, 99999, 777) +
           R"(<Function fid="60" ftype="2" preset_settinghide="true"><Element eid="0" default="true">)"
           R"(<Value min="0" max="99999">4242</Value></Element></Function>)" +
           Text(fid::kJobPassword, 9, "secret") + Text(fid::kAccessPassword, 9, "hidden") +
           List(fid::kInputBin, {"", ""});
}

Sources ListSources() {
    return {.functions = Functions(),
            .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
            .dialogs = R"(<Dialog did="2" type="298">)" + Control(kOutputMyselfRadio, kThisPrinter, 0) +
                       Control(kOutputSelectPrinterRadio, kOtherPrinter, 0) + Control(kOutputFileRadio, kFile, 0) +
                       Control(kOkButton, IDOK, 0) + Control(kCancelButton, IDCANCEL, 0) + "</Dialog>",
            .messages = Message(19, 0)};
}

class SettingsList : public ControlBench {
protected:
    SettingsList() { strings = {{19, L"Into %s?"}}; }

    // Finds the dialog object through the parent window of one of its items, so call it from a
    // visit, while those items exist. The cast to a reference throws std::bad_cast if the window
    // belongs to another class.
    CDialogOutputSettings& Shown() {
        return dynamic_cast<CDialogOutputSettings&>(*CWndBaseCommon::FromWindow(GetParent(Item(kFile))));
    }
    std::wstring path = printer_.driverFile(L"settings.txt");
};

TEST_F(SettingsList, IsSavedAsUtf16TextWithoutPasswordsOrHiddenSettings) {
    Open(ListSources());
    const auto save = REDIRECT(GetSaveFileNameW, [&](auto, OPENFILENAMEW* request) {
        EXPECT_STREQ(request->lpstrDefExt, L"txt");
        EXPECT_TRUE(request->Flags & OFN_OVERWRITEPROMPT);
        wcscpy(request->lpstrFile, path.c_str());
        return TRUE;
    });
    visits = {[&] {
        EXPECT_TRUE(IsChecked(kThisPrinter));
        // BM_SETCHECK changes the button's state without sending BN_CLICKED, so the dialog hears
        // of the new choice through the click on kFile.
        SendMessageW(Item(kThisPrinter), BM_SETCHECK, BST_UNCHECKED, 0);
        Click(kFile);
        EXPECT_TRUE(Shown().OnApply());
    }};
    Click(kOpener);

    const auto read = ReadWholeFile(path);
    ASSERT_TRUE(read);
    const std::string bytes(read->begin(), read->end());
    // Guards the arithmetic below: with fewer than two bytes, size() - 2 would wrap round. After
    // the two bytes of the byte order mark, two bytes make one wchar_t, so a file of 10 bytes
    // holds 4 characters.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    const auto firstBreak = text.find(L"\r\n");
    // substr throws when it starts at npos, so a text without a line break has to end the test
    // here.
    ASSERT_NE(firstBreak, std::wstring::npos);
    EXPECT_EQ(text.substr(firstBreak, 4), L"\r\n\r\n") << "the first line after the title is empty";
    // Shows that the list has content at all; on an empty text the three checks below would pass
    // without proving anything.
    EXPECT_THAT(text, HasSubstr(L" : 777\r\n"));
    EXPECT_THAT(text, Not(HasSubstr(L"4242"))) << "hidden from lists of settings";
    EXPECT_THAT(text, Not(HasSubstr(L"secret")));
    EXPECT_THAT(text, Not(HasSubstr(L"hidden")));
}

// Three ways to fail in one visit. The answers are used up in order: IDCANCEL declines the first
// question, IDOK accepts the second and lets the missing device context be reached. The attempt to
// save asks no question, which is why two are expected at the end.
TEST_F(SettingsList, AListThatCouldNotBeWrittenOrPrintedIsAFailure) {
    Open(ListSources());
    const auto save = REDIRECT(GetSaveFileNameW, [&](auto, OPENFILENAMEW* request) {
        wcscpy(request->lpstrFile, L"Z:\\no such folder\\list.txt");
        return TRUE;
    });
    // The return type is spelled out because a bare nullptr would make the lambda return nullptr_t
    // instead of an HDC.
    const auto noDevice = REDIRECT(CreateDCW, [](auto, auto...) -> HDC { return nullptr; });
    visits = {[&] {
        answers = {IDCANCEL, IDOK};
        EXPECT_FALSE(Shown().OnApply()) << "declined";
        EXPECT_FALSE(Shown().OnApply()) << "no device context";
        SendMessageW(Item(kThisPrinter), BM_SETCHECK, BST_UNCHECKED, 0);
        Click(kFile);
        EXPECT_FALSE(Shown().OnApply()) << "no file";
    }};
    Click(kOpener);
    EXPECT_THAT(shown, ElementsAre(L"Into E0?", L"Into E0?"));
}

TEST_F(SettingsList, ThePrintDialogNeverOffersThisPrinter) {
    Open(ListSources());
    const std::wstring own = printer_.name();
    std::vector<std::wstring> offered;
    // Makes this printer the default one, the case in which the print dialog would start on it.
    // The size reported back counts the terminating null, hence the + 1.
    const auto standard = REDIRECT(GetDefaultPrinterW, [&](auto, LPWSTR name, LPDWORD size) {
        wcscpy(name, own.c_str());
        *size = static_cast<DWORD>(own.size() + 1);
        return TRUE;
    });
    // Plays the system's print dialog: it builds a window with a list of printers, calls the hook
    // as for WM_INITDIALOG, and then reads what the hook has left in the list.
    const auto choose = REDIRECT(PrintDlgW, [&](auto, PRINTDLGW* request) {
        EXPECT_TRUE(request->Flags & PD_ENABLEPRINTHOOK);
        const HWND window =
            CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        const HWND printers = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 10, 10, window,
                                              reinterpret_cast<HMENU>(1139), nullptr, nullptr);
        for (const std::wstring& name : {L"Other", own.c_str()}) {
            SendMessageW(printers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        // Selects this printer, at index 1 after "Other". Deleting the selected entry leaves a
        // combo box without a selection, so index 0 below proves that the hook chose a new one.
        SendMessageW(printers, CB_SETCURSEL, 1, 0);
        request->lpfnPrintHook(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(request));
        for (int i = 0; i < SendMessageW(printers, CB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[100]{};
            SendMessageW(printers, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            offered.push_back(text);
        }
        EXPECT_EQ(SendMessageW(printers, CB_GETCURSEL, 0, 0), 0) << "the first other printer takes its place";
        DestroyWindow(window);
        return FALSE;
    });
    visits = {[&] {
        SendMessageW(Item(kThisPrinter), BM_SETCHECK, BST_UNCHECKED, 0);
        Click(kOtherPrinter);
        EXPECT_FALSE(Shown().OnApply()) << "cancelled";
    }};
    Click(kOpener);
    EXPECT_THAT(offered, ElementsAre(L"Other"));
}

TEST_F(SettingsList, DisablesOnlyTheSheetAndGivesBackWhatItTook) {
    Open(ListSources());
    // The application behind the sheet, which the modal sheet keeps disabled.
    const HWND application =
        CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HWND sheet = GetAncestor(dialog_->GetHwnd(), GA_ROOT);
    SetWindowLongPtrW(sheet, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(application));
    EnableWindow(application, FALSE);
    // The second pass starts with a disabled sheet; code that simply enabled the sheet at the end
    // would pass the first and fail here.
    for (const bool sheetEnabled : {true, false}) {
        EnableWindow(sheet, sheetEnabled);
        visits = {[&] {
            EXPECT_FALSE(IsWindowEnabled(sheet));
            EXPECT_FALSE(IsWindowEnabled(application));
        }};
        Click(kOpener);
        EXPECT_EQ(IsWindowEnabled(sheet) != FALSE, sheetEnabled) << "as it was before";
        EXPECT_FALSE(IsWindowEnabled(application)) << "still behind the modal sheet";
    }
    // Destroying a window also destroys the windows it owns, so the sheet has to be released
    // before the application window goes.
    SetWindowLongPtrW(sheet, GWLP_HWNDPARENT, 0);
    DestroyWindow(application);
}

TEST(SettingsListPrinting, GoesOnToFurtherPagesWithTheTitleOnTheFirstOnly) {
    int pages = 0, documents = 0;
    std::vector<int> titlePages;
    const auto startDoc = REDIRECT(StartDocW, [&](auto, HDC, const DOCINFOW* info) {
        EXPECT_STREQ(info->lpszDocName, L"SETTING_INFO");
        return ++documents;
    });
    const auto startPage = REDIRECT(StartPage, [&](auto, HDC) { return ++pages; });
    const auto endPage = REDIRECT(EndPage, [](auto, HDC) { return 1; });
    const auto endDoc = REDIRECT(EndDoc, [](auto, HDC) { return 1; });
    // Notes the page on which the title is really drawn; with DT_CALCRECT the text is only
    // measured. The call goes on to the original so that line heights stay real. The length must
    // be explicit, since a view cannot be made from -1.
    const auto draw =
        REDIRECT(DrawTextW, [&](auto original, HDC dc, LPCWSTR text, int length, LPRECT area, UINT format) {
            if (std::wstring_view(text, length) == L"Title" && !(format & DT_CALCRECT)) titlePages.push_back(pages);
            return original(dc, text, length, area, format);
        });
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const std::vector<std::wstring> lines(150, L"Setting : value");

    EXPECT_TRUE(PrintSettingsList(dc.get(), L"Title", lines, false));
    EXPECT_EQ(documents, 1);
    // A memory DC is as high as the screen, so 150 lines of 12 points take several pages.
    EXPECT_GE(pages, 3);
    EXPECT_THAT(titlePages, ElementsAre(1));
}

}  // namespace
}  // namespace control_test
