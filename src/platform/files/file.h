// Files: whole-file reads, the one safe way to replace a file, and an open file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"

/// Whether a file or folder of that path exists.
bool PathExists(const std::wstring& path);

/// The bytes of an existing file (none for an empty one), or nothing when it cannot be read to its end.
std::optional<Bytes> ReadWholeFile(const std::wstring& path);

/// The whole of an open file, read from its start; nothing when it cannot be read to its end.
std::optional<Bytes> ReadOpenFile(HANDLE file);

/// Creates or replaces a file so that a failure leaves the earlier contents. The file keeps its access rights; where
/// the folder's rights deny replacing it, it is written in place.
bool ReplaceFileContents(const std::wstring& path, ByteView contents);

struct NewFileOptions {
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    SECURITY_ATTRIBUTES* security = nullptr;
};

enum class SwapResult { kDone, kDenied, kCannotOpen, kCannotWrite };

/// The atomic step of ReplaceFileContents: writes a temporary file beside `path` and moves it over that.
/// On failure `path` is untouched and no temporary file remains.
SwapResult SwapInNewFile(const std::wstring& path, ByteView contents, const NewFileOptions& options);

/// The flag word of CKXFileCtrl::Open. A group with no bit set means: read, shared for reading, opened or created,
/// normal.
namespace file_flag {
inline constexpr DWORD kRead = 0x1;
inline constexpr DWORD kWrite = 0x2;
inline constexpr DWORD kExecute = 0x4;
inline constexpr DWORD kAllAccess = 0x8;
inline constexpr DWORD kShareRead = 0x10;
inline constexpr DWORD kShareWrite = 0x20;
inline constexpr DWORD kShareDelete = 0x40;
inline constexpr DWORD kReadOnly = 0x100;
inline constexpr DWORD kHidden = 0x200;
inline constexpr DWORD kSystem = 0x400;
inline constexpr DWORD kDirectory = 0x800;
inline constexpr DWORD kArchive = 0x1000;
inline constexpr DWORD kNormal = 0x2000;
inline constexpr DWORD kCompressed = 0x4000;
inline constexpr DWORD kCreateNew = 0x10000;
inline constexpr DWORD kCreateAlways = 0x20000;
inline constexpr DWORD kOpenExisting = 0x40000;
inline constexpr DWORD kOpenAlways = 0x80000;
inline constexpr DWORD kTruncateExisting = 0x100000;  // adds write access and write sharing
}  // namespace file_flag

struct FileInfo {
    FILETIME creationTime;
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
    DWORD size;
    DWORD attributes;
};

/// One open file and its name. Sizes and positions are the low 32 bits.
class CKXFileCtrl {
public:
    /// Closes a file that is still open. The name is kept even when the open fails.
    bool Open(const std::wstring& path, DWORD flags);
    bool IsOpen() const { return static_cast<bool>(file_); }
    /// False when the file was not open.
    bool Close();
    /// False, deleting nothing, when the file was not open.
    bool CloseAndDelete();

    /// The number of bytes moved; 0 on failure.
    DWORD Read(void* buffer, DWORD size);
    DWORD Write(const void* data, DWORD size);
    bool Flush();

    DWORD GetSize() const;
    /// The new position; `method` is FILE_BEGIN, FILE_CURRENT or FILE_END.
    DWORD Seek(LONG distance, DWORD method);
    DWORD SeekToBegin() { return Seek(0, FILE_BEGIN); }
    DWORD SeekToEnd() { return Seek(0, FILE_END); }
    DWORD GetPosition() { return Seek(0, FILE_CURRENT); }

    const std::wstring& GetFileName() const { return name_; }
    std::optional<FileInfo> GetFileInfo() const;

    /// Replaces an existing destination.
    static bool Move(const std::wstring& source, const std::wstring& destination);

private:
    UniqueHandle file_;
    std::wstring name_;
};

namespace FileUtil {

/// The user-configuration file.
class CUCFileManager : public CKXFileCtrl {
public:
    /// Keeps the path and creates the file, empty, when it is missing. The file is left closed.
    bool Initialize(const std::wstring& path);
    /// As the base's, but the path has 1 to 520 characters and the file is never truncated by kTruncateExisting.
    bool Open(const std::wstring& path, DWORD flags);
};

}  // namespace FileUtil
