// The KXDD_ exports: each makes one wrapper around the caller's legacy record and forwards to the legacy module. A
// fault inside that module reaches the caller, as it always has; a thrown exception does not.
#include <memory>
#include <new>

#include "companion/kxdd/kxdd_wrapper.h"
#include "kxui/kxdd.h"

namespace {

using DevmodeAPI::CKXDIWrapperByKXDI2;
using DevmodeAPI::LegacyOperation;

template <class Operation>
int WithWrapper(void* record, LegacyOperation operation, Operation&& body) {
    const int noWrapper = DevmodeAPI::ForwardOf(operation).noWrapper;
    try {
        std::unique_ptr<CKXDIWrapperByKXDI2> wrapper(new (std::nothrow) CKXDIWrapperByKXDI2(record));
        if (!wrapper) return noWrapper;
        return body(*wrapper);
    } catch (...) {
        return noWrapper;
    }
}

}  // namespace

int WINAPI KXDD_Open(void* record) {
    return WithWrapper(record, LegacyOperation::kOpen, [&](CKXDIWrapperByKXDI2& w) { return w.Open(); });
}

int WINAPI KXDD_Close(void* record) {
    return WithWrapper(record, LegacyOperation::kClose, [&](CKXDIWrapperByKXDI2& w) { return w.Close(); });
}

int WINAPI KXDD_GetOrgDevMode(void* record, void* a) {
    return WithWrapper(record, LegacyOperation::kGetOrgDevMode,
                       [&](CKXDIWrapperByKXDI2& w) { return w.GetOrgDevMode(a); });
}

int WINAPI KXDD_GetDrivInfo(void* record, void* a) {
    return WithWrapper(record, LegacyOperation::kGetDrivInfo, [&](CKXDIWrapperByKXDI2& w) { return w.GetDrivInfo(a); });
}

int WINAPI KXDD_GetCmdLevel(void* record, void* a) {
    return WithWrapper(record, LegacyOperation::kGetCmdLevel, [&](CKXDIWrapperByKXDI2& w) { return w.GetCmdLevel(a); });
}

int WINAPI KXDD_GetData(void* record, void* a, void* b) {
    return WithWrapper(record, LegacyOperation::kGetData, [&](CKXDIWrapperByKXDI2& w) { return w.GetData(a, b); });
}

int WINAPI KXDD_SetData(void* record, void* a, void* b) {
    return WithWrapper(record, LegacyOperation::kSetData, [&](CKXDIWrapperByKXDI2& w) { return w.SetData(a, b); });
}

int WINAPI KXDD_GetRange(void* record, void* a, void* b) {
    return WithWrapper(record, LegacyOperation::kGetRange, [&](CKXDIWrapperByKXDI2& w) { return w.GetRange(a, b); });
}
