// The language module's wrapper, with the work done in its language when a printer is installed or removed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/language/language_wrapper.h"

class ITRVSCtrl;

namespace KXVNX {

/// The Start-menu shortcuts that an installation can leave out.
enum class ShortcutId : uint32_t { kUpdate = 501, kWebPortal = 502, kStatusMonitor = 503 };

class CKXMLManager : public CKXVNX {
public:
    /// Writes the registry values of the INI section "AddRegInfo".
    void ApplyAddRegInfo();

    /// Sets up the printer's region and install language, once. With `keep` (a queue of another computer) it answers
    /// S_FALSE while the server has not chosen among several regions.
    HRESULT InstallRegion(bool keep);

    /// Creates the shortcuts of the INI section "ShortcutInfo": once, and only before Windows 8.
    void CreateShortcuts(ITRVSCtrl* store, std::span<const ShortcutId> suppressed = {});
    /// Deletes them under the names that they were created with, and the folders left empty.
    void DeleteShortcuts(ITRVSCtrl* store);

    /// Replaces each "%token%" by the module's text for it, or else by the folder of that directory id.
    /// Nothing when tokens refer to each other without end, or the result grows beyond all use.
    std::optional<std::wstring> ExpandTokens(std::wstring_view text, const wchar_t* stringsSection);
    /// The folder of a directory id, without a trailing backslash.
    std::optional<std::wstring> GetSpecialFolder(int32_t directoryId) const;

private:
    struct Shortcut {
        std::wstring linkPath;
        std::wstring target;
        std::wstring arguments;
        std::wstring section;
    };
    struct ShortcutList {
        std::wstring root;
        std::vector<Shortcut> entries;
    };

    bool AppendExpanded(std::wstring& result, std::wstring_view text, const wchar_t* stringsSection, int depth,
                        int& tokensLeft);
    ShortcutList LoadShortcutInfo();
};

}  // namespace KXVNX
