#include "uicore/files/model_info.h"

#include <shlobj.h>

#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_info.h"
#include "uicore/files/model_bin_handler.h"
#include "uicore/files/model_sources.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {
namespace {

constexpr wchar_t kCorruptCopySuffix[] = L".bad";

}  // namespace

CModelInfo::CModelInfo() = default;
CModelInfo::~CModelInfo() = default;

bool CModelInfo::Load(HANDLE printer, const IFilePath* locator, const FileUtil::CUCFileManager* userFile,
                      uint32_t mode) {
    if (!locator) return false;
    locator_ = locator;
    printer_ = printer;
    model_.reset();
    user_.reset();
    admin_.reset();

    auto binary = std::make_unique<CModelInfoBinHandler>();
    auto xml = std::make_unique<CModelInfoXmlHandler>();
    const auto form = LoadNewestModelFile({kModelConfigurationSources, printer, *locator, mode}, *binary, *xml, com_);
    if (!form) return false;
    if (*form == ModelFileForm::kBinary) {
        model_ = std::move(binary);
    } else {
        model_ = std::move(xml);
    }
    if (userFile && !(mode & load_mode::kNoUserConfiguration)) LoadUserConfigurations();
    return true;
}

void CModelInfo::LoadUserConfigurations() {
    user_ = std::make_unique<CModelInfoBinHandler>();
    userFileState_ = UserFileState::kReplaceable;
    if (const auto path = locator_->GetFilePath(DriverFileId::kUcfbFile)) {
        // The user's own file, which nobody else may have written.
        const auto content = ReadTrustedFile(*path);
        if (!content) {
            if (PathExists(*path)) userFileState_ = UserFileState::kUnreadable;
        } else if (!content->empty() && user_->LoadBytes(*content) != S_OK) {
            userFileState_ = UserFileState::kCorrupt;
        }
    }
    admin_ = std::make_unique<CModelInfoBinHandler>();
    admin_->LoadFromPrinterData(printer_, kAdminConfigurationValue);
}

bool CModelInfo::StartUserConfiguration(const IFilePath& locator) {
    const auto path = locator.GetFilePath(DriverFileId::kUcfbFile);
    if (!path) return false;
    // A file of no bytes holds nothing of the user's: the first use leaves one when there was nothing to start from
    // then, and so may a cut. What the user really has is kept.
    WIN32_FILE_ATTRIBUTE_DATA own;
    if (GetFileAttributesExW(path->c_str(), GetFileExInfoStandard, &own) &&
        ((own.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || own.nFileSizeLow != 0 || own.nFileSizeHigh != 0)) {
        return false;
    }
    const auto folder = locator.GetCommonDataFolder();
    const auto file = locator.GetIniString(DriverFileId::kUcfbFile);
    if (!folder || !file || file->empty()) return false;
    // The machine's own configuration is the shared one itself, and a shared one of no bytes gives nothing to start
    // from: neither is copied, so that a call that only reads writes nothing.
    const std::wstring sharedPath = JoinPath(*folder, *file);
    if (_wcsicmp(sharedPath.c_str(), path->c_str()) == 0) return false;
    const auto shared = ReadTrustedFile(sharedPath);
    return shared && !shared->empty() && CKXDirCtrl::CreateTree(*path) && ReplaceFileContents(*path, *shared);
}

bool CModelInfo::BuildFunctions(FunctionMap& functions, const FunctionContext& context) const {
    if (!model_ || !model_->BuildFunctions(functions, context)) return false;
    if (user_) user_->BuildFunctions(functions, context);
    if (admin_) admin_->BuildFunctions(functions, context);
    return true;
}

bool CModelInfo::GetElementNodes(Fid fid, ElementList& elements) const {
    return model_ && model_->GetElementNodes(fid, elements);
}

void CModelInfo::GetUserElementNodes(Fid fid, ElementList& elements) const {
    if (user_) user_->GetElementNodes(fid, elements);
    if (admin_) admin_->GetElementNodes(fid, elements);
}

std::unique_ptr<CCoreItemInfo> CModelInfo::GetElementNode(Fid fid, Eid eid) const {
    return model_ ? model_->GetElementNode(fid, eid) : nullptr;
}

bool CModelInfo::GetProhibitRules(RuleList& rules) const {
    return model_ && model_->GetProhibitRules(rules);
}

bool CModelInfo::GetPriorityFids(std::vector<Fid>& fids) const {
    return model_ && model_->GetPriorityFids(fids);
}

std::unique_ptr<CCoreBaseInfo> CModelInfo::GetModelInfoNode() const {
    return model_ ? model_->GetModelInfoNode() : nullptr;
}

bool CModelInfo::HasStoredUserElements(Fid fid, bool administrator) const {
    const auto& handler = administrator ? admin_ : user_;
    ElementList elements;
    return handler && handler->GetElementNodes(fid, elements) && !elements.empty();
}

bool CModelInfo::StoreUserElements(Fid fid, const ElementList& elements, bool administrator) {
    const auto& handler = administrator ? admin_ : user_;
    return handler && EnsureCom(com_) &&
           handler->StoreUserElements(fid, elements,
                                      {model_->GetVersion(), administrator, &model_->GetFunctionTypes()});
}

bool CModelInfo::SaveUserConfiguration() {
    if (!user_ || userFileState_ == UserFileState::kUnreadable) return false;
    const auto path = locator_->GetFilePath(DriverFileId::kUcfbFile);
    if (!path) return false;
    // A file that could not be read is not overwritten, and a corrupt one only once a copy of it is kept aside: the
    // user's papers and presets in it may yet be recovered.
    if (userFileState_ == UserFileState::kCorrupt) {
        const auto corrupt = ReadWholeFile(*path);
        if (corrupt ? !ReplaceFileContents(*path + kCorruptCopySuffix, *corrupt) : PathExists(*path)) return false;
        userFileState_ = UserFileState::kReplaceable;
    }
    const bool saved = CKXDirCtrl::CreateTree(*path) && user_->Save(*path);
    DeleteVirtualizedUserFile();
    return saved;
}

/// A browser in protected mode keeps a private copy of the file, which would hide the one just saved.
void CModelInfo::DeleteVirtualizedUserFile() const {
    const auto internetCache = GetShellFolder(CSIDL_INTERNET_CACHE);
    auto saved = locator_->GetFilePath(DriverFileId::kUcfbFile);
    if (!internetCache || !saved || saved->size() < 3 || (*saved)[1] != L':') return;
    saved->erase(1, 1);  // "C:\x" is kept as "C\x"
    DeleteFileW((*internetCache + L"\\virtualized\\" + *saved).c_str());
}

bool CModelInfo::SaveAdminConfiguration() {
    if (!admin_) return false;
    const auto info = GetPrinterInfo2(printer_);
    PRINTER_DEFAULTSW access{.DesiredAccess = PRINTER_ACCESS_ADMINISTER};
    UniquePrinter printer;
    return info && OpenPrinterW(info->pPrinterName, printer.put(), &access) &&
           admin_->SaveToPrinterData(printer.get(), kAdminConfigurationValue);
}

}  // namespace UICore
