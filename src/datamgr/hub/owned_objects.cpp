// The hub's life, and the making of the objects that it lends, up to the DEVMODE converter.
#include "commuutil/stm_control.h"
#include "datamgr/access_without_hub.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/items/conv_stamp.h"
#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "platform/files/folder.h"
#include "platform/files/io/user_config_file.h"
#include "platform/language/language_manager.h"
#include "platform/locator/depend_drv_info.h"
#include "stamp/stamp_manager.h"
#include "uicore/files/model_info.h"
#include "uicore/ids.h"

namespace DataMgr {
namespace {

std::wstring Text(const wchar_t* text) {
    return std::wstring(TextOrEmpty(text));
}

/// The language of the driver as a whole, whatever a single queue was installed with.
std::optional<LANGID> GetDriverLanguage(const ConvDev::ConverterContext& context) {
    KXVNX::CKXMLManager language;
    if (FAILED(language.Initialize(Text(context.printerInfo.pDriverName), Text(context.driverInfo.pDataFile)))) {
        return std::nullopt;
    }
    return language.GetCurrentLanguage();
}

}  // namespace

void CDataManagerInk::Initialize(HubOptions options) {
    ReleaseAll();
    options_ = std::move(options);
    workingSilentMode_ = GetSilentMode();
}

void CDataManagerInk::ReleaseAll() {
    // Each goes before the objects that it borrows.
    deviceId_.Release();
    monitorWrapper_.Release();
    launcher_.Release();
    lightUiResource_.Release();
    uiResource_.Release();
    styleTemplate_.Release();
    converter_.Release();
    uiInfo_.Release();
    logPrinter_.Release();
    ReleaseStamps();
    model_.Release();
    userFile_.Release();
    resourceTables_.Release();
    store_.Release();
    paths_.Release();
    languageManager_.Release();
    driverInfo_ = {};
    printerInfo_ = {};
}

const PRINTER_INFO_2W* CDataManagerInk::GetPrinterInfo2() {
    if (!printerInfo_) printerInfo_ = ::GetPrinterInfo2(options_.printer);
    return printerInfo_.get();
}

const DRIVER_INFO_2W* CDataManagerInk::GetDriverInfo2() {
    if (!driverInfo_) driverInfo_ = QueryPrinterDriverInfo2(options_.printer);
    return driverInfo_.get();
}

KXVNX::CKXMLManager* CDataManagerInk::GetMLManager() {
    return languageManager_.Get([&]() -> std::unique_ptr<KXVNX::CKXMLManager> {
        if (!GetPrinterInfo2() || !GetDriverInfo2()) return nullptr;
        auto language = std::make_unique<KXVNX::CKXMLManager>();
        const HRESULT result =
            language->InitializeForPrinter(Text(printerInfo_->pDriverName), Text(driverInfo_->pDataFile),
                                           Text(printerInfo_->pPrinterName), options_.printer, true);
        return SUCCEEDED(result) ? std::move(language) : nullptr;
    });
}

FileUtil::CFilePathManagerInk* CDataManagerInk::GetFilePathManager() {
    return paths_.Get([&] {
        const FileUtil::LocatorOptions locator{.overrideFolder = options_.overrideFolder,
                                               .pathMode = options_.pathMode};
        if (!GetPrinterInfo2() || !GetDriverInfo2())
            return CreateFilePathManager({}, options_.iniPath, nullptr, locator);
        return CreateFilePathManager(Text(printerInfo_->pDriverName), Text(driverInfo_->pDataFile), GetMLManager(),
                                     locator);
    });
}

TRVS::CTRVSController* CDataManagerInk::GetTRVSController() {
    return store_.Get([&] {
        const IFilePath* paths = GetFilePathManager();
        const auto module = paths ? paths->GetFilePath(DriverFileId::kStoreModule) : std::nullopt;
        auto store = module ? CreateTRVSController(*module, options_.printer) : nullptr;
        if (store && options_.readsStoreOnce) store->KeepReadsForTheCall();
        return store;
    });
}

FileUtil::CUCFileManager* CDataManagerInk::GetUCFileManager() {
    return userFile_.Get([&] {
        // Without a file of the user's, the model still needs the object to load the administrator's elements.
        auto file = std::make_unique<FileUtil::CUCFileManager>();
        const IFilePath* paths = GetFilePathManager();
        const auto path = paths ? paths->GetFilePath(DriverFileId::kUcfbFile) : std::nullopt;
        if (path) UICore::CModelInfo::StartUserConfiguration(*paths);
        // The file lies in the user's own folder, which the first use makes.
        return !path || (CKXDirCtrl::CreateTree(*path) && file->Initialize(*path)) ? std::move(file) : nullptr;
    });
}

UICore::CUICoreDataValidater* CDataManagerInk::GetUICore() {
    return model_.Get([&]() -> std::unique_ptr<UICore::CUICoreDataValidater> {
        auto model = std::make_unique<UICore::CUICoreDataValidater>();
        const HRESULT result =
            model->Initialize({.printer = options_.printer,
                               .locator = GetFilePathManager(),
                               .userFile = GetUCFileManager(),
                               .onlyFunctions = options_.onlyFunctions.empty() ? nullptr : &options_.onlyFunctions,
                               .sessionLocale = options_.sessionLocale,
                               .loadMode = options_.loadMode});
        if (result == S_OK && CreateStampManagers(*model)) return model;
        ReleaseStamps();
        return nullptr;
    });
}

bool CDataManagerInk::CreateStampManagers(UICore::CUICore& model) {
    const auto provide = [&](Lazy<Stamp::CStampManager>& manager, uint32_t item, Stamp::Family family) {
        return !model.HasFunction(item) || manager.Get([&] { return std::make_unique<Stamp::CStampManager>(family); });
    };
    if (!provide(stampManagerA_, fid::kStamp, Stamp::Family::kA)) return false;
    if (!provide(stampManagerB_, fid::kCopyGuard, Stamp::Family::kB)) return false;

    using ConvDev::CCoreStampInk;
    auto* bridge = coreStamp_.Get([] { return std::make_unique<CCoreStampInk>(CCoreStampInk::Mode::kObserver); });
    return bridge && bridge->Initialize(&model, stampManagerA_.Peek(), stampManagerB_.Peek());
}

void CDataManagerInk::ReleaseStamps() {
    coreStamp_.Release();
    stampManagerB_.Release();
    stampManagerA_.Release();
}

Stamp::CStampManager* CDataManagerInk::GetStampManagerA() {
    return GetUICore() ? stampManagerA_.Peek() : nullptr;
}

Stamp::CStampManager* CDataManagerInk::GetStampManagerB() {
    return GetUICore() ? stampManagerB_.Peek() : nullptr;
}

const CLogPrinterInk* CDataManagerInk::GetLogPrinter() {
    return logPrinter_.Get([&] { return GetUICore() ? std::make_unique<CLogPrinterInk>(*GetUICore()) : nullptr; });
}

const CUIInfoInk* CDataManagerInk::GetUIInfo() {
    return uiInfo_.Get([&] { return GetUICore() ? std::make_unique<CUIInfoInk>(*GetUICore()) : nullptr; });
}

ConvDev::CConvDevInk* CDataManagerInk::GetConvDev() {
    return converter_.Get([&]() -> std::unique_ptr<ConvDev::CConvDevInk> {
        if (!GetPrinterInfo2() || !GetDriverInfo2() || !GetTRVSController() || !GetLogPrinter() || !GetUIInfo()) {
            return nullptr;
        }
        const ConvDev::ConverterContext context{
            options_.printer,
            options_.converterOption,
            *printerInfo_,
            *driverInfo_,
            *GetFilePathManager(),
            *GetTRVSController(),
            *GetUICore(),
            *GetLogPrinter(),
            *GetUIInfo(),
            [this] { return GetStatusMonitorState(); },
            options_.converterOption == ConvDev::ConverterOption::kDeviceContext || options_.showsLogin};
        auto converter = std::make_unique<ConvDev::CConvDevInk>(context);
        const bool attached = converter->Attach(ConvDev::ReadStoredPropertyData(options_.printer),
                                                [&] { return GetDriverLanguage(context); });
        return attached ? std::move(converter) : nullptr;
    });
}

uint32_t CDataManagerInk::GetStatusMonitorState() {
    if (const auto setting = CommuUtil::GetSTMSettingPrinterData(options_.printer)) return *setting;
    const auto record = GetStatusMonitor();
    return record->loaded && record->monitor.IsMonitorInstalled() ? 0 : CommuUtil::kMonitorOff;
}

std::shared_ptr<CommuUtil::LoadedMonitor> CDataManagerInk::GetStatusMonitor() {
    const auto load = [this](CommuUtil::CSTMCtrlInk& monitor) { return LoadStatusMonitor(monitor); };
    if (auto shared = CommuUtil::MonitorCallScope::Shared(options_.printer, load)) return shared;
    auto record = std::make_shared<CommuUtil::LoadedMonitor>();
    record->loaded = load(record->monitor);
    return record;
}

bool CDataManagerInk::LoadStatusMonitor(CommuUtil::CSTMCtrlInk& monitor) {
    return monitor.LoadMonitorInfo(options_.printer, *this);
}

ConvDev::CConvProp* CDataManagerInk::GetConvProp() {
    ConvDev::CConvDevInk* converter = GetConvDev();
    return converter ? &converter->GetConvProp() : nullptr;
}

const CDependDrvInfo* CDataManagerInk::GetResourceTables() {
    return resourceTables_.Get([&] { return std::make_unique<CDependDrvInfo>(options_.printer, WORD{0}); });
}

}  // namespace DataMgr
