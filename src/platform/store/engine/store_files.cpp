#include "platform/store/engine/store_files.h"

#include <shlobj.h>

#include "platform/files/io/file_reads.h"
#include "platform/files/io/in_place_writes.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/files/rights/object_rights.h"
#include "platform/store/engine/store_log.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"

namespace TRVS {
namespace {

constexpr wchar_t kMutexName[] = L"Global\\KXMUTEX_KXTRVSSR0105_KXTRVS01";
constexpr DWORD kMutexTimeoutMs = 100000;
// Any user can hold the mutex; the spooler's own calls give up soon rather than stall printing for everyone.
constexpr DWORD kSystemMutexTimeoutMs = 2000;

// The rights that every user needs, and no more: nobody but SYSTEM and Administrators may delete, rename or
// re-secure the folders or files, add a file or folder, or take the mutex's rights, and low-integrity processes may
// not write. Everyone may take and release the mutex, list and pass the folders, and read and write the files' data.
constexpr wchar_t kFolderDescriptor[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;;0x1200a9;;;WD)";
constexpr wchar_t kFileDescriptor[] = L"O:BAD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x12008b;;;WD)";
// Without an owner, since any user may be the first to make it; the owner gets no more than everyone else.
constexpr wchar_t kMutexDescriptor[] = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x100001;;;WD)(A;;0x100001;;;OW)";
constexpr DWORD kMutexAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;
// Reading, and writing the data: GENERIC_WRITE would ask for more than the files grant.
constexpr DWORD kReadAccess = FILE_GENERIC_READ;
constexpr DWORD kWriteAccess = FILE_GENERIC_READ | FILE_WRITE_DATA;

constexpr wchar_t kMakerFolder[] = L"\\KAVON";
constexpr wchar_t kStoreFolder[] = L"\\PRINTER";
constexpr wchar_t kDataName[] = L"\\KXTRVS01.TRD";
constexpr wchar_t kBackupName[] = L"\\KXTRVS01.TRB";

constexpr int kDataTries = 20;
constexpr int kBackupTries = 5;
constexpr int kTriesWithoutDate = 2;
constexpr DWORD kRetryStepMs = 10;

constexpr wchar_t kFailureDate[] = L"DFOF";
constexpr int64_t kTicksPerDay = 86400LL * 10'000'000;
constexpr WORD kEarliestYear = 1900;

enum class LockOut { kNone, kActive, kUnreadable };

bool Fail(const wchar_t* message) {
    LogStoreEvent(message);
    return false;
}

REGSAM EffectiveAccess(REGSAM access) {
    return access == KEY_ALL_ACCESS ? access : access & (KEY_READ | KEY_WRITE);
}

bool IsWriteAccess(REGSAM access) {
    return access == KEY_WRITE || access == (KEY_READ | KEY_WRITE) || access == KEY_ALL_ACCESS;
}

bool AppendIfItFits(std::wstring& path, const wchar_t* name) {
    return path.append(name).size() < MAX_PATH;
}

bool Refuse(const wchar_t* what, const std::wstring& reason) {
    LogStoreEvent(FormatText(L"Error-Refuse %s: %s.", what, reason.c_str()).c_str());
    return false;
}

struct FolderRules {
    bool mayCreate = false;  // a caller with the machine's rights makes a missing folder
    bool resecure = false;   // at installation, such a caller also takes back a folder that someone else made
};

/// Gives a plain folder or file the machine's owner and the store's rights again, also when its rights grant the caller
/// nothing, unless it already passes the check that every open makes: some file systems read a descriptor back with
/// more rights than were written, so re-securing a sound file there would make the store refuse it. A link or mount
/// point, or a file with another name, is left alone, and then refused.
void ResecureInPlace(const std::wstring& path, const ExpectedObject& expected, const wchar_t* sddl) {
    const UniqueHandle object =
        OpenWithoutFollowing(path, {.object = expected.directory ? ObjectKind::kFolder : ObjectKind::kFile});
    const auto facts = object ? InspectObject(object.get()) : std::nullopt;
    if (facts && !RefusalReason(*facts, expected)) return;
    if (!TakeBack(path, expected.directory, sddl) && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        LogStoreEvent(L"Warning-Fail to secure the store's folder or file.");
    }
}

/// For the store's folder, which may have been made by someone else, or by an earlier version that let everyone change
/// it: its owner and rights, those of the store's own files in it, and nothing planted in it. What lies in it is
/// touched only while the folder is held and is a plain one that only the machine can change: through a link, or in a
/// folder that someone else still controls, the entries would be those of a folder of their choosing.
void ResecureStoreFolder(const std::wstring& path) {
    constexpr ExpectedObject kMachineFolder{.directory = true, .trust = Trust::kMachineOnly};
    ResecureInPlace(path, kMachineFolder, kFolderDescriptor);
    const UniqueHandle held = OpenWithoutFollowing(
        path,
        {.access = FILE_LIST_DIRECTORY, .share = FILE_SHARE_READ | FILE_SHARE_WRITE, .object = ObjectKind::kFolder});
    const auto facts = held ? InspectObject(held.get()) : std::nullopt;
    if (!facts || RefusalReason(*facts, kMachineFolder)) return;
    RemovePlantedEntries(path);
    constexpr ExpectedObject kSharedFile{.directory = false, .trust = Trust::kMachineShared};
    for (const wchar_t* name : {kDataName, kBackupName}) ResecureInPlace(path + name, kSharedFile, kFileDescriptor);
    ResecureInPlace(path + L"\\trace.log", kSharedFile, kTraceLogDescriptor);
}

/// Opens a folder of the store only when nobody but SYSTEM and Administrators can have made or changed it.
bool OpenStoreFolder(const std::wstring& path, const wchar_t* name, const FolderRules& rules, const Caller& caller,
                     bool* created = nullptr) {
    if (rules.mayCreate) {
        SecurityFromText security(kFolderDescriptor);
        if (!security) return Fail(L"Error-Fail to create security attribute.");
        const bool made = CreateDirectoryW(path.c_str(), security.attributes()) != FALSE;
        if (!made && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        if (created) *created = made;
        if (!made && rules.resecure) ResecureStoreFolder(path);
    }
    std::wstring reason;
    const UniqueHandle folder =
        OpenTrusted(path, {}, {.directory = true, .trust = Trust::kMachineOnly}, caller, &reason);
    return folder || Refuse(name, reason);
}

std::optional<int64_t> PlausibleTicks(const SYSTEMTIME& time) {
    FILETIME ticks;
    if (time.wYear < kEarliestYear || !SystemTimeToFileTime(&time, &ticks)) return std::nullopt;
    return int64_t{ticks.dwHighDateTime} << 32 | ticks.dwLowDateTime;
}

LockOut JudgeFailureDate(HKEY key) {
    SYSTEMTIME failure{};
    DWORD size = sizeof failure;
    const LONG read = RegQueryValueExW(key, kFailureDate, nullptr, nullptr, reinterpret_cast<BYTE*>(&failure), &size);
    if (read == ERROR_FILE_NOT_FOUND) return LockOut::kNone;

    SYSTEMTIME now;
    GetLocalTime(&now);
    const auto from = PlausibleTicks(failure);
    const auto to = PlausibleTicks(now);
    if (read != ERROR_SUCCESS || !from || !to) return LockOut::kUnreadable;
    return *to > *from && *to - *from < kTicksPerDay ? LockOut::kActive : LockOut::kNone;
}

/// Forgets a failure date that no longer locks the user out.
LockOut CheckLockOut() {
    UniqueKey key;
    const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, kStoreKey, 0, KEY_READ, key.put());
    if (opened == ERROR_FILE_NOT_FOUND) return LockOut::kNone;
    const LockOut lockOut = opened == ERROR_SUCCESS ? JudgeFailureDate(key.get()) : LockOut::kUnreadable;
    key.reset();

    if (lockOut == LockOut::kActive) {
        LogStoreEvent(L"Warning-Prohibit to access data file in one day.");
        return lockOut;
    }
    if (lockOut == LockOut::kUnreadable) LogStoreEvent(L"Warning-Fail to read date info from registry.");
    RegDeleteKeyW(HKEY_CURRENT_USER, kStoreKey);
    return lockOut;
}

void RecordFailureDate() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (CKXRegCtrl key; key.Create(HKEY_CURRENT_USER, kStoreKey, KEY_WRITE)) key.SetBinary(kFailureDate, BytesOf(now));
}

}  // namespace

StoreFiles::~StoreFiles() {
    heldData_.reset();  // before the next holder of the mutex opens it
    if (mutex_) ReleaseMutex(mutex_.get());
}

bool StoreFiles::Lock(REGSAM access, bool installing) {
    access_ = EffectiveAccess(access);
    if (access_ != KEY_READ && !IsWriteAccess(access_)) return false;
    caller_ = AskCaller();

    SecurityFromText security(kMutexDescriptor);
    if (!security) return Fail(L"Error-Fail to create security attribute.");
    UniqueHandle mutex(CreateMutexExW(security.attributes(), kMutexName, 0, kMutexAccess));
    if (!mutex) return Fail(L"Error-Fail to create mutex.");
    // An owner that died has left one of the files whole, since the backup is complete before the data file is
    // touched.
    const DWORD timeout = caller_.kind == CallerKind::kSystem ? kSystemMutexTimeoutMs : kMutexTimeoutMs;
    const DWORD wait = WaitForSingleObject(mutex.get(), timeout);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return Fail(L"Error-Fail to WaitForSingleObject for a mutex.");
    mutex_ = std::move(mutex);
    return OpenFolders(installing);
}

bool StoreFiles::OpenFolders(bool installing) {
    // Only the machine makes them: a folder that a user made would belong to that user, and so be refused by all
    // others.
    const FolderRules rules{.mayCreate = MayCreate(), .resecure = MayCreate() && installing};
    // The maker's folder, shared with the drivers' data folders, is made and judged in one place.
    const auto maker = MakerFolder(caller_);
    if (!maker) return Fail(L"Error-Fail to create file name 6.");
    folder_ = *maker;
    if (!AppendIfItFits(folder_, kStoreFolder)) return Fail(L"Error-Fail to create file name 7.");
    bool created = false;
    if (!OpenStoreFolder(folder_, L"PRINTER", rules, caller_, &created))
        return Fail(L"Error-Fail to create file name 8.");
    return !created || SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_HIDDEN) ||
           Fail(L"Error-Fail to create file name 9.");
}

std::wstring StoreFiles::PathOf(StoreFile file) const {
    return folder_ + (file == StoreFile::kData ? kDataName : kBackupName);
}

StoreFiles::Attempt StoreFiles::TryOpen(StoreFile file, bool writes) const {
    const bool creates = writes && MayCreate();
    SecurityFromText security(kFileDescriptor);
    if (creates && !security) {
        LogStoreEvent(L"Error-Fail to create security attribute.");
        return {.refused = true};
    }
    UniqueHandle handle =
        OpenWithoutFollowing(PathOf(file), {.access = writes ? kWriteAccess : kReadAccess,
                                            .share = FILE_SHARE_READ,
                                            .disposition = static_cast<DWORD>(creates ? OPEN_ALWAYS : OPEN_EXISTING),
                                            .flags = FILE_ATTRIBUTE_HIDDEN,
                                            .security = creates ? security.attributes() : nullptr});
    if (!handle) return {.missing = GetLastError() == ERROR_FILE_NOT_FOUND};
    // Everyone may write the data; a file that someone else made, or may delete or re-secure, or that is also
    // reached by another name, is not the store's.
    const auto facts = InspectObject(handle.get(), caller_);
    const auto reason = facts ? RefusalReason(*facts, {.directory = false, .trust = Trust::kMachineShared})
                              : std::optional<std::wstring>(L"cannot be inspected");
    if (reason) {
        Refuse(file == StoreFile::kData ? L"the data file" : L"the backup file", *reason);
        return {.refused = true};
    }
    return {.handle = std::move(handle)};
}

OpenedStoreFile StoreFiles::Open(StoreFile file) {
    const bool isData = file == StoreFile::kData;
    const std::wstring path = PathOf(file);
    if (path.size() >= MAX_PATH) {
        LogStoreEvent(isData ? L"Error-Fail to create file name 11." : L"Error-Fail to create file name 10.");
        return {};
    }
    // SYSTEM has no user whose settings could keep a lock-out, and would lose the store for everyone's printing.
    const bool locksOut = caller_.kind != CallerKind::kSystem;
    const LockOut lockOut = locksOut ? CheckLockOut() : LockOut::kNone;
    if (lockOut == LockOut::kActive) return {};

    const bool writes = isData && IsWriteAccess(access_);
    const int tries = lockOut == LockOut::kUnreadable ? kTriesWithoutDate : isData ? kDataTries : kBackupTries;
    UniqueHandle handle;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        Attempt opened = TryOpen(file, writes);
        if (opened.refused) return {};
        if (opened.handle) {
            handle = std::move(opened.handle);
            break;
        }
        if (opened.missing && (!writes || !MayCreate())) return {.nothingStored = !writes};
        Sleep(kRetryStepMs * attempt);
    }
    if (!handle) {
        if (isData && lockOut == LockOut::kNone && locksOut) {
            LogStoreEvent(L"Error-Fail to Open data file even if 20-times retry.");
            RecordFailureDate();
        }
        return {};
    }

    const DWORD size = GetFileSize(handle.get(), nullptr);
    if (size == INVALID_FILE_SIZE || (size == 0 && access_ == KEY_READ)) {
        LogStoreEvent(L"Error-Fail to get the file size.");
        return {.nothingStored = size == 0};
    }
    return {std::move(handle), size};
}

bool StoreFiles::CreateBackup() {
    return MayCreate() && TryOpen(StoreFile::kBackup, true).handle;
}

bool StoreFiles::TryWrite(StoreFile file, ByteView image) {
    const Attempt opened = TryOpen(file, true);
    // A file that is not there is as empty as it can be.
    return opened.handle ? WriteWholeFile(opened.handle.get(), image) : opened.missing && image.empty();
}

void StoreFiles::HoldData(UniqueHandle data) {
    if (IsWriteAccess(access_)) heldData_ = std::move(data);
}

bool StoreFiles::WriteData(ByteView image) {
    UniqueHandle data = std::move(heldData_), backup;
    bool ready = false;
    for (int attempt = 1; attempt <= kDataTries && !ready; ++attempt) {
        if (!data) {
            Attempt opened = TryOpen(StoreFile::kData, true);
            if (opened.refused) return false;
            if (opened.missing && !MayCreate()) return Fail(L"Error-Fail to open data file on CloseKey.");
            data = std::move(opened.handle);
        }
        // A backup that only the machine could have made and nobody has: the data file alone is written.
        Attempt opened = data ? TryOpen(StoreFile::kBackup, true) : Attempt{};
        if (opened.refused) return false;
        backup = std::move(opened.handle);
        ready = data && (backup || opened.missing);
        if (!ready) Sleep(kRetryStepMs * attempt);
    }
    if (!ready) return Fail(L"Error-Fail to open data file on CloseKey.");

    // The backup is filled here too, and first, where a store that only ever read it would leave nothing whole after
    // a write cut half-way: a reader that finds the data file cut takes the new image from the backup, and one that
    // finds the backup cut still has the earlier image in the data file.
    const auto earlier =
        SetFilePointer(data.get(), 0, nullptr, FILE_BEGIN) == 0 ? ReadOpenFile(data.get()) : std::nullopt;
    if (!earlier || (backup && !WriteWholeFile(backup.get(), image)) || !WriteWholeFile(data.get(), image)) {
        if (earlier) WriteWholeFile(data.get(), *earlier);
        LogStoreEvent(L"Error-Fail to write data file on CloseKey.");
        return Fail(L"Error-Fail to write data file entirely on CloseKey.");
    }
    return true;
}

void StoreFiles::DeleteVirtualizedCopies() {
    const auto cache = GetShellFolder(CSIDL_INTERNET_CACHE);
    auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA);
    if (!cache || !commonData || commonData->find(L':') != 1) return;
    const std::wstring folder = *cache + L"\\virtualized\\" + commonData->erase(1, 1) + kMakerFolder + kStoreFolder;
    for (const wchar_t* name : {kBackupName, kDataName}) DeleteFileW((folder + name).c_str());
}

}  // namespace TRVS
