// The per-call object behind each KXDD_ export: older companion programs are served by the legacy module that the
// driver's INI data file names, loaded for the one call.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "companion/devmode_api.h"
#include "platform/system/dll_module.h"

namespace DevmodeAPI {

/// The legacy module of the driver of the printer that a caller's legacy record names; freed with the object.
class CKXDDModule : public FileUtil::CDllModule {
public:
    explicit CKXDDModule(const void* record) : record_(record) {}

    /// Loads the module on first use; null when the record, the printer, the module or the export is missing.
    FARPROC GetEntry(const char* name);

private:
    std::optional<std::wstring> PrinterName() const;

    const void* record_;
};

/// The eight legacy operations on the caller's record, which carries no hub of this module.
class CKXDIWrapperCommon : public CDevmodeAPI {
public:
    explicit CKXDIWrapperCommon(void* record) : record_(record) {}

    virtual int Open() = 0;
    virtual int Close() = 0;
    virtual int GetOrgDevMode(void* a) = 0;
    virtual int GetDrivInfo(void* a) = 0;
    virtual int GetCmdLevel(void* a) = 0;
    virtual int GetData(void* a, void* b) = 0;
    virtual int SetData(void* a, void* b) = 0;
    virtual int GetRange(void* a, void* b) = 0;

    bool UsesLegacyPaperRules() const override { return true; }

protected:
    DataMgr::CDataManagerInk** StoredDataManager() override { return nullptr; }

    void* record_;
};

/// Forwards every operation to the export of the same name in the legacy module.
class CKXDIWrapperByKXDI2 final : public CKXDIWrapperCommon {
public:
    using CKXDIWrapperCommon::CKXDIWrapperCommon;

    int Open() override;
    int Close() override;
    int GetOrgDevMode(void* a) override;
    int GetDrivInfo(void* a) override;
    int GetCmdLevel(void* a) override;
    int GetData(void* a, void* b) override;
    int SetData(void* a, void* b) override;
    int GetRange(void* a, void* b) override;
};

/// The legacy operations, with what each answers when it cannot be forwarded and when no wrapper can be made.
enum class LegacyOperation { kOpen, kClose, kGetOrgDevMode, kGetDrivInfo, kGetCmdLevel, kGetData, kSetData, kGetRange };
struct LegacyForward {
    LegacyOperation operation;
    const char* name;
    int missingEntry;
    int noWrapper;
};
inline constexpr LegacyForward kLegacyForwards[] = {
    {LegacyOperation::kOpen, "KXDD_Open", -4, -5},
    {LegacyOperation::kClose, "KXDD_Close", 0, 0},
    {LegacyOperation::kGetOrgDevMode, "KXDD_GetOrgDevMode", 0, 0},
    {LegacyOperation::kGetDrivInfo, "KXDD_GetDrivInfo", 0, 0},
    {LegacyOperation::kGetCmdLevel, "KXDD_GetCmdLevel", -1, -1},
    {LegacyOperation::kGetData, "KXDD_GetData", -1, -5},
    {LegacyOperation::kSetData, "KXDD_SetData", -1, -5},
    {LegacyOperation::kGetRange, "KXDD_GetRange", -1, -5},
};
constexpr const LegacyForward& ForwardOf(LegacyOperation operation) {
    return kLegacyForwards[static_cast<size_t>(operation)];
}

}  // namespace DevmodeAPI
