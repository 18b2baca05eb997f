// The sheets that the printer prints about itself.
#pragma once

namespace DataMgr {
class CDataManagerInk;
}

namespace CommuUtil {

/// Both are true when the whole job was spooled.
class CSettingSheetPrinter {
public:
    static bool PrintPrinterIdSheet(DataMgr::CDataManagerInk& hub);
    static bool PrintStatusSheet(DataMgr::CDataManagerInk& hub);
};

}  // namespace CommuUtil
