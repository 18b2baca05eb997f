#include "platform/files/file.h"

#include <span>

#include "platform/files/object_rights.h"
#include "platform/files/path.h"
#include "platform/files/security.h"
#include "platform/guard.h"
#include "platform/text.h"

namespace {

using namespace file_flag;

constexpr size_t kMaxUserFilePath = 520;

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

/// Not atomic, but the file is never truncated first, and gets its earlier contents back when the write fails.
bool WriteInPlace(const std::wstring& path, ByteView contents) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    const auto earlier = file ? ReadOpenFile(file.get()) : std::nullopt;
    if (!earlier) return false;
    if (WriteWholeFile(file.get(), contents)) return true;
    WriteWholeFile(file.get(), *earlier);
    return false;
}

SwapResult OpenFailure() {
    return GetLastError() == ERROR_ACCESS_DENIED ? SwapResult::kDenied : SwapResult::kCannotOpen;
}

/// Creates a file under a name that nobody has taken, so that nothing planted in a shared folder is written through.
UniqueHandle CreateTemporaryBeside(const std::wstring& path, const NewFileOptions& options, std::wstring& temporary) {
    constexpr int kMaxNames = 100;
    for (int attempt = 0; attempt < kMaxNames; ++attempt) {
        temporary = FolderOf(path) + FormatText(L"~kx%x-%d.tmp", GetCurrentThreadId(), attempt);
        // Delete sharing lets the file be renamed into place while it is held, and DELETE lets it go by its handle.
        UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, options.security,
                                      CREATE_NEW, options.attributes, nullptr));
        if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return {};
}

/// Whether the rights of a file and its folder let this user put another file in its place.
bool MayReplace(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    return file || GetLastError() != ERROR_ACCESS_DENIED;
}

}  // namespace

std::optional<Bytes> ReadOpenFile(HANDLE file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > MAXLONG) return std::nullopt;
    Bytes bytes(size.LowPart);
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file, bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<MappedFile> MappedFile::Map(HANDLE file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > MAXLONG) return std::nullopt;
    if (size.QuadPart == 0) return MappedFile({}, 0);
    const UniqueHandle mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    UniqueView view(mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr);
    if (!view) return std::nullopt;
    return MappedFile(std::move(view), size.LowPart);
}

bool WriteWholeFile(HANDLE file, ByteView contents) {
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0) return false;
    DWORD written = 0;
    if (!contents.empty() &&
        !WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr)) {
        return false;
    }
    return written == contents.size() && SetEndOfFile(file) && FlushFileBuffers(file);
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<Bytes> ReadWholeFile(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? ReadOpenFile(file.get()) : std::nullopt;
}

SwapResult SwapInNewFile(const std::wstring& path, ByteView contents, const NewFileOptions& options) {
    std::wstring temporary;
    const UniqueHandle file = CreateTemporaryBeside(path, options, temporary);
    if (!file) return OpenFailure();
    // A temporary that is not moved into place goes through the handle that made it, never by its name, which
    // someone who may write the folder could meanwhile have given to another file.
    if (!WriteWholeFile(file.get(), contents)) {
        DeleteByHandle(file.get());
        return SwapResult::kCannotWrite;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const SwapResult failure = OpenFailure();
        DeleteByHandle(file.get());
        return failure;
    }
    return SwapResult::kDone;
}

bool ReplaceFileContents(const std::wstring& path, ByteView contents) {
    NewFileOptions options;
    std::optional<Bytes> rights;
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    if (const DWORD attributes = GetFileAttributesW(path.c_str()); attributes != INVALID_FILE_ATTRIBUTES) {
        // Asked first: a temporary file with the rights of one that we may not delete could not be removed again.
        if (!MayReplace(path)) return WriteInPlace(path, contents);
        options.attributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        rights = CKXSecurity::ReadFileDacl(path);
    }
    if (rights) {
        security.lpSecurityDescriptor = rights->data();
        options.security = &security;
    }
    const SwapResult result = SwapInNewFile(path, contents, options);
    return result == SwapResult::kDone || (result == SwapResult::kDenied && WriteInPlace(path, contents));
}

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

bool FileUtil::CUCFileManager::Initialize(const std::wstring& path) {
    return Open(path, kOpenAlways) && Close();
}

std::unique_ptr<IFile> FileUtil::CUCFileManager::Clone() const {
    auto copy = std::make_unique<CUCFileManager>();
    return CopyInto(*copy) ? std::move(copy) : nullptr;
}

bool FileUtil::CUCFileManager::Open(const std::wstring& path, DWORD flags) {
    return !path.empty() && path.size() <= kMaxUserFilePath && CKXFileCtrl::Open(path, flags & ~kTruncateExisting);
}
