// A customised driver package carries a delta of its model configuration. When a queue is created, the delta is merged
// into the model files in the driver's folder, so that every later load of the model sees the customised settings.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace CFGXAPI {
class CConfigCustomAPIInk;
}

namespace DDI {

/// Whether a delta that the model files already carry is merged again.
enum class MergeMode { kAlways = 0, kWhenNewer = 1 };

class CInstallCustomInk {
public:
    CInstallCustomInk();
    ~CInstallCustomInk();
    CInstallCustomInk(const CInstallCustomInk&) = delete;
    CInstallCustomInk& operator=(const CInstallCustomInk&) = delete;

    /// Opens an editing session on the printer's model. False when the printer has no model files to edit.
    bool PrepareForPrinter(HANDLE printer);
    /// Merges the package's deltas and saves the result beside the model configuration. True also when there is no
    /// delta, or it is merged already; false when something needed is missing or a step fails, which leaves the
    /// driver's files as they were. `fromDataFolder` merges into the package's model once more, checking the
    /// version against the model configuration of the driver's data folder.
    bool Install(MergeMode mode = MergeMode::kAlways, bool fromDataFolder = false);
    bool IsInstalled() const { return installed_; }

private:
    struct Paths {
        std::wstring delta;
        std::wstring secondDelta;
        std::wstring model;
        std::wstring packageModel;
        std::wstring modelFolder;  ///< where the merged files go: the folder of the model configuration
    };

    HANDLE printer_ = nullptr;
    std::unique_ptr<CFGXAPI::CConfigCustomAPIInk> editor_;
    std::optional<Paths> paths_;
    bool modelExists_ = false;
    bool installed_ = false;
};

}  // namespace DDI
