// The store's data file and backup, and the machine-wide lock around them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/handles.h"
#include "platform/system/caller_rights.h"

namespace TRVS {

/// The trace log beside the store's files: everyone may read it and append to it; only SYSTEM and Administrators make,
/// delete or re-secure it.
inline constexpr wchar_t kTraceLogDescriptor[] = L"O:BAD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x12008d;;;WD)";

enum class StoreFile { kData, kBackup };

struct OpenedStoreFile {
    UniqueHandle handle;
    DWORD size = 0;
    /// Without a handle: a reader found no file or an empty one, as opposed to one that it could not get at.
    bool nothingStored = false;
};

/// Holds the store's mutex from Lock to its end, on one thread. Failures are described in the log.
///
/// Every user may read and write the data of both files, but only SYSTEM and Administrators may create, delete or
/// re-secure them and their folders; a folder or file that someone else could have made or changed is refused.
class StoreFiles {
public:
    StoreFiles() = default;
    StoreFiles(const StoreFiles&) = delete;
    StoreFiles& operator=(const StoreFiles&) = delete;
    ~StoreFiles();

    /// Takes the mutex and opens the store's folders, which a caller with the machine's rights creates when missing.
    /// The access is KEY_READ, KEY_WRITE, both, or KEY_ALL_ACCESS. When `installing`, such a caller first gives
    /// folders that are there already the store's owner and rights, and removes what may have been planted in them.
    bool Lock(REGSAM access, bool installing = false);

    /// Retries for some seconds. After giving up on the data file, it refuses for a day, so that printing is not
    /// slowed; never for SYSTEM, which has no user to ask.
    OpenedStoreFile Open(StoreFile file);
    /// Keeps a writer's data file open from reading it to writing it, so that no other open comes between.
    void HoldData(UniqueHandle data);
    /// Writes the image into the backup and then into the data file, each in place, so that a write cut at any point
    /// leaves one of them whole: the new image in the backup, or the earlier one in the data file. False leaves the
    /// data file as it was.
    bool WriteData(ByteView image);
    /// Writes the image into one file in place, in one try and without a word in the log.
    bool TryWrite(StoreFile file, ByteView image);
    /// Makes the backup when it is missing; only a caller with the machine's rights can.
    bool CreateBackup();

    /// Deletes the copies that a virtualising browser has made of both files.
    static void DeleteVirtualizedCopies();

private:
    struct Attempt {
        UniqueHandle handle;
        bool missing = false;
        bool refused = false;  // not the store's file: no use trying again
    };

    bool MayCreate() const { return caller_.kind != CallerKind::kUser; }
    bool OpenFolders(bool installing);
    std::wstring PathOf(StoreFile file) const;
    Attempt TryOpen(StoreFile file, bool writes) const;

    REGSAM access_ = 0;
    /// Who the caller is, asked once for this opening: its folders and files are judged for it.
    Caller caller_;
    UniqueHandle mutex_;  // owned whenever it is set
    UniqueHandle heldData_;
    std::wstring folder_;
};

}  // namespace TRVS
