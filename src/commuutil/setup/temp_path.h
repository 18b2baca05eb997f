// The current user's temporary folders, noted in the shared store for the companion programs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "commuutil/printer_context.h"

class ITRVSCtrl;
namespace CommuUtil {

/// Whether the current user can create a file there.
bool IsFolderWritable(std::wstring folder);

/// The folder that is noted as the current user's "TempFilePath": the queue's spool folder when this user can create
/// files there, else the user's temporary folder. Nothing without a temporary folder.
std::optional<std::wstring> ChooseTempFolder(HANDLE printer);

/// Both are true when the printer's information and the store were available.
class CRegTempPath {
public:
    static bool ResolveTempFolderByDataManager(HANDLE printer, IPrinterContext& context);
    static bool ResolveTempFolder(HANDLE printer, ITRVSCtrl* store);
};

}  // namespace CommuUtil
