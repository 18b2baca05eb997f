#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datamgr/data_manager.h"
#include "uiproc/framework/context/component.h"
#include "uiproc/framework/context/preset_entry.h"
#include "uiproc/framework/services/applet_log.h"
#include "uiproc/framework/services/help.h"
#include "uiproc/framework/services/theme_api.h"

namespace UIProc {

struct LengthRange {
    int32_t min = 0;
    int32_t max = 0;
};

/// The one service point of a UI context. Before `Initialize`, or where the hub cannot lend what an operation needs,
/// queries answer 0, false or nothing.
class CUIProcManagerCommon {
public:
    explicit CUIProcManagerCommon(bool permission);
    CUIProcManagerCommon(const CUIProcManagerCommon&) = delete;
    CUIProcManagerCommon& operator=(const CUIProcManagerCommon&) = delete;
    ~CUIProcManagerCommon();

    /// False for null.
    bool AddComponent(std::unique_ptr<CUIProcManagerComponent> component);
    /// The hub is borrowed. False without a working help module.
    bool Initialize(DataMgr::CDataManagerInk* hub);
    /// Whether the caller may change settings.
    bool HasPermission() const { return permission_; }

    // Factories. Each answers null for what it cannot make.

    std::unique_ptr<CComCtrl> CreateControl(CDialogCommon* dialog, CUIDataPackageCommon* package,
                                            const UIRes::CUSTControlInfo* info);
    /// The function of the opening control chooses among the template's dialogs with that id.
    std::unique_ptr<CDialogCommon> CreateDialog(uint32_t dialogId, CUIDataPackageCommon* package,
                                                const UIRes::CUSTControlInfo* control = nullptr,
                                                CDialogCommon* opener = nullptr);
    std::unique_ptr<CPropertySheetCommon> CreatePropertySheetPage(const SheetSite& site, WORD dialogId,
                                                                  CUIDataPackageCommon* package);

    // The family's answers.

    uint32_t GetContextHelpTextId() const;
    uint32_t GetHelpParameter() const;
    WORD GetMessageDialogId() const;
    WORD GetPreviewImageId(uint32_t code) const;
    std::optional<std::wstring> GetWebPortUrl(uint32_t linkKind, uint32_t linkSubKind = 0);
    /// The list stays the component's. The counts hold once it has been asked for.
    HIMAGELIST GetImageList();
    int GetPresetIconCount() const;
    int GetUserPresetIconCount() const;
    std::wstring GetPrintQualityText();
    /// Null when no component has stamp dialogs.
    const StampIds* GetStampIds() const {
        return FirstAnswer([](auto& component) { return component.GetStampIds(); });
    }
    void OnResetToDefaults();

    const MessageDialogItemIds& GetMessageDialogItemIds() const { return ids_.messageDialogItems; }
    const CurrentSettingsLabelIds& GetCurrentSettingsLabelIds() const { return ids_.currentSettingsLabels; }
    const CurrentSettingsPictureIds& GetCurrentSettingsPictureIds() const { return ids_.currentSettingsPictures; }
    const ColorManageLayoutIds& GetColorManageLayoutIds() const { return ids_.colorManageLayout; }
    const ColorPreviewImageIds& GetColorPreviewImageIds() const { return ids_.colorPreviewImages; }
    const ColorCircleIds& GetColorCircleIds() const { return ids_.colorCircle; }
    const PrintPageEditIds& GetPrintPageEditIds() const { return ids_.printPageEdit; }
    const DuplexBookletIds& GetDuplexBookletIds() const { return ids_.duplexBooklet; }
    const NupOrderIds& GetNupOrderIds() const { return ids_.nupOrder; }
    const SimplePreviewIds& GetSimplePreviewIds(bool variant) const {
        return variant ? ids_.simplePreviewVariant : ids_.simplePreview;
    }
    const PresetIconIds& GetPresetIconIds() const { return ids_.presetIcons; }
    const OutputFileIds& GetOutputFileIds() const { return ids_.outputFile; }
    const FamilyIdRecord25& GetFamilyIdRecord25() const { return ids_.family25; }
    const CopyrightIds& GetCopyrightIds() const { return ids_.copyright; }
    const LanguageComboIds& GetLanguageComboIds() const { return ids_.languageCombo; }
    const CopiesIconIds& GetCopiesIconIds() const { return ids_.copiesIcons; }
    const PrinterStatusIds& GetPrinterStatusIds() const { return ids_.printerStatus; }
    const DriverUpdateIds& GetDriverUpdateIds() const { return ids_.driverUpdate; }
    const PaperSourceIds& GetPaperSourceIds() const { return ids_.paperSource; }
    const QualityNameIds& GetQualityNameIds() const { return ids_.qualityNames; }
    const DuplexNameIds& GetDuplexNameIds() const { return ids_.duplexNames; }
    const OutputMyselfIds& GetOutputMyselfIds() const { return ids_.outputMyself; }
    const SheetPopupIds& GetSheetPopupIds() const { return ids_.sheetPopup; }
    const PrinterInfoListIds& GetPrinterInfoListIds() const { return ids_.printerInfoList; }
    const ManualOptionBinIds& GetManualOptionBinIds() const { return ids_.manualOptionBin; }

    // Settings.

    /// An integer function's value as its 32 bits, or another's current element.
    uint32_t GetValue(UICore::Fid fid, bool useDefault = false) const;
    /// True unless the model reports an error, so also for a value that it merely refuses.
    bool SetValue(UICore::Fid fid, uint32_t value,
                  const UICore::SelectOptions& options = {.applyRecommendations = true, .checkAndPropagate = true});
    std::optional<UICore::KeyList> GetElementList(UICore::Fid fid, UICore::EnumMode mode = UICore::EnumMode::kAll,
                                                  DataMgr::ElementChoice choice = {}) const;
    UICore::FunctionType GetFunctionType(UICore::Fid fid) const;
    /// Leaves a string function alone.
    bool ResetFunctionToDefault(UICore::Fid fid);
    /// The lengths that a string function accepts, both included.
    std::optional<LengthRange> GetStringLengthRange(UICore::Fid fid, UICore::Eid eid = 0) const;
    /// Sets or clears bits of `fid::kChangeFlags`.
    bool SetChangeFlags(uint32_t bits, bool set);
    std::optional<std::wstring> GetValueText(UICore::Fid fid, bool useDefault = false) const;
    /// The node's Comment, else the string that its "data_rscid" names.
    std::optional<std::wstring> GetNodeDisplayText(const UICore::CNodeDataAccessor& key) const;
    std::optional<uint32_t> GetNameStringId(const UICore::CNodeDataAccessor& key) const;

    /// Levels from 1 belong to the modal dialogs; everything else takes a `TemporarySnapshot`.
    bool SaveSnapshot(int level, bool keepExisting = false);
    bool RestoreSnapshot(int level);
    bool DeleteSnapshot(int level);

    // Availability.

    /// The "flag" of a function or, from id 501, of an entry of the UI information.
    uint32_t GetFunctionFlags(UICore::Fid fid) const;
    bool IsFunctionForcedHidden(UICore::Fid fid) const;
    bool IsFunctionForcedDisabled(UICore::Fid fid) const;
    /// The out flags tell whether the model itself has disabled or locked the function.
    bool IsFunctionVisible(UICore::Fid fid, bool* disabled = nullptr) const;
    bool IsFunctionEnabled(UICore::Fid fid, bool* locked = nullptr, bool* disabled = nullptr) const;
    bool IsElementVisible(UICore::Fid fid, UICore::Eid eid) const;
    bool IsElementEnabled(UICore::Fid fid, UICore::Eid eid) const;
    /// False for a dialog that the template lacks, or that edits only functions that the printer lacks.
    bool IsDialogAvailable(uint32_t dialogId) const;

    bool IsRestrictedLayoutMode() const;
    bool IsOnConditionMet(const UIRes::CUSTControlInfo* info) const;
    bool IsStyleDisabled(const UIRes::CUSTControlInfo* info) const;
    bool IsStyleHidden(const UIRes::CUSTControlInfo* info) const;
    bool IsStyleObjectEnabled(const UIRes::CUSTControlInfo* info) const;
    bool IsRestrictedLayoutFlag800(const UIRes::CUSTControlInfo* info) const;
    bool IsHelpItemAvailable(const UIRes::CUSTControlInfo* info) const;
    bool HasLogPrinterFlag2() const;
    bool HasLogPrinterFlag4() const;

    // The communication password. Without a text, the stored one is checked; `storedJob` chooses the switch that
    // makes the check apply.

    bool IsCommExPasswordValid(std::optional<std::wstring_view> text = std::nullopt) const;
    bool IsCommExUserNameValid(std::optional<std::wstring_view> text, bool storedJob) const;
    bool IsCommExJobNameValid(std::optional<std::wstring_view> text, bool storedJob) const;
    /// The names last typed into the communication-password dialog.
    std::wstring& CommUserName() { return commUserName_; }
    std::wstring& CommJobName() { return commJobName_; }

    // Messages and sub-dialogs.

    uint32_t GetMessageFlags(uint32_t mid) const;
    uint32_t GetMessageItemFlags(uint32_t mid, uint32_t iid) const;
    /// The pressed button; IDCANCEL when nothing was shown. The arguments fill the text's placeholders in order.
    int ShowMessage(uint32_t mid, CDialogCommon* parent, CUIDataPackageCommon* package,
                    std::span<const std::wstring> arguments = {}, const DataMgr::MessageSubject& subject = {});
    static bool HasRightToLeftText(std::wstring_view text);
    /// Runs a modal dialog (0: the control's "opendid") and answers its end code; IDCANCEL when it could not be made.
    int RunSubDialog(CDialogCommon* opener, const UIRes::CUSTControlInfo* control, CUIDataPackageCommon* package,
                     uint32_t dialogId = 0);
    /// Makes the object of the sheet's modeless pop-up; the first page gives it a window.
    bool CreateSheetPopup(CUIDataPackageCommon* package);
    /// Null on a device sheet. Its class is whatever the style template says: use `dynamic_cast`.
    CDialogCommon* GetSheetPopup() const { return sheetPopup_.get(); }
    /// The pop-up's window, or null while there is none.
    HWND GetSheetPopupWindow() const;

    // Services.

    void ShowHelp(HWND owner, uint32_t topic);
    void ShowHelpPopup(HWND owner, uint32_t topic);
    void ShowContextHelp(HWND owner, uint32_t topic);
    CThemeAPIWrapper& GetThemeAPI();
    bool LogAppletEvent(const std::wstring& name, CounterOperation operation = CounterOperation::kIncrement,
                        DWORD* value = nullptr);
    std::optional<std::wstring> GetWebPortUrlByModule(uint32_t linkKind) const;
    std::vector<PresetEntry>& PresetEntries() { return presetEntries_; }

    /// Lists the languages on offer, and brings the language module and `fid::kLanguage` into agreement.
    void InitLanguage();
    /// `KXVNX::kAutomaticLanguage` comes first where it is offered.
    const std::vector<LANGID>& GetLanguageList() const { return languages_; }
    bool HasLanguageList() const { return !languages_.empty(); }
    /// Whether the caller, not the user, has chosen the language.
    bool IsLanguageFromSettings() const;
    bool IsAutomaticLanguage() const { return automaticLanguage_; }
    void SetAutomaticLanguage(bool automatic) { automaticLanguage_ = automatic; }

private:
    UICore::CUICoreDataValidater* Model() const { return hub_ ? hub_->GetUICore() : nullptr; }
    UIRes::CUIStyleTemplateManager* StyleTemplate() const { return hub_ ? hub_->GetUSTManager() : nullptr; }
    template <class Ask>
    auto FirstAnswer(Ask ask) const -> decltype(ask(std::declval<CUIProcManagerComponent&>())) {
        for (const auto& component : components_) {
            if (auto answer = ask(*component)) return answer;
        }
        return {};
    }
    bool IsNetworkPrinter() const;
    bool HasCommonCapability(uint32_t bit) const;
    bool IsLengthValid(UICore::Fid switchFid, UICore::Fid textFid, std::optional<std::wstring_view> text) const;
    void ShowHelpTopic(HWND owner, HelpMode mode, uint32_t topic);

    bool permission_;
    DataMgr::CDataManagerInk* hub_ = nullptr;
    wchar_t regionCode_ = 0;
    mutable std::optional<bool> networkPrinter_;  // asking the spooler at each refresh of each control is too slow
    IdRecords ids_{};
    CCustomHtmlHelp help_;
    std::vector<std::unique_ptr<CUIProcManagerComponent>> components_;
    std::unique_ptr<CThemeAPIWrapper> theme_;
    std::vector<PresetEntry> presetEntries_;
    std::vector<LANGID> languages_;
    bool automaticLanguage_ = false;
    std::wstring commUserName_;
    std::wstring commJobName_;
    std::unique_ptr<CDialogCommon> sheetPopup_;
};

}  // namespace UIProc
