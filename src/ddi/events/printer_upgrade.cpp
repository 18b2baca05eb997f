// The spooler's call for a queue that moves to this version of the driver.
#include <cstring>
#include <optional>

#include "commuutil/setup/install_values.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "ddi/dispatcher.h"
#include "ddi/events/device_setup.h"
#include "platform/spooler/open_printer.h"
#include "platform/spooler/printer_info.h"

namespace DDI {
namespace {

/// The queue's default as an earlier version may have stored it, with passwords that every user of the queue could
/// read; nothing when it holds none.
std::optional<ConvDev::DriverDevmode> WithoutStoredSecrets(const DEVMODEW* stored) {
    auto devmode = stored ? ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(stored)) : std::nullopt;
    if (!devmode) return std::nullopt;
    const ConvDev::DriverDevmode before = *devmode;
    ConvDev::KeepSecretsFor(*devmode, ConvDev::DevmodeAudience::kDefault);
    if (std::memcmp(&before, &*devmode, sizeof before) == 0) return std::nullopt;
    return devmode;
}

/// Rewrites the queue's defaults without the passwords that an earlier version left in them.
void DropStoredSecrets(HANDLE printer) {
    constexpr DWORD kGlobalDefaultLevel = 8;
    if (const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(printer, 2)) {
        if (auto devmode = WithoutStoredSecrets(info->pDevMode)) {
            info->pDevMode = &devmode->pub;
            info->pSecurityDescriptor = nullptr;  // the queue's security stays as it is
            SetPrinterW(printer, 2, reinterpret_cast<BYTE*>(info.get()), 0);
        }
    }
    if (const auto info = QueryPrinterInfo<PRINTER_INFO_8W>(printer, kGlobalDefaultLevel)) {
        if (auto devmode = WithoutStoredSecrets(info->pDevMode)) {
            PRINTER_INFO_8W cleared{&devmode->pub};
            SetPrinterW(printer, kGlobalDefaultLevel, reinterpret_cast<BYTE*>(&cleared), 0);
        }
    }
}

/// The name before the first comma, as a queue of another computer may be known by.
std::wstring QueueNameOf(std::wstring_view name) {
    return std::wstring(name.substr(0, name.find(L',')));
}

}  // namespace

/// A queue that moves to this version keeps its device settings, and gets those that it lacked.
BOOL CKXInkDDI::DrvUpgradePrinter(DWORD level, BYTE* upgradeInfo) {
    if ((level != 1 && level != 2) || !upgradeInfo) return TRUE;
    const wchar_t* printerName = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(upgradeInfo)->pPrinterName;
    if (!printerName) return TRUE;
    UniquePrinter printer = OpenPrinterByName(printerName, PRINTER_ALL_ACCESS);
    if (!printer) printer = OpenPrinterByName(QueueNameOf(printerName), PRINTER_ALL_ACCESS);
    if (!printer) return TRUE;

    DataMgr::CDataManagerInk hub({.printer = printer.get()});
    FileUtil::CFilePathManagerInk* paths = hub.GetFilePathManager();
    if (paths && RenewInvalidPropertyData(printer.get(), hub)) {
        CommuUtil::CRegQBAPICommon(printer.get(), paths).Setup();
        CommuUtil::UpdateFilesPathValue(hub);
    }
    const uint32_t inkCapabilities = InkCapabilities(hub);
    if (paths) {
        RegisterStatusMonitor(*paths, std::nullopt, printerName, CommuUtil::MonitorEvent::kPrinterAdded,
                              inkCapabilities);
    }
    RefreshDeviceId(hub);
    MarkDeviceSupport(printer.get(), inkCapabilities);
    DropStoredSecrets(printer.get());
    return TRUE;
}

}  // namespace DDI
