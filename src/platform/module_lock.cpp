#include "platform/module_lock.h"

#include <windows.h>

namespace {

// Shared by every thread that the print system calls from; changed only by interlocked operations.
constinit LONG lockCount = 0;

}  // namespace

void LockModule() noexcept {
    InterlockedIncrement(&lockCount);
}

void UnlockModule() noexcept {
    InterlockedDecrement(&lockCount);
}

bool IsModuleLocked() noexcept {
    return InterlockedCompareExchange(&lockCount, 0, 0) != 0;
}
