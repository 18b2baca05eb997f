// An open file, by the flag word, its handle and the name that it was opened by.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/files/io/file_flags.h"
#include "platform/handles.h"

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
