#pragma once

namespace Stamp {

/// Thrown inside the drawing code, and caught by the image's operations.
enum class ErrorEnum { kInvalidArgument = 3, kFailed = 6 };

template <class Condition>
void Require(const Condition& condition, ErrorEnum error = ErrorEnum::kFailed) {
    if (!condition) throw error;
}

}  // namespace Stamp
