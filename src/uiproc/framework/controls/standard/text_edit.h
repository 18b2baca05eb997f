#pragma once

#include <utility>

#include "uiproc/framework/controls/control.h"
#include "uiproc/framework/controls/scoped_flag.h"

namespace UIProc {

/// An edit field over a string setting. Every keystroke is checked, then committed or taken back.
class CText : public CComCtrl, public IText {
public:
    enum class CharRangeMode { kRefuse = 0, kAccept = 1 };
    enum class LengthCheck { kApply, kSkip };
    struct Selection {
        int start = 0;
        int end = 0;
    };

    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kText; }
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    /// Heeds the options' messages and lock override.
    bool StoreValue(const StoreOptions& options) override;
    /// Runs `OnUserEdit` unless the control itself is changing the text.
    bool OnEditChange() override;
    bool OnNotify(WORD /*code*/) override { return false; }

    /// The limits that `OnInitDialog` takes over; 0 for none.
    virtual int GetMaxLength();
    virtual int GetMaxLines() { return 0; }

    void SetMaxLength(int length) { maxLength_ = length; }
    void SetMaxLines(int lines) { maxLines_ = lines; }
    /// Whether the ranges hold the only characters allowed (as at first), or characters that are refused.
    void SetCharRangeMode(CharRangeMode mode) { rangeMode_ = mode; }
    void AddCharRange(wchar_t first, wchar_t last) { ranges_.emplace_back(first, last); }
    void AddRefusedChars(std::wstring_view characters) { refused_ += characters; }
    /// Keeps the window's text when it obeys the rules; otherwise puts back the kept text and answers false.
    bool ValidateInput(LengthCheck lengthCheck = LengthCheck::kApply);

    Selection GetSel() const;
    void SetSel(Selection selection, bool noScroll = false);
    /// The last text that was accepted or shown.
    const std::wstring& KeptText() const { return keptText_; }
    /// Shows and keeps a text without checking or committing it; the caret stays when the text is there already.
    void ShowText(const std::wstring& text);

protected:
    /// The user changed the text: checks it and commits. Changes of the text meanwhile do not come back here.
    virtual bool OnUserEdit();
    /// True while `OnUserEdit` runs.
    bool IsUserEditing() const { return userEditing_; }
    /// While the answer lives, changes of the window's text are the control's own.
    [[nodiscard]] ScopedFlag ChangingText() { return ScopedFlag(changingText_); }
    /// Whether the selection is put back after each commit.
    void SetKeepCaret(bool keep) { keepCaret_ = keep; }

private:
    bool HasAllowedCharacters(const std::wstring& text) const;
    bool FitsLength(const std::wstring& text);
    bool FitsLines(const std::wstring& text) const;

    bool changingText_ = false;
    bool userEditing_ = false;
    int maxLines_ = 0;
    int maxLength_ = 0;
    CharRangeMode rangeMode_ = CharRangeMode::kAccept;
    std::vector<std::pair<wchar_t, wchar_t>> ranges_;
    std::wstring refused_;
    std::wstring keptText_;
    bool keepCaret_ = false;
};

}  // namespace UIProc
