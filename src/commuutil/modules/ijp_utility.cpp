#include "commuutil/modules/ijp_utility.h"

#include <kxui/utility_modules.h>

#include <algorithm>

#include "platform/files/io/file_reads.h"
#include "platform/locator/file_path_manager.h"
#include "platform/system/driver_keys.h"

namespace IJPUtil {
namespace {

/// The library's two forms of each command; the one with the printer's handle is preferred.
struct CommandRow {
    UtilityCommand command;
    const char* withHandle;  ///< null where the library has only the plain form
    const char* plain;
};

constexpr CommandRow kCommands[] = {
    {UtilityCommand::kNozzleTestPattern, "UtPrintNozzleTestPatternExW", "UtPrintNozzleTestPatternW"},
    {UtilityCommand::kCleanHead, "UtCleanHeadExW", "UtCleanHeadW"},
    {UtilityCommand::kAlignGap, "UtAlignGapExW", "UtAlignGapW"},
    {UtilityCommand::kAbsInkRep, "UtAbsInkRepExW", "UtAbsInkRepW"},
    {UtilityCommand::kAlignCutter, nullptr, "UtAlignCutterW"},
    {UtilityCommand::kCleanCutter, nullptr, "UtCleanCutterW"},
    {UtilityCommand::kAutoCleanHead, "UtAutoCleanHeadExW", "UtAutoCleanHeadW"},
    {UtilityCommand::kGetBrsResponse, "UtGetBRSResponseExW", "UtGetBRSResponseW"},
    {UtilityCommand::kCleanRoller, "UtCleanRollerExW", "UtCleanRollerW"},
    {UtilityCommand::kPowerInkFlush, "UtPowerInkFlushExW", "UtPowerInkFlushW"},
};

constexpr DWORD kReserved = 0;

UtilityResult FromAnswer(DWORD answer) {
    return LOWORD(answer) != 0 ? UtilityResult::kFailed : UtilityResult::kDone;
}

}  // namespace

CIJPUtility::CIJPUtility(CommuUtil::IPrinterContext* context) : context_(context) {
    const PRINTER_INFO_2W* queue = context ? context->GetPrinterInfo2() : nullptr;
    if (!queue) return;
    printerName_ = TextOrEmpty(queue->pPrinterName);
    driverName_ = TextOrEmpty(queue->pDriverName);
}

std::optional<std::wstring> CIJPUtility::GetPath(DriverFileId id) const {
    const IFilePath* paths = context_ ? context_->GetFilePathManager() : nullptr;
    auto path = paths ? paths->GetFilePath(id) : std::nullopt;
    return path && !path->empty() ? path : std::nullopt;
}

bool CIJPUtility::IsPresent(DriverFileId id) const {
    const auto path = GetPath(id);
    return path && PathExists(*path);
}

bool CIJPUtility::Prepare(FileUtil::CDllModule& library, DriverFileId id) {
    const IFilePath* paths = context_ ? context_->GetFilePathManager() : nullptr;
    if (!paths) return false;
    if (modelName_.empty()) modelName_ = paths->GetIniString(DriverFileId::kModelName, kNameCapacity).value_or(L"");
    const auto path = GetPath(id);
    if (!path || modelName_.empty()) return false;
    return library.IsLoaded() || library.Load(*path);
}

UtilityResult CIJPUtility::RunUtility(UtilityCommand command, ULONG_PTR argument) {
    const auto row = std::ranges::find(kCommands, command, &CommandRow::command);
    if (row == std::end(kCommands) || !Prepare(utility_, DriverFileId::kUtilityModule)) return UtilityResult::kFailed;
    const HANDLE printer = context_->GetPrinterHandle();
    const wchar_t* model = modelName_.c_str();

    if (command == UtilityCommand::kGetBrsResponse) {
        const std::wstring key = DriverKeyPath(driverName_);
        if (const auto ex = utility_.Find<UT_BRS_RESPONSE_EX>(row->withHandle)) {
            return FromAnswer(
                ex(printer, printerName_.c_str(), driverName_.c_str(), kReserved, model, key.c_str(), argument));
        }
        if (const auto plain = utility_.Find<UT_BRS_RESPONSE>(row->plain)) {
            return FromAnswer(
                plain(printerName_.c_str(), driverName_.c_str(), kReserved, model, key.c_str(), argument));
        }
        return UtilityResult::kFailed;
    }
    if (const auto ex = row->withHandle ? utility_.Find<UT_COMMAND_EX>(row->withHandle) : nullptr) {
        return FromAnswer(ex(printer, printerName_.c_str(), driverName_.c_str(), kReserved, model));
    }
    if (const auto plain = utility_.Find<UT_COMMAND>(row->plain)) {
        return FromAnswer(plain(printerName_.c_str(), driverName_.c_str(), kReserved, model));
    }
    return UtilityResult::kFailed;
}

UtilityResult CIJPUtility::RunPanelSetting() {
    if (!Prepare(panel_, DriverFileId::kPanelModule)) return UtilityResult::kFailed;
    const auto panelSet = panel_.Find<UT_PANEL_SET>("UtPanelSet");
    if (!panelSet) return UtilityResult::kFailed;
    const DWORD answer = panelSet(printerName_.c_str(), driverName_.c_str(), kReserved, modelName_.c_str(),
                                  context_->GetPrinterHandle());
    return LOWORD(answer) == 1 ? UtilityResult::kDone : UtilityResult::kFailed;
}

}  // namespace IJPUtil
