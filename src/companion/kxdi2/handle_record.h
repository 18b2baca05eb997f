// What a KXDI2_ handle points at: made by KXDI2_OpenW, freed by KXDI2_Close.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace DataMgr {
class CDataManagerInk;
}

namespace DevmodeAPI {

/// Tells a handle record from other memory.
constexpr uint32_t kKxdi2RecordMark = 0x01010101;

/// Presence bits of the device switches saved at open.
namespace saved_switch {
constexpr uint32_t kQuietMode = 0x10000;
constexpr uint32_t kFastFeed = 0x20000;
constexpr uint32_t kCheckPaperThickness = 0x40000;
constexpr uint32_t kCheckPaperWidth = 0x80000;
}  // namespace saved_switch

struct Kxdi2HandleRecord {
    BYTE* devmodeCopy;  ///< applied to a newly opened model when present; nothing fills it
    uint32_t devmodeSize;
    DataMgr::CDataManagerInk* hub;  ///< from the first open to the close, with its printer handle
    wchar_t printerName[260];
    wchar_t secondName[32];  ///< kept, not used
    uint32_t mode;           ///< 1100 and 1101 stored as 1000 and 1001
    uint32_t mark;
    uint32_t restore;  ///< the status-monitor switch is put back at close
    int32_t savedMonitor;
    uint32_t presence;  ///< `saved_switch` bits
    int32_t savedQuietMode;
    int32_t savedFastFeed;
    int32_t savedCheckPaperThickness;
    int32_t savedCheckPaperWidth;
    uint8_t reserved632[12];
};

#ifndef _WIN64
static_assert(sizeof(Kxdi2HandleRecord) == 644);
static_assert(offsetof(Kxdi2HandleRecord, hub) == 8 && offsetof(Kxdi2HandleRecord, printerName) == 12);
static_assert(offsetof(Kxdi2HandleRecord, secondName) == 532 && offsetof(Kxdi2HandleRecord, mode) == 596);
static_assert(offsetof(Kxdi2HandleRecord, presence) == 612 && offsetof(Kxdi2HandleRecord, reserved632) == 632);
#endif

}  // namespace DevmodeAPI
