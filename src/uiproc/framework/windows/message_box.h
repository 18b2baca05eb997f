// Shows the messages of the style template.
#pragma once

#include "datamgr/data_manager.h"

namespace UIProc {

class CDialogCommon;
class CUIDataPackageCommon;

class CMessageDlg {
public:
    explicit CMessageDlg(CUIDataPackageCommon* package) : package_(package) {}

    /// The pressed button; IDCANCEL when the user has suppressed the message or it could not be shown.
    int Show(CDialogCommon* parent, const DataMgr::MessageInfo& message);

private:
    CUIDataPackageCommon* package_;
};

// The user's "do not show again" choices, kept for each driver and message.

bool IsMessageSuppressed(DataMgr::CDataManagerInk& hub, uint32_t messageId);
bool SetDontShowAgain(DataMgr::CDataManagerInk& hub, uint32_t messageId, bool suppress);
/// Brings back every message of the style template.
bool ClearDontShowAgain(DataMgr::CDataManagerInk& hub);

}  // namespace UIProc
