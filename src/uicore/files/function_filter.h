// Which functions a model file builds, when its reader is asked for only some of them.
#pragma once

#include <algorithm>

#include "uicore/function.h"

namespace UICore {

/// Whether a model file builds this function: every function, unless the context names the ones wanted.
inline bool PassesFilter(const FunctionContext& context, Fid fid) {
    return !context.fidFilter || std::ranges::find(*context.fidFilter, fid) != context.fidFilter->end();
}

}  // namespace UICore
