// The per-call object behind each KXDI2_ export: it wraps the caller's handle record and runs one operation on the
// record's hub.
#pragma once

#include <string>

#include "companion/devmode_api.h"
#include "companion/kxdi2/handle_record.h"
#include "kxui/kxdi2.h"

namespace DevmodeAPI {

/// The family's operations on any hub. Results are the KXDI2_ codes.
class CKXDI2WrapperCommon : public CDevmodeAPI {
public:
    explicit CKXDI2WrapperCommon(Kxdi2HandleRecord* record) : record_(record) {}

    int OpenW(const wchar_t* printerName, const wchar_t* secondName, uint32_t mode, KXDI2_HANDLE* handle);
    int Close();
    int GetDriverInfo(uint32_t kind, void* buffer, DWORD* size);
    int GetSupportFunction(DWORD* ids, DWORD* count);
    int SetSupportFunction(const DWORD* ids, DWORD count);
    int GetFunctionInfo(uint32_t kind, uint32_t fid, DWORD* output, DWORD* size);
    int GetRange(uint32_t fid, KXDI2_RANGE* range, DWORD* size, uint32_t source);
    int GetData(uint32_t fid, KXDI2_VALUE* value, DWORD* size, uint32_t source);
    int SetData(uint32_t fid, const KXDI2_VALUE* value, DWORD size, uint32_t flags);
    int GetAttributeValue(uint32_t level, uint32_t fid, uint32_t eid, uint32_t attribute, KXDI2_ATTRIBUTE* value,
                          DWORD* size);
    int GetRscStringW(uint32_t kind, uint32_t id, uint32_t secondId, wchar_t* buffer, DWORD* size);
    int GetDevModeW(DEVMODEW* buffer, DWORD* size);
    int SetDevModeW(const DEVMODEW* devmode, DWORD size);

protected:
    /// Sets the status-monitor setting from the queue's switch; `on` receives the switch.
    virtual void RefreshMonitorSwitch(bool* on) { (void)on; }
    /// After a successful change of the status-monitor setting, brings the queue's switch into line.
    virtual void ApplyMonitorSwitch(uint32_t fid, bool previous) { (void)fid, (void)previous; }
    virtual void RefreshDuplexInfo() {}
    /// After a successful change of `fid`.
    virtual void NoteDeviceSwitch(uint32_t fid) { (void)fid; }

    DataMgr::CDataManagerInk** StoredDataManager() override { return &record_->hub; }

private:
    /// Runs `body` on the record's hub, opening the printer for the call when the record has none.
    template <class Body>
    int WithHub(Body&& body);
    void RefreshOutsideSettings();
    /// Everything of an open after the record is made.
    HRESULT OpenRecord(uint32_t mode, bool restore);
    int GetPseudoAttribute(uint32_t fid, uint32_t eid, uint32_t attribute, KXDI2_ATTRIBUTE& value);
    /// The text of a request; S_FALSE when there is none, an int result in `failure` when the request is wrong.
    HRESULT ResourceText(uint32_t kind, uint32_t id, uint32_t secondId, std::wstring& text, int& failure);
    HRESULT ResolutionQualityName(uint32_t kind, uint32_t eid, std::wstring& text, int& failure);

    Kxdi2HandleRecord* record_;
};

/// The inkjet family's: the settings that live outside the DEVMODE are refreshed and written back.
class CKXDI2WrapperInk final : public CKXDI2WrapperCommon {
public:
    using CKXDI2WrapperCommon::CKXDI2WrapperCommon;

    HRESULT SetDevMode(const DEVMODEW* devmode, size_t size) override;
    HRESULT GetDevMode(std::span<BYTE> buffer, DevmodeSource source, uint32_t* size) override;

protected:
    void RefreshMonitorSwitch(bool* on) override;
    void ApplyMonitorSwitch(uint32_t fid, bool previous) override;
    void RefreshDuplexInfo() override;
    void NoteDeviceSwitch(uint32_t fid) override;
};

}  // namespace DevmodeAPI
