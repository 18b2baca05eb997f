// Keeps structured exceptions, such as an access violation on a caller's bad pointer, inside the companion exports.
#pragma once

#include <type_traits>

#include "platform/guard.h"

/// Calls `function(context)`, which must not throw; a structured exception ends the call.
void CallCatchingFaults(void (*function)(void*), void* context) noexcept;

/// As `Guarded`, and a structured exception gives `failure` too. That kind runs no destructors, so read a caller's
/// memory before acquiring anything, and write it afterwards, where that is possible.
template <class Body>
std::invoke_result_t<Body> FaultGuarded(std::invoke_result_t<Body> failure, Body&& body) noexcept {
    auto result = failure;
    auto run = [&] { result = Guarded(failure, body); };
    CallCatchingFaults([](void* context) { (*static_cast<decltype(run)*>(context))(); }, &run);
    return result;
}
