// Who may do what with the store's folders, files and mutex, as the driver asks for it. The file system here neither
// keeps nor enforces the rights that files are made with, so the tests read the descriptors that the driver passes
// and the access it asks for, and make the calls that inspect an object answer what a planted one would.
#include <windows.h>
#include <aclapi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <map>
#include <set>

#include "harness/print_system.h"
#include "platform/files/ini.h"
#include "platform/files/io/file_ctrl.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/rights/object_rights.h"
#include "platform/store/engine/store_engine.h"
#include "platform/system/caller_rights.h"
#include "platform/trace/trace.h"
#include "platform/trace/trace_log.h"
#include "platform/trace/trace_mode.h"
#include "tests/platform/store_fixture.h"
#include "tests/support/rights_stand_in.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// The buffer starts at the largest size a SID can have and is cut to the size that the call
// reports.
Bytes WellKnownSid(WELL_KNOWN_SID_TYPE type) {
    Bytes sid(SECURITY_MAX_SID_SIZE);
    DWORD size = SECURITY_MAX_SID_SIZE;
    CreateWellKnownSid(type, nullptr, sid.data(), &size);
    sid.resize(size);
    return sid;
}

// The text must be a valid SID, as the conversion is not checked. The bytes are copied out before
// `owned` frees the system's memory.
Bytes SidFromText(const wchar_t* text) {
    PSID sid = nullptr;
    ConvertStringSidToSidW(text, &sid);
    const UniqueLocal<void> owned(sid);
    const auto* first = static_cast<const uint8_t*>(sid);
    return Bytes(first, first + GetLengthSid(sid));
}

// Empty if there is no descriptor. The copy is one block of bytes, which holds owner and lists
// only if the descriptor is self-relative; an absolute one would leave pointers to memory of the
// caller.
Bytes CopyDescriptor(const SECURITY_ATTRIBUTES* security) {
    if (!security || !security->lpSecurityDescriptor) return {};
    const auto* first = static_cast<const uint8_t*>(security->lpSecurityDescriptor);
    return Bytes(first, first + GetSecurityDescriptorLength(security->lpSecurityDescriptor));
}

// Generic rights are spelled out with these tables before masks are compared, since GENERIC_READ
// and FILE_GENERIC_READ share no bits although they mean the same for a file.
constexpr GENERIC_MAPPING kFileMapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
constexpr GENERIC_MAPPING kMutexMapping{STANDARD_RIGHTS_READ | MUTANT_QUERY_STATE, STANDARD_RIGHTS_WRITE,
                                        STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, MUTANT_ALL_ACCESS};

// Rights that are already specific pass unchanged. The mapping is copied because MapGenericMask
// takes a pointer to one that is not const.
ACCESS_MASK Mapped(ACCESS_MASK access, const GENERIC_MAPPING& mapping) {
    GENERIC_MAPPING copy = mapping;
    MapGenericMask(&access, &copy);
    return access;
}

/// What the descriptor's DACL lets a user who is neither SYSTEM nor an administrator do, the owner included.
ACCESS_MASK GrantedToUsers(const Bytes& descriptor, const GENERIC_MAPPING& mapping) {
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (descriptor.empty() ||
        !GetSecurityDescriptorDacl(const_cast<uint8_t*>(descriptor.data()), &present, &dacl, &defaulted)) {
        return MAXDWORD;  // no descriptor: what the folder above hands down, which the driver does not decide
    }
    // Without a DACL, or with a null one, Windows grants everyone full access. An empty list is
    // different: it has no entries and grants nothing, which the loop below yields as 0.
    if (!present || !dacl) return mapping.GenericAll;
    ACCESS_MASK granted = 0;
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        GetAce(dacl, index, &entry);
        const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        // Entries that deny are passed over, so the result is the most that the list could grant.
        // Entries that are only inherited say nothing about the object itself.
        if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE || (ace->Header.AceFlags & INHERIT_ONLY_ACE)) continue;
        // The SID begins in this member and runs on past the end of the structure, so it is used
        // by its address.
        auto* sid = const_cast<DWORD*>(&ace->SidStart);
        if (IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid)) continue;
        // Mapped entry by entry, so that a list written with generic rights gives the same sum as
        // one written with specific ones.
        granted |= Mapped(ace->Mask, mapping);
    }
    return granted;
}

// What matters about a descriptor beside the rights it grants. A protected one takes no entries
// from the folder above, and the owner counts because an owner may change the DACL whatever it
// says.
struct DescriptorShape {
    bool isProtected = false;
    bool machineOwner = false;
    bool label = false;  // an integrity label, which lets low-integrity processes in
};

DescriptorShape ShapeOf(const Bytes& descriptor) {
    // All three stay false, so a test that expects protection or a machine owner fails for an
    // object made without a descriptor.
    if (descriptor.empty()) return {};
    auto* sd = const_cast<uint8_t*>(descriptor.data());
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(sd, &control, &revision);
    PSID owner = nullptr;
    BOOL defaulted = FALSE, present = FALSE;
    GetSecurityDescriptorOwner(sd, &owner, &defaulted);
    ACL* sacl = nullptr;
    // `sacl` is meaningful only if `present` is set, so that is tested first below. The type of
    // the entries is not looked at: one entry of whatever kind counts as a label.
    GetSecurityDescriptorSacl(sd, &present, &sacl, &defaulted);
    return {.isProtected = (control & SE_DACL_PROTECTED) != 0,
            .machineOwner = owner && (IsWellKnownSid(owner, WinLocalSystemSid) ||
                                      IsWellKnownSid(owner, WinBuiltinAdministratorsSid)),
            .label = present && sacl && sacl->AceCount != 0};
}

/// `kDeniesTheMachine`: its own rights let nobody but its maker open it, SYSTEM included.
enum class Planted { kReparsePoint, kSecondLink, kForeignOwner, kDeniesTheMachine };

// One record serves four lists. For a mutex `path` holds its name, and for a change of rights
// `access` holds the SECURITY_INFORMATION bits. `caller` is who the test posed as at the time of
// the call.
struct FileOpen {
    std::wstring path;
    DWORD access, share, disposition, flags;
    Bytes descriptor;
    CallerKind caller;
};

/// Records what the driver asks of the file system and the mutex, and answers for the caller and for planted objects.
/// An object that the driver made with a descriptor keeps it, as on a file system that keeps rights.
class StoreRights : public Store {
protected:
    // The patched functions are static and reach the fixture through `active` without checking it.
    // The patches are members and so already in place here; no patched function may be called
    // before this line has run.
    StoreRights() { active = this; }
    ~StoreRights() override { active = nullptr; }

    // The patch knows only an untyped address, so the type must be named exactly, as decltype of
    // the very function that was patched.
    template <class Function>
    static Function Original(const harness::ImportPatch& patch) {
        return reinterpret_cast<Function>(patch.Original());
    }

    // Refusals come first and are not recorded; each call that gets through to the real function
    // is, even if that fails.
    static HANDLE WINAPI OnCreateFile(const wchar_t* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                                      DWORD disposition, DWORD flags, HANDLE model) {
        if (const auto planted = active->planted_.find(path);
            planted != active->planted_.end() && planted->second == Planted::kDeniesTheMachine) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        // Rights that grant the machine nothing but what the folder above and taking the owner give.
        constexpr DWORD kWithoutRights = DELETE | FILE_READ_ATTRIBUTES | WRITE_OWNER | SYNCHRONIZE;
        // One bit outside the four is enough for a refusal: DELETE | WRITE_OWNER passes,
        // WRITE_OWNER | READ_CONTROL does not. Generic bits are refused as well, since they are
        // not mapped here.
        if (active->grantsNothing_.contains(path) && (access & ~kWithoutRights)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        const HANDLE file = Original<decltype(&CreateFileW)>(active->createFile_)(path, access, share, security,
                                                                                  disposition, flags, model);
        // Read at once, because the bookkeeping below could change it, and put back before
        // returning. CreateFileW reports ERROR_ALREADY_EXISTS even on success, and callers may
        // rely on that.
        const DWORD error = GetLastError();
        active->opens.push_back({path, access, share, disposition, flags, CopyDescriptor(security), active->caller});
        if (file != INVALID_HANDLE_VALUE) {
            // Entries stay after a handle is closed; when the system gives out the same value
            // again, the new path replaces the old one.
            active->paths_[file] = path;
            // Windows ignores the descriptor when the file is already there, so it is kept only
            // for a file that this call made.
            if (disposition != OPEN_EXISTING && error != ERROR_ALREADY_EXISTS) active->Keep(path, security);
        }
        SetLastError(error);
        return file;
    }
    static BOOL WINAPI OnCreateDirectory(const wchar_t* path, SECURITY_ATTRIBUTES* security) {
        // Recorded even if the folder exists and the call fails, but the descriptor is kept only
        // for a folder really made.
        active->folders.push_back({path, 0, 0, 0, 0, CopyDescriptor(security), active->caller});
        if (!Original<decltype(&CreateDirectoryW)>(active->createDirectory_)(path, security)) return FALSE;
        active->Keep(path, security);
        return TRUE;
    }
    static HANDLE WINAPI OnCreateMutex(SECURITY_ATTRIBUTES* security, const wchar_t* name, DWORD flags, DWORD access) {
        active->mutexes.push_back({name, access, 0, 0, flags, CopyDescriptor(security), active->caller});
        return Original<decltype(&CreateMutexExW)>(active->createMutex_)(security, name, flags, access);
    }
    // Changes the finished answer in place; a file without a mark keeps what the system said.
    static void OnFileInformation(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
        if (const auto planted = active->PlantedAt(file)) {
            if (planted == Planted::kReparsePoint) info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            if (planted == Planted::kSecondLink) info.nNumberOfLinks = 2;
        }
    }
    static DWORD WINAPI OnSecurityInfo(HANDLE object, SE_OBJECT_TYPE type, SECURITY_INFORMATION what, PSID* owner,
                                       PSID* group, PACL* dacl, PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) {
        // The real call goes first, so that the descriptor which the caller has to free is a real
        // one. Owner and DACL are then pointed into the fixture's own memory, which the caller
        // must not free.
        const DWORD result = Original<decltype(&GetSecurityInfo)>(active->securityInfo_)(object, type, what, owner,
                                                                                         group, dacl, sacl, descriptor);
        if (result != ERROR_SUCCESS) return result;
        const auto path = active->paths_.find(object);
        // Two steps lead from the handle to the path and on to its descriptor. A handle that did
        // not come from OnCreateFile has no path and keeps the real answer.
        const auto kept = path != active->paths_.end() ? active->kept_.find(path->second) : active->kept_.end();
        if (kept != active->kept_.end()) {
            BOOL present = FALSE, defaulted = FALSE;
            if (owner) GetSecurityDescriptorOwner(kept->second.data(), owner, &defaulted);
            if (dacl) GetSecurityDescriptorDacl(kept->second.data(), &present, dacl, &defaulted);
        }
        // Last, so that a planted owner wins over the one in a kept descriptor.
        if (owner && active->PlantedAt(object) == Planted::kForeignOwner) *owner = active->foreignSid_.data();
        return result;
    }
    static BOOL WINAPI OnTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* buffer, DWORD size,
                                          DWORD* needed) {
        // Counted before the size is looked at, so a query for the size and the read after it
        // would count as two.
        if (kind == TokenUser) ++active->callerAsked;
        // An ordinary user's groups hold no Administrators group.
        if (kind == TokenGroups && active->caller == CallerKind::kUser) {
            return testsupport::AnswerTokenGroups({{L"S-1-1-0"}}, buffer, size, needed);
        }
        // SYSTEM's SID, S-1-5-18, takes 12 bytes, so it fits the 16 asked for behind the
        // structure. With a smaller buffer the real call answers and reports its error and size.
        if (kind != TokenUser || active->caller != CallerKind::kSystem || size < sizeof(TOKEN_USER) + 16) {
            return Original<decltype(&GetTokenInformation)>(active->tokenInformation_)(token, kind, buffer, size,
                                                                                       needed);
        }
        auto* user = static_cast<TOKEN_USER*>(buffer);
        // The SID is put into the caller's buffer behind the structure, as the real call does, so
        // it lives as long as the answer.
        auto* sid = reinterpret_cast<uint8_t*>(user + 1);
        std::ranges::copy(active->systemSid_, sid);
        *user = {{sid, 0}};
        *needed = sizeof(TOKEN_USER) + static_cast<DWORD>(active->systemSid_.size());
        return TRUE;
    }
    static BOOL WINAPI OnDeleteFile(const wchar_t* path) {
        active->removals.push_back(path);
        return Original<decltype(&DeleteFileW)>(active->deleteFile_)(path);
    }
    static BOOL WINAPI OnMoveFile(const wchar_t* from, const wchar_t* to, DWORD flags) {
        // The target is noted, being the name whose file could be replaced. A move without a
        // target deletes the source, so then the source is noted.
        active->removals.push_back(to ? to : from);
        return Original<decltype(&MoveFileExW)>(active->moveFile_)(from, to, flags);
    }
    static BOOL WINAPI OnSetInformation(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, void* data, DWORD size) {
        // Deleting and renaming by handle are noted under the path that the handle was opened
        // with; other kinds just pass through.
        if (kind == FileDispositionInfo || kind == FileRenameInfo) {
            active->removals.push_back(active->paths_[file]);
            active->planted_.erase(active->paths_[file]);  // what comes under that name later is another file
        }
        return Original<decltype(&SetFileInformationByHandle)>(active->setInformation_)(file, kind, data, size);
    }

    // The real function is not called and the answer is always success. What was set is recorded,
    // and from then on OnSecurityInfo reports it for this path.
    static DWORD WINAPI OnSetSecurity(HANDLE object, SE_OBJECT_TYPE, SECURITY_INFORMATION what, PSID owner, PSID,
                                      PACL dacl, PACL) {
        // Answered as a file system that keeps rights would, which this one does not.
        const std::wstring path = active->paths_[object];
        SECURITY_DESCRIPTOR absolute;
        InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorOwner(&absolute, owner, FALSE);
        // Where the driver sets the owner alone and passes no DACL, this records a null one, which
        // reads as full access. So a test may judge the rights only if `what` names the DACL.
        SetSecurityDescriptorDacl(&absolute, TRUE, dacl, FALSE);
        // Protection is asked for in `what`, not in the list, so it has to be carried over into
        // the control bits, where ShapeOf looks for it.
        if (what & PROTECTED_DACL_SECURITY_INFORMATION) {
            SetSecurityDescriptorControl(&absolute, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
        }
        DWORD size = 0;
        // Fails on purpose and only yields the size. The self-relative form is needed because the
        // parts belong to the caller, while the record must outlast the call.
        MakeSelfRelativeSD(&absolute, nullptr, &size);
        Bytes descriptor(size);
        MakeSelfRelativeSD(&absolute, descriptor.data(), &size);
        active->resecured.push_back({path, what, 0, 0, 0, descriptor, active->caller});
        active->kept_[path] = std::move(descriptor);
        // With new rights the object no longer counts as planted.
        active->planted_.erase(path);
        if (what & OWNER_SECURITY_INFORMATION) active->grantsNothing_.erase(path);  // the owner may set the rights
        return ERROR_SUCCESS;
    }

    // Nothing comes back for an unknown handle or an unmarked path. An empty optional equals no
    // enumerator, so callers can compare the result directly.
    std::optional<Planted> PlantedAt(HANDLE object) const {
        const auto path = paths_.find(object);
        if (path == paths_.end()) return std::nullopt;
        const auto planted = planted_.find(path->second);
        return planted != planted_.end() ? std::optional(planted->second) : std::nullopt;
    }
    // Marks are found by the exact text that the driver passes to CreateFileW, upper and lower
    // case included. A second mark for a path replaces the first.
    void Plant(const std::wstring& path, Planted what) { planted_[path] = what; }
    void GrantNothingToTheMachine(const std::wstring& path) { grantsNothing_.insert(path); }
    /// What a file system that keeps rights would answer later for an object made with this descriptor.
    void Keep(const std::wstring& path, const SECURITY_ATTRIBUTES* security) {
        // An object made without a descriptor leaves an older entry for its path as it is.
        if (Bytes descriptor = CopyDescriptor(security); !descriptor.empty()) kept_[path] = std::move(descriptor);
    }
    // Takes away only the marks; kept descriptors and the paths in `grantsNothing_` stay.
    void ClearPlanted() { planted_.clear(); }

    /// The machine makes the store at installation, holding "v" = 7 below "A".
    void Install() {
        // The caller is still the administrator afterwards, so a test that needs another one sets
        // it after this call.
        caller = CallerKind::kAdministrator;
        ASSERT_EQ(engine.PrepareStore(KEY_WRITE), ERROR_SUCCESS);
        ASSERT_TRUE(store.SetDwordValue(L"A", L"v", 7));
    }

    /// Turns the store's log on, in a folder of the test's own.
    void LogTo(const harness::TempFolder& temp) {
        // The root must be private before the key is made, or the setting would land in the
        // machine's real registry.
        machine_.emplace(HKEY_LOCAL_MACHINE);
        CKXRegCtrl key;
        key.Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KAVON\\PRINTER\\KXTRVS");
        key.SetDword(L"LogOutput", 1);
        logFolder_ = temp / L"";
    }
    static DWORD WINAPI OnTempPath(DWORD, wchar_t* path) {
        // Like GetTempPathW, returns the length without the terminator. Unless LogTo ran the
        // folder is empty and the result 0, which for that function means failure.
        return static_cast<DWORD>(wcslen(wcscpy(path, active->logFolder_.c_str())));
    }
    std::vector<std::wstring> LogLines(const harness::TempFolder& temp) const {
        std::vector<std::wstring> lines;
        for (const std::wstring& entry : ReadIniSection(L"KXTRVSLog", temp / L"KXTRVS01.LOG")) lines.push_back(entry);
        return lines;
    }

    // The prefix comes from the folder above `folder`, so paths beside PRINTER count as well as
    // those in it.
    bool IsStorePath(const std::wstring& path) const { return path.starts_with(FolderOf(folder)); }

    // One pointer for all, which is enough because googletest has one fixture object alive at a
    // time.
    static inline StoreRights* active = nullptr;
    // For kAdministrator the real token answers, so tests that need the machine's rights must run
    // in an administrator's process. The other two kinds are played by OnTokenInformation.
    CallerKind caller = CallerKind::kAdministrator;
    /// How often the token's user was read: once for each time that the driver asks who the caller is.
    int callerAsked = 0;
    std::vector<FileOpen> opens, folders, mutexes, resecured;
    // Deletions, moves and renames in the order of the calls, by path or by handle alike.
    std::vector<std::wstring> removals;

private:
    std::map<HANDLE, std::wstring> paths_;
    std::map<std::wstring, Planted> planted_;
    // OnSecurityInfo hands out pointers into these bytes. Adding other paths does not move them,
    // but a new descriptor for the same path ends them.
    std::map<std::wstring, Bytes> kept_;
    std::set<std::wstring> grantsNothing_;
    Bytes systemSid_ = WellKnownSid(WinLocalSystemSid);
    // An account of a made-up domain, neither SYSTEM nor the Administrators group.
    Bytes foreignSid_ = SidFromText(L"S-1-5-21-1-2-3-1001");
    // Made only by LogTo. As a member of the derived class it goes before the private
    // HKEY_CURRENT_USER of the base, in which its key lies.
    std::optional<PrivateRegistry> machine_;
    std::wstring logFolder_;

    // The patches come after the state that their functions use, so they are made last and
    // destroyed first.
    harness::ImportPatch createFile_{"CreateFileW", reinterpret_cast<void*>(&OnCreateFile)};
    harness::ImportPatch createDirectory_{"CreateDirectoryW", reinterpret_cast<void*>(&OnCreateDirectory)};
    harness::ImportPatch createMutex_{"CreateMutexExW", reinterpret_cast<void*>(&OnCreateMutex)};
    testsupport::FileInformationStandIn fileInformation_{&OnFileInformation};
    harness::ImportPatch securityInfo_{"GetSecurityInfo", reinterpret_cast<void*>(&OnSecurityInfo)};
    harness::ImportPatch tokenInformation_{"GetTokenInformation", reinterpret_cast<void*>(&OnTokenInformation)};
    harness::ImportPatch deleteFile_{"DeleteFileW", reinterpret_cast<void*>(&OnDeleteFile)};
    harness::ImportPatch moveFile_{"MoveFileExW", reinterpret_cast<void*>(&OnMoveFile)};
    harness::ImportPatch setInformation_{"SetFileInformationByHandle", reinterpret_cast<void*>(&OnSetInformation)};
    harness::ImportPatch tempPath_{"GetTempPathW", reinterpret_cast<void*>(&OnTempPath)};
    harness::ImportPatch setSecurity_{"SetSecurityInfo", reinterpret_cast<void*>(&OnSetSecurity)};
};

TEST_F(StoreRights, TheLayerAnswersForTheCaller) {
    // Asked of the thread's own token, which needs no duplicate.
    Bytes administrators = WellKnownSid(WinBuiltinAdministratorsSid);
    BOOL member = FALSE;
    ASSERT_TRUE(CheckTokenMembership(nullptr, administrators.data(), &member));
    // No caller is played yet, so the expected answer depends on the account that runs the tests.
    EXPECT_EQ(CurrentCaller(), member ? CallerKind::kAdministrator : CallerKind::kUser);
    caller = CallerKind::kUser;
    EXPECT_EQ(CurrentCaller(), CallerKind::kUser);
    caller = CallerKind::kSystem;
    EXPECT_EQ(CurrentCaller(), CallerKind::kSystem);
}

TEST_F(StoreRights, AnOpeningAsksWhoTheCallerIsOnceForItsFoldersAndFile) {
    Install();
    for (const CallerKind who : {CallerKind::kUser, CallerKind::kAdministrator, CallerKind::kSystem}) {
        caller = who;
        // Install has asked already, so the count starts again for each opening.
        callerAsked = 0;
        EXPECT_EQ(TryEngine(L"A"), ERROR_SUCCESS);
        EXPECT_EQ(callerAsked, 1) << static_cast<int>(who);
    }
}

TEST_F(StoreRights, EveryoneElseMayOnlyReadAndWriteTheData) {
    Install();
    for (const CallerKind who : {CallerKind::kUser, CallerKind::kSystem}) {
        caller = who;
        EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u);
        // Changed to 8 and back to 7, so the second caller starts from the same value.
        EXPECT_TRUE(store.SetDwordValue(L"A", L"v", 8));
        EXPECT_EQ(TryEngine(L"A", KEY_WRITE), ERROR_SUCCESS);
        EXPECT_TRUE(store.SetDwordValue(L"A", L"v", 7));
    }

    // In the folders users may read and pass through, but not add or delete anything. In the files
    // they may overwrite data, but without FILE_APPEND_DATA or DELETE.
    const ACCESS_MASK folderGrant = FILE_GENERIC_READ | FILE_TRAVERSE;
    const ACCESS_MASK fileGrant = FILE_GENERIC_READ | FILE_WRITE_DATA;
    ASSERT_FALSE(folders.empty());
    for (const FileOpen& made : folders) {
        EXPECT_NE(made.caller, CallerKind::kUser) << "only the machine makes the folders";
        EXPECT_EQ(GrantedToUsers(made.descriptor, kFileMapping), folderGrant);
        const DescriptorShape shape = ShapeOf(made.descriptor);
        EXPECT_TRUE(shape.isProtected && shape.machineOwner && !shape.label);
    }
    // What each path grants, filled with the files by the first loop before the second one looks
    // them up. A path that is not in it yields 0, so whatever a user asks for there fails the
    // test.
    std::map<std::wstring, ACCESS_MASK> granted{{folder, folderGrant},
                                                {folder.substr(0, folder.rfind(L'\\')), folderGrant}};
    for (const FileOpen& open : opens) {
        if (!IsStorePath(open.path) || open.disposition == OPEN_EXISTING) continue;
        EXPECT_NE(open.caller, CallerKind::kUser) << "only the machine makes the files";
        EXPECT_EQ(GrantedToUsers(open.descriptor, kFileMapping), fileGrant);
        const DescriptorShape shape = ShapeOf(open.descriptor);
        EXPECT_TRUE(shape.isProtected && shape.machineOwner && !shape.label);
        granted[open.path] = fileGrant;
    }
    EXPECT_TRUE(granted.contains(dataFile) && granted.contains(backupFile));
    for (const FileOpen& open : opens) {
        if (!IsStorePath(open.path)) continue;
        EXPECT_TRUE(open.flags & FILE_FLAG_OPEN_REPARSE_POINT) << "no link is followed";
        if (open.caller != CallerKind::kUser) continue;
        EXPECT_EQ(open.disposition, static_cast<DWORD>(OPEN_EXISTING));
        // Mapped to single bits: a user who asked for GENERIC_WRITE would fail here, since that
        // includes FILE_APPEND_DATA, which the files do not grant.
        const ACCESS_MASK asked = Mapped(open.access, kFileMapping);
        EXPECT_EQ(asked & ~granted[open.path], 0u) << "a user asks only for what the store grants";
    }
    EXPECT_TRUE(removals.empty()) << "written in place, never replaced or deleted";

    ASSERT_FALSE(mutexes.empty());
    for (const FileOpen& mutex : mutexes) {
        EXPECT_EQ(mutex.path, L"Global\\KXMUTEX_KXTRVSSR0105_KXTRVS01");
        // Waiting needs SYNCHRONIZE; the driver asks for no more than the descriptor grants, so
        // users can open a mutex that the machine made.
        EXPECT_EQ(mutex.access, static_cast<DWORD>(SYNCHRONIZE | MUTEX_MODIFY_STATE));
        EXPECT_EQ(GrantedToUsers(mutex.descriptor, kMutexMapping),
                  static_cast<DWORD>(SYNCHRONIZE | MUTEX_MODIFY_STATE));
        EXPECT_FALSE(ShapeOf(mutex.descriptor).label);
    }
}

TEST_F(StoreRights, RefusesAFolderOrFileThatSomeoneElseCouldHaveMadeOrChanged) {
    const harness::TempFolder temp;
    LogTo(temp);
    Install();
    const std::wstring maker = folder.substr(0, folder.rfind(L'\\'));
    // `path` is a reference, so that a case can be recognised by the address of its string.
    // `readable` is about reading only; writing is refused in every case, even when just the
    // backup file is planted.
    const struct {
        const std::wstring& path;
        Planted what;
        bool readable;
        const wchar_t* line;
    } cases[] = {
        {maker, Planted::kReparsePoint, false, L"Error-Refuse KAVON: is a reparse point."},
        {maker, Planted::kForeignOwner, false, L"Error-Refuse KAVON: has a foreign owner."},
        {folder, Planted::kForeignOwner, false, L"Error-Refuse PRINTER: has a foreign owner."},
        {dataFile, Planted::kSecondLink, false, L"Error-Refuse the data file: has 2 links."},
        {dataFile, Planted::kReparsePoint, false, L"Error-Refuse the data file: is a reparse point."},
        {dataFile, Planted::kForeignOwner, false, L"Error-Refuse the data file: has a foreign owner."},
        {backupFile, Planted::kSecondLink, true, L"Error-Refuse the backup file: has 2 links."},
    };
    for (const CallerKind who : {CallerKind::kUser, CallerKind::kSystem}) {
        for (const auto& c : cases) {
            if (who == CallerKind::kSystem && &c.path == &maker) continue;  // taken back, below
            const std::string what = harness::Utf8(c.line) + (who == CallerKind::kUser ? " as a user" : " as SYSTEM");
            Plant(c.path, c.what);
            caller = who;
            EXPECT_EQ(store.QueryDwordValue(L"A", L"v").has_value(), c.readable) << what;
            EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 8)) << what;
            // SYSTEM's log would be in a temporary folder of its own.
            if (who == CallerKind::kUser) {
                EXPECT_THAT(LogLines(temp), Contains(HasSubstr(std::wstring(c.line)))) << what;
            }
            ClearPlanted();
            // With the marks gone the administrator finds 7 through the store and in the file, so
            // the refused write of 8 left no trace and the refusal does not last.
            caller = CallerKind::kAdministrator;
            EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u) << what;
            EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7)) << what;
        }
    }
}

TEST_F(StoreRights, InstallationTakesBackFoldersThatSomeoneElseMadeFirst) {
    const std::wstring maker = folder.substr(0, folder.rfind(L'\\'));
    const std::wstring planted = folder + L"\\KXTRVS01.TRB", plain = folder + L"\\notes.txt";
    // The closing backslash makes CreateTree create the last folder too, since it takes what
    // follows the last one for a file name.
    CKXDirCtrl::CreateTree(folder + L"\\");
    harness::PutFile(planted, "");
    harness::PutFile(plain, "");
    Plant(maker, Planted::kForeignOwner);
    Plant(folder, Planted::kForeignOwner);
    Plant(planted, Planted::kSecondLink);
    // Until its owner is taken, the folder can be opened with hardly more than WRITE_OWNER.
    // Installation therefore has to set the owner first and the rights in a second step.
    GrantNothingToTheMachine(folder);
    // The data file of an earlier version, which let everyone do everything with it.
    Put(dataFile, OneValue(5));
    // Owned by the Administrators but with full access for Everyone, so this file is wrong by its
    // rights and not by its owner.
    SecurityFromText everyone(L"O:BAD:(A;;FA;;;WD)");
    Keep(dataFile, everyone.attributes());
    // Writing the data file above may have been noted as a removal, so the list starts empty here.
    removals.clear();

    caller = CallerKind::kUser;
    EXPECT_EQ(engine.PrepareStore(KEY_WRITE), ERROR_SUCCESS);
    EXPECT_TRUE(resecured.empty()) << "a user takes nothing back";
    caller = CallerKind::kAdministrator;
    EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 1)) << "only installation takes the store's own folder back";
    // The refused write may have secured the maker's folder, but no other path.
    for (const FileOpen& set : resecured) EXPECT_EQ(set.path, maker) << "any machine context takes back the maker's";

    caller = CallerKind::kSystem;
    EXPECT_EQ(engine.PrepareStore(KEY_WRITE), ERROR_SUCCESS);
    std::map<std::wstring, ACCESS_MASK> granted;
    for (const FileOpen& set : resecured) {
        const DescriptorShape shape = ShapeOf(set.descriptor);
        EXPECT_TRUE(shape.machineOwner) << harness::Utf8(set.path);
        // In these records `access` holds what was set. A step that set the owner alone has no
        // rights to judge.
        if (!(set.access & DACL_SECURITY_INFORMATION)) continue;  // the owner, taken first
        EXPECT_TRUE(shape.isProtected) << harness::Utf8(set.path);
        granted[set.path] = GrantedToUsers(set.descriptor, kFileMapping);
    }
    // The whole map is compared, so securing one more path, such as the plain file, would fail as
    // well. If a path was set more than once, its last rights count.
    EXPECT_EQ(granted, (std::map<std::wstring, ACCESS_MASK>{{maker, FILE_GENERIC_READ | FILE_TRAVERSE},
                                                            {folder, FILE_GENERIC_READ | FILE_TRAVERSE},
                                                            {dataFile, FILE_GENERIC_READ | FILE_WRITE_DATA}}));
    // The planted file is the backup file by its name; "notes.txt" carries no mark and has to
    // survive.
    EXPECT_THAT(removals, testing::ElementsAre(planted)) << "removed by its handle";
    EXPECT_TRUE(PathExists(plain));
    caller = CallerKind::kUser;
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 5u) << "the values of the earlier version stay";
    EXPECT_TRUE(store.SetDwordValue(L"A", L"v", 1));
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 1u);
}

TEST_F(StoreRights, InstallationTouchesNothingInAFolderThatItCannotTakeBack) {
    // A link, say, that nobody but its maker may open and so nobody may remove: what it names is theirs to choose.
    Install();
    const std::wstring twoNames = folder + L"\\service.dll";
    harness::PutFile(twoNames, "");
    Plant(twoNames, Planted::kSecondLink);
    Plant(dataFile, Planted::kForeignOwner);
    // Opening the folder now fails whatever access is asked for, so its owner cannot be taken
    // either.
    Plant(folder, Planted::kDeniesTheMachine);
    removals.clear();

    caller = CallerKind::kSystem;
    // Success although nothing could be taken back; the refusal shows only when the store is used,
    // at the end.
    EXPECT_EQ(engine.PrepareStore(KEY_WRITE), ERROR_SUCCESS);
    EXPECT_THAT(removals, testing::IsEmpty()) << "nothing in it is removed";
    // The loop may have nothing to go through, which is just as good: no path of the store may be
    // secured.
    for (const FileOpen& set : resecured) EXPECT_FALSE(IsStorePath(set.path)) << harness::Utf8(set.path);
    EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 1)) << "and the store is refused";
}

TEST_F(StoreRights, PlantedEntriesAreSoughtOnlyInAFolderThatIsNoLink) {
    // Whoever asks may have judged the folder a moment before someone put a link in its place.
    const harness::TempFolder temp;
    const std::wstring linked = temp / L"linked", twoNames = linked + L"\\service.dll";
    CKXDirCtrl::CreateTree(twoNames);
    harness::PutFile(twoNames, "");
    Plant(twoNames, Planted::kSecondLink);
    Plant(linked, Planted::kReparsePoint);
    // The folder itself is judged again inside the call, so the marked file below it stays.
    EXPECT_FALSE(RemovePlantedEntries(linked));
    EXPECT_THAT(removals, testing::IsEmpty()) << "nothing is removed through the link";

    ClearPlanted();
    // ClearPlanted took both marks away, so the file's is set again, this time below a plain
    // folder.
    Plant(twoNames, Planted::kSecondLink);
    EXPECT_TRUE(RemovePlantedEntries(linked));
    EXPECT_THAT(removals, testing::ElementsAre(twoNames)) << "but from a plain folder";
}

TEST_F(StoreRights, TheMachineTakesBackTheMakersFolderOrMovesItAsideNeverThroughALink) {
    const harness::TempFolder temp;
    LogTo(temp);
    Install();
    const std::wstring maker = folder.substr(0, folder.rfind(L'\\'));
    const struct {
        Planted what;
        const wchar_t* line;
        bool kept;  // the folder stays, with the store in it
    } cases[] = {
        {Planted::kForeignOwner, L"Warning-Take back KAVON.", true},
        {Planted::kReparsePoint, L"Warning-Move aside KAVON to KAVON.moved-", false},
    };
    // The order counts: the first case leaves the store where it is, while the second moves it
    // away together with its folder.
    for (const auto& c : cases) {
        const std::string what = harness::Utf8(c.line);
        Plant(maker, c.what);
        caller = CallerKind::kUser;
        EXPECT_FALSE(store.QueryDwordValue(L"A", L"v")) << what;
        // Holds in the second round only because both lists are emptied at the end of the first.
        EXPECT_TRUE(resecured.empty() && removals.empty()) << "a user takes nothing back: " << what;

        opens.clear();
        caller = CallerKind::kAdministrator;  // whose log this test can read, where SYSTEM's is a folder of its own
        // The write is what sets off the recovery, and it must succeed in the same call.
        EXPECT_TRUE(store.SetDwordValue(L"B", L"w", 1)) << what;
        EXPECT_THAT(LogLines(temp), Contains(HasSubstr(std::wstring(c.line)))) << what;
        for (const FileOpen& open : opens) {
            if (open.path == maker) {
                EXPECT_TRUE(open.flags & FILE_FLAG_OPEN_REPARSE_POINT) << what;
            }
        }
        // Two calls for a folder that is kept, one for the owner and one for the rights; none for
        // a folder moved aside.
        EXPECT_THAT(resecured, Contains(testing::Field(&FileOpen::path, maker)).Times(c.kept ? 2 : 0)) << what;
        // The rename is noted under the old path. OnSetInformation also drops the mark, so the new
        // folder made under that name is a plain one.
        EXPECT_THAT(removals,
                    testing::ElementsAreArray(c.kept ? std::vector<std::wstring>{} : std::vector<std::wstring>{maker}))
            << "moved by its own handle: " << what;
        caller = CallerKind::kUser;
        // A folder taken back still holds the 7. After a move the store is a new one and knows
        // only what was written since.
        EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), c.kept ? std::optional<DWORD>(7) : std::nullopt) << what;
        EXPECT_EQ(store.QueryDwordValue(L"B", L"w"), 1u) << what;
        resecured.clear();
        removals.clear();
    }
    WIN32_FIND_DATAW aside;
    const UniqueFind found(FindFirstFileW((maker + L".moved-*").c_str(), &aside));
    EXPECT_TRUE(found) << "what was there stays, under another name";
}

TEST_F(StoreRights, TheSpoolerGivesUpSoonOnAHeldStoreAndIsNeverLockedOut) {
    Install();
    std::vector<DWORD> waits;
    {
        // Each wait times out at once, so the test sees the limits without spending them. The
        // block ends the redirection before the store is used normally again.
        const auto held = REDIRECT(WaitForSingleObject, [&](auto, HANDLE, DWORD milliseconds) -> DWORD {
            waits.push_back(milliseconds);
            return WAIT_TIMEOUT;
        });
        for (const CallerKind who : {CallerKind::kSystem, CallerKind::kUser}) {
            caller = who;
            // A failure, never "no such key": no road may take defaults for the stored values.
            EXPECT_EQ(TryEngine(L"A"), ERROR_INVALID_DATA);
            HKEY key = nullptr;
            EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_READ, &key), ERROR_INVALID_DATA);
        }
    }
    // Two openings for each of two callers: the first two waits are SYSTEM's, and the third is the
    // first of the user's.
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_LE(waits[0], 5000u);
    EXPECT_LE(waits[1], 5000u);
    EXPECT_EQ(waits[2], 100000u);

    // The pauses between attempts are only counted, so 20 of them take no time.
    const auto pauses = RecordSleeps();
    CKXFileCtrl hog;
    ASSERT_TRUE(hog.Open(dataFile, file_flag::kWrite | file_flag::kOpenExisting));
    caller = CallerKind::kSystem;
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), std::nullopt);
    EXPECT_EQ(sleeps.size(), 20u);
    CKXRegCtrl failure;
    // HKEY_CURRENT_USER is private and began empty, so this key would exist only if something had
    // been stored there. The failure leaves no such key, and the read after closing `hog` works at
    // once.
    EXPECT_FALSE(failure.Open(HKEY_CURRENT_USER, L"Software\\KAVON\\PRINTER\\KXTRVS"));
    hog.Close();
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u);
}

TEST_F(StoreRights, TheLogIsWrittenOnlyIntoAPlainFileOfTheCallersOwn) {
    const harness::TempFolder temp;
    LogTo(temp);
    const std::wstring log = temp / L"KXTRVS01.LOG";
    // An opening below HKEY_USERS serves here to make the driver write to its log: two lines for
    // one attempt.
    TryEngine(L"A", KEY_READ, HKEY_USERS);
    ASSERT_EQ(LogLines(temp).size(), 2u);
    for (const Planted what : {Planted::kReparsePoint, Planted::kSecondLink, Planted::kForeignOwner}) {
        Plant(log, what);
        TryEngine(L"A", KEY_READ, HKEY_USERS);
        // Still the two lines from before: with each kind of mark the log is left alone.
        EXPECT_EQ(LogLines(temp).size(), 2u) << static_cast<int>(what);
    }
    const auto opened = std::ranges::find(opens, log, &FileOpen::path);
    ASSERT_NE(opened, opens.end());
    EXPECT_TRUE(opened->flags & FILE_FLAG_OPEN_REPARSE_POINT);
    // Without FILE_SHARE_DELETE nobody can rename or delete the file while it is open.
    EXPECT_EQ(opened->share & FILE_SHARE_DELETE, 0u) << "held under its name while it is written";
}

TEST_F(StoreRights, OnlyTheMachineMakesTheTraceLogAndEveryoneMayAppendToIt) {
    const std::wstring log = *GetShellFolder(CSIDL_COMMON_APPDATA) + kTraceLogFile;
    const auto quiet = REDIRECT(OutputDebugStringW, [](auto, const wchar_t*) {});
    Install();
    ASSERT_TRUE(store.SetDwordValue(kPrinterKey, kTraceModeValue, 3));
    caller = CallerKind::kUser;
    // The user comes first, while there is no log yet, to show that the line is then dropped and
    // no file made.
    WritePerformanceTrace(L"UICore", L"user");
    EXPECT_FALSE(PathExists(log)) << "a user cannot add a file to the store's folder";

    caller = CallerKind::kSystem;
    WritePerformanceTrace(L"UICore", L"spooler");
    caller = CallerKind::kUser;
    WritePerformanceTrace(L"UICore", L"user");
    Plant(log, Planted::kSecondLink);
    WritePerformanceTrace(L"UICore", L"planted");
    // Copied before the test reads the log itself, so that its own opening cannot get among the
    // driver's.
    const std::vector<FileOpen> driverOpens = opens;
    // Two lines only: neither the user's first one nor the one written while the log was marked is
    // there.
    EXPECT_THAT(harness::FileContent(log), testing::MatchesRegex("UICore, spooler, \\d+\nUICore, user, \\d+\n"));

    for (const FileOpen& open : driverOpens) {
        if (open.path != log) continue;
        EXPECT_TRUE(open.flags & FILE_FLAG_OPEN_REPARSE_POINT);
        if (open.caller == CallerKind::kUser) {
            EXPECT_EQ(open.disposition, static_cast<DWORD>(OPEN_EXISTING));
        } else {
            // FILE_APPEND_DATA without FILE_WRITE_DATA lets users add lines but not overwrite
            // those already there.
            EXPECT_EQ(GrantedToUsers(open.descriptor, kFileMapping), FILE_GENERIC_READ | FILE_APPEND_DATA);
            EXPECT_TRUE(ShapeOf(open.descriptor).isProtected);
        }
        // Holds for each caller: nobody asks for more than reading and appending, so an opening
        // works with the rights that the log grants to users.
        EXPECT_EQ(Mapped(open.access, kFileMapping) & ~(FILE_GENERIC_READ | FILE_APPEND_DATA), 0u);
    }
}

}  // namespace
