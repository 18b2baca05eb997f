// The per-call object behind DRVUIExFunc1: one printer's hub, made on first use, and the functions of the export.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <memory>
#include <string>

#include <kxui/ex_functions.h>

#include "datamgr/data_manager.h"

namespace CommuUtil {
class CBidiInk;
}

namespace UIExpFunc {

/// The job's name as the printer shows it: the title alone of a document named "Microsoft... - <title>", and the
/// local time of its submission, "JobMM-DD-hh-mm", for a document without a name.
std::wstring JobNameOf(const JOB_INFO_2W& job);

class CDRVUIExFuncInk {
public:
    CDRVUIExFuncInk() = default;
    CDRVUIExFuncInk(const CDRVUIExFuncInk&) = delete;
    CDRVUIExFuncInk& operator=(const CDRVUIExFuncInk&) = delete;
    virtual ~CDRVUIExFuncInk() = default;

    /// KXEF_OK, KXEF_FAILED, or KXEF_UNKNOWN for a function or sub-function that does not exist.
    DWORD Dispatch(DWORD function, DWORD subFunction, void* input, void* output);

private:
    /// The hub of the call's printer; null when the printer has none.
    DataMgr::CDataManagerInk* Hub(HANDLE printer);

    DWORD GetPrePrintData(DWORD subFunction, const KXEF_PREPRINT_INPUT& input, void* output);
    DWORD GetDeviceId(const KXEF_DEVICE_ID_INPUT& input, KXEF_DEVICE_ID_OUTPUT& output);
    DWORD NotifyJob(const KXEF_JOB_NOTICE_INPUT& input);
    DWORD Convert(DWORD subFunction, const KXEF_CONVERT_INPUT& input, DWORD& output);
    DWORD CheckPrintMode(DWORD subFunction, const KXEF_PRINT_MODE_INPUT& input, DWORD& output);

    std::unique_ptr<DataMgr::CDataManagerInk> hub_;
    HANDLE printer_ = nullptr;
};

}  // namespace UIExpFunc
