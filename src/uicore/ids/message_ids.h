// The numbers of the style template's messages that the driver shows by number.
// The sample's model compiler reads this file, so keep to one constant a line inside a plain namespace.
#pragma once

#include <cstdint>

/// Messages of the style template that the common controls show.
namespace style_message {
constexpr std::uint32_t kResetToDefaults = 24;
}  // namespace style_message

/// Messages of the style template that the maintenance, utility and printer-information controls show.
namespace device_message {
constexpr std::uint32_t kInkOrderRegionNotice = 20;
constexpr std::uint32_t kValueOutOfRange = 22;
constexpr std::uint32_t kMonitorNotStarted = 26;
constexpr std::uint32_t kSupportNotStarted = 32;
constexpr std::uint32_t kSupportRegionNotice = 33;
constexpr std::uint32_t kMonitorSwitchLocked = 36;
constexpr std::uint32_t kMonitorSwitchOn = 37;
constexpr std::uint32_t kPaperSourceRefused = 49;
constexpr std::uint32_t kPrintStatusSheet = 89;
}  // namespace device_message

/// Messages of the style template that presets raise or show.
namespace preset_message {
constexpr std::uint32_t kBlocked = 77;        // a locked function kept the preset from being applied
constexpr std::uint32_t kNotApplied = 0;      // stands for every message of a refused preset
constexpr std::uint32_t kOverwrite = 4;       // of the user preset dialog
constexpr std::uint32_t kMaximumReached = 5;  // its one argument: the maximum
constexpr std::uint32_t kDelete = 6;
}  // namespace preset_message

/// Messages of the style template that the trace-log and spool-capture dialogs show.
namespace diagnostic_message {
constexpr std::uint32_t kStored = 67;
constexpr std::uint32_t kNotStored = 68;
constexpr std::uint32_t kDeleteTraceLog = 69;
constexpr std::uint32_t kTraceLogNotDeleted = 70;
constexpr std::uint32_t kDefaultCaptureFile = 71;  // its one argument: the file
}  // namespace diagnostic_message

/// Messages of the style template that the manual printer information and the destination button show.
namespace printer_model_message {
constexpr std::uint32_t kModelNotUpdated = 58;
constexpr std::uint32_t kModelUpdated = 79;
constexpr std::uint32_t kDeleteJobs = 84;
constexpr std::uint32_t kPrinterChanged = 86;
constexpr std::uint32_t kInformationNotRead = 109;
}  // namespace printer_model_message

/// Messages of the style template that the user paper sizes dialog shows.
namespace user_paper_message {
constexpr std::uint32_t kOverwrite = 1;
constexpr std::uint32_t kUserMaximum = 2;  // its one argument: the maximum
constexpr std::uint32_t kDelete = 3;
constexpr std::uint32_t kAdministratorMaximum = 50;  // its one argument: the maximum
}  // namespace user_paper_message

/// Messages of the style template that the poster and zoom controls show.
namespace poster_message {
constexpr std::uint32_t kScaleOutOfRange = 7;
}  // namespace poster_message

/// Messages of the style template that the settings list shows.
namespace settings_list_message {
constexpr std::uint32_t kPrintOnThisPrinter = 19;  // its one argument: the paper source's name
}  // namespace settings_list_message
