// The KXDI2_ exports. Each call makes one wrapper around the caller's handle record, runs one operation and deletes
// it. Every member but KXDI2_OpenW runs inside a frame that turns a fault on the caller's memory into
// KXDI2_BAD_HANDLE; none lets an exception out.
#include <new>

#include "companion/fault_guard.h"
#include "companion/kxdi2/kxdi2_wrapper.h"
#include "kxui/kxdi2.h"

namespace {

using DevmodeAPI::CKXDI2WrapperInk;
using DevmodeAPI::Kxdi2HandleRecord;

/// Runs `operation` on a new wrapper; a failure to make one, or a thrown exception, answers the family's code.
template <class Operation>
int WithWrapper(Kxdi2HandleRecord* record, Operation&& operation) {
    try {
        CKXDI2WrapperInk* wrapper = nullptr;
        try {
            wrapper = new CKXDI2WrapperInk(record);
        } catch (...) {
            return KXDI2_OUT_OF_MEMORY;
        }
        std::unique_ptr<CKXDI2WrapperInk> owner(wrapper);
        return operation(*owner);
    } catch (const std::bad_alloc&) {
        return KXDI2_OUT_OF_MEMORY;
    } catch (...) {
        return KXDI2_FAILED;
    }
}

/// The handle's record, or null when the handle is none. A handle that points at unreadable memory faults here,
/// inside the guard.
Kxdi2HandleRecord* RecordOf(KXDI2_HANDLE handle) {
    auto* record = reinterpret_cast<Kxdi2HandleRecord*>(handle);
    if (!record || record->mark != DevmodeAPI::kKxdi2RecordMark) return nullptr;
    return record;
}

/// A guarded member: no record answers KXDI2_BAD_HANDLE.
template <class Operation>
int Member(KXDI2_HANDLE handle, Operation&& operation) {
    return FaultGuarded(KXDI2_BAD_HANDLE, [&] {
        Kxdi2HandleRecord* record = RecordOf(handle);
        if (!record) return KXDI2_BAD_HANDLE;
        return WithWrapper(record, operation);
    });
}

}  // namespace

int WINAPI KXDI2_OpenW(LPCWSTR printerName, LPCWSTR secondName, DWORD mode, KXDI2_HANDLE* handle) {
    return WithWrapper(nullptr,
                       [&](CKXDI2WrapperInk& wrapper) { return wrapper.OpenW(printerName, secondName, mode, handle); });
}

int WINAPI KXDI2_Close(KXDI2_HANDLE handle) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.Close(); });
}

int WINAPI KXDI2_GetDriverInfo(KXDI2_HANDLE handle, DWORD kind, void* buffer, DWORD* size) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetDriverInfo(kind, buffer, size); });
}

int WINAPI KXDI2_GetSupportFunction(KXDI2_HANDLE handle, DWORD* ids, DWORD* count) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetSupportFunction(ids, count); });
}

int WINAPI KXDI2_SetSupportFunction(KXDI2_HANDLE handle, const DWORD* ids, DWORD count) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.SetSupportFunction(ids, count); });
}

int WINAPI KXDI2_GetFunctionInfo(KXDI2_HANDLE handle, DWORD kind, DWORD fid, DWORD* output, DWORD* size) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetFunctionInfo(kind, fid, output, size); });
}

int WINAPI KXDI2_GetRange(KXDI2_HANDLE handle, DWORD fid, KXDI2_RANGE* range, DWORD* size, DWORD source) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetRange(fid, range, size, source); });
}

int WINAPI KXDI2_GetData(KXDI2_HANDLE handle, DWORD fid, KXDI2_VALUE* value, DWORD* size, DWORD source) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetData(fid, value, size, source); });
}

int WINAPI KXDI2_SetData(KXDI2_HANDLE handle, DWORD fid, const KXDI2_VALUE* value, DWORD size, DWORD flags) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.SetData(fid, value, size, flags); });
}

int WINAPI KXDI2_GetAttributeValue(KXDI2_HANDLE handle, DWORD level, DWORD fid, DWORD eid, DWORD attribute,
                                   KXDI2_ATTRIBUTE* value, DWORD* size) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) {
        return wrapper.GetAttributeValue(level, fid, eid, attribute, value, size);
    });
}

int WINAPI KXDI2_GetRscStringW(KXDI2_HANDLE handle, DWORD kind, DWORD id, DWORD secondId, LPWSTR buffer, DWORD* size) {
    return Member(handle,
                  [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetRscStringW(kind, id, secondId, buffer, size); });
}

int WINAPI KXDI2_GetDevModeW(KXDI2_HANDLE handle, DEVMODEW* buffer, DWORD* size) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.GetDevModeW(buffer, size); });
}

int WINAPI KXDI2_SetDevModeW(KXDI2_HANDLE handle, const DEVMODEW* devmode, DWORD size) {
    return Member(handle, [&](CKXDI2WrapperInk& wrapper) { return wrapper.SetDevModeW(devmode, size); });
}
