#include "uiproc/framework/services/applet_log.h"

#include "datamgr/data_manager.h"
#include "platform/text.h"

namespace UIProc {
namespace {

std::optional<std::wstring> CounterKeyPath(DataMgr::CDataManagerInk& hub, ITRVSCtrl& store) {
    const auto* paths = hub.GetFilePathManager();
    const auto* printer = hub.GetPrinterInfo2();
    if (!paths || !printer) return std::nullopt;

    const auto usbId = store.QueryPrinterStringValue(QueueKey(*printer), L"USBID");
    if (!usbId || usbId->empty()) return std::nullopt;
    return std::wstring(kPrinterKeyBase) + L"Log\\" + paths->GetIniString(DriverFileId::kModelName).value_or(L"") +
           L"\\" + *usbId;
}

DWORD Apply(CounterOperation operation, DWORD counter) {
    switch (operation) {
        case CounterOperation::kReset: return 0;
        case CounterOperation::kIncrement: return counter + 1;
        case CounterOperation::kDecrement: return counter == 0 ? 0 : counter - 1;
        default: return counter;
    }
}

}  // namespace

bool CAppletLog::UpdateCounter(const std::wstring& event, CounterOperation operation, DWORD* value) {
    ITRVSCtrl* store = hub_.GetTRVSController();
    const auto path = store ? CounterKeyPath(hub_, *store) : std::nullopt;
    if (!path) return false;

    // The open key locks the store, so two programs never count over each other.
    HKEY key = nullptr;
    if (store->CreateKey(HKEY_LOCAL_MACHINE, path->c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                         nullptr) != ERROR_SUCCESS) {
        return false;
    }

    DWORD counter = 0;
    DWORD size = sizeof counter;
    auto* const bytes = reinterpret_cast<BYTE*>(&counter);
    if (store->QueryValue(key, event.c_str(), nullptr, nullptr, bytes, &size) != ERROR_SUCCESS) counter = 0;

    if (operation == CounterOperation::kRead) {
        store->CloseKey(key);
        if (value) *value = counter;
        return value != nullptr;
    }
    counter = Apply(operation, counter);
    const bool written = store->SetValue(key, event.c_str(), 0, REG_DWORD, bytes, sizeof counter) == ERROR_SUCCESS;
    return store->CloseKey(key) == ERROR_SUCCESS && written;
}

}  // namespace UIProc
