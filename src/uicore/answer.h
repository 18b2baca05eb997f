#pragma once

#include <windows.h>

#include <optional>
#include <utility>

namespace UICore {

/// Why a query has no value.
enum class NoAnswer : HRESULT {
    kAbsent = S_FALSE,  ///< Not loaded, not applicable, or no such attribute.
    kFailed = E_FAIL,   ///< The named function or element is missing.
};

/// What a query of the model gives: use it as the `std::optional` that it is. `Code` is for the few callers that
/// tell the two kinds of failure apart or pass the result on.
template <class T>
class Answer : public std::optional<T> {
public:
    Answer(T value) : std::optional<T>(std::move(value)) {}
    Answer(NoAnswer reason) : reason_(reason) {}
    /// Absent, so that a read that could not be asked stands beside one that was: `model ? model->Get...(fid) :
    /// std::nullopt`.
    Answer(std::nullopt_t /*absent*/) {}
    Answer(std::optional<T> value, NoAnswer reason = NoAnswer::kAbsent)
        : std::optional<T>(std::move(value)), reason_(reason) {}

    NoAnswer Reason() const { return reason_; }
    /// S_OK, S_FALSE or E_FAIL.
    HRESULT Code() const { return this->has_value() ? S_OK : static_cast<HRESULT>(reason_); }
    const std::optional<T>& AsOptional() const { return *this; }

private:
    NoAnswer reason_ = NoAnswer::kAbsent;
};

// Without these, the standard comparisons would take one side for a plain value.
template <class T, class U>
bool operator==(const Answer<T>& a, const Answer<U>& b) {
    return a.AsOptional() == b.AsOptional();
}
template <class T, class U>
bool operator==(const Answer<T>& a, const std::optional<U>& b) {
    return a.AsOptional() == b;
}

}  // namespace UICore
