#include "commuutil/setup/stm_registration.h"

#include "commuutil/programs/process.h"
#include "platform/files/path.h"

namespace CommuUtil {
namespace {

/// The installer takes the second form of its command only for this generation of the status library.
constexpr wchar_t kSecondInstallGeneration[] = L"4";

}  // namespace

CRegSTMInk::CRegSTMInk(const IFilePath* paths, std::optional<uint32_t> setting, const DRIVER_INFO_3W* driver,
                       const wchar_t* printerName)
    : paths_(paths), setting_(setting) {
    if (driver && driver->pName) driverName_ = driver->pName;
    if (printerName) printerName_ = printerName;
}

bool CRegSTMInk::Register(MonitorEvent event, bool bandingReduction) {
    if (!paths_) return false;
    const auto data = paths_->GetFilePath(DriverFileId::kSaDat);
    const auto ini = paths_->GetFilePath(DriverFileId::kIniFile);
    if (!data || !ini) return false;
    switch (event) {
        case MonitorEvent::kPrinterAdded:
        case MonitorEvent::kConnectionAdded: {
            if (printerName_.empty() || !AreSafeArguments({printerName_, *data, *ini})) return false;
            std::wstring line = L" /IU:" + Quoted(*data) + L" /P:" + Quoted(printerName_) + L" /V:" + Quoted(*ini);
            if (setting_ == 0u) line += L" /TION";
            if (setting_ == 1u || setting_ == 2u) line += L" /TIOFF";
            if (bandingReduction) line += L" /BRS";
            return RunInstaller(line);
        }
        case MonitorEvent::kSecondInstall: {
            // Another generation needs no second form: the answer is then whether the generation could be read.
            const auto generation = paths_->GetIniString(DriverFileId::kQbApiX);
            if (generation != kSecondInstallGeneration) return generation.has_value();
            if (!AreSafeArguments({*data})) return false;
            // The blank stands inside the quotation marks, as the installer expects.
            return RunInstaller(L" /IS:\"" + *data + L" \"");
        }
        default: return false;
    }
}

bool CRegSTMInk::Unregister(MonitorEvent event) {
    if (!paths_) return false;
    const auto ini = paths_->GetFilePath(DriverFileId::kIniFile);
    if (!ini) return false;
    // At a driver's removal no printer is left: the driver's name stands in its place.
    const std::wstring& name = event == MonitorEvent::kPrinterRemoved ? printerName_ : driverName_;
    if (event != MonitorEvent::kPrinterRemoved && event != MonitorEvent::kDriverRemoved) return false;
    if (name.empty() || !AreSafeArguments({name, *ini})) return false;
    return RunInstaller(L" /RU:" + Quoted(name) + L" /V:" + Quoted(*ini));
}

bool CRegSTMInk::RunInstaller(const std::wstring& commandLine) const {
    const auto program = paths_->GetFilePath(DriverFileId::kSaInst);
    return program && LaunchProcess({*program, commandLine}, {.show = SW_HIDE, .waitMs = kInstallerWaitMs});
}

}  // namespace CommuUtil
