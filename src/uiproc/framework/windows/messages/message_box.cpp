#include "uiproc/framework/windows/messages/message_box.h"

#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/activation_context.h"
#include "uiproc/framework/windows/messages/dont_show_again.h"
#include "uiproc/framework/windows/messages/message_dialog.h"

namespace UIProc {
namespace {

int ShowSystemMessageBox(HWND parent, const DataMgr::MessageInfo& message) {
    UINT style = message.style;
    if (CUIProcManagerCommon::HasRightToLeftText(message.caption) ||
        CUIProcManagerCommon::HasRightToLeftText(message.text)) {
        style |= MB_RTLREADING | MB_RIGHT;
    }
    const ModuleActivationScope manifest;
    return MessageBoxW(parent, message.text.c_str(), message.caption.c_str(), style);
}

}  // namespace

int CMessageDlg::Show(CDialogCommon* parent, const DataMgr::MessageInfo& message) {
    const auto* manager = package_ ? package_->GetUIProcManager() : nullptr;
    if (!manager) return IDCANCEL;

    int button = 0;
    if (!message.customDialog) {
        button = ShowSystemMessageBox(parent ? parent->GetHwnd() : nullptr, message);
    } else if (!IsMessageSuppressed(*package_->GetDataManager(), message.messageId)) {
        button = CDialogCustomMessage(manager->GetMessageDialogId(), *package_, message).DoModal(parent);
    }
    return button > 0 ? button : IDCANCEL;
}

}  // namespace UIProc
