/* The canary of every module's stack guard. The compiler's own library seeds it through a cryptographic provider
   that is loaded and unloaded again for each module, which a sheet pays for at every opening; the system's random
   source gives the same strength without a provider. Each module (DLL or program) has a copy of its own. */
#include <windows.h>
#include <ntsecapi.h>

#include <stdint.h>

/* NOLINTNEXTLINE(bugprone-reserved-identifier): the compiler's own name, which its stack protector reads */
uintptr_t __stack_chk_guard;

/* NOLINTNEXTLINE(bugprone-reserved-identifier): the compiler's own name, which its stack protector calls */
__attribute__((noreturn)) void __stack_chk_fail(void) {
    /* The stack is not to be trusted: no unwinding, no handler of the host. */
    TerminateProcess(GetCurrentProcess(), (UINT)STATUS_STACK_BUFFER_OVERRUN);
    __builtin_unreachable();
}

/* Before any other constructor, so that their functions run with the final value. It changes the canary under
   its own feet, so it carries none itself. */
__attribute__((constructor(101), no_stack_protector)) static void SeedStackGuard(void) {
    uintptr_t seed = 0;
    if (!RtlGenRandom(&seed, sizeof seed) || seed == 0) {
        /* No random source: a value that still differs between processes and loads. */
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        seed = (uintptr_t)now.QuadPart ^ ((uintptr_t)GetCurrentProcessId() << 16) ^ (uintptr_t)&seed;
    }
    __stack_chk_guard = seed;
}
