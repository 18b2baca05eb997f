#include "commuutil/setup/temp_path.h"

#include "platform/files/path.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/trvs_controller.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/text.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kTempFilePathUser[] = L"TempFilePathUser";
constexpr wchar_t kTempFilePath[] = L"TempFilePath";

/// Notes the folder unless the same is noted.
void NoteFolder(ITRVSCtrl& store, const PrinterKey& key, const wchar_t* name, const std::wstring& folder) {
    if (store.QueryPrinterStringValue(key, name, kNameCapacity) != folder)
        store.SetPrinterStringValue(key, name, folder);
}

bool NoteTempFolders(HANDLE printer, const PRINTER_INFO_2W* queue, ITRVSCtrl* store) {
    if (!queue || !store) return false;
    const auto temporary = GetTemporaryFolder();
    if (!temporary) return true;
    wchar_t user[kNameCapacity];
    DWORD userLength = kNameCapacity;
    if (!GetUserNameW(user, &userLength)) return true;

    const PrinterKey key{kPrinterKeyBase, TextOrEmpty(queue->pDriverName), user};
    NoteFolder(*store, key, kTempFilePathUser, *temporary);
    NoteFolder(*store, key, kTempFilePath, ChooseTempFolder(printer).value_or(*temporary));
    return true;
}

}  // namespace

std::optional<std::wstring> ChooseTempFolder(HANDLE printer) {
    auto temporary = GetTemporaryFolder();
    if (!temporary) return std::nullopt;
    auto spool = GetPrinterDataString(printer, L"DefaultSpoolDirectory", kNameCapacity);
    return spool && IsFolderWritable(*spool) ? std::move(spool) : std::move(temporary);
}

bool IsFolderWritable(std::wstring folder) {
    if (folder.size() == 2) folder += L'\\';
    wchar_t name[MAX_PATH];
    if (!GetTempFileNameW(folder.c_str(), L"", 0, name)) return false;
    DeleteFileW(name);
    return true;
}

bool CRegTempPath::ResolveTempFolderByDataManager(HANDLE printer, IPrinterContext& context) {
    return NoteTempFolders(printer, context.GetPrinterInfo2(), context.GetTRVSController());
}

bool CRegTempPath::ResolveTempFolder(HANDLE printer, ITRVSCtrl* store) {
    const auto queue = GetPrinterInfo2(printer);
    return NoteTempFolders(printer, queue.get(), store);
}

}  // namespace CommuUtil
