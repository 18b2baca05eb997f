// The user-interface defaults that live outside the DEVMODE: a hub on the stack for the caller's printer, and the
// converter's install-default logic.
#include <cstddef>
#include <cstring>
#include <optional>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "datamgr/install_default.h"
#include "kxui/cfgx.h"
#include "kxui/ui_defaults.h"
#include "platform/guard.h"
#include "platform/spooler/printer_info.h"

static_assert(sizeof(KX_UI_DEFAULTS) == sizeof(ConvDev::SDefaultRegData));
static_assert(offsetof(KX_UI_DEFAULTS, fastFeedMode) == offsetof(ConvDev::SDefaultRegData, fastFeedMode));

namespace {

/// The install-default logic on what the hub lends; nothing when the hub lacks any of it.
std::optional<ConvDev::CInstallDefaultInk> InstallDefaultsOf(DataMgr::CDataManagerInk& hub) {
    const PRINTER_INFO_2W* printer = hub.GetPrinterInfo2();
    TRVS::CTRVSController* store = hub.GetTRVSController();
    UICore::CUICoreDataValidater* model = hub.GetUICore();
    FileUtil::CFilePathManagerInk* paths = hub.GetFilePathManager();
    if (!printer || !store || !model || !paths) return std::nullopt;
    return std::make_optional<ConvDev::CInstallDefaultInk>(*printer, *store, *model, *paths);
}

}  // namespace

int WINAPI DRVUIGetUIRegDefault(const DEVMODEW* devmode, HANDLE printer, KX_UI_DEFAULTS* record) {
    if (!devmode || !printer) return 0;
    return Guarded(0, [&] {
        DataMgr::CDataManagerInk hub({.printer = printer});
        ConvDev::CConvDevInk* converter = hub.GetConvDev();
        auto defaultsOf = InstallDefaultsOf(hub);
        if (!converter || !defaultsOf || !converter->DevmodeToModel(ConvDev::DevmodeBytes(devmode))) return 0;
        if (!record) return KX_UI_DEFAULTS_SIZE;
        const ConvDev::SDefaultRegData defaults = defaultsOf->GetUIRegDefault(printer);
        std::memcpy(record, &defaults, sizeof defaults);
        return KX_UI_DEFAULTS_SIZE;
    });
}

int WINAPI DRVUISetUIRegDefault(HANDLE printer, const KX_UI_DEFAULTS* recordAndDevmode) {
    if (!printer || !recordAndDevmode) return 0;
    return Guarded(0, [&] {
        DataMgr::CDataManagerInk hub({.printer = printer});
        ConvDev::CConvDevInk* converter = hub.GetConvDev();
        auto defaultsOf = InstallDefaultsOf(hub);
        if (!converter || !defaultsOf) return 0;
        ConvDev::SDefaultRegData defaults;
        std::memcpy(&defaults, recordAndDevmode, sizeof defaults);
        if (!defaultsOf->SetUIRegDefault(printer, defaults)) return 0;

        const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(printer, 2);
        if (!info || !info->pDevMode) return 0;
        // The stored DEVMODE may be smaller than ours: then ours takes its place rather than running past it.
        ConvDev::DriverDevmode devmode;
        std::memcpy(&devmode, reinterpret_cast<const BYTE*>(recordAndDevmode) + KX_UI_DEFAULTS_SIZE, sizeof devmode);
        // The queue's default is read by every user of the queue: no password of the caller's goes into it.
        ConvDev::KeepSecretsFor(devmode, ConvDev::DevmodeAudience::kDefault);
        info->pDevMode = &devmode.pub;
        info->pSecurityDescriptor = nullptr;  // the queue's security stays as it is
        return SetPrinterW(printer, 2, reinterpret_cast<BYTE*>(info.get()), 0) ? 1 : 0;
    });
}
