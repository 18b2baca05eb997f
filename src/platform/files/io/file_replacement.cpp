#include "platform/files/io/file_replacement.h"

#include <optional>

#include "platform/files/io/in_place_writes.h"
#include "platform/files/path.h"
#include "platform/files/rights/object_rights.h"
#include "platform/files/rights/security.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace {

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
