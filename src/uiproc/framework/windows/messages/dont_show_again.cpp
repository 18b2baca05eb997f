/*
 * Keeps the choice to suppress a message as a DWORD under HKEY_CURRENT_USER, in a key derived from
 * the printer's driver and a value named after the message id; without printer information nothing
 * counts as suppressed and nothing is stored.
 */
#include "uiproc/framework/windows/messages/dont_show_again.h"

#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace UIProc {
namespace {

constexpr DWORD kSuppressed = 1;

std::optional<std::wstring> UserKeyPath(DataMgr::CDataManagerInk& hub) {
    const auto* printer = hub.GetPrinterInfo2();
    if (!printer) return std::nullopt;
    return DriverKeyPath(*printer);
}

std::wstring ValueName(uint32_t messageId) {
    // Ids are written as signed numbers: 0x80000001 becomes "-2147483647". Reading, writing and
    // deleting must share this form.
    return std::to_wstring(static_cast<int32_t>(messageId));
}

}  // namespace

bool IsMessageSuppressed(DataMgr::CDataManagerInk& hub, uint32_t messageId) {
    const auto path = UserKeyPath(hub);
    return path && ReadRegistryDword(HKEY_CURRENT_USER, *path, ValueName(messageId).c_str()) == kSuppressed;
}

bool SetDontShowAgain(DataMgr::CDataManagerInk& hub, uint32_t messageId, bool suppress) {
    const auto path = UserKeyPath(hub);
    CKXRegCtrl key;
    return path && key.Create(HKEY_CURRENT_USER, *path) &&
           key.SetDword(ValueName(messageId).c_str(), suppress ? kSuppressed : 0);
}

bool ClearDontShowAgain(DataMgr::CDataManagerInk& hub) {
    const auto path = UserKeyPath(hub);
    const auto* style = hub.GetUSTManager();
    if (!path || !style) return false;

    CKXRegCtrl key;
    // A key that cannot be opened counts as success, with nothing deleted.
    if (!key.Open(HKEY_CURRENT_USER, *path, KEY_ALL_ACCESS)) return true;
    for (const auto& message : style->GetMessages()) {
        if (const auto mid = message.GetMid()) key.DeleteValue(ValueName(*mid).c_str());
    }
    return true;
}

}  // namespace UIProc
