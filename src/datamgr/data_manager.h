#pragma once

#include <windows.h>
#include <winspool.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commuutil/printer_context.h"
#include "commuutil/stm_control.h"
#include "datamgr/converter_context.h"
#include "datamgr/lazy.h"
#include "datamgr/message_info.h"
#include "platform/locator/file_path_manager.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/trvs_controller.h"
#include "uicore/validation/validator.h"

class CDependDrvInfo;
namespace CommuUtil {
class CExtModuleCtrlInk;
class CKXMSBIDI;
class CSTMWrapper;
}  // namespace CommuUtil
namespace ConvDev {
class CConvDevInk;
class CConvProp;
class CCoreStampInk;
}  // namespace ConvDev
namespace UIRes {
struct ConditionEntry;
class CLightUIResourceInk;
class CUIResourceInk;
class CUIStyleTemplateManager;
}  // namespace UIRes

namespace DataMgr {

/// Which of the printer's two property sheets a hub serves.
enum class SheetKind { kDocument = 0, kDevice = 1 };

constexpr uint32_t kInkjetFamily = 1;

struct HubOptions {
    HANDLE printer = nullptr;  ///< borrowed; it must stay open for as long as the hub lives
    SheetKind sheet = SheetKind::kDocument;
    std::wstring iniPath{};                 ///< the INI data file, for when the spooler names none
    std::vector<uint32_t> onlyFunctions{};  ///< when not empty, the model is built with these functions alone
    bool sessionLocale = false;             ///< the model reads the locale of the console session's user
    ConvDev::ConverterOption converterOption = ConvDev::ConverterOption::kGeneral;
    bool showsLogin = false;        ///< the hub serves dialogs, where the user's stored login is shown and kept
    std::wstring overrideFolder{};  ///< where the locator looks for the model files instead of the data folder
    uint32_t loadMode = 0;          ///< `UICore::load_mode` bits
    uint32_t pathMode = 0;          ///< the locator's
    /// The hub serves one call that changes the store only through the hub: the store is read once for the call, and
    /// again after the hub's own changes (ITRVSCtrl::KeepReadsForTheCall).
    bool readsStoreOnce = false;
};

enum class ElementChoice { kSelectable, kAll };

/// Everything about one printer, for one call or one property sheet, on one thread. Each object is made on first use
/// and lent for as long as the hub lives; a getter answers null when it cannot be made, and tries again next time.
/// Lack of memory is not such a failure: std::bad_alloc passes on to the caller.
class CDataManagerInk final : public CommuUtil::IPrinterContext {
public:
    CDataManagerInk() = default;
    explicit CDataManagerInk(HubOptions options) { Initialize(std::move(options)); }
    CDataManagerInk(const CDataManagerInk&) = delete;
    CDataManagerInk& operator=(const CDataManagerInk&) = delete;
    ~CDataManagerInk() override { ReleaseAll(); }

    /// Makes this the hub of that printer. It cannot fail, but any getter may.
    void Initialize(HubOptions options);
    /// Ends every loan.
    void ReleaseAll();

    static constexpr uint32_t GetFamilyKind() { return kInkjetFamily; }
    HANDLE GetPrinterHandle() const override { return options_.printer; }
    SheetKind GetSheetFlag() const { return options_.sheet; }

    // The objects that the hub lends.

    const PRINTER_INFO_2W* GetPrinterInfo2() override;
    const DRIVER_INFO_2W* GetDriverInfo2() override;
    KXVNX::CKXMLManager* GetMLManager() override;
    FileUtil::CFilePathManagerInk* GetFilePathManager() override;
    TRVS::CTRVSController* GetTRVSController() override;
    FileUtil::CUCFileManager* GetUCFileManager();
    UICore::CUICoreDataValidater* GetUICore();
    /// Null when the model lacks that stamp family.
    Stamp::CStampManager* GetStampManagerA();
    Stamp::CStampManager* GetStampManagerB();
    const CLogPrinterInk* GetLogPrinter();
    const CUIInfoInk* GetUIInfo();
    /// Making the converter takes the queue's device settings into the model.
    ConvDev::CConvDevInk* GetConvDev();
    ConvDev::CConvProp* GetConvProp();
    UIRes::CUIStyleTemplateManager* GetUSTManager();
    UIRes::CUIResourceInk* GetUIResource();
    UIRes::CLightUIResourceInk* GetLightUIResource();
    CommuUtil::CExtModuleCtrlInk* GetExtModuleCtrl();
    CommuUtil::CSTMWrapper* GetSTMWrapper();
    CommuUtil::CKXMSBIDI* GetMSBidi();

    /// The status monitor's record as its library answers now, loaded through the records and locator that the hub
    /// holds. Within a `CommuUtil::MonitorCallScope` the askers of the call share one; outside one each ask loads it
    /// afresh. The record is the caller's to hold as long as it needs it.
    std::shared_ptr<CommuUtil::LoadedMonitor> GetStatusMonitor();
    /// Loads the status monitor's record afresh into `monitor`, through the records and locator that the hub holds.
    bool LoadStatusMonitor(CommuUtil::CSTMCtrlInk& monitor);

    // What printer communication reads.

    bool CanReadSettings() override { return GetUICore() && GetConvDev(); }
    std::optional<CommuUtil::PrinterCapabilities> GetCapabilities() override;
    std::optional<std::vector<int32_t>> GetDevmodeSettings(const DEVMODEW* devmode,
                                                           std::span<const uint32_t> fids) override;

    /// A helper-program launcher with a hub of its own, for the caller to own; null when it cannot be initialised.
    /// Without a job when `jobId` is `CommuUtil::kNoJob`.
    static std::unique_ptr<CommuUtil::CExtModuleCtrlInk> CreateExtModuleCtrlFor(HANDLE printer, DWORD jobId);

    // Settings.

    /// An integer function's value or another's element; 0 when there is none.
    int32_t GetFunctionValue(uint32_t fid, bool useDefault = false);
    /// True unless the model reports an error, so also for a value that it merely refuses. An integer function
    /// heeds only `messages`, `useDefault` and `overrideLock`.
    bool SetFunctionValue(uint32_t fid, int32_t value, const UICore::SelectOptions& options = {});
    /// The elements that the model offers; nothing when it offers none at all.
    std::optional<UICore::KeyList> GetElementList(uint32_t fid, ElementChoice choice = ElementChoice::kSelectable,
                                                  UICore::EnumMode mode = UICore::EnumMode::kAll);
    /// Whether the current input bin is the disc tray.
    bool IsPaperSourceFlagSet();

    /// False for a setting or sub-function that is absent, hidden or not allowed; true for a disabled or locked one.
    bool IsFunctionAvailable(uint32_t fid);
    /// Whether the INI data file and the printer's capabilities permit the function.
    bool IsFunctionAllowed(uint32_t fid);
    bool IsConfidentialJobEnabled();
    bool IsAccessControlEnabled();

    /// Between the printer's own codes and the selectable media types and papers, or the input bins.
    std::optional<uint32_t> CodeToElementId(uint32_t fid, int32_t code);
    std::optional<int32_t> ElementIdToCode(uint32_t fid, uint32_t eid);

    // The style template.

    /// True when any entry holds; a group holds when all its members do. False for an empty list.
    bool CheckUSTItemConditions(const std::vector<UIRes::ConditionEntry>& conditions);
    /// Nothing when the template lacks the message, or its caption, text or buttons.
    std::optional<MessageInfo> BuildMessageInfo(uint32_t messageId, const MessageSubject& subject = {});

    // The queue.

    bool IsNetworkPrinter();
    /// As stored; when nothing is, whether the queue is another computer's.
    bool IsPointAndPrintClient() override;
    bool SetPointAndPrintClient(uint32_t value);

    /// The driver's stored quiet mode; when there is none, the model's.
    uint32_t GetSilentMode();
    /// The quiet mode that a sheet's controls share until it is applied: at first, that of `Initialize`'s time.
    uint32_t GetWorkingSilentMode() const { return workingSilentMode_; }
    void SetWorkingSilentMode(uint32_t mode) { workingSilentMode_ = mode; }
    /// Stores the driver's quiet mode for all its printers.
    bool StoreSilentMode(uint32_t mode);

    /// Brings the stored "DUPLEXINFO" up to date, asking the printer if need be. False for a model without the unit.
    bool UpdateDuplexInfo();
    /// Whether the region in the cached device ID is one that the INI data file lists under "AOWSF"; nothing when
    /// either is unknown. A given `list` receives that list, or is left empty when it cannot be read.
    std::optional<bool> IsBidiValueListed(std::wstring* list = nullptr);

    std::optional<std::wstring> GetRegionString();
    /// 'J', 'A' or 'W' for a model whose names depend on the region; else 0.
    wchar_t GetRegionCode();

    /// Copies a model file into two printer-data values, unless they hold a version that is no older. A failed write
    /// leaves version 0 and no data.
    bool StoreFileInPrinterData(const wchar_t* dataValue, const wchar_t* infoValue, const std::wstring& path);

private:
    bool CreateStampManagers(UICore::CUICore& model);
    void ReleaseStamps();
    const CDependDrvInfo* GetResourceTables();
    bool IsSecurityFeatureEnabled(const wchar_t* key);
    bool IsTimerConfigured(DriverFileId defaultValue, DriverFileId choices);

    /// The queue's status-monitor state, as `ConvDev::GetStatusMonitorState` finds it, for the converters.
    uint32_t GetStatusMonitorState();

    HubOptions options_;
    uint32_t workingSilentMode_ = 0;

    SpoolerInfo<PRINTER_INFO_2W> printerInfo_;
    SpoolerInfo<DRIVER_INFO_2W> driverInfo_;
    Lazy<KXVNX::CKXMLManager> languageManager_;
    Lazy<FileUtil::CFilePathManagerInk> paths_;
    Lazy<TRVS::CTRVSController> store_;
    Lazy<CDependDrvInfo> resourceTables_;
    Lazy<FileUtil::CUCFileManager> userFile_;
    Lazy<UICore::CUICoreDataValidater> model_;
    Lazy<Stamp::CStampManager> stampManagerA_;
    Lazy<Stamp::CStampManager> stampManagerB_;
    Lazy<ConvDev::CCoreStampInk> coreStamp_;
    Lazy<CLogPrinterInk> logPrinter_;
    Lazy<CUIInfoInk> uiInfo_;
    Lazy<ConvDev::CConvDevInk> converter_;
    Lazy<UIRes::CUIStyleTemplateManager> styleTemplate_;
    Lazy<UIRes::CUIResourceInk> uiResource_;
    Lazy<UIRes::CLightUIResourceInk> lightUiResource_;
    Lazy<CommuUtil::CExtModuleCtrlInk> launcher_;
    Lazy<CommuUtil::CSTMWrapper> monitorWrapper_;
    Lazy<CommuUtil::CKXMSBIDI> deviceId_;
};

}  // namespace DataMgr
