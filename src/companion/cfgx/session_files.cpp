// What a session writes and reads whole: the saved documents, a printer's queue data and defaults, delta documents.
#include <cstring>

#include "companion/cfgx/editing_session.h"
#include "datamgr/conv_dev.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "kxui/cfgx.h"
#include "platform/bytes.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

using UICore::FunctionType;

constexpr wchar_t kCfgxDataValue[] = L"KXCFGXFileData";
constexpr wchar_t kCfgxInfoValue[] = L"KXCFGXFileInfo";
constexpr wchar_t kUstxDataValue[] = L"KXUSTXFileData";
constexpr wchar_t kUstxInfoValue[] = L"KXUSTXFileInfo";

/// Puts `contents` in place of the file, or, with nothing, deletes it through a handle on the name itself, in its
/// folder held meanwhile. False when the file is not as asked.
bool RestoreFile(const std::wstring& path, const std::optional<Bytes>& contents) {
    if (contents) return ReplaceFileContents(path, *contents);
    return DeleteFileByHandle(path) || !PathExists(path);
}

/// Lets the settings lock go for as long as it lives, and sets it again in both models.
class LockReleased {
public:
    LockReleased(UICore::CUICore& session, UICore::CUICore& printer) : session_(session), printer_(printer) {
        locked_ = printer_.GetCurrentEid(fid::kSettingsLock) == toggle::kOn;
        if (locked_) SetBoth(toggle::kOff);
    }
    ~LockReleased() {
        if (locked_) SetBoth(toggle::kOn);
    }

private:
    void SetBoth(Eid eid) {
        session_.CUICore::SetCurrentElement(fid::kSettingsLock, eid);
        printer_.CUICore::SetCurrentElement(fid::kSettingsLock, eid);
    }
    UICore::CUICore& session_;
    UICore::CUICore& printer_;
    bool locked_ = false;
};

}  // namespace

std::pair<std::wstring, std::wstring> CConfigCustomAPICommon::ModelFileNames() {
    const IFilePath* paths = hub_.hub->GetFilePathManager();
    const auto name = [&](DriverFileId id, const std::wstring& fallback) {
        const auto value = paths ? paths->GetIniString(id) : std::nullopt;
        return value && !value->empty() ? FileNameOf(*value) : fallback;
    };
    return {name(DriverFileId::kCfgxFile, documents_->CfgxFileName()),
            name(DriverFileId::kUstxFile, documents_->UstxFileName())};
}

void CConfigCustomAPICommon::DeleteTemporaries() {
    const auto [cfgx, ustx] = ModelFileNames();
    DeleteFileW(JoinPath(folder_, cfgx).c_str());
    DeleteFileW(JoinPath(folder_, ustx).c_str());
}

std::optional<std::pair<std::wstring, std::wstring>> CConfigCustomAPICommon::WriteTemporaries() {
    DeleteTemporaries();
    WriteBackDefaults();
    const auto [cfgx, ustx] = ModelFileNames();
    if (!documents_->SaveFiles(folder_, cfgx, ustx)) return std::nullopt;
    return std::pair{JoinPath(folder_, cfgx), JoinPath(folder_, ustx)};
}

int CConfigCustomAPICommon::Save(const wchar_t* folder) {
    if (!folder || !*folder) return KX_CFGX_BAD_ARGUMENT;
    const std::wstring target(folder, wcsnlen(folder, kPathCapacity));
    if (!IsDirectory(target)) return KX_CFGX_NO_FOLDER;
    if (target.size() >= kPathCapacity) return KX_CFGX_FAILED;

    // Both documents are complete on disk before either target file is touched, and a target that cannot be
    // replaced brings back the other: a save that fails leaves the files that were there.
    const auto written = WriteTemporaries();
    const auto cfgx = written ? ReadWholeFile(written->first) : std::nullopt;
    const auto ustx = written ? ReadWholeFile(written->second) : std::nullopt;
    DeleteTemporaries();
    if (!cfgx || !ustx) return KX_CFGX_FAILED;

    const auto [cfgxName, ustxName] = ModelFileNames();
    const std::wstring cfgxTarget = JoinPath(target, cfgxName);
    const std::wstring ustxTarget = JoinPath(target, ustxName);
    const auto previous = ReadWholeFile(cfgxTarget);
    // A file that is there but cannot be read could not be brought back.
    if (!previous && PathExists(cfgxTarget)) return KX_CFGX_FAILED;
    if (!ReplaceFileContents(cfgxTarget, *cfgx)) return KX_CFGX_FAILED;
    if (!ReplaceFileContents(ustxTarget, *ustx)) {
        RestoreFile(cfgxTarget, previous);
        return KX_CFGX_FAILED;
    }
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetDefaultByDevmode(DataMgr::CDataManagerInk& printerHub, const DEVMODEW* devmode) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return KX_CFGX_FAILED;
    if (!devmode) return KX_CFGX_BAD_ARGUMENT;
    ConvDev::CConvDevInk* converter = printerHub.GetConvDev();
    UICore::CUICoreDataValidater* printerModel = printerHub.GetUICore();
    if (!converter || !printerModel) return KX_CFGX_FAILED;

    bool copied = false;
    {
        const LockReleased unlocked(*model, *printerModel);
        converter->DevmodeToModel(ConvDev::DevmodeBytes(devmode));
        if (!model->SaveSnapshot(kDefaultSnapshot)) return KX_CFGX_FAILED;
        copied = CopyModelValues(*printerModel, *model);
        if (!copied) model->RestoreSnapshot(kDefaultSnapshot);
        model->DeleteSnapshot(kDefaultSnapshot);
    }
    if (!copied) return KX_CFGX_FAILED;
    allChanged_ = true;
    return Changed(true);
}

int CConfigCustomAPICommon::GetDefaultDevmode(DataMgr::CDataManagerInk& printerHub, DEVMODEW* buffer, DWORD* size) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return KX_CFGX_FAILED;
    if (!size) return KX_CFGX_BAD_ARGUMENT;
    ConvDev::CConvDevInk* converter = printerHub.GetConvDev();
    UICore::CUICoreDataValidater* printerModel = printerHub.GetUICore();
    if (!converter || !printerModel) return KX_CFGX_FAILED;
    const DWORD required = ConvDev::CConvDevInk::GetCurrentDevmodeSize();
    if (!buffer) {
        *size = required;
        return KX_CFGX_OK;
    }
    if (*size < required) return KX_CFGX_BAD_ARGUMENT;
    if (!CopyModelValues(*model, *printerModel)) return KX_CFGX_FAILED;  // the DEVMODE would not hold the defaults
    ConvDev::DriverDevmode devmode = converter->ModelToDevmode();
    ConvDev::KeepSecretsFor(devmode, ConvDev::DevmodeAudience::kDefault);
    std::memcpy(buffer, &devmode, required);
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::ApplyDeviceSettings(DataMgr::CDataManagerInk& printerHub,
                                                std::span<const std::pair<Fid, int32_t>> pairs,
                                                const std::function<void(ConvDev::PropertyData&)>& amend) {
    UICore::CUICoreDataValidater* model = printerHub.GetUICore();
    ConvDev::CConvProp* properties = printerHub.GetConvProp();
    if (!model || !properties) return KX_CFGX_FAILED;
    const HANDLE printer = printerHub.GetPrinterHandle();
    std::optional<ConvDev::PropertyData> data = ConvDev::ReadValidPropertyData(printer);
    if (!data) data = properties->BuildPropertyData();

    for (const auto& [fid, value] : pairs) {
        std::optional<int32_t> taken;
        switch (model->GetFunctionType(fid)) {
            case FunctionType::kList:
                if (!model->HasFunction(fid)) break;
                model->SetCurrentElement(fid, static_cast<Eid>(value));
                if (const auto current = model->GetCurrentEid(fid)) taken = static_cast<int32_t>(*current);
                break;
            case FunctionType::kInteger:
                if (model->SetIntegerValue(fid, value, {.force = true}) == S_OK) taken = model->IntegerValue(fid);
                break;
            default: break;
        }
        if (taken) ConvDev::SetPropertyItem(*data, fid, *taken);
    }
    if (amend) amend(*data);
    return ConvDev::WriteStoredPropertyData(printer, *data) ? KX_CFGX_OK : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::UpdateREGData(DataMgr::CDataManagerInk& printerHub, int mode, const void* data, int count) {
    const bool valid = (mode == KX_CFGX_UPDATE_FILES && !data && count == 0) ||
                       (mode == KX_CFGX_UPDATE_SETTINGS && data && count >= 1) ||
                       ((mode == KX_CFGX_UPDATE_DEVICE || mode == KX_CFGX_UPDATE_DEVICE_BY_TOOL ||
                         mode == KX_CFGX_UPDATE_DEVICE_ONLY) &&
                        data && count == 1);
    if (!valid) return KX_CFGX_BAD_ARGUMENT;

    if (mode != KX_CFGX_UPDATE_DEVICE_ONLY) {
        const auto written = WriteTemporaries();
        // A document that could not be written or stored is a failure: else the tool believes the printer has files
        // that it lacks. Each document is stored whatever became of the other.
        bool stored = false;
        if (written) {
            const bool model = printerHub.StoreFileInPrinterData(kCfgxDataValue, kCfgxInfoValue, written->first);
            const bool style = printerHub.StoreFileInPrinterData(kUstxDataValue, kUstxInfoValue, written->second);
            stored = model && style;
        }
        DeleteTemporaries();
        if (!stored) return KX_CFGX_FAILED;
    }

    if (mode == KX_CFGX_UPDATE_SETTINGS) {
        std::vector<std::pair<Fid, int32_t>> pairs;
        pairs.reserve(std::max(count, 0));
        const auto* words = static_cast<const uint32_t*>(data);
        for (int i = 0; i < count; ++i) pairs.emplace_back(words[2 * i], static_cast<int32_t>(words[2 * i + 1]));
        if (const int applied = ApplyDeviceSettings(printerHub, pairs)) return applied;
    } else if (mode != KX_CFGX_UPDATE_FILES) {
        if (const int applied = ApplyDeviceRecord(printerHub, mode, data)) return applied;
    }
    if (mode == KX_CFGX_UPDATE_DEVICE_ONLY) return KX_CFGX_OK;

    UICore::CUICoreDataValidater* model = Model();
    UICore::CUICoreDataValidater* printerModel = printerHub.GetUICore();
    ConvDev::CConvDevInk* converter = printerHub.GetConvDev();
    if (!model || !printerModel || !converter) return KX_CFGX_FAILED;
    CopyModelValues(*model, *printerModel);
    return converter->ResetFlaggedItems() ? KX_CFGX_OK : KX_CFGX_FAILED;
}

}  // namespace CFGXAPI
