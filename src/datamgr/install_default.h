// Settings that a printer was installed with, in place of its model's defaults.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "datamgr/converter_context.h"
#include "datamgr/devmode/layout.h"

namespace ConvDev {

constexpr wchar_t kInstallDefaultValue[] = L"InstallDefaultDevmode";

/// The defaults of the settings that live outside the DEVMODE.
struct SDefaultRegData {
    static constexpr uint32_t kVersion = 1;

    uint32_t version;
    uint32_t revision;        ///< always 1
    uint32_t monitorSetting;  ///< bit 0: the status monitor is off
    uint32_t checkPaperThick;
    uint32_t silentMode;
    uint32_t fastFeedMode;
    uint8_t reserved24[1000];
};
static_assert(sizeof(SDefaultRegData) == 1024 && offsetof(SDefaultRegData, fastFeedMode) == 20);

/// As stored in the queue's printer data or in a driver file. The DEVMODE is whatever was stored: check it.
struct InstallDefaultBlob {
    SDefaultRegData defaults;
    DriverDevmode devmode;
};
static_assert(sizeof(InstallDefaultBlob) == 4948);

/// The settings that are kept for the whole driver, and so go before whatever a DEVMODE says.
struct UIRegDefaults {
    uint32_t silentMode = 0;
    uint32_t fastFeedMode = 0;
    uint32_t checkPaperThick = 0;
    uint32_t checkPaperWidth = 0;
    bool pointAndPrintClient = false;

    /// The element of one of those four settings; nothing for any other.
    std::optional<int32_t> ValueOf(uint32_t item) const;
};

/// Nothing when the store has no key for the driver. A value that the key lacks is taken from the model and stored.
std::optional<UIRegDefaults> ReadUIRegDefaults(const ConverterContext& context);

/// The queue's status-monitor setting (bit 0: off); without one, on when a monitor is installed.
uint32_t GetStatusMonitorState(HANDLE printer);

/// Made on the stack for one use; it borrows everything.
class CInstallDefaultInk {
public:
    enum class Sources { kAll, kFilesOnly };
    enum class Target { kRegistry, kModel };

    CInstallDefaultInk(const PRINTER_INFO_2W& printerInfo, ITRVSCtrl& store, UICore::CUICoreDataValidater& model,
                       IFilePath& paths)
        : printerInfo_(printerInfo), store_(store), model_(model), paths_(paths) {}

    /// The queue's blob, else a driver file's, which with `kAll` is then stored in the queue.
    std::optional<InstallDefaultBlob> LoadInstallDefaultDevmode(HANDLE printer, Sources sources = Sources::kAll);

    /// The values in force now; 0 for a setting that the model lacks.
    SDefaultRegData GetUIRegDefault(HANDLE printer);
    /// Applies the values of the settings that the model has. A queue keeps a monitor setting that it already has.
    /// False when the store refuses a value and, with nothing changed, without a printer or for another version.
    bool SetUIRegDefault(HANDLE printer, const SDefaultRegData& record, const ItemFilter& filter = {},
                         Target target = Target::kRegistry);
    /// Writes the install-time values to the registry; false when there are none.
    bool ReapplyUIRegDefault(HANDLE printer);

private:
    const PRINTER_INFO_2W& printerInfo_;
    ITRVSCtrl& store_;
    UICore::CUICoreDataValidater& model_;
    IFilePath& paths_;
};

}  // namespace ConvDev
