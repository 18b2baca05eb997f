// The session's life, its checks, and its edits of defaults, states, versions, attributes, names and rules.
#include "companion/cfgx/editing_session.h"

#include <shellapi.h>

#include <algorithm>

#include "kxui/cfgx.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_data.h"
#include "platform/text.h"
#include "uicore/files/load_mode.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

using UICore::FunctionType;

constexpr size_t kMaxVersionLength = 30;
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

std::optional<ItemState> FromCallerState(int state) {
    switch (state) {
        case KX_CFGX_AVAILABLE: return ItemState::kAvailable;
        case KX_CFGX_DISABLED: return ItemState::kDisabled;
        case KX_CFGX_HIDDEN: return ItemState::kHidden;
        default: return std::nullopt;
    }
}

int ToCallerState(ItemState state) {
    switch (state) {
        case ItemState::kAvailable: return KX_CFGX_AVAILABLE;
        case ItemState::kDisabled: return KX_CFGX_DISABLED;
        case ItemState::kHidden: return KX_CFGX_HIDDEN;
    }
    return KX_CFGX_FAILED;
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

void CConfigCustomAPICommon::WriteBackDefaults() {
    UICore::CUICore* model = Model();
    if (!model || !documents_) return;
    for (const Fid fid : model->GetFunctionIds()) {
        const bool marked = allChanged_ || changed_.contains(fid);
        bool written = false;
        switch (model->GetFunctionType(fid)) {
            case FunctionType::kList: {
                const auto current = model->GetCurrentEid(fid);
                const bool isDefault = current == model->GetDefaultEid(fid);
                // A default that holds in this context keeps its form, such as one for inches only.
                if (current && (marked || !isDefault) && !(isDefault && documents_->IsMarkedDefault(fid, *current))) {
                    written = documents_->SetDefaultElement(fid, *current);
                }
                break;
            }
            case FunctionType::kInteger: {
                const auto current = model->CUICore::GetIntegerValue(fid).AsOptional();
                if (current &&
                    (marked || current != model->CUICore::GetIntegerValue(fid, UICore::kReadDefault).AsOptional())) {
                    written = documents_->SetDefaultValue(fid, std::to_wstring(*current));
                }
                break;
            }
            case FunctionType::kReal: {
                const auto current = model->CUICore::GetRealValue(fid).AsOptional();
                if (current &&
                    (marked || current != model->CUICore::GetRealValue(fid, UICore::kReadDefault).AsOptional())) {
                    written = documents_->SetDefaultValue(fid, FormatText(L"%f", *current));
                }
                break;
            }
            case FunctionType::kString: {
                const auto current = model->CUICore::GetStringValue(fid).AsOptional();
                if (current &&
                    (marked || current != model->CUICore::GetStringValue(fid, UICore::kReadDefault).AsOptional())) {
                    written = documents_->SetDefaultValue(fid, *current);
                }
                break;
            }
            default: break;
        }
        if (written) changed_.insert(fid);
    }
}

int CConfigCustomAPICommon::Changed(bool done) {
    if (!done) return KX_CFGX_FAILED;
    WriteBackDefaults();
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetDefault(int fid, LONG_PTR value, int type, int length, bool forced,
                                       bool applyRecommendations) {
    if (const int checked = CheckFunction(fid, true)) return checked;
    UICore::CUICoreDataValidater& model = *Model();
    const auto id = static_cast<Fid>(fid);
    const FunctionType functionType = model.GetFunctionType(id);
    const bool number = functionType == FunctionType::kList || functionType == FunctionType::kInteger;
    if ((number && type != KX_CFGX_NUMBER) || (functionType == FunctionType::kString && type != KX_CFGX_TEXT) ||
        (!number && functionType != FunctionType::kString)) {
        return KX_CFGX_WRONG_TYPE;
    }
    std::wstring text;
    if (functionType == FunctionType::kString) {
        if (length < 1 || !value) return KX_CFGX_BAD_ARGUMENT;
        // The text ends at its terminator or after `length` characters, whichever comes first.
        const auto* characters = reinterpret_cast<const wchar_t*>(value);
        text.assign(characters, wcsnlen(characters, static_cast<size_t>(length)));
    }
    if (!model.SaveSnapshot(kDefaultSnapshot)) return KX_CFGX_FAILED;

    HRESULT result = S_FALSE;
    if (functionType == FunctionType::kList) {
        result = model.SetCurrentElement(id, static_cast<Eid>(value),
                                         {.applyRecommendations = applyRecommendations, .checkAndPropagate = !forced});
    } else if (functionType == FunctionType::kInteger) {
        result = model.SetIntegerValue(id, static_cast<int32_t>(value));
    } else {
        result = model.SetStringValue(id, text);
    }
    if (result != S_OK) model.RestoreSnapshot(kDefaultSnapshot);
    model.DeleteSnapshot(kDefaultSnapshot);
    if (result != S_OK) return forced ? KX_CFGX_REFUSED : KX_CFGX_FAILED;
    changed_.insert(id);
    return Changed(true);
}

int CConfigCustomAPICommon::GetControlState(int dialog, int control) {
    const auto state = documents_->GetControlState(dialog, control);
    return state ? ToCallerState(*state) : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::SetControlStateOnly(int dialog, int control, int state) {
    if (dialog < 1 || control < 0) return KX_CFGX_BAD_ARGUMENT;
    if (control == 0 && state == KX_CFGX_DISABLED) return KX_CFGX_CANNOT_DISABLE;
    const auto editorState = FromCallerState(state);
    if (!editorState) return KX_CFGX_BAD_ARGUMENT;
    return documents_->SetControlState(dialog, control, *editorState) ? KX_CFGX_OK : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::SetFunctionStateOfControls(int dialog, int control, int state) {
    if (dialog < 1 || control < 0) return KX_CFGX_BAD_ARGUMENT;
    const auto editorState = FromCallerState(state);
    if (!editorState) return KX_CFGX_BAD_ARGUMENT;
    std::set<int> visited;
    return SetFunctionStateOfDialog(dialog, control, *editorState, visited);
}

int CConfigCustomAPICommon::SetFunctionStateOfDialog(int dialog, int control, ItemState state, std::set<int>& visited) {
    // Dialogs may open each other; each is walked once.
    if (control == 0 && !visited.insert(dialog).second) return KX_CFGX_OK;
    std::vector<int32_t> controls{control};
    if (control == 0) {
        const auto all = documents_->GetControls(dialog);
        if (!all) return KX_CFGX_FAILED;
        controls = *all;
    }
    for (const int32_t id : controls) {
        const auto target = documents_->GetControlTarget(dialog, id);
        if (!target) return KX_CFGX_FAILED;
        if (target->fid) {
            const int32_t selector = target->eid ? static_cast<int32_t>(*target->eid) : kFunctionNode;
            if (!documents_->SetFunctionState(*target->fid, selector, state)) return KX_CFGX_FAILED;
        }
        if (target->opensDialog && *target->opensDialog > 0) {
            const int result = SetFunctionStateOfDialog(*target->opensDialog, 0, state, visited);
            if (result != KX_CFGX_OK) return result;
        }
    }
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::GetFunctionStatus(int fid, int selector) {
    if (const int checked = CheckFunction(fid)) return checked;
    const auto state = documents_->GetFunctionState(static_cast<Fid>(fid), selector);
    return state ? ToCallerState(*state) : KX_CFGX_FAILED;
}

int CConfigCustomAPICommon::SetFunctionStatus(int fid, int selector, int state) {
    if (const int checked = CheckFunction(fid)) return checked;
    const auto editorState = FromCallerState(state);
    if (!editorState) return KX_CFGX_BAD_ARGUMENT;
    return Changed(documents_->SetFunctionState(static_cast<Fid>(fid), selector, *editorState));
}

int CConfigCustomAPICommon::GetVersionString(LPWSTR buffer, int length) {
    const auto version = documents_->GetVersionString();
    if (!version) return KX_CFGX_FAILED;
    const size_t needed = std::max(version->needed - 1, version->text.size());
    if (!buffer || length < 0 || static_cast<size_t>(length) < needed) return static_cast<int>(needed);
    std::copy(version->text.begin(), version->text.end(), buffer);
    buffer[version->text.size()] = L'\0';
    return static_cast<int>(version->text.size());
}

int CConfigCustomAPICommon::SetVersionString(LPCWSTR text) {
    if (!text || !*text) return KX_CFGX_BAD_ARGUMENT;
    const std::wstring_view bounded(text, wcsnlen(text, kMaxVersionLength + 1));
    if (bounded.size() > kMaxVersionLength) return KX_CFGX_TOO_LONG;
    return Changed(documents_->SetVersionString(bounded, kMaxVersionLength + 1));
}

int CConfigCustomAPICommon::GetCustomVersion(DWORD* version) {
    if (!version) return KX_CFGX_BAD_ARGUMENT;
    const auto custom = documents_->GetCustomVersion();
    if (!custom) return KX_CFGX_FAILED;
    *version = *custom;
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetCustomVersion(DWORD version) {
    return Changed(documents_->SetCustomVersion(version));
}

int CConfigCustomAPICommon::SetCustomVersionAuto(HANDLE printer) {
    if (!printer) return KX_CFGX_BAD_ARGUMENT;
    const auto cfgx = GetPrinterDataDword(printer, L"KXCFGXFileInfo");
    const auto ustx = GetPrinterDataDword(printer, L"KXUSTXFileInfo");
    std::optional<uint32_t> stored;
    if (cfgx && ustx) stored = std::max(*cfgx, *ustx);
    if (!stored) stored = documents_->GetCustomVersion();
    if (!stored) return KX_CFGX_FAILED;
    return Changed(documents_->SetCustomVersion(*stored + 1));
}

int CConfigCustomAPICommon::GetAttribute(int fid, int selector, int attribute, int* value) {
    if (const int checked = CheckFunction(fid)) return checked;
    const UICore::AttributeKeyword* keyword =
        std::in_range<uint16_t>(attribute) ? UICore::AttributeKeywordName(static_cast<Attr>(attribute)) : nullptr;
    if (!keyword) return KX_CFGX_FAILED;
    const bool boolean = keyword->kind == UICore::AttrKind::kBool;
    if (selector < kValueNode || (boolean && selector == kValueNode)) return KX_CFGX_BAD_ARGUMENT;
    if (!boolean && keyword->kind != UICore::AttrKind::kInteger) return KX_CFGX_FAILED;
    const auto read = documents_->GetAttribute(static_cast<Fid>(fid), selector, keyword->id);
    if (!read) return KX_CFGX_FAILED;
    if (!*read) return KX_CFGX_NOTHING_TO_DO;
    *value = **read;
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetAttribute(int fid, int selector, int attribute, int value) {
    if (const int checked = CheckFunction(fid)) return checked;
    const UICore::AttributeKeyword* keyword =
        std::in_range<uint16_t>(attribute) ? UICore::AttributeKeywordName(static_cast<Attr>(attribute)) : nullptr;
    if (!keyword) return KX_CFGX_FAILED;
    if (keyword->kind == UICore::AttrKind::kInteger) {
        if (selector < kValueNode) return KX_CFGX_BAD_ARGUMENT;
    } else if (keyword->kind != UICore::AttrKind::kBool || selector < kFunctionNode) {
        return KX_CFGX_FAILED;
    }
    return Changed(documents_->SetAttribute(static_cast<Fid>(fid), selector, keyword->id, value));
}

int CConfigCustomAPICommon::AddCustomElement(int fid, int eid, int baseEid) {
    if (const int checked = CheckFunction(fid)) return checked;
    return Changed(
        documents_->AddCustomElement(static_cast<Fid>(fid), static_cast<Eid>(eid), static_cast<Eid>(baseEid)));
}

int CConfigCustomAPICommon::SetName(int fid, int selector, LPCWSTR text, DWORD language) {
    if (const int checked = CheckFunction(fid)) return checked;
    const std::wstring_view bounded(text, wcsnlen(text, kNameCapacity));
    return Changed(documents_->SetName(static_cast<Fid>(fid), selector, bounded, language));
}

int CConfigCustomAPICommon::GetLogPrinterData(int entry, int* value) {
    const auto read =
        std::in_range<uint16_t>(entry) ? documents_->GetLogPrinterValue(static_cast<Tag>(entry)) : std::nullopt;
    if (!read) return KX_CFGX_FAILED;
    *value = *read;
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetLogPrinterData(int entry, int value) {
    return Changed(std::in_range<uint16_t>(entry) && documents_->SetLogPrinterValue(static_cast<Tag>(entry), value));
}

int CConfigCustomAPICommon::AddProhibit(std::span<const RuleTest> tests, DWORD messageId) {
    switch (documents_->AddProhibit(tests, messageId, prohibit_flag::kForcible)) {
        case EditResult::kDone: return Changed(true);
        case EditResult::kNothingToDo: return KX_CFGX_NOTHING_TO_DO;
        default: return KX_CFGX_FAILED;
    }
}

int CConfigCustomAPICommon::DeleteProhibit(std::span<const RuleTest> tests) {
    switch (documents_->DeleteProhibit(tests)) {
        case EditResult::kDone: return Changed(true);
        case EditResult::kNothingToDo: return KX_CFGX_NOTHING_TO_DO;
        default: return KX_CFGX_FAILED;
    }
}

int CConfigCustomAPICommon::AddRecommend(int fid, int eid, std::span<const Recommendation> entries,
                                         std::span<const RuleTest> condition) {
    if (const int checked = CheckFunction(fid)) return checked;
    return Changed(documents_->AddRecommend(static_cast<Fid>(fid), static_cast<Eid>(eid), entries, condition));
}

int CConfigCustomAPICommon::DeleteRecommend(int fid, int eid) {
    if (const int checked = CheckFunction(fid)) return checked;
    switch (documents_->DeleteRecommends(static_cast<Fid>(fid), static_cast<Eid>(eid))) {
        case EditResult::kDone: return Changed(true);
        case EditResult::kNothingToDo: return KX_CFGX_NOTHING_TO_DO;
        default: return KX_CFGX_FAILED;
    }
}

bool CopyModelValues(UICore::CUICore& from, UICore::CUICore& to) {
    bool all = true;
    for (const Fid fid : from.GetFunctionIds(UICore::FunctionOrder::kByPriority)) {
        if (!from.HasFunction(fid) || !to.HasFunction(fid)) continue;
        HRESULT result = S_OK;
        switch (from.GetFunctionType(fid)) {
            case FunctionType::kList:
                if (const auto eid = from.GetCurrentEid(fid)) result = to.SetCurrentElement(fid, *eid);
                break;
            case FunctionType::kInteger:
                if (const auto value = from.CUICore::GetIntegerValue(fid).AsOptional()) {
                    result = to.SetIntegerValue(fid, *value, {.force = true});
                }
                break;
            case FunctionType::kReal:
                if (const auto value = from.CUICore::GetRealValue(fid).AsOptional()) {
                    result = to.SetRealValue(fid, *value, {.force = true});
                }
                break;
            case FunctionType::kString:
                if (const auto text = from.CUICore::GetStringValue(fid).AsOptional()) {
                    result = to.SetStringValue(fid, *text, {.force = true});
                }
                break;
            default: break;
        }
        all = all && SUCCEEDED(result);  // a value that the other model refuses is passed over
    }
    return all;
}

}  // namespace CFGXAPI
