// What printer communication reads of one printer. The data hub implements it and lends itself to the launcher,
// the status object and the helpers here, which know no hub.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace FileUtil {
class CFilePathManagerInk;
}
namespace KXVNX {
class CKXMLManager;
}
namespace TRVS {
class CTRVSController;
}

namespace CommuUtil {

/// The model's fixed values that printer communication heeds.
struct PrinterCapabilities {
    uint32_t capsCommon = 0;  ///< `caps_common` bits
    uint32_t capsInk1 = 0;    ///< `caps_ink1` bits
};

/// One printer's queue, files, store and settings. A getter answers null (or nothing) when it cannot be made.
class IPrinterContext {
public:
    virtual ~IPrinterContext() = default;

    virtual HANDLE GetPrinterHandle() const = 0;
    virtual const PRINTER_INFO_2W* GetPrinterInfo2() = 0;
    virtual const DRIVER_INFO_2W* GetDriverInfo2() = 0;
    virtual KXVNX::CKXMLManager* GetMLManager() = 0;
    virtual FileUtil::CFilePathManagerInk* GetFilePathManager() = 0;
    virtual TRVS::CTRVSController* GetTRVSController() = 0;
    /// Whether the settings model and the DEVMODE converter can be made.
    virtual bool CanReadSettings() = 0;
    virtual std::optional<PrinterCapabilities> GetCapabilities() = 0;
    /// The settings of these functions that a DEVMODE of this driver holds, in their order, 0 for one that it does not
    /// hold; nothing for another driver's DEVMODE or a damaged one.
    virtual std::optional<std::vector<int32_t>> GetDevmodeSettings(const DEVMODEW* devmode,
                                                                   std::span<const uint32_t> fids) = 0;
    /// As stored; when nothing is, whether the queue is another computer's.
    virtual bool IsPointAndPrintClient() = 0;
};

}  // namespace CommuUtil
