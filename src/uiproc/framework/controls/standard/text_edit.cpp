#include "uiproc/framework/controls/standard/text_edit.h"

#include <algorithm>

#include "platform/text.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

namespace {

// How a string element's "unit" measures its length; any other value counts wide characters twice.
constexpr int32_t kUnitCharacters = 0;
constexpr int32_t kUnitAnsiBytes = 2;
constexpr wchar_t kLastNarrowCharacter = 0xFF;

}  // namespace

bool CText::OnInitDialog() {
    if (const int length = GetMaxLength(); length > 0) maxLength_ = length;
    if (const int lines = GetMaxLines(); lines > 0) maxLines_ = lines;
    return true;
}

int CText::GetMaxLength() {
    const auto range = Manager() ? Manager()->GetStringLengthRange(GetItemId(), GetControlValue()) : std::nullopt;
    return range ? range->max : 0;
}

void CText::Refresh() {
    if (!Model()) return;
    if (const int32_t stringId = ItemAttribute(GetControlValue(), UICore::Attr::kDataRscid).value_or(0)) {
        ShowText(ResourceString(stringId));
    } else if (const auto text = Model()->StringValue(GetItemId())) {
        ShowText(*text);
    }
}

bool CText::IsModified() {
    return !Model() || Model()->StringValue(GetItemId()) != keptText_;
}

bool CText::StoreValue(const StoreOptions& options) {
    return Model() && Model()->SetStringValue(GetItemId(), keptText_,
                                              {.messages = options.messages, .force = options.overrideLock}) == S_OK;
}

bool CText::OnEditChange() {
    if (changingText_) return false;
    const ScopedFlag changing = ChangingText();
    const ScopedFlag editing(userEditing_);
    return OnUserEdit();
}

bool CText::OnUserEdit() {
    if (!ValidateInput()) return false;
    const Selection selection = GetSel();
    const bool changed = ChangeValue();
    if (keepCaret_) SetSel(selection, true);
    return changed;
}

bool CText::ValidateInput(LengthCheck lengthCheck) {
    std::wstring text = GetText();
    if (HasAllowedCharacters(text) && (lengthCheck == LengthCheck::kSkip || FitsLength(text)) && FitsLines(text)) {
        keptText_ = std::move(text);
        return true;
    }
    const Selection selection = GetSel();
    const int added = static_cast<int>(std::ssize(text) - std::ssize(keptText_));
    ShowText(keptText_);
    SetSel({std::max(selection.start - added, 0), std::max(selection.end - added, 0)}, true);
    return false;
}

bool CText::HasAllowedCharacters(const std::wstring& text) const {
    return std::ranges::all_of(text, [this](wchar_t character) {
        if (refused_.find(character) != refused_.npos) return false;
        const bool inRange = std::ranges::any_of(
            ranges_, [character](const auto& range) { return range.first <= character && character <= range.second; });
        return ranges_.empty() || inRange == (rangeMode_ == CharRangeMode::kAccept);
    });
}

bool CText::FitsLength(const std::wstring& text) {
    if (maxLength_ <= 0) return true;
    const int32_t unit = ItemAttribute(GetControlValue(), UICore::Attr::kUnit).value_or(kUnitCharacters);
    auto length = std::ssize(text);
    if (unit == kUnitAnsiBytes) {
        length = std::ssize(WideToAnsiAlloc(text));
    } else if (unit != kUnitCharacters) {
        length += std::ranges::count_if(text, [](wchar_t character) { return character > kLastNarrowCharacter; });
    }
    return length <= maxLength_;
}

bool CText::FitsLines(const std::wstring& text) const {
    int lines = 1;
    for (size_t at = text.find(L"\r\n"); at != text.npos; at = text.find(L"\r\n", at + 1)) ++lines;
    return maxLines_ <= 0 || lines <= maxLines_;
}

CText::Selection CText::GetSel() const {
    DWORD start = 0, end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void CText::SetSel(Selection selection, bool noScroll) {
    Send(EM_SETSEL, selection.start, selection.end);
    if (!noScroll) Send(EM_SCROLLCARET);
}

void CText::ShowText(const std::wstring& text) {
    const ScopedFlag changing = ChangingText();
    keptText_ = text;
    if (GetText() != keptText_) SetText(keptText_);
}

}  // namespace UIProc
