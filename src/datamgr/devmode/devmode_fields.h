// The settings of the private part that callers outside the settings model may read or write.
#pragma once

#include <cstdint>
#include <optional>

#include "datamgr/devmode/layout.h"

namespace ConvDev {

/// One setting as the private part carries it. Only the few that decide how a job is spooled can be asked for.
std::optional<int32_t> GetDevmodeField(const DriverDevmode& devmode, uint32_t item);
/// False, with nothing changed, for an item that may not be written behind the settings model's back.
bool SetDevmodeField(DriverDevmode& devmode, uint32_t item, int32_t value);

/// Whether a paper or a stamp is one that a user defined, and so exists on that user's computer only.
bool UsesUserDefinedId(const DriverDevmode& devmode);

inline uint32_t GetFlags1504(const DriverDevmode& devmode) {
    return devmode.common.profileFlags;
}
inline void SetFlags1504(DriverDevmode& devmode, uint32_t flags) {
    devmode.common.profileFlags = flags;
}
inline PageExtra GetPageExtra(const DriverDevmode& devmode) {
    return devmode.model.pageExtra;
}
inline void SetPageExtra(DriverDevmode& devmode, PageExtra extra) {
    devmode.model.pageExtra = extra;
}

}  // namespace ConvDev
