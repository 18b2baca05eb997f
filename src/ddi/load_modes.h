// How much of the settings model each kind of entry loads.
#pragma once

#include "uicore/files/load_mode.h"

namespace DDI {

/// Inside the spooler, where a cache file would belong to the wrong user.
inline constexpr uint32_t kSpoolerLoadMode = UICore::load_mode::kKeepCache | UICore::load_mode::kNoDisableNodes;
/// Validating an application's DEVMODE.
inline constexpr uint32_t kDocumentLoadMode = UICore::load_mode::kNoDisableNodes;
/// Answering questions about the settings.
inline constexpr uint32_t kQueryLoadMode = kDocumentLoadMode | UICore::load_mode::kNoRecommendNodes;
/// Answering questions about the printer model.
inline constexpr uint32_t kLightLoadMode =
    kQueryLoadMode | UICore::load_mode::kNoProhibitRules | UICore::load_mode::kNoUserConfiguration;

}  // namespace DDI
