// What the hub answers about settings: their values, their availability and the printer's own codes for them.
#include <algorithm>

#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "platform/files/ini.h"
#include "platform/locator/depend_drv_info.h"
#include "platform/numbers.h"
#include "uicore/ids.h"

namespace DataMgr {
namespace {

using UICore::Attr;

std::optional<ResourceTable> CodeTableOf(uint32_t function) {
    if (function == fid::kMediaType) return ResourceTable::kMediaTypes;
    if (function == fid::kPaperSize || function == fid::kOutputPaper) return ResourceTable::kPaperSizes;
    return std::nullopt;
}

bool IsSelectable(const UICore::CUICoreDataValidater& model, uint32_t function, uint32_t element) {
    return model.IsElementSelectable(function, element) &&
           model.GetElementStatus(function, element) == UICore::ElementStatus::kSelectable;
}

}  // namespace

int32_t CDataManagerInk::GetFunctionValue(uint32_t fid, bool useDefault) {
    const auto* model = GetUICore();
    if (!model) return 0;
    if (model->GetFunctionType(fid) == UICore::FunctionType::kInteger) {
        return model->GetIntegerValue(fid, {.useDefault = useDefault}).value_or(0);
    }
    return static_cast<int32_t>(model->GetCurrentElement(fid, {.useDefault = useDefault}).value_or(0));
}

bool CDataManagerInk::SetFunctionValue(uint32_t fid, int32_t value, const UICore::SelectOptions& options) {
    auto* model = GetUICore();
    if (!model) return false;
    if (model->GetFunctionType(fid) == UICore::FunctionType::kInteger) {
        return SUCCEEDED(model->SetIntegerValue(
            fid, value,
            {.messages = options.messages, .useDefault = options.useDefault, .force = options.overrideLock}));
    }
    return SUCCEEDED(model->SetCurrentElement(fid, value, options));
}

std::optional<UICore::KeyList> CDataManagerInk::GetElementList(uint32_t fid, ElementChoice choice,
                                                               UICore::EnumMode mode) {
    const auto* model = GetUICore();
    if (!model) return std::nullopt;
    std::optional<UICore::KeyList> keys = model->EnumElements(fid, mode).AsOptional();
    if (keys && choice == ElementChoice::kSelectable) {
        std::erase_if(*keys,
                      [&](auto& key) { return model->GetElementStatus(key) != UICore::ElementStatus::kSelectable; });
    }
    return keys;
}

bool CDataManagerInk::IsPaperSourceFlagSet() {
    const auto* model = GetUICore();
    const auto bin = model ? model->GetCurrentElement(fid::kInputBin) : std::nullopt;
    return bin && (model->ElementAttribute(fid::kInputBin, *bin, Attr::kFlag).value_or(0) & bin_flag::kDisc);
}

bool CDataManagerInk::IsFunctionAvailable(uint32_t fid) {
    const CUIInfoInk* uiInfo = GetUIInfo();
    if (!uiInfo) return true;
    if (fid < fid_range::kFirstUiOnly) {
        const auto status = GetUICore()->GetFunctionStatus(fid);
        if (status == UICore::FunctionStatus::kHidden || status == UICore::FunctionStatus::kMissing) return false;
    } else {
        const UIState state = uiInfo->GetFunctionUIState(fid);
        if (state == UIState::kNotListed || state == UIState::kHidden) return false;
    }
    return IsFunctionAllowed(fid);
}

bool CDataManagerInk::IsFunctionAllowed(uint32_t fid) {
    switch (fid) {
        case fid::kConfidentialJob:
        case fid::kJobUserName:
        case fid::kJobName:
        case fid::kJobPassword: return IsConfidentialJobEnabled();
        case fid::kAccessControl:
        case fid::kAccessUserName:
        case fid::kAccessPassword: return IsAccessControlEnabled();
        case fid::kPowerOffTimer:
            return IsTimerConfigured(DriverFileId::kPowerOffDefault, DriverFileId::kPowerOffTimes);
        case fid::kSleepTimer: return IsTimerConfigured(DriverFileId::kSleepDefault, DriverFileId::kSleepTimes);
        case fid::kAutoPowerOn: return IsTimerConfigured(DriverFileId::kPowerOnDefault, DriverFileId::kPowerOnValues);
        case fid::kDuplexUnit: {
            constexpr uint32_t kAlwaysPresent = caps_ink1::kOptionalDuplexUnit | caps_ink1::kBuiltInDuplex;
            const CLogPrinterInk* printer = GetLogPrinter();
            return !printer || (printer->capsInk1 & kAlwaysPresent) != kAlwaysPresent;
        }
        default: return true;
    }
}

bool CDataManagerInk::IsConfidentialJobEnabled() {
    return IsSecurityFeatureEnabled(L"ConfidentialJob");
}

bool CDataManagerInk::IsAccessControlEnabled() {
    return IsSecurityFeatureEnabled(L"AccessControl");
}

bool CDataManagerInk::IsSecurityFeatureEnabled(const wchar_t* key) {
    const IFilePath* paths = GetFilePathManager();
    const auto ini = paths ? paths->GetFilePath(DriverFileId::kIniFile) : std::nullopt;
    return !ini || ReadIniInt(L"SecurityInfo", key, 1, *ini) != 0;
}

bool CDataManagerInk::IsTimerConfigured(DriverFileId defaultValue, DriverFileId choices) {
    const IFilePath* paths = GetFilePathManager();
    if (!paths || paths->GetIniString(defaultValue).value_or(L"-") == L"-") return false;
    return ParseIntegerText(paths->GetIniString(choices).value_or(L"")).value_or(0) >= 1;
}

std::optional<uint32_t> CDataManagerInk::CodeToElementId(uint32_t fid, int32_t code) {
    const auto* model = GetUICore();
    if (!model) return std::nullopt;
    if (fid == fid::kInputBin) return model->FindElementByAttribute(fid, code, Attr::kPrtParam1).AsOptional();

    const auto table = CodeTableOf(fid);
    if (!table || !GetResourceTables()) return std::nullopt;
    int index = CDependDrvInfo::kNoRecord;
    while (const auto element = GetResourceTables()->FindIdByMappedValue(*table, code, &index)) {
        if (IsSelectable(*model, fid, *element)) return element;
    }
    return std::nullopt;
}

std::optional<int32_t> CDataManagerInk::ElementIdToCode(uint32_t fid, uint32_t eid) {
    const auto* model = GetUICore();
    if (!model) return std::nullopt;
    if (fid == fid::kInputBin) return model->ElementAttribute(fid, eid, Attr::kPrtParam1);

    const auto table = CodeTableOf(fid);
    if (!table || !IsSelectable(*model, fid, eid) || !GetResourceTables()) return std::nullopt;
    return GetResourceTables()->GetMappedValue(*table, eid);
}

}  // namespace DataMgr
