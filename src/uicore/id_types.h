#pragma once

#include <cstdint>

namespace UICore {

using Fid = uint32_t;  ///< Names a setting (a function); see `fid` in uicore/ids.h.
using Eid = uint32_t;  ///< Names one option (an element) of a setting.

}  // namespace UICore
