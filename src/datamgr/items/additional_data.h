// Settings that a model file places itself, in the additional-data block of the DEVMODE or of the property data.
#pragma once

#include <cstdint>
#include <span>

#include "datamgr/devmode/private_header.h"
#include "datamgr/items/model_values.h"

namespace ConvDev {

bool IsAdditionalItem(uint32_t item);

/// `blockType` is the `afdata_type` of the block; a function that belongs elsewhere succeeds untouched.
/// A value that would not lie wholly inside the block fails, but a text is cut at the block's end.
bool SetAdditionalItem(std::span<uint8_t, kAdditionalDataSize> block, uint32_t blockType, const Model& model,
                       uint32_t item, ValueSource source);
bool GetAdditionalItem(std::span<const uint8_t, kAdditionalDataSize> block, uint32_t blockType, Model& model,
                       uint32_t item);

}  // namespace ConvDev
