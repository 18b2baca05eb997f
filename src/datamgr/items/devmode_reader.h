#pragma once

#include <optional>

#include "datamgr/converter_context.h"
#include "datamgr/devmode/layout.h"
#include "datamgr/install_default.h"

namespace ConvDev {

/// Sets the model from the DEVMODE, without validating it. A public field that an application changed goes before
/// its private copy, and `stored` before both. False when a value was refused; the others are taken all the same.
/// A paper that the model does not know may be changed to the custom size in the DEVMODE.
bool GetItemsFromDevmode(const ConverterContext& context, DriverDevmode& devmode,
                         const std::optional<UIRegDefaults>& stored, const ItemFilter& filter = {});

}  // namespace ConvDev
