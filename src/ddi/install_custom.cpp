#include "ddi/install_custom.h"

#include "platform/files/machine_folders.h"

#include "companion/cfgx/editing_session.h"
#include "kxui/cfgx.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/locator/driver_file_id.h"
#include "platform/text.h"
#include "uicore/files/model_file_head.h"

namespace DDI {
namespace {

using UICore::ModelFileForm;

/// The path mode of an editor that re-reads the model from the driver's data folder.
constexpr uint32_t kDataFolderPathMode = 10;

/// The delta's digits of a custom version, which keeps the customiser's digits above them.
uint32_t StampedVersion(uint32_t customVersion, uint32_t deltaVersion) {
    return (customVersion / 10000000u * 1000u + deltaVersion) * 10000u;
}

/// A model that is there but cannot be read, or a folder of its name, gives way to the next one.
bool OpensForReading(const std::wstring& path) {
    return !path.empty() && UniqueHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

CInstallCustomInk::CInstallCustomInk() = default;
CInstallCustomInk::~CInstallCustomInk() = default;

bool CInstallCustomInk::PrepareForPrinter(HANDLE printer) {
    editor_.reset();
    paths_.reset();
    printer_ = nullptr;
    modelExists_ = installed_ = false;
    if (!printer) return false;

    // The queue's own model files, where they are, and not a customisation tool's view of them.
    const CFGXAPI::OpenRequest request{.printer = printer, .pathMode = 0};
    CFGXAPI::OpenedHub opened;
    if (CFGXAPI::OpenHub(request, opened) != KX_CFGX_OK) return false;
    FileUtil::CFilePathManagerInk* locator = opened.hub->GetFilePathManager();
    if (!locator || !opened.hub->GetDriverInfo2()) return false;
    const auto path = [&](DriverFileId id) { return locator->GetFilePath(id).value_or(L""); };
    Paths paths{.delta = path(DriverFileId::kDeltaCfgxFile),
                .secondDelta = path(DriverFileId::kPackageDeltaCfgxFile),
                .model = path(DriverFileId::kCfgxFile),
                .packageModel = path(DriverFileId::kPackageCfgxFile)};
    if (paths.delta.empty() || paths.model.empty() || paths.packageModel.empty()) return false;
    modelExists_ = OpensForReading(paths.model);
    if (!modelExists_ && !OpensForReading(paths.packageModel)) return false;
    // The merged files go beside the model configuration, also when only the package's copy exists yet.
    const auto slash = FindLastCharN(paths.model, L'\\');
    if (!slash) return false;
    paths.modelFolder = paths.model.substr(0, *slash);

    auto editor = std::make_unique<CFGXAPI::CConfigCustomAPIInk>(std::move(opened));
    if (editor->Init(request) != KX_CFGX_OK) return false;
    editor_ = std::move(editor);
    paths_ = std::move(paths);
    printer_ = printer;
    return true;
}

bool CInstallCustomInk::Install(MergeMode mode, bool fromDataFolder) {
    if (!printer_ || !editor_ || !paths_) return false;
    // A delta in the data folder that someone with fewer rights could have written counts as none. What is merged is
    // what was read through the handle that was judged, never the file by its name again.
    const auto delta = ReadTrustedFile(paths_->delta);
    if (!delta) return true;  // a package without customisation
    std::wstring model = modelExists_ ? paths_->model : paths_->packageModel;
    if (fromDataFolder) {
        // The editor opens again under the data-folder path mode, in which the queue's own model files are out of
        // sight: the merge starts again from the package's model, and the copy in the data folder tells whether
        // the delta is merged already.
        const CFGXAPI::OpenRequest request{.printer = printer_, .pathMode = kDataFolderPathMode};
        CFGXAPI::OpenedHub opened;
        if (CFGXAPI::OpenHub(request, opened) != KX_CFGX_OK) return false;
        const FileUtil::CFilePathManagerInk* locator = opened.hub->GetFilePathManager();
        if (!locator) return false;
        model = locator->GetFilePath(DriverFileId::kDataFolderCfgxFile).value_or(L"");
        auto editor = std::make_unique<CFGXAPI::CConfigCustomAPIInk>(std::move(opened));
        if (editor->Init(request) != KX_CFGX_OK) return false;
        editor_ = std::move(editor);
    }
    const auto modelHead = UICore::ReadModelFileHead(model);
    if (!modelHead) return false;

    const auto deltaVersion = UICore::ReadModelFileVersion(*delta, ModelFileForm::kXml);
    const auto modelVersion =
        UICore::ReadModelFileShortVersion(*modelHead, ModelFileForm::kXml, UICore::StampDigits::kFromTenThousands);
    if (mode == MergeMode::kWhenNewer && deltaVersion && modelVersion && *modelVersion >= *deltaVersion) return true;
    const uint32_t version = deltaVersion.value_or(0) == 0 ? 1 : *deltaVersion;

    if (const auto second = UICore::ReadModelFileHead(paths_->secondDelta); second && second->size() > 1) {
        if (editor_->MergeDeltaCfgXFile(paths_->secondDelta.c_str()) != KX_CFGX_OK) return false;
    }
    if (editor_->MergeDelta(*delta) != KX_CFGX_OK) return false;
    DWORD custom = 0;
    if (editor_->GetCustomVersion(&custom) != KX_CFGX_OK) custom = 0;
    if (editor_->SetCustomVersion(StampedVersion(custom, version)) != KX_CFGX_OK) return false;
    if (editor_->Save(paths_->modelFolder.c_str()) != KX_CFGX_OK) return false;
    installed_ = true;
    return true;
}

}  // namespace DDI
