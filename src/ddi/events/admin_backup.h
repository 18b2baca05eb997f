// The administrator configuration of a deleted queue, kept for a new queue of the same name.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/machine_folders.h"

namespace DDI {

/// The backup's folder in the data folder, with the rights that it keeps when the data folder is re-secured: nobody but
/// the administrators may even read a backup.
FolderOfItsOwn AdminBackupFolder();

/// "<data folder>\BackUpAdminData\<printer>.UCB", where the printer's name is made a file name; nothing when it would
/// be longer than a path may be here.
std::optional<std::wstring> AdminBackupPath(std::wstring_view dataFolder, std::wstring_view printerName);

/// Copies the queue's administrator configuration into the backup, which only administrators can reach. False when
/// the queue has none, the file cannot be written, or the backup folder is one that this caller may not trust.
bool BackUpAdminConfiguration(HANDLE printer, const std::wstring& backupPath);

/// Takes the backup into the queue and deletes it once it is there. A backup, or a backup folder, that someone with
/// fewer rights than the caller could have planted or changed, or that is a link, is neither taken nor deleted.
bool RestoreAdminConfiguration(HANDLE printer, const std::wstring& backupPath);

}  // namespace DDI
