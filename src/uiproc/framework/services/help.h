// Hands help requests to the printer family's help module.
#pragma once

#include <windows.h>
#include <kxui/help_module.h>

#include <cstdint>
#include <string>

#include "platform/system/dll_module.h"

namespace UIProc {

enum class HelpMode {
    kControl = 0,  ///< F1 or the question mark
    kPage = 1,     ///< a Help button
    kContext = 2,  ///< the context menu, which is shown first
};

/// Keeps OLE initialised on the UI thread, for the help module.
class CHelp {
public:
    CHelp(const CHelp&) = delete;
    CHelp& operator=(const CHelp&) = delete;

    /// The text of the context-help menu's one entry.
    void SetContextHelpText(std::wstring text) { contextHelpText_ = std::move(text); }

protected:
    CHelp();
    ~CHelp();

    /// True when the user chose the entry.
    bool TrackContextMenu(HWND owner) const;

private:
    bool oleInitialized_;
    std::wstring contextHelpText_;
};

class CCustomHtmlHelp : public CHelp {
public:
    CCustomHtmlHelp() = default;
    /// Closes the help windows.
    ~CCustomHtmlHelp();

    /// False, with no module held, when it is missing, incomplete or refuses the help file.
    bool LoadHelpModule(const std::wstring& modulePath, const std::wstring& helpFile, uint32_t parameter);
    void ShowHelpTopic(HWND owner, HelpMode mode, uint32_t topic);
    /// The module's answer; 0 without one.
    int CloseHelpWindows();

private:
    struct EntryPoints {
        decltype(&::InitializeHelp) initialize = nullptr;
        decltype(&::ShowHelp) show = nullptr;
        decltype(&::CloseHelp) close = nullptr;
        decltype(&::ReleaseHelp) release = nullptr;
    };

    FileUtil::CDllModule module_;
    EntryPoints entries_;
    DWORD handle_ = 0;
    uint32_t parameter_ = 0;
};

}  // namespace UIProc
