// The converters' way into the settings model. Stored settings pass the settings lock and the dependent rules by:
// they are taken in one at a time, and only the whole is validated afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datamgr/converter_context.h"
#include "uicore/validation/validator.h"

namespace ConvDev {

using Model = UICore::CUICoreDataValidater;

/// The model's functions in priority order; in ascending order when it has none.
std::vector<uint32_t> ListItems(const Model& model);

bool IsTextFunction(const Model& model, uint32_t item);

/// A list function's element, or an integer or real function's value.
std::optional<int32_t> ReadNumber(const Model& model, uint32_t item, ValueSource source = ValueSource::kCurrent);
std::optional<double> ReadReal(const Model& model, uint32_t item, ValueSource source);
std::optional<std::wstring> ReadText(const Model& model, uint32_t item, ValueSource source);

/// An application's own choice brings the element's recommendations with it; a stored one came with its consequences.
enum class Origin { kStored, kPublicField };

/// True when the model accepts the value.
bool WriteNumber(Model& model, uint32_t item, int32_t value, Origin origin = Origin::kStored);
bool WriteReal(Model& model, uint32_t item, double value);
bool WriteText(Model& model, uint32_t item, std::wstring_view text);

}  // namespace ConvDev
