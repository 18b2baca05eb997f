// Stands in for the maker's legacy companion module, which older companion programs reach through kxui.dll's KXDD_
// exports. Each export answers from its arguments alone, so that a test sees them arrive unchanged; KXDD_Open and
// KXDD_Close leave a mark in the caller's record, where the real module keeps its state.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "kxui/kxdd.h"
#include "platform/module_unload.h"

namespace {

/// Where the stand-in marks the record: its first four bytes.
constexpr uint32_t kOpened = 0x4E45504F;  // "OPEN"
constexpr uint32_t kClosed = 0x534F4C43;  // "CLOS"

void Mark(void* record, uint32_t mark) {
    std::memcpy(record, &mark, sizeof mark);
}

int Combine(void* a, void* b) {
    return static_cast<int>(reinterpret_cast<intptr_t>(a) * 100 + reinterpret_cast<intptr_t>(b));
}

}  // namespace

int WINAPI KXDD_Open(void* record) {
    Mark(record, kOpened);
    return 1;
}

int WINAPI KXDD_Close(void* record) {
    Mark(record, kClosed);
    return 2;
}

int WINAPI KXDD_GetOrgDevMode(void*, void* a) {
    return Combine(a, nullptr) + 3;
}

int WINAPI KXDD_GetDrivInfo(void*, void* a) {
    return Combine(a, nullptr) + 4;
}

int WINAPI KXDD_GetCmdLevel(void*, void* a) {
    return Combine(a, nullptr) + 5;
}

int WINAPI KXDD_GetData(void*, void* a, void* b) {
    return Combine(a, b) + 6000;
}

int WINAPI KXDD_SetData(void*, void* a, void* b) {
    return Combine(a, b) + 7000;
}

int WINAPI KXDD_GetRange(void*, void* a, void* b) {
    return Combine(a, b) + 8000;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
