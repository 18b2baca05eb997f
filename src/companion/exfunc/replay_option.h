// The replay option: the printer's status and the job's settings as the bits that the job-processing companion acts
// on, and the per-printer values that it and the status monitor read.
#pragma once

#include <cstdint>
#include <optional>

namespace CommuUtil {
class CBidiInk;
}
namespace DataMgr {
class CDataManagerInk;
}

namespace UIExpFunc {

/// Asks the printer through `status` when the status monitor is on and the object holds no reply yet, writes the
/// status values, and answers the bits. 0 when the hub lacks the store, the queue, the paths or the capabilities.
uint32_t EvaluateReplayOption(DataMgr::CDataManagerInk& hub, CommuUtil::CBidiInk& status);

/// The "flag" of the setting's current element; nothing when the setting has no current element.
std::optional<uint32_t> CurrentElementFlags(DataMgr::CDataManagerInk& hub, uint32_t fid);

}  // namespace UIExpFunc
