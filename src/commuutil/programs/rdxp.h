// The helper programs that let other computers see a shared printer's status.
#pragma once

namespace DataMgr {
class CDataManagerInk;
}

namespace CommuUtil {

enum class SharingMode { kUnshared = 0, kShared = 1 };

/// Both are true when the helper was started.
class CCtrlRDXP {
public:
    static bool RunQBPPrgSrv(DataMgr::CDataManagerInk& hub, SharingMode mode);
    static bool RunQBPQBAPISrv(DataMgr::CDataManagerInk& hub, SharingMode mode);
};

}  // namespace CommuUtil
