#include "platform/store/engine/store_files.h"

#include <sddl.h>
#include <shlobj.h>

#include "platform/files/file.h"
#include "platform/files/path.h"
#include "platform/store/engine/store_log.h"
#include "platform/system/registry.h"

namespace TRVS {
namespace {

constexpr wchar_t kMutexName[] = L"Global\\KXMUTEX_KXTRVSSR0105_KXTRVS01";
constexpr DWORD kMutexTimeoutMs = 100000;

// Everyone has full access, also from low integrity; the second is for systems without integrity labels.
constexpr const wchar_t* kDescriptors[] = {L"D:(A;CI;FA;;;WD)(A;OI;FA;;;WD)S:(ML;;NW;;;LW)",
                                           L"D:(A;CI;FA;;;WD)(A;OI;FA;;;WD)"};

constexpr wchar_t kMakerFolder[] = L"\\KAVON";
constexpr wchar_t kStoreFolder[] = L"\\PRINTER";
constexpr wchar_t kDataName[] = L"\\KXTRVS01.TRD";
constexpr wchar_t kBackupName[] = L"\\KXTRVS01.TRB";

constexpr int kDataTries = 20;
constexpr int kBackupTries = 5;
constexpr int kTriesWithoutDate = 2;
constexpr DWORD kRetryStepMs = 10;

constexpr wchar_t kFailureKey[] = L"Software\\KAVON\\PRINTER\\KXTRVS";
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
    const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, kFailureKey, 0, KEY_READ, key.put());
    if (opened == ERROR_FILE_NOT_FOUND) return LockOut::kNone;
    const LockOut lockOut = opened == ERROR_SUCCESS ? JudgeFailureDate(key.get()) : LockOut::kUnreadable;
    key.reset();

    if (lockOut == LockOut::kActive) {
        LogStoreEvent(L"Warning-Prohibit to access data file in one day.");
        return lockOut;
    }
    if (lockOut == LockOut::kUnreadable) LogStoreEvent(L"Warning-Fail to read date info from registry.");
    RegDeleteKeyW(HKEY_CURRENT_USER, kFailureKey);
    return lockOut;
}

void RecordFailureDate() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (CKXRegCtrl key; key.Create(HKEY_CURRENT_USER, kFailureKey, KEY_WRITE))
        key.SetBinary(kFailureDate, BytesOf(now));
}

}  // namespace

StoreFiles::~StoreFiles() {
    if (mutex_) ReleaseMutex(mutex_.get());
}

bool StoreFiles::Lock(REGSAM access) {
    access_ = EffectiveAccess(access);
    if (access_ != KEY_READ && !IsWriteAccess(access_)) return false;

    for (const wchar_t* sddl : kDescriptors) {
        if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, descriptor_.put(), nullptr))
            break;
    }
    if (!descriptor_) return Fail(L"Error-Fail to create security attribute.");
    security_ = {sizeof security_, descriptor_.get(), FALSE};

    UniqueHandle mutex(CreateMutexW(&security_, FALSE, kMutexName));
    if (!mutex) return Fail(L"Error-Fail to create mutex.");
    // An owner that died has left the files whole, since they are only ever replaced.
    const DWORD wait = WaitForSingleObject(mutex.get(), kMutexTimeoutMs);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return Fail(L"Error-Fail to WaitForSingleObject for a mutex.");
    mutex_ = std::move(mutex);
    return CreateFolder();
}

bool StoreFiles::CreateFolder() {
    const auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE);
    if (!commonData) return Fail(L"Error-Fail to create file name 4.");
    folder_ = *commonData;
    if (!AppendIfItFits(folder_, kMakerFolder)) return Fail(L"Error-Fail to create file name 5.");
    if (!PathExists(folder_) && !CreateDirectoryW(folder_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return Fail(L"Error-Fail to create file name 6.");
    }
    if (!AppendIfItFits(folder_, kStoreFolder)) return Fail(L"Error-Fail to create file name 7.");
    if (PathExists(folder_)) return true;
    if (!CreateDirectoryW(folder_.c_str(), &security_)) {
        return GetLastError() == ERROR_ALREADY_EXISTS || Fail(L"Error-Fail to create file name 8.");
    }
    return SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_HIDDEN) || Fail(L"Error-Fail to create file name 9.");
}

std::wstring StoreFiles::PathOf(StoreFile file) const {
    return folder_ + (file == StoreFile::kData ? kDataName : kBackupName);
}

OpenedStoreFile StoreFiles::Open(StoreFile file) {
    const bool isData = file == StoreFile::kData;
    const std::wstring path = PathOf(file);
    if (path.size() >= MAX_PATH) {
        LogStoreEvent(isData ? L"Error-Fail to create file name 11." : L"Error-Fail to create file name 10.");
        return {};
    }
    const LockOut lockOut = CheckLockOut();
    if (lockOut == LockOut::kActive) return {};

    const bool writes = isData && IsWriteAccess(access_);
    const int tries = lockOut == LockOut::kUnreadable ? kTriesWithoutDate : isData ? kDataTries : kBackupTries;
    UniqueHandle handle;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        handle.reset(CreateFileW(path.c_str(), writes ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ,
                                 &security_, writes ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (handle) break;
        if (!writes && GetLastError() == ERROR_FILE_NOT_FOUND) return {.nothingStored = true};
        Sleep(kRetryStepMs * attempt);
    }
    if (!handle) {
        if (isData && lockOut == LockOut::kNone) {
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

bool StoreFiles::TryWriteData(ByteView image) {
    return SwapInNewFile(PathOf(StoreFile::kData), image, {FILE_ATTRIBUTE_HIDDEN, &security_}) == SwapResult::kDone;
}

bool StoreFiles::WriteData(ByteView image) {
    for (int attempt = 1; attempt <= kDataTries; ++attempt) {
        const SwapResult result = SwapInNewFile(PathOf(StoreFile::kData), image, {FILE_ATTRIBUTE_HIDDEN, &security_});
        if (result == SwapResult::kDone) return true;
        if (result == SwapResult::kCannotWrite) {
            LogStoreEvent(L"Error-Fail to write data file on CloseKey.");
            return Fail(L"Error-Fail to write data file entirely on CloseKey.");
        }
        Sleep(kRetryStepMs * attempt);
    }
    return Fail(L"Error-Fail to open data file on CloseKey.");
}

bool StoreFiles::Delete(StoreFile file) const {
    return DeleteFileW(PathOf(file).c_str());
}

void StoreFiles::DeleteVirtualizedCopies() {
    const auto cache = GetShellFolder(CSIDL_INTERNET_CACHE);
    auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA);
    if (!cache || !commonData || commonData->find(L':') != 1) return;
    const std::wstring folder = *cache + L"\\virtualized\\" + commonData->erase(1, 1) + kMakerFolder + kStoreFolder;
    for (const wchar_t* name : {kBackupName, kDataName}) DeleteFileW((folder + name).c_str());
}

}  // namespace TRVS
