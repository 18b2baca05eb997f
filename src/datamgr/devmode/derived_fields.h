#pragma once

#include <optional>

#include "datamgr/converter_context.h"
#include "datamgr/devmode/layout.h"
#include "datamgr/property/property_data.h"

namespace ConvDev {

struct DerivationSources {
    const PropertyData& properties;
    const std::optional<DriverDevmode>& input;  ///< the DEVMODE being converted, when it is a current one
    bool pointAndPrint;
};

/// Fills every field that no setting owns, from the settings already in the DEVMODE and their elements' attributes.
void DeriveFields(const ConverterContext& context, const DerivationSources& sources, DriverDevmode& devmode);

}  // namespace ConvDev
