// The per-call object behind DRVUICustomizeFunc: the caller's own setting ids and values, mapped to the model's.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "companion/devmode_api.h"
#include "kxui/ui_customize.h"

namespace DevmodeAPI {

/// What a DRVUICustomizeFunc handle points at.
struct UicfHandleRecord {
    BYTE* devmodeCopy;  ///< nothing fills it; freed at close
    uint32_t devmodeSize;
    DataMgr::CDataManagerInk* hub;
    wchar_t* printerName;  ///< a copy of the caller's
};
#ifndef _WIN64
static_assert(sizeof(UicfHandleRecord) == 16);
#endif

/// One caller value and the element that it stands for.
struct ValueRow {
    uint32_t caller;
    uint32_t eid;
};

/// A caller id and the setting behind it; no rows: the values are the model's own.
struct SettingRow {
    uint32_t callerId;
    uint32_t fid;
    std::span<const ValueRow> rows;
};

/// The arguments of one call, as the export received them.
struct UicfCall {
    uint32_t p2;
    ULONG_PTR p3;
    DWORD p4;
    void* p5;
    DWORD* p6;
    DEVMODEW* p7;
    DWORD* p8;
};

class CUICFWrapperInk final : public CDevmodeAPI {
public:
    explicit CUICFWrapperInk(UicfHandleRecord* record) : record_(record) {}

    int Open(const UicfCall& call);
    int Close();
    int SetDevModeFromCaller(const UicfCall& call);
    int GetDevModeForCaller(const UicfCall& call);
    int GetValueList(const UicfCall& call, bool defaultView);
    int GetValue(const UicfCall& call);
    int SetValue(const UicfCall& call);
    int GetValueName(const UicfCall& call);

protected:
    DataMgr::CDataManagerInk** StoredDataManager() override { return &record_->hub; }

private:
    /// Runs `body` on the record's hub; KXUICF_UNKNOWN when it cannot be opened.
    template <class Body>
    int WithHub(Body&& body);
    void RefreshOutsideSettings();
    /// Everything of an open after the record is made.
    HRESULT OpenRecord(uint32_t source, std::vector<BYTE> callerDevmode);
    /// The value toward the model or toward the caller; `loose` tries every row that the caller id has.
    std::optional<uint32_t> MapValue(const SettingRow& setting, uint32_t value, bool toCaller, bool loose) const;
    /// The (media type, resolution) pairs that can be chosen now; the settings are left as they were.
    std::optional<std::vector<std::pair<uint32_t, uint32_t>>> BuildPairList();

    UicfHandleRecord* record_;
};

/// The setting of a caller id; caller id 20001 is 2. Null for an unknown id and for those without a setting.
const SettingRow* FindSetting(uint32_t callerId);

}  // namespace DevmodeAPI
