// The helper programs' entries in the browser's low-rights elevation policy.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/locator/file_path.h"
#include "platform/store/trvs_controller.h"

namespace CommuUtil {

enum class HelperApp { kPreview = 1, kStatusMonitor = 2, kJobCombining = 3 };
inline constexpr HelperApp kHelperApps[] = {HelperApp::kPreview, HelperApp::kStatusMonitor, HelperApp::kJobCombining};

/// The program starts without a prompt, at medium integrity.
constexpr DWORD kSilentMediumPolicy = 3;

class CRegSilentElevationInk {
public:
    /// The locator and the handle are borrowed; only registering the status monitor needs the handle.
    bool Init(const wchar_t* driverName, const IFilePath* paths, HANDLE printer = nullptr);

    /// True also when the helper was registered before.
    bool RegisterHelperApp(HelperApp helper, DWORD policy);
    /// True also when there was nothing to remove.
    bool UnregisterHelperApp(HelperApp helper);

private:
    std::optional<std::wstring> GetProgramName(HelperApp helper) const;
    bool IsOwnPolicy(HelperApp helper, const std::wstring& policyKey) const;

    std::wstring driverName_;
    const IFilePath* paths_ = nullptr;
    HANDLE printer_ = nullptr;
    std::unique_ptr<TRVS::CTRVSController> store_;  ///< null until initialised
};

}  // namespace CommuUtil
