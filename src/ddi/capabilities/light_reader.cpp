/*
 * Loads a model of its own through the locator that the hub lends, which is why the hub is
 * initialized first, and reads limits, rates and driver information from it.
 */
#include "ddi/capabilities/light_reader.h"

#include "datamgr/ui_info.h"
#include "ddi/load_modes.h"
#include "uicore/ids.h"

namespace DDI {

bool CLightFunctionCapInk::Init(HANDLE printer) {
    hub_.Initialize({.printer = printer, .loadMode = kLightLoadMode, .readsStoreOnce = true});
    auto* locator = hub_.GetFilePathManager();
    return locator && model_.Initialize(
                          {.printer = printer, .locator = locator, .region = L'W', .loadMode = kLightLoadMode}) == S_OK;
}

std::optional<int32_t> CLightFunctionCapInk::GetMaximum(uint32_t fid) const {
    const auto range = model_.GetIntegerRange(fid);
    return range ? std::optional(range->max) : std::nullopt;
}

// A negative value marks a rate that the model does not give; 0 passes as a given one.
std::optional<int32_t> CLightFunctionCapInk::GetPrintRate(int32_t DataMgr::CLogPrinterInk::*rate) {
    const int32_t value = DataMgr::CLogPrinterInk(model_).*rate;
    return value >= 0 ? std::optional(value) : std::nullopt;
}

uint32_t CLightFunctionCapInk::GetInstallFields() {
    return DataMgr::CUIInfoInk(model_).installDmFields;
}

// Both names are literals, so the view stays valid after the reader is gone.
std::wstring_view CLightFunctionCapInk::GetPersonality() {
    return DataMgr::CLogPrinterInk(model_).GetCapsInk1() & caps_ink1::kRasterV2 ? L"KCL/R" : L"KCLL2";
}

}  // namespace DDI
