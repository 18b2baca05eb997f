// The list saved as a text file.
#include "uiproc/dialogs/settings_list/settings_list_dialog.h"

#include "platform/handles.h"

namespace UIProc {

bool WriteSettingsFile(const std::wstring& path, const std::wstring& title, const std::vector<std::wstring>& lines) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const UniqueHandle file(opened);
    std::wstring text = L"\xFEFF" + title + L"\r\n";
    for (const std::wstring& line : lines) text += line + L"\r\n";
    const auto bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    return WriteFile(file.get(), text.data(), bytes, &written, nullptr) && written == bytes;
}

}  // namespace UIProc
