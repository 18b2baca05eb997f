#include "uiproc/dialogs/diagnostics/diagnostic_files.h"

#include <commdlg.h>
#include <shlobj.h>

#include "platform/files/path.h"
#include "platform/text.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

std::optional<std::wstring> CommonDataFile(const wchar_t* file) {
    auto folder = GetShellFolder(CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE);
    if (!folder) return std::nullopt;
    return folder->append(file);
}

HWND OwnerOf(const CComCtrl& control) {
    const CDialogCommon* dialog = control.GetParentDialog();
    return dialog ? dialog->GetHwnd() : nullptr;
}

std::optional<std::wstring> AskSaveFile(const SaveFileRequest& request) {
    wchar_t file[MAX_PATH] = {};
    SafeCopyString(file, request.proposal);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.owner;
    dialog.lpstrFilter = request.filter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"Save";
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.Flags = OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    return std::wstring(file);
}

}  // namespace UIProc
