#include "platform/files/io/file_ctrl.h"

#include <span>

#include "platform/guard.h"

namespace {

using namespace file_flag;

struct FlagMapping {
    DWORD flag;
    DWORD value;
};

constexpr FlagMapping kAccessFlags[] = {
    {kRead, GENERIC_READ}, {kWrite, GENERIC_WRITE}, {kExecute, GENERIC_EXECUTE}, {kAllAccess, GENERIC_ALL}};
constexpr FlagMapping kShareFlags[] = {
    {kShareRead, FILE_SHARE_READ}, {kShareWrite, FILE_SHARE_WRITE}, {kShareDelete, FILE_SHARE_DELETE}};
constexpr FlagMapping kAttributeFlags[] = {
    {kReadOnly, FILE_ATTRIBUTE_READONLY},     {kHidden, FILE_ATTRIBUTE_HIDDEN},   {kSystem, FILE_ATTRIBUTE_SYSTEM},
    {kDirectory, FILE_ATTRIBUTE_DIRECTORY},   {kArchive, FILE_ATTRIBUTE_ARCHIVE}, {kNormal, FILE_ATTRIBUTE_NORMAL},
    {kCompressed, FILE_ATTRIBUTE_COMPRESSED},
};
/// The first that is asked for wins.
constexpr FlagMapping kDispositions[] = {{kCreateNew, CREATE_NEW},
                                         {kCreateAlways, CREATE_ALWAYS},
                                         {kOpenExisting, OPEN_EXISTING},
                                         {kOpenAlways, OPEN_ALWAYS},
                                         {kTruncateExisting, TRUNCATE_EXISTING}};

DWORD MapFlags(DWORD flags, std::span<const FlagMapping> mappings, DWORD fallback) {
    DWORD result = 0;
    for (const auto& mapping : mappings) {
        if (flags & mapping.flag) result |= mapping.value;
    }
    return result != 0 ? result : fallback;
}

DWORD DispositionOf(DWORD flags) {
    for (const auto& mapping : kDispositions) {
        if (flags & mapping.flag) return mapping.value;
    }
    return OPEN_ALWAYS;
}

}  // namespace

std::unique_ptr<IFile> CKXFileCtrl::Clone() const {
    auto copy = std::make_unique<CKXFileCtrl>();
    return CopyInto(*copy) ? std::move(copy) : nullptr;
}

bool CKXFileCtrl::CopyInto(CKXFileCtrl& copy) const {
    HANDLE duplicate = nullptr;
    if (!IsOpen() || !DuplicateHandle(GetCurrentProcess(), file_.get(), GetCurrentProcess(), &duplicate, 0, TRUE,
                                      DUPLICATE_SAME_ACCESS)) {
        return false;
    }
    copy.file_.reset(duplicate);
    return copy.SetName(name_);
}

bool CKXFileCtrl::SetName(const std::wstring& name) {
    return Guarded(false, [&] {
        name_ = name;
        return true;
    });
}

bool CKXFileCtrl::Open(const std::wstring& path, DWORD flags) {
    file_.reset();
    if (!SetName(path)) return false;
    DWORD access = MapFlags(flags, kAccessFlags, GENERIC_READ);
    DWORD share = MapFlags(flags, kShareFlags, FILE_SHARE_READ);
    const DWORD disposition = DispositionOf(flags);
    if (disposition == TRUNCATE_EXISTING) {
        access |= GENERIC_WRITE;
        share |= FILE_SHARE_WRITE;
    }
    file_.reset(CreateFileW(name_.c_str(), access, share, nullptr, disposition,
                            MapFlags(flags, kAttributeFlags, FILE_ATTRIBUTE_NORMAL), nullptr));
    return IsOpen();
}

bool CKXFileCtrl::Close() {
    const bool wasOpen = IsOpen();
    file_.reset();
    return wasOpen;
}

bool CKXFileCtrl::CloseAndDelete() {
    return Close() && DeleteFileW(name_.c_str());
}

DWORD CKXFileCtrl::Read(void* buffer, DWORD size) {
    DWORD read = 0;
    return IsOpen() && ReadFile(file_.get(), buffer, size, &read, nullptr) ? read : 0;
}

DWORD CKXFileCtrl::Write(const void* data, DWORD size) {
    DWORD written = 0;
    return IsOpen() && WriteFile(file_.get(), data, size, &written, nullptr) ? written : 0;
}

bool CKXFileCtrl::Flush() {
    return IsOpen() && FlushFileBuffers(file_.get());
}

DWORD CKXFileCtrl::GetSize() const {
    LARGE_INTEGER size;
    return IsOpen() && GetFileSizeEx(file_.get(), &size) ? size.LowPart : 0;
}

DWORD CKXFileCtrl::Seek(LONG distance, DWORD method) {
    return SetFilePointer(file_.get(), distance, nullptr, method);
}

std::optional<FileInfo> CKXFileCtrl::GetFileInfo() const {
    FileInfo info{};
    if (!GetFileTime(file_.get(), &info.creationTime, &info.lastAccessTime, &info.lastWriteTime)) return std::nullopt;
    info.size = GetSize();
    info.attributes = GetFileAttributesW(name_.c_str());
    return info;
}

bool CKXFileCtrl::Move(const std::wstring& source, const std::wstring& destination) {
    return MoveFileExW(source.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING);
}
