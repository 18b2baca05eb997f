#pragma once

#include <windows.h>

#include <optional>

#include "platform/com.h"
#include "platform/locator/file_path.h"
#include "uicore/files/model_file_head.h"

namespace UICore {

class CModelInfoBinHandler;
class CModelInfoXmlHandler;

/// The printer-data value that holds the administrator configuration, in binary form.
inline constexpr wchar_t kAdminConfigurationValue[] = L"KXAdminUCFData";

/// The places where the copies of one model file lie.
struct ModelSources {
    const wchar_t* dataValue;  ///< Printer data: the bytes of an XML file.
    const wchar_t* infoValue;  ///< Printer data: that file's stamp.
    DriverFileId unpacked;     ///< Where the printer-data copy is written to be loaded.
    DriverFileId cache;
    DriverFileId customized;
    DriverFileId package;
    std::optional<DriverFileId> packageDelta;
    bool packageCanOutrankCopy;  ///< Otherwise the printer-data copy wins over the package's file whatever its stamp.
};

inline constexpr ModelSources kModelConfigurationSources = {
    .dataValue = L"KXCFGXFileData",
    .infoValue = L"KXCFGXFileInfo",
    .unpacked = DriverFileId::kUnpackedCfgxFile,
    .cache = DriverFileId::kCfgbFile,
    .customized = DriverFileId::kCfgxFile,
    .package = DriverFileId::kPackageCfgxFile,
    .packageDelta = DriverFileId::kPackageDeltaCfgxFile,
    .packageCanOutrankCopy = true,
};

inline constexpr ModelSources kStyleTemplateSources = {
    .dataValue = L"KXUSTXFileData",
    .infoValue = L"KXUSTXFileInfo",
    .unpacked = DriverFileId::kUnpackedUstxFile,
    .cache = DriverFileId::kUstbFile,
    .customized = DriverFileId::kUstxFile,
    .package = DriverFileId::kPackageUstxFile,
    .packageDelta = std::nullopt,
    .packageCanOutrankCopy = false,
};

struct ModelRequest {
    const ModelSources& sources;
    HANDLE printer;  ///< May be null.
    const IFilePath& locator;
    uint32_t mode;  ///< `load_mode` bits.
};

/// Loads the newest copy into the handler of its form, and answers which that is. The XML form starts `com` and
/// renews the cache. A cache that does not load fails this load and is deleted.
std::optional<ModelFileForm> LoadNewestModelFile(const ModelRequest& request, CModelInfoBinHandler& binary,
                                                 CModelInfoXmlHandler& xml, std::optional<ComScope>& com);

}  // namespace UICore
