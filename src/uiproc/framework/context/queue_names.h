// The names of the hub's queue and of its driver, as the spooler's records give them.
#pragma once

#include <string>

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

/// The queue's name; empty without the hub, its printer record or a name in it.
std::wstring PrinterNameOf(DataMgr::CDataManagerInk* hub);
/// The driver's name as the queue's record gives it; empty without the hub, that record or a name in it.
std::wstring DriverNameOf(DataMgr::CDataManagerInk* hub);
/// The name in the driver's own record; empty without the hub, that record or a name in it.
std::wstring InstalledDriverNameOf(DataMgr::CDataManagerInk* hub);

}  // namespace UIProc
