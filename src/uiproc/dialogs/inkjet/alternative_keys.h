// The key combinations that make a button open one of its alternative dialogs.
#pragma once

#include <cstdint>

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

/// Whether Ctrl and the `number`th alternative key (1 to 3) are held at this moment. The INI data file may name
/// another key for each; by default they are the keys "1", "2" and "3".
bool IsAlternativeKeyHeld(DataMgr::CDataManagerInk* hub, int number);

}  // namespace UIProc
