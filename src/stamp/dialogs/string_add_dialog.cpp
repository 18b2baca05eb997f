/*
 * Inserts a text variable into the stamp text. A click on the stamp dialog's button opens the
 * insertion dialog, whose buttons end it with a code; the code is turned into a quoted variable,
 * and InsertTextVariable works out the new text and caret without touching the model. Only an
 * insertion within the limits is stored, after which the caret kept in the stamp dialog moves
 * behind the variable.
 */
#include "stamp/dialogs/string_add_dialog.h"

#include <algorithm>

#include "stamp/dialogs/stamp_dialog.h"
#include "uicore/ids.h"

namespace UIProc {
namespace {

constexpr std::wstring_view kLineBreak = L"\r\n";
// One more than kMaxTextLength, so a text cut to this size still counts as too long.
constexpr size_t kReadCapacity = 65;
constexpr size_t kMaxTextLength = 64;
constexpr int kMaxPatternLines = 3;

constexpr struct {
    int code;
    std::wstring_view variable;
} kVariables[] = {
    {text_variable::kUser, L"'user'"},      {text_variable::kComputer, L"'pc'"}, {text_variable::kAddress, L"'ip'"},
    {text_variable::kDate, L"'date'"},      {text_variable::kTime, L"'time'"},   {text_variable::kDocument, L"'doc'"},
    {text_variable::kCopyNumber, L"'col'"},
};

// The search goes on two characters behind each hit, the length of a break, so a lone CR or LF is
// not counted.
int CountLineBreaks(std::wstring_view text) {
    int count = 0;
    for (size_t at = text.find(kLineBreak); at != std::wstring_view::npos; at = text.find(kLineBreak, at + 2)) ++count;
    return count;
}

}  // namespace

// An unknown code gives an empty view, which InsertTextVariable takes as nothing to insert.
std::wstring_view TextVariableFor(int endCode) {
    const auto row = std::ranges::find_if(kVariables, [&](const auto& entry) { return entry.code == endCode; });
    return row == std::end(kVariables) ? std::wstring_view() : row->variable;
}

std::optional<InsertedText> InsertTextVariable(std::wstring text, int caret, std::wstring_view variable,
                                               bool threeLines) {
    if (variable.empty()) return std::nullopt;
    if (threeLines && CountLineBreaks(text) >= kMaxPatternLines) return std::nullopt;
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
    // Clamped after the trimming above, because the caret may have stood in the removed breaks:
    // "ab" with one trailing break and caret 4 gives 2.
    const size_t at = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());

    InsertedText result;
    const std::wstring line = std::wstring(kLineBreak) + std::wstring(variable);
    if (at == 0) {
        result.text = std::wstring(variable) + (text.empty() ? L"" : line.substr(0, 2) + text);
        result.caret = static_cast<int>(variable.size());
    } else {
        // A caret right behind a break belongs to the start of the next line, so the variable goes
        // in before that break. In "ab", break, "cd" the carets 1 and 4 both give place 2: the
        // lines become ab, 'user', cd and the new caret is 2 + 8 = 10. With caret 5 no break
        // follows, and the variable is appended as the last line.
        const bool afterBreak = std::wstring_view(text).substr(0, at).ends_with(kLineBreak);
        const size_t place = afterBreak ? at - kLineBreak.size() : text.find(kLineBreak, at);
        if (place == std::wstring::npos) {
            result.text = text + line;
            result.caret = static_cast<int>(result.text.size());
        } else {
            result.text = text;
            result.text.insert(place, line);
            result.caret = static_cast<int>(place + line.size());
        }
    }
    // Breaks count towards the length: 'user' on a new line adds 8 characters, so 56 may be there
    // before and 57 may not.
    if (result.text.size() > kMaxTextLength) return std::nullopt;
    // Lines are one more than breaks: two lines may grow to three, while three lines are refused.
    if (threeLines && CountLineBreaks(result.text) + 1 > kMaxPatternLines) return std::nullopt;
    return result;
}

// Without a stamp dialog as opener the family falls back to kA, which hides none of the buttons.
CSecurityStringAddDialog::CSecurityStringAddDialog(const DialogRequest& request) : CDialogCommon(request) {
    const CDialogStamp* opener = AsDialogStamp(request.opener);
    family_ = opener ? opener->GetFamily() : Stamp::Family::kA;
}

bool CSecurityStringAddButton::OnClick() {
    if (endCode_ == text_variable::kCopyNumber && Info()) {
        if (const auto mid = Info()->GetMid()) ShowItemMessage(*mid);  // a note only: the answer changes nothing
    }
    if (CDialogCommon* dialog = GetParentDialog()) dialog->EndModal(endCode_);
    return true;
}

ControlState CSecurityStringAddButton::FilterState(ControlState state) {
    if (endCode_ != text_variable::kDocument && endCode_ != text_variable::kCopyNumber) {
        return CButton::FilterState(state);
    }
    // Family B's pattern is drawn once for the whole job, so it knows neither the document nor the copy.
    const auto* dialog = Owner();
    return dialog && dialog->GetFamily() == Stamp::Family::kB ? ControlState::kHidden : ControlState::kNormal;
}

// Returns true for a cancelled or refused insertion too, since the click has been dealt with;
// false means that the dialog or the model is absent.
bool CStampSecurityStrDlgButton::OnClick() {
    CDialogStamp* dialog = Owner();
    auto* model = Model();
    if (!dialog || !model) return false;
    const int code = OpenDialog();
    if (code == IDCANCEL) return true;
    const StampItems& items = dialog->Items();
    std::wstring text = model->StringValue(items.shortText).value_or(L"");
    if (text.size() > kReadCapacity) text.resize(kReadCapacity);
    const bool threeLines = dialog->GetFamily() == Stamp::Family::kB &&
                            model->GetCurrentElement(items.position) == stamp_position::kTilePattern;
    const auto inserted = InsertTextVariable(text, dialog->GetCaretPosition(), TextVariableFor(code), threeLines);
    // The caret is moved only after the store succeeded, so that it keeps matching the text in the
    // model.
    if (!inserted || model->SetStringValue(items.shortText, inserted->text, {.force = true}) != S_OK) return true;
    dialog->SetCaretPosition(inserted->caret);
    NotifyItemChanged();
    dialog->Refresh();
    return true;
}

}  // namespace UIProc
