#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace UICore {
class CUICore;
}

namespace DataMgr {

enum class UIState { kNotListed = 0, kHidden = 1, kDisabled = 2, kEnabled = 3 };

/// Which of the driver's sub-functions (ids from 501) the model offers: a snapshot of its "UIInfoData".
class CUIInfoInk {
public:
    explicit CUIInfoInk(UICore::CUICore& model);

    UIState GetFunctionUIState(uint32_t id) const;
    /// 0 for an id that is not listed.
    uint32_t GetFunctionFlags(uint32_t id) const;
    /// In ascending order.
    std::vector<uint32_t> GetFunctionIds() const;

    uint32_t installDmFields = 0;  ///< the default DEVMODE's `dmFields`, when not 0
    std::optional<std::wstring> apiVersion;
    uint32_t customDriverInfo = 0;
    std::optional<std::wstring> customModelName;

private:
    struct SubFunction {
        UIState state;
        uint32_t flags;
    };
    std::map<uint32_t, SubFunction> functions_;
};

}  // namespace DataMgr
