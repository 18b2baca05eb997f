#pragma once

#include <cstdint>

/// Bits of the load mode, which says how much of a model is loaded and from where.
namespace UICore::load_mode {

inline constexpr uint32_t kKeepCache = 0x1;  ///< A load from XML does not rebuild the binary cache.
// These three act only when the model comes from the binary cache.
inline constexpr uint32_t kNoDisableNodes = 0x4;
inline constexpr uint32_t kNoRecommendNodes = 0x8;  ///< A function's own recommendations are still built.
inline constexpr uint32_t kNoProhibitRules = 0x10;

inline constexpr uint32_t kNoUserConfiguration = 0x20;  ///< Neither the user's nor the administrator's.
inline constexpr uint32_t kNoPrinterDataCopy = 0x100;
inline constexpr uint32_t kCacheOfCategory1 = 0x10000;  ///< A cache of another printer category is ignored.
inline constexpr uint32_t kCacheOfCategory2 = 0x20000;

}  // namespace UICore::load_mode
