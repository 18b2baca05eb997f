#include "uiproc/dialogs/manual_info/manual_info_controls.h"

#include <algorithm>

#include "datamgr/access_without_hub.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "platform/files/machine_folders.h"
#include "platform/spooler/printer_data.h"
#include "uicore/files/model_sources.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/manual_info/manual_device_data.h"
#include "uiproc/framework/context/data_package.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

using UICore::Fid;

/// The model that stands for "as the category gives it"; choosing it changes nothing beyond the value.
constexpr UICore::Eid kGenericModel = 1;
constexpr int32_t kPclPriorityBit = 0x20;
constexpr wchar_t kPclPriorityValue[] = L"PCLPriority";
constexpr size_t kModelNameCapacity = 255;

/// What every store of the two combos needs from the hub.
bool HasStorePrerequisites(DataMgr::CDataManagerInk* hub, const CUIProcManagerCommon* manager) {
    return hub && manager && hub->GetPrinterInfo2() && hub->GetPrinterHandle() && hub->GetFilePathManager() &&
           hub->GetUICore();
}

bool HasPrinter(DataMgr::CDataManagerInk* hub) {
    return hub && hub->GetPrinterInfo2() && hub->GetPrinterHandle();
}

/// The device settings that follow the printer return to their defaults, and the default DEVMODE is stored again;
/// then the model files that the module wrote are cached in the printer data.
void TakeInNewModel(DataMgr::CDataManagerInk& hub) {
    if (ConvDev::CConvDevInk* converter = hub.GetConvDev()) converter->ResetFlaggedItems();
    const auto* paths = hub.GetFilePathManager();
    for (const UICore::ModelSources* source : {&UICore::kModelConfigurationSources, &UICore::kStyleTemplateSources}) {
        if (const auto path = paths ? paths->GetFilePath(source->customized) : std::nullopt) {
            hub.StoreFileInPrinterData(source->dataValue, source->infoValue, *path);
        }
    }
}

std::optional<UICore::Eid> Element(const UICore::CUICore& model, Fid fid) {
    return model.GetCurrentElement(fid);
}

}  // namespace

bool CPrinterInfoManaulCategorySelectCombo::OnInitDialog() {
    return HasPrinter(Hub()) && CCombo::OnInitDialog();
}

bool CPrinterInfoManaulCategorySelectCombo::StoreValue(const StoreOptions& options) {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!HasStorePrerequisites(hub, Manager())) return false;
    CommuUtil::CMORVACoreModule core;
    if (!LoadCoreModule(*hub, core_mode::kManualInformation, core)) return false;
    if (CheckPrintJobs(*this, core) == JobsCheck::kKeepSettings) return true;

    UICore::CUICoreDataValidater* model = hub->GetUICore();
    const auto before = Element(*model, fid::kPrinterCategory);
    if (!CCombo::StoreValue(options)) return false;
    const auto category = Element(*model, fid::kPrinterCategory);
    if (category == before) return false;

    const UICore::Eid administrator = Element(*model, fid::kAdministrator).value_or(1);
    const UICore::Eid infoSource = Element(*model, fid::kPrinterInfoSource).value_or(2);
    if (!CUIDataPackageCommon::ChangeModelKind(category == 1u ? 1 : 2, false)) return false;
    model = hub->GetUICore();
    if (!model) return false;
    model->SetCurrentElement(fid::kAdministrator, administrator);
    model->SetCurrentElement(fid::kPrinterInfoSource, infoSource);
    model->SetCurrentElement(fid::kPrinterModel, 0);
    StoreOptions again = options;
    again.messages = nullptr;
    if (!CCombo::StoreValue(again)) return false;

    core.ClearStringValue10();
    ManualDeviceValues values = ReadManualDeviceValues(*model);
    ExchangeOptionBits(core, *model, values, true);
    for (const Fid fid : {fid::kDuplexUnit, fid::kInstalledUnit162, fid::kInstalledUnit163, fid::kInstalledUnit165,
                          fid::kPrinterMemory, fid::kInstalledBins, fid::kOutputUnit}) {
        model->SetDefault(fid);
    }
    values.model = 0;
    values.category = static_cast<int32_t>(category.value_or(0));
    WriteManualPropertyData(*hub, values);
    WriteModelName(hub->GetPrinterHandle(), L"");
    TakeInNewModel(*hub);
    ShowControlMessage(printer_model_message::kPrinterChanged);
    return true;
}

bool CPrinterInfoManaulModelSelectCombo::OnInitDialog() {
    return HasPrinter(Hub()) && CCombo::OnInitDialog();
}

void CPrinterInfoManaulModelSelectCombo::Refresh() {
    if (!Model() || !Resource()) return;
    if (IsForcedOff()) return ResetContent();
    const uint32_t current = ModelValue();
    std::vector<ListRow> rows = ElementRows(GetItemId());
    if (current != kGenericModel) std::erase_if(rows, [](const ListRow& row) { return row.data == kGenericModel; });
    SetRows(rows);
    SelectItemData(current);
}

bool CPrinterInfoManaulModelSelectCombo::StoreValue(const StoreOptions& options) {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!HasStorePrerequisites(hub, Manager())) return false;
    CommuUtil::CMORVACoreModule core;
    if (!LoadCoreModule(*hub, core_mode::kManualInformation, core)) return false;
    if (CheckPrintJobs(*this, core) == JobsCheck::kKeepSettings) return true;
    if (!CCombo::StoreValue(options)) return false;
    const uint32_t chosen = GetControlValue();
    if (chosen == kGenericModel) return true;

    const HANDLE printer = hub->GetPrinterHandle();
    const uint32_t noVersion = 0;
    for (const UICore::ModelSources* source : {&UICore::kModelConfigurationSources, &UICore::kStyleTemplateSources}) {
        SetPrinterDataBinary(printer, source->infoValue, BytesOf(noVersion));
        DeletePrinterDataValue(printer, source->dataValue);
    }
    core.ClearStringValue10();
    UICore::CUICoreDataValidater* model = hub->GetUICore();
    ManualDeviceValues values = ReadManualDeviceValues(*model);
    ExchangeOptionBits(core, *model, values, false);
    std::wstring name = ElementName(GetItemId(), chosen);
    if (name.size() > kModelNameCapacity) name.resize(kModelNameCapacity);
    values.model = static_cast<int32_t>(chosen);
    if (!WriteManualPropertyData(*hub, values)) return false;
    WriteModelName(printer, name);

    // The caches and the copies that the module left for the former model. The companion's copies are known to
    // the light locator only.
    const auto* paths = hub->GetFilePathManager();
    const auto ini = paths->GetFilePath(DriverFileId::kIniFile);
    const auto light = ini ? DataMgr::CreateLightFilePathManager(*ini) : nullptr;
    for (const DriverFileId stale : {DriverFileId::kCfgbFile, DriverFileId::kCfgxFileI, DriverFileId::kCfgxFileP,
                                     DriverFileId::kUstbFile, DriverFileId::kUstxFile}) {
        auto path = paths->GetFilePath(stale);
        if (!path && light) path = light->GetFilePath(stale);
        if (path && GetFileAttributesW(path->c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileByHandle(*path);
    }
    TakeInNewModel(*hub);
    ShowControlMessage(printer_model_message::kPrinterChanged);
    return true;
}

bool CPrinterInfoManualUpdateButton::OnInitDialog() {
    return HasPrinter(Hub()) && CButton::OnInitDialog();
}

bool CPrinterInfoManualUpdateButton::OnClick() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!hub || !hub->GetPrinterInfo2() || !hub->GetFilePathManager() || !hub->GetUICore()) return false;
    const DataMgr::CLogPrinterInk* log = hub->GetLogPrinter();
    constexpr uint32_t kPrinterTypeMask = 0xF0;
    const uint32_t type = log ? log->printerType & kPrinterTypeMask : 0;
    const uint32_t mode = type == 0x20   ? core_mode::kAskPrinterType2
                          : type == 0x30 ? core_mode::kAskPrinterType3
                                         : core_mode::kManualInformation;
    CommuUtil::CMORVACoreModule core;
    if (!LoadCoreModule(*hub, mode, core)) return false;
    constexpr int kFromPrinter = 88;
    constexpr int kWithStyleTemplate = 3;
    if (core.UpdatePrinterInfo(kFromPrinter, 0, 0) != 0) {
        ShowControlMessage(printer_model_message::kInformationNotRead);
        return false;
    }
    if (core.UpdateCFGXFile(kFromPrinter, 0, kWithStyleTemplate) == 0) return false;
    if (!ApplyPrinterInfoRecord(core, *hub->GetUICore())) return false;
    RefreshDialog();
    return true;
}

bool COKButtonManualSetPrinterInfo::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    return hub && hub->GetUICore() && hub->GetFilePathManager() && hub->GetPrinterHandle() && Resource() &&
           COKButton::OnInitDialog();
}

bool COKButtonManualSetPrinterInfo::OnClick() {
    DataMgr::CDataManagerInk* hub = Hub();
    UICore::CUICoreDataValidater* model = hub ? hub->GetUICore() : nullptr;
    if (!model || !hub->GetFilePathManager() || !hub->GetPrinterHandle() || !Resource() || !hub->GetConvDev()) {
        return false;
    }
    ManualDeviceValues values = ReadManualDeviceValues(*model);
    if (values.model == 0) {
        // A category without a model: the module derives the codes from the options.
        CommuUtil::CMORVACoreModule core;
        if (!LoadCoreModule(*hub, core_mode::kManualInformation, core)) return false;
        ExchangeOptionBits(core, *model, values, true);
        const DWORD pclPriority = (values.printerLanguage & kPclPriorityBit) ? 1 : 0;
        const HANDLE printer = hub->GetPrinterHandle();
        if (GetPrinterDataDword(printer, kPclPriorityValue) != pclPriority) {
            SetPrinterDataDword(printer, kPclPriorityValue, pclPriority);
        }
        hub->GetConvDev()->ResetFlaggedItems();
    }
    if (!WriteManualPropertyData(*hub, values)) return false;
    return COKButton::OnClick();
}

bool CListBoxManualSetOptionBin::OnInitDialog() {
    if (!CListBox::OnInitDialog()) return false;
    if (outputUnit_) SetWindowLongW(GetHwnd(), GWL_STYLE, GetWindowLongW(GetHwnd(), GWL_STYLE) & ~LBS_MULTIPLESEL);
    UICore::CUICoreDataValidater* model = Model();
    const CUIProcManagerCommon* manager = Manager();
    if (!model || !manager) return false;
    const Fid listed = ListedFunction();
    const auto mode = outputUnit_ ? UICore::EnumMode::kAll : UICore::EnumMode::kWithOptional;
    options_.clear();
    for (const UICore::Eid eid : model->ElementIds(listed, mode)) {
        options_.push_back({eid, !manager->IsElementVisible(listed, eid),
                            model->ElementAttribute(listed, eid, UICore::Attr::kOptional) == 1});
    }
    return true;
}

UICore::Fid CListBoxManualSetOptionBin::ListedFunction() const {
    return outputUnit_ ? fid::kOutputUnit : fid::kInputBin;
}

void CListBoxManualSetOptionBin::Refresh() {
    if (!Model() || !Manager()) return;
    if (paperSources_) {
        RefreshPaperSources();
    } else {
        RefreshOutputUnits();
    }
}

void CListBoxManualSetOptionBin::RefreshPaperSources() {
    const uint32_t installed = ModelValue();
    ResetContent();
    AddRow({ResourceString(Manager()->GetManualOptionBinIds().noOption), kNoOptionData});
    bool any = false;
    for (size_t k = 0; k < options_.size(); ++k) {
        const Option& option = options_[k];
        if (option.hidden || !option.optional) continue;
        const int index = AddRow({ElementName(fid::kInputBin, option.eid), option.eid});
        const bool selected = k < 32 && (installed >> k & 1);
        SetSel(index, selected);
        any = any || selected;
    }
    SetSel(0, !any);
}

void CListBoxManualSetOptionBin::RefreshOutputUnits() {
    const uint32_t current = ModelValue();
    ResetContent();
    for (const Option& option : options_) {
        if (option.hidden || !Manager()->IsElementEnabled(fid::kOutputUnit, option.eid)) continue;
        const int index = AddRow({ElementName(fid::kOutputUnit, option.eid), option.eid});
        if (option.eid == current) SetCurSel(index);
    }
}

bool CListBoxManualSetOptionBin::OnSelChange() {
    if (paperSources_) return OnPaperSourcesChange();
    const int focused = GetCurSel();
    if (focused != LB_ERR && GetSel(focused)) return ChangeValue();
    RefreshDialog();
    return false;
}

bool CListBoxManualSetOptionBin::OnPaperSourcesChange() {
    const int focused = static_cast<int>(Send(LB_GETCARETINDEX));
    const int count = GetCount();
    if (focused < 0 || focused >= count) return false;
    bool wanted = true;
    if (focused == 0) {
        wanted = !GetSel(0);
    } else {
        // Options are installed from the first on, without gaps.
        bool gapBefore = false;
        for (int i = 1; i < focused; ++i) gapBefore = gapBefore || !GetSel(i);
        bool selectedAfter = false;
        for (int i = focused + 1; i < count; ++i) selectedAfter = selectedAfter || GetSel(i);
        if (GetSel(focused) && gapBefore) SetSel(focused, false);
        if (!GetSel(focused) && selectedAfter) SetSel(focused, true);
        bool gap = !GetSel(1);
        for (int i = 2; i < count; ++i) {
            if (gap && GetSel(i)) SetSel(i, false);
            gap = gap || !GetSel(i);
        }
    }

    uint32_t mask = ModelValue();
    int entry = 1;
    for (size_t k = 0; k < options_.size() && k < 32; ++k) {
        if (options_[k].hidden || !options_[k].optional) continue;
        const bool selected = wanted && GetSel(entry++);
        mask = selected ? mask | 1u << k : mask & ~(1u << k);
    }
    if (wanted) {
        bool any = false;
        for (int i = 1; i < count; ++i) any = any || GetSel(i);
        SetSel(0, !any);
    }
    if (mask == ModelValue()) return true;
    Manager()->SetValue(GetItemId(), mask);
    RefreshDialog();
    return true;
}

}  // namespace UIProc
