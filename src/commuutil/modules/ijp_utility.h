// Printer maintenance, which the maker's utility and panel-setting libraries carry out.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "commuutil/printer_context.h"
#include "platform/locator/driver_file_id.h"
#include "platform/system/dll_module.h"

namespace IJPUtil {

enum class UtilityCommand {
    kNozzleTestPattern = 1,
    kCleanHead = 2,
    kAlignGap = 3,
    kAbsInkRep = 7,
    kAlignCutter = 9,
    kCleanCutter = 10,
    kAutoCleanHead = 11,
    kGetBrsResponse = 14,
    kCleanRoller = 15,
    kPowerInkFlush = 21,
};

enum class UtilityResult { kDone = 0, kFailed = 1 };

/// Lives for one button press. Each library is loaded on first use.
class CIJPUtility {
public:
    /// The context is borrowed; without one every command fails.
    explicit CIJPUtility(CommuUtil::IPrinterContext* context);

    /// Only `kGetBrsResponse` takes the argument.
    UtilityResult RunUtility(UtilityCommand command, ULONG_PTR argument = 0);
    UtilityResult PrintNozzleTestPattern() { return RunUtility(UtilityCommand::kNozzleTestPattern); }
    UtilityResult CleanHead() { return RunUtility(UtilityCommand::kCleanHead); }
    UtilityResult AlignGap() { return RunUtility(UtilityCommand::kAlignGap); }
    UtilityResult AbsInkRep() { return RunUtility(UtilityCommand::kAbsInkRep); }
    UtilityResult CleanRoller() { return RunUtility(UtilityCommand::kCleanRoller); }
    UtilityResult PowerInkFlush() { return RunUtility(UtilityCommand::kPowerInkFlush); }
    UtilityResult RunPanelSetting();

    bool IsUtilityModulePresent() const { return IsPresent(DriverFileId::kUtilityModule); }
    bool IsPanelModulePresent() const { return IsPresent(DriverFileId::kPanelModule); }

private:
    std::optional<std::wstring> GetPath(DriverFileId id) const;
    bool IsPresent(DriverFileId id) const;
    bool Prepare(FileUtil::CDllModule& library, DriverFileId id);

    CommuUtil::IPrinterContext* context_;
    std::wstring printerName_;
    std::wstring driverName_;
    std::wstring modelName_;
    FileUtil::CDllModule utility_;
    FileUtil::CDllModule panel_;
};

}  // namespace IJPUtil
