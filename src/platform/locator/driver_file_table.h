// Where each driver-file id stands in the INI data file, and in which folder its file lies.
#pragma once

#include "platform/locator/driver_file_id.h"

namespace FileUtil {

/// The INI data file's section whose keys fill the tokens of the shortcut entries.
inline constexpr wchar_t kShortcutStringsSection[] = L"ShortcutInfo.Strings";

enum class FolderRule {
    kUnknown,   // this locator does not know the id
    kIni,       // beside the INI data file
    kData,      // in the driver's common data folder
    kUser,      // in the calling user's own data folder
    kBinary,    // in the subfolder for converted files of the data folder, or for an ordinary user of their own
    kColor,     // in the system's colour-profile folder
    kLanguage,  // where the language module says, else beside the INI data file
};

struct DriverFileRow {
    DriverFileId id;
    const wchar_t* section;
    const wchar_t* key;
    FolderRule inkjetRule;
    FolderRule lightRule;
};

/// Null for an id that has no key.
const DriverFileRow* FindDriverFile(DriverFileId id);

}  // namespace FileUtil
