#pragma once

#include <windows.h>

#include <new>
#include <type_traits>

/// Runs `body` where no exception may pass (an export, a window procedure, a hook): any gives `failure`.
template <class Body>
std::invoke_result_t<Body> Guarded(std::invoke_result_t<Body> failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

/// As `Guarded`, for one step of a larger operation: lack of memory is the operation's failure, not the step's, and
/// passes on, so that the operation does not answer success for work that it left undone.
template <class Body>
std::invoke_result_t<Body> GuardedStep(std::invoke_result_t<Body> failure, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return failure;
    }
}

/// The same for a body without a result.
template <class Body>
void Guarded(Body&& body) noexcept {
    Guarded(false, [&] {
        body();
        return true;
    });
}

/// Thrown inside an operation that answers an HRESULT.
struct HResultError {
    HRESULT code;
};

inline HRESULT ThrowIfFailed(HRESULT result) {
    if (FAILED(result)) throw HResultError{result};
    return result;
}

/// Runs `body`; a thrown `HResultError` gives its code, lack of memory E_OUTOFMEMORY, anything else E_FAIL.
template <class Body>
HRESULT GuardedHResult(Body&& body) noexcept {
    try {
        return body();
    } catch (const HResultError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
