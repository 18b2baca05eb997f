#include "uiproc/framework/services/help.h"

#include <ole2.h>

namespace UIProc {

static_assert(sizeof(KXHELP_REQUEST) == 24 && offsetof(KXHELP_REQUEST, display) == 12);

// OleInitialize fails on a thread of the multithreaded apartment, whose COM must then be left alone.
CHelp::CHelp() : oleInitialized_(SUCCEEDED(OleInitialize(nullptr))) {}

CHelp::~CHelp() {
    if (oleInitialized_) OleUninitialize();
}

bool CHelp::TrackContextMenu(HWND owner) const {
    constexpr UINT kHelpCommand = 1;

    const Unique<HMENU, DestroyMenu> menu(CreatePopupMenu());
    if (!menu) return false;
    AppendMenuW(menu.get(), MF_STRING, kHelpCommand, contextHelpText_.c_str());
    POINT cursor{};
    GetCursorPos(&cursor);
    return TrackPopupMenu(menu.get(), TPM_RETURNCMD, cursor.x, cursor.y, 0, owner, nullptr) != 0;
}

CCustomHtmlHelp::~CCustomHtmlHelp() {
    if (!entries_.release || handle_ == 0) return;
    CloseHelpWindows();
    entries_.release(handle_);
}

bool CCustomHtmlHelp::LoadHelpModule(const std::wstring& modulePath, const std::wstring& helpFile, uint32_t parameter) {
    constexpr int kInitialized = 1;

    if (module_.Load(modulePath) && module_.Bind(entries_.initialize, "InitializeHelp") &&
        module_.Bind(entries_.show, "ShowHelp") && module_.Bind(entries_.close, "CloseHelp") &&
        module_.Bind(entries_.release, "ReleaseHelp") &&
        entries_.initialize(&handle_, helpFile.c_str()) == kInitialized) {
        parameter_ = parameter;
        return true;
    }
    module_.Free();
    entries_ = {};
    return false;
}

void CCustomHtmlHelp::ShowHelpTopic(HWND owner, HelpMode mode, uint32_t topic) {
    if (!entries_.show) return;
    if (mode == HelpMode::kContext && !TrackContextMenu(owner)) return;

    const KXHELP_REQUEST request{
        .size = sizeof request,
        .topic = topic,
        .parameter = parameter_,
        .display = static_cast<WORD>(mode == HelpMode::kPage ? KXHELP_DISPLAY_PAGE : KXHELP_DISPLAY_CONTROL),
    };
    entries_.show(handle_, KXHELP_COMMAND_SHOW_TOPIC, &request);
}

int CCustomHtmlHelp::CloseHelpWindows() {
    return entries_.close ? entries_.close(handle_) : 0;
}

}  // namespace UIProc
