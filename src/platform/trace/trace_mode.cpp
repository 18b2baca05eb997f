#include "platform/trace/trace_mode.h"

#include "platform/store/engine/store_engine.h"
#include "platform/system/driver_keys.h"

DWORD ReadTraceMode() {
    HKEY key = nullptr;
    if (TRVS::CIFTRVS::StoreOpenKey(HKEY_LOCAL_MACHINE, kPrinterKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD mode = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof mode;
    const LONG read =
        TRVS::CIFTRVS::StoreQueryValue(key, kTraceModeValue, nullptr, &type, reinterpret_cast<BYTE*>(&mode), &size);
    TRVS::CIFTRVS::StoreCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_DWORD && size == sizeof mode ? mode : 0;
}
