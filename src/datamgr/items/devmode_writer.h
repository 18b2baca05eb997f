#pragma once

#include <cstdint>
#include <vector>

#include "datamgr/converter_context.h"
#include "datamgr/devmode/layout.h"

namespace ConvDev {

/// Writes these settings of the model into the DEVMODE; the first that cannot be written ends the walk.
/// Where two write the same public field the later one wins, except that those which build on each other are
/// always written in the order that they need.
bool SetItemsToDevmode(const ConverterContext& context, DriverDevmode& devmode, std::vector<uint32_t> items,
                       ValueSource source);

}  // namespace ConvDev
