#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"

namespace DDI {

/// Answers what holds for the printer model whatever its settings, from a model of its own without rules, user
/// elements or DEVMODE. Nothing but `Init` may be called until that succeeded.
class CLightFunctionCapInk {
public:
    bool Init(HANDLE printer);

    std::optional<int32_t> GetMaximum(uint32_t fid) const;
    /// One of the three print rates; nothing when the model does not give it.
    std::optional<int32_t> GetPrintRate(int32_t DataMgr::CLogPrinterInk::*rate);
    /// 0 when the model does not give them.
    uint32_t GetInstallFields();
    /// The name of the printer's command language.
    std::wstring_view GetPersonality();

private:
    DataMgr::CDataManagerInk hub_;  ///< lends the locator
    UICore::CUICore model_;
};

}  // namespace DDI
