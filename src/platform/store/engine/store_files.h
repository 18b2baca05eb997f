// The store's data file and backup, and the machine-wide lock around them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"

namespace TRVS {

enum class StoreFile { kData, kBackup };

struct OpenedStoreFile {
    UniqueHandle handle;
    DWORD size = 0;
    /// Without a handle: a reader found no file or an empty one, as opposed to one that it could not get at.
    bool nothingStored = false;
};

/// Holds the store's mutex from Lock to its end, on one thread. Failures are described in the log.
class StoreFiles {
public:
    StoreFiles() = default;
    StoreFiles(const StoreFiles&) = delete;
    StoreFiles& operator=(const StoreFiles&) = delete;
    ~StoreFiles();

    /// Takes the mutex and creates the store's folder. The access is KEY_READ, KEY_WRITE, both, or KEY_ALL_ACCESS.
    bool Lock(REGSAM access);

    /// Retries for some seconds. After giving up on the data file, it refuses for a day, so that printing is not
    /// slowed.
    OpenedStoreFile Open(StoreFile file);
    /// Replaces the data file, or leaves it as it was.
    bool WriteData(ByteView image);
    /// The same in one try, and without a word in the log.
    bool TryWriteData(ByteView image);
    bool Delete(StoreFile file) const;

    /// Deletes the copies that a virtualising browser has made of both files.
    static void DeleteVirtualizedCopies();

private:
    bool CreateFolder();
    std::wstring PathOf(StoreFile file) const;

    REGSAM access_ = 0;
    UniqueLocal<void> descriptor_;
    SECURITY_ATTRIBUTES security_{};
    UniqueHandle mutex_;  // owned whenever it is set
    std::wstring folder_;
};

}  // namespace TRVS
