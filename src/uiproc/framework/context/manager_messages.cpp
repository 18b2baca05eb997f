// The messages that the manager shows, and what the style template says of them.
#include <algorithm>

#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/messages/message_box.h"
#include "uiproc/framework/windows/window_pause.h"

namespace UIProc {
namespace {

// Counts the terminating null, so a message keeps at most 519 characters.
constexpr size_t kMessageCapacity = 520;

// A message that is not in the style and one without a flag both give 0.
uint32_t FlagsOf(const UIRes::CUSTMessageInfo* message) {
    return message ? message->GetFlag().value_or(0) : 0;
}

}  // namespace

uint32_t CUIProcManagerCommon::GetMessageFlags(uint32_t mid) const {
    const auto* style = StyleTemplate();
    return style ? FlagsOf(style->FindMessageInfo(mid)) : 0;
}

uint32_t CUIProcManagerCommon::GetMessageItemFlags(uint32_t mid, uint32_t iid) const {
    const auto* style = StyleTemplate();
    return style ? FlagsOf(style->FindMessageItem(mid, iid)) : 0;
}

// IDCANCEL also stands for a message that is unknown, suppressed or empty, so callers cannot tell
// those from the user's cancelling.
int CUIProcManagerCommon::ShowMessage(uint32_t mid, CDialogCommon* parent, CUIDataPackageCommon* package,
                                      std::span<const std::wstring> arguments, const DataMgr::MessageSubject& subject) {
    auto message = hub_ ? hub_->BuildMessageInfo(mid, subject) : std::nullopt;
    if (!message || !message->show || message->text.empty()) return IDCANCEL;

    // The cut comes after the arguments are filled in, so their length counts too: a filled text
    // of 600 characters is shown as its first 519.
    message->text = FillPlaceholders(message->text, arguments).substr(0, kMessageCapacity - 1);
    // A modal loop does not disable the modeless pop-up by itself.
    const WindowPause pause(GetSheetPopupWindow());
    // `pause` lives until Show() has returned, which covers the whole modal loop.
    return CMessageDlg(package).Show(parent, *message);
}

// CT_CTYPE2 gives one class value per character, not a bit mask, hence the search for an equal
// value. A single Hebrew or Arabic letter makes the result true; digits and punctuation alone do
// not.
bool CUIProcManagerCommon::HasRightToLeftText(std::wstring_view text) {
    std::vector<WORD> types(text.size());
    return !text.empty() &&
           GetStringTypeExW(LOCALE_SYSTEM_DEFAULT, CT_CTYPE2, text.data(), static_cast<int>(text.size()),
                            types.data()) &&
           std::ranges::find(types, C2_RIGHTTOLEFT) != types.end();
}

}  // namespace UIProc
