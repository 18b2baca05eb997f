// The user's "do not show again" choices for the style template's messages, kept for each driver and message.
#pragma once

#include "datamgr/data_manager.h"

namespace UIProc {

bool IsMessageSuppressed(DataMgr::CDataManagerInk& hub, uint32_t messageId);
bool SetDontShowAgain(DataMgr::CDataManagerInk& hub, uint32_t messageId, bool suppress);
/// Brings back every message of the style template.
bool ClearDontShowAgain(DataMgr::CDataManagerInk& hub);

}  // namespace UIProc
