#include "commuutil/programs/rdxp.h"

#include <shlobj.h>

#include "commuutil/programs/process.h"
#include "platform/files/path.h"
#include "platform/locator/file_path_manager.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kHelperFolder[] = L"\\KAVON\\KXW!3 RDXP\\";

bool RunHelper(IPrinterContext& context, DriverFileId id, SharingMode mode) {
    if (IsWindowsNt4Or2000()) return false;
    const IFilePath* paths = context.GetFilePathManager();
    const PRINTER_INFO_2W* queue = context.GetPrinterInfo2();
    if (!paths || !queue || !queue->pPrinterName) return false;
    const auto value = paths->GetIniString(id);
    const auto folder = GetShellFolder(CSIDL_PROGRAM_FILES_COMMON);
    if (!value || value->empty() || !folder) return false;
    const std::wstring program = *folder + kHelperFolder + FileNameOf(*value);
    const std::wstring printerName = queue->pPrinterName;
    if (!AreSafeArguments({printerName})) return false;
    const std::wstring line =
        Quoted(program) + (mode == SharingMode::kShared ? L" /IS" : L" /IR") + L" /PN:" + Quoted(printerName);
    return LaunchProcess({program, line});
}

}  // namespace

bool CCtrlRDXP::RunQBPPrgSrv(IPrinterContext& context, SharingMode mode) {
    return RunHelper(context, DriverFileId::kQbpPrgSrv, mode);
}

bool CCtrlRDXP::RunQBPQBAPISrv(IPrinterContext& context, SharingMode mode) {
    return RunHelper(context, DriverFileId::kQbpQbApiSrv, mode);
}

}  // namespace CommuUtil
