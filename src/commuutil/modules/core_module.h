// The companion tools' core module, which learns a printer's model and options.
#pragma once

#include <windows.h>
#include <kxui/core_module.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/system/dll_module.h"

namespace CommuUtil {

/// The results are the module's own. Where it is not loaded or lacks the entry they are 0, but for the update.
class CMORVACoreModule {
public:
    static constexpr int kUpdateUnavailable = -999;

    CMORVACoreModule() = default;
    CMORVACoreModule(const CMORVACoreModule&) = delete;
    CMORVACoreModule& operator=(const CMORVACoreModule&) = delete;
    ~CMORVACoreModule() { Unload(); }

    /// True when the module has all the required entries and opens a session; otherwise nothing stays loaded.
    bool Load(const std::wstring& printerName, uint32_t mode, const std::wstring& modulePath);

    int CheckModelNameHasChanged() const;
    int UpdatePrinterInfo(int first, int second, int third) const;
    int UpdateCFGXFile(int first, int second, int third) const;
    int GetDWORDValue(uint32_t id, uint32_t subId, DWORD& value) const;
    int GetStructValue(uint32_t id, uint32_t subId, std::span<uint8_t> buffer) const;
    int SetDWORDValue(uint32_t id, uint32_t subId, DWORD value) const;
    int SetStringValueW(uint32_t id, uint32_t subId, const wchar_t* text) const;
    int ClearStringValue10() const;
    int PrintJobsExists() const;
    int DeletePrintJobs() const;

private:
    bool BindEntries();
    void Unload();

    FileUtil::CDllModule module_;
    HANDLE session_ = nullptr;
    struct Entries {
        CORE_INITIALIZE* initialize;
        CORE_RELEASE* release;
        CORE_ACTION* checkModelName;
        CORE_UPDATE* updatePrinterInfo;
        CORE_UPDATE* updateCfgxFile;
        CORE_GET_DWORD* getDword;
        CORE_GET_STRING* getString;
        CORE_GET_STRUCT* getStruct;
        CORE_SET_DWORD* setDword;
        CORE_SET_STRING* setString;
        CORE_SET_STRUCT* setStruct;
        CORE_ACTION* printJobsExist;
        CORE_ACTION* deletePrintJobs;
    } entries_{};
};

}  // namespace CommuUtil
