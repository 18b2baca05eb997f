// The editing session's life: its folder, its hub and its documents, and the check that a function may be edited.
#include "companion/cfgx/editing_session.h"

#include <shellapi.h>

#include "kxui/cfgx.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/text.h"
#include "uicore/files/load_mode.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

constexpr wchar_t kFolderPrefix[] = L"CAT";

/// A new, empty folder under the temporary folder.
std::optional<std::wstring> CreateSessionFolder() {
    wchar_t temporary[kPathCapacity] = {};
    wchar_t unique[MAX_PATH] = {};
    const DWORD length = GetTempPathW(static_cast<DWORD>(std::size(temporary)), temporary);
    if (length == 0 || length >= std::size(temporary)) return std::nullopt;
    if (GetTempFileNameW(temporary, kFolderPrefix, 0, unique) == 0) return std::nullopt;
    DeleteFileW(unique);
    if (!CreateDirectoryW(unique, nullptr)) return std::nullopt;
    return std::wstring(unique);
}

/// The whole folder and all in it, without asking anyone.
void DeleteFolderTree(const std::wstring& folder) {
    std::wstring from = folder;
    from.push_back(L'\0');  // the list ends with an empty name
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    if (SHFileOperationW(&operation) != 0 && PathExists(folder)) CKXDirCtrl::Delete(folder);
}

}  // namespace

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int OpenHub(const OpenRequest& request, OpenedHub& opened) {
    const bool named = request.printerName && *request.printerName;
    if (named && request.printer) return KX_CFGX_BAD_ARGUMENT;
    if (!named && !request.printer && (request.iniPath.empty() || request.secondPath.empty())) {
        return KX_CFGX_BAD_ARGUMENT;
    }
    OpenedHub made;
    HANDLE printer = request.printer;
    if (named) {
        if (!OpenPrinterW(const_cast<wchar_t*>(request.printerName), &printer, nullptr)) return KX_CFGX_NO_PRINTER;
        made.printer.reset(printer);
    }
    made.hub = std::make_unique<DataMgr::CDataManagerInk>(DataMgr::HubOptions{
        .printer = printer,
        .sheet = DataMgr::SheetKind::kDocument,
        .iniPath = request.iniPath,
        .overrideFolder = request.secondPath,
        .loadMode = UICore::load_mode::kKeepCache,
        .pathMode = request.pathMode,
    });
    if (!made.hub->GetFilePathManager()) return KX_CFGX_FAILED;
    opened = std::move(made);
    return KX_CFGX_OK;
}

CConfigCustomAPICommon::CConfigCustomAPICommon(OpenedHub hub) : hub_(std::move(hub)) {}

CConfigCustomAPICommon::~CConfigCustomAPICommon() {
    signature_ = 0;
    documents_.reset();
    if (!folder_.empty()) DeleteFolderTree(folder_);
}

bool CConfigCustomAPICommon::IsUsable() const {
    return signature_ == kSignature && documents_ && hub_.hub;
}

int CConfigCustomAPICommon::Init(const OpenRequest& request) {
    if (documents_ || !hub_.hub) return KX_CFGX_FAILED;
    iniPath_ = request.iniPath;
    secondPath_ = request.secondPath;
    const auto folder = CreateSessionFolder();
    if (!folder) return KX_CFGX_FAILED;
    folder_ = *folder;
    if (!secondPath_.empty()) {
        if (secondPath_.size() >= kPathCapacity) return KX_CFGX_FAILED;
        if (!IsDirectory(secondPath_)) return KX_CFGX_NO_FOLDER;
    }

    UICore::CUICoreDataValidater* model = Model();
    const IFilePath* paths = hub_.hub->GetFilePathManager();
    if (!model || !paths) return KX_CFGX_FAILED;
    for (const Fid fid : model->GetFunctionIds(UICore::FunctionOrder::kByPriority)) {
        if (model->HasFunction(fid)) model->SetDefault(fid);
    }
    // An own copy is taken as it was read through the handle that judged it, and only when this caller may trust it
    // (someone with fewer rights could have written it); otherwise the package's.
    const auto choose = [&](DriverFileId own, DriverFileId package) -> std::optional<CCfgXUstXDataHandler::Source> {
        if (const auto path = paths->GetFilePath(own); path && PathExists(*path)) {
            if (auto content = ReadTrustedFile(*path)) return CCfgXUstXDataHandler::Source{*path, std::move(*content)};
        }
        const auto path = paths->GetFilePath(package);
        auto content = path ? ReadWholeFile(*path) : std::nullopt;
        if (!content) return std::nullopt;
        return CCfgXUstXDataHandler::Source{*path, std::move(*content)};
    };
    const auto cfgx = choose(DriverFileId::kCfgxFile, DriverFileId::kPackageCfgxFile);
    const auto ustx = choose(DriverFileId::kUstxFile, DriverFileId::kPackageUstxFile);
    auto documents = std::make_unique<CCfgXUstXDataHandler>();
    if (!cfgx || !ustx || !documents->Load(*cfgx, *ustx)) return KX_CFGX_FAILED;
    documents_ = std::move(documents);
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::CheckFunction(int fid, bool anyId) {
    UICore::CUICoreDataValidater* model = Model();
    if (!model) return KX_CFGX_FAILED;
    const auto id = static_cast<Fid>(fid);
    if ((anyId || id < fid_range::kFirstUiOnly) && !model->HasFunction(id)) return KX_CFGX_NO_FUNCTION;
    return KX_CFGX_OK;
}

}  // namespace CFGXAPI
