// Files: whole-file reads, the one safe way to replace a file, and an open file.
#pragma once

#include <windows.h>

#include <memory>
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
/// A read-only view of the whole of an open file, through one mapping, held until this object goes.
class MappedFile {
public:
    /// Nothing when the file cannot be mapped; a file of no bytes gives an empty view.
    static std::optional<MappedFile> Map(HANDLE file);
    ByteView bytes() const { return ViewOf(view_.get(), size_); }

private:
    MappedFile(UniqueView view, size_t size) : view_(std::move(view)), size_(size) {}

    UniqueView view_;
    size_t size_ = 0;
};
/// Makes `contents` the whole of an open file, on the disk, writing over what is there.
bool WriteWholeFile(HANDLE file, ByteView contents);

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

/// An open file and the name it was opened by. Sizes and positions are the low 32 bits.
class IFile {
public:
    virtual ~IFile() = default;

    /// Another object of the same kind on a duplicate of the handle (inheritable, with the same access) and a copy
    /// of the name; null when the file is not open or the handle cannot be duplicated.
    virtual std::unique_ptr<IFile> Clone() const = 0;
    /// Closes a file that is still open. The name is kept even when the open fails.
    virtual bool Open(const std::wstring& path, DWORD flags) = 0;
    /// False when the file was not open.
    virtual bool Close() = 0;
    /// False, deleting nothing, when the file was not open.
    virtual bool CloseAndDelete() = 0;

    /// The number of bytes moved; 0 on failure.
    virtual DWORD Read(void* buffer, DWORD size) = 0;
    virtual DWORD Write(const void* data, DWORD size) = 0;
    virtual bool Flush() = 0;

    virtual DWORD GetSize() const = 0;
    /// The new position; `method` is FILE_BEGIN, FILE_CURRENT or FILE_END.
    virtual DWORD Seek(LONG distance, DWORD method) = 0;
    DWORD SeekToBegin() { return Seek(0, FILE_BEGIN); }
    DWORD SeekToEnd() { return Seek(0, FILE_END); }
    DWORD GetPosition() { return Seek(0, FILE_CURRENT); }

    virtual const std::wstring& GetFileName() const = 0;
    virtual std::optional<FileInfo> GetFileInfo() const = 0;
};

/// The general file.
class CKXFileCtrl : public IFile {
public:
    std::unique_ptr<IFile> Clone() const override;
    bool Open(const std::wstring& path, DWORD flags) override;
    bool IsOpen() const { return static_cast<bool>(file_); }
    bool Close() override;
    bool CloseAndDelete() override;

    DWORD Read(void* buffer, DWORD size) override;
    DWORD Write(const void* data, DWORD size) override;
    bool Flush() override;

    DWORD GetSize() const override;
    DWORD Seek(LONG distance, DWORD method) override;

    const std::wstring& GetFileName() const override { return name_; }
    /// Replaces the kept name; false when the copy cannot be made.
    bool SetName(const std::wstring& name);
    std::optional<FileInfo> GetFileInfo() const override;

    /// Replaces an existing destination.
    static bool Move(const std::wstring& source, const std::wstring& destination);

protected:
    /// Gives `copy` a duplicate of the handle and the name.
    bool CopyInto(CKXFileCtrl& copy) const;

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
    std::unique_ptr<IFile> Clone() const override;
    /// As the base's, but the path has 1 to 520 characters and the file is never truncated by kTruncateExisting.
    bool Open(const std::wstring& path, DWORD flags) override;
};

}  // namespace FileUtil
