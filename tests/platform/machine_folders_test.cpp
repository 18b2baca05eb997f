#include "platform/files/machine_folders.h"

#include <windows.h>
#include <aclapi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <functional>
#include <stdexcept>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "tests/support/rights_stand_in.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The calls that would use a name again after it was judged, or follow a link: none may happen.
auto NoDeleteByName() {
    return REDIRECT(DeleteFileW, [](auto, auto) -> BOOL { throw std::logic_error("a file deleted by its name"); });
}
auto NoRemoveByName() {
    return REDIRECT(RemoveDirectoryW,
                    [](auto, auto) -> BOOL { throw std::logic_error("a folder removed by its name"); });
}

class MachineFolders : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKXDirCtrl::CreateTree(tree / L"sub\\"));
        ASSERT_TRUE(CKXDirCtrl::CreateTree(tree / L"named\\"));
        harness::PutFile(tree / L"plain", "plain");
        harness::PutFile(tree / L"sub\\deep", "deep");
        harness::PutFile(tree / L"named\\elsewhere", "what a link names");
        SetFileAttributesW((tree / L"sub\\deep").c_str(), FILE_ATTRIBUTE_READONLY);
    }

    harness::TempFolder folder;
    const harness::TempFolder& tree = folder;
};

TEST_F(MachineFolders, ATreeIsWalkedAndDeletedThroughHandlesThatFollowNoLink) {
    std::vector<DWORD> flags;
    const auto opened = REDIRECT(
        CreateFileW, [&](auto original, const wchar_t* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                         DWORD disposition, DWORD attributes, HANDLE templateFile) {
            flags.push_back(attributes);
            return original(path, access, share, security, disposition, attributes, templateFile);
        });
    const auto listed = REDIRECT(FindFirstFileW, [](auto, auto, auto) -> HANDLE { throw std::logic_error("by name"); });
    const auto noDelete = NoDeleteByName();
    const auto noRemove = NoRemoveByName();
    // A folder inside that is a link is removed itself; what it names stays.
    const std::wstring link = tree / L"named";
    const auto reported =
        testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
            if (path == link) info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        });

    EXPECT_FALSE(DeleteTreeByHandle(tree.path())) << "the link's folder could not go while it held a file";
    EXPECT_FALSE(PathExists(tree / L"plain"));
    EXPECT_FALSE(PathExists(tree / L"sub"));
    EXPECT_TRUE(PathExists(tree / L"named\\elsewhere"));
    ASSERT_THAT(flags, testing::Not(IsEmpty()));
    for (const DWORD flag : flags) EXPECT_TRUE(flag & FILE_FLAG_OPEN_REPARSE_POINT) << std::hex << flag;
}

TEST_F(MachineFolders, AFolderThatIsALinkOrNotToBeTrustedIsNeitherWalkedNorEmptied) {
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    const struct {
        const char* what;
        const wchar_t* rights;
        DWORD attributes;
        DWORD links;
    } cases[] = {
        {"a link", testsupport::kMachineOwned, FILE_ATTRIBUTE_REPARSE_POINT, 1},
        {"another user's", testsupport::kForeignOwned, 0, 1},
        {"written by everyone", L"O:SYD:(A;;FA;;;SY)(A;;0x12019f;;;WD)", 0, 1},
    };
    for (const auto& c : cases) {
        const auto rights = testsupport::ReportRights([&](const std::wstring&) { return c.rights; });
        const auto reported =
            testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
                if (path == tree.path() || path == tree / L"sub") info.dwFileAttributes |= c.attributes;
            });
        EXPECT_FALSE(DeleteTreeByHandle(tree.path())) << c.what;
        EXPECT_FALSE(DeleteFileByHandle(tree / L"sub\\deep")) << c.what;
        EXPECT_TRUE(PathExists(tree / L"plain") && PathExists(tree / L"sub\\deep")) << c.what;
    }
}

TEST_F(MachineFolders, OnlyAReadOnlyFileOfOneNameHasItsAttributesClearedToBeDeleted) {
    // A second name shares the attributes of the file it names, which lies elsewhere and stays as it was.
    harness::PutFile(tree / L"second name", "another file's");
    SetFileAttributesW((tree / L"second name").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const auto reported =
        testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
            if (path == tree / L"second name") info.nNumberOfLinks = 2;
        });
    std::vector<std::pair<std::wstring, DWORD>> changed;
    const auto attributes =
        REDIRECT(SetFileInformationByHandle,
                 [&](auto original, HANDLE object, FILE_INFO_BY_HANDLE_CLASS kind, void* data, DWORD size) {
                     if (kind == FileBasicInfo) {
                         changed.emplace_back(testsupport::PathOfHandle(object),
                                              static_cast<FILE_BASIC_INFO*>(data)->FileAttributes);
                     }
                     return original(object, kind, data, size);
                 });
    EXPECT_FALSE(DeleteTreeByHandle(tree.path())) << "the read-only second name stays";
    ASSERT_THAT(changed, testing::SizeIs(1));
    EXPECT_EQ(changed[0].first, tree / L"sub\\deep");
    EXPECT_FALSE(changed[0].second & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW((tree / L"second name").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MachineFolders, AFileIsDeletedByItsHandleInATrustedFolder) {
    const auto noDelete = NoDeleteByName();
    EXPECT_TRUE(DeleteFileByHandle(tree / L"plain"));
    EXPECT_FALSE(PathExists(tree / L"plain"));
    EXPECT_FALSE(DeleteFileByHandle(tree / L"sub")) << "a folder is no file";
    EXPECT_FALSE(DeleteFileByHandle(tree / L"missing"));
}

/// One allowing entry of a DACL: to whom, what, and how it is passed on.
struct Grant {
    std::wstring sid;
    ACCESS_MASK mask;
    BYTE flags;
    bool operator==(const Grant&) const = default;
};

std::vector<Grant> GrantsOf(const ACL* dacl) {
    std::vector<Grant> grants;
    for (DWORD index = 0; dacl && index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(const_cast<ACL*>(dacl), index, &entry)) continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        wchar_t* sid = nullptr;
        ConvertSidToStringSidW(const_cast<DWORD*>(&allowed->SidStart), &sid);
        grants.push_back({sid ? sid : L"", allowed->Mask, allowed->Header.AceFlags});
        LocalFree(sid);
    }
    return grants;
}

constexpr BYTE kPassedOn = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
const std::vector<Grant> kMachineGrants = {{L"S-1-5-18", FILE_ALL_ACCESS, kPassedOn},
                                           {L"S-1-5-32-544", FILE_ALL_ACCESS, kPassedOn},
                                           {L"S-1-1-0", 0x1200a9, kPassedOn}};

/// One call of SetSecurityInfo.
struct Resecured {
    std::wstring path;
    SECURITY_INFORMATION what;
    std::wstring owner;
    std::vector<Grant> dacl;
};

TEST_F(MachineFolders, AtInstallationAFolderIsResecuredAndWhatWasPlantedIsRemoved) {
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    const auto rights = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
    // A second name of a file elsewhere, and a link, both made by someone before the installation.
    harness::PutFile(tree / L"second name", "another file's");
    harness::PutFile(tree / L"sub\\link", "a link");
    ASSERT_TRUE(CKXDirCtrl::CreateTree(tree / L"backup\\"));
    harness::PutFile(tree / L"backup\\queue.UCB", "an administrator's");
    const auto reported =
        testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
            if (path == tree / L"second name") info.nNumberOfLinks = 2;
            if (path == tree / L"sub\\link") info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        });
    std::vector<Resecured> calls;
    const auto resecured = REDIRECT(
        SetSecurityInfo,
        [&](auto, HANDLE object, SE_OBJECT_TYPE, SECURITY_INFORMATION what, PSID owner, PSID, ACL* dacl,
            ACL*) -> DWORD {
            wchar_t* ownerText = nullptr;
            ConvertSidToStringSidW(owner, &ownerText);
            calls.push_back({testsupport::PathOfHandle(object), what, ownerText ? ownerText : L"", GrantsOf(dacl)});
            LocalFree(ownerText);
            return ERROR_SUCCESS;
        });
    const auto noDelete = NoDeleteByName();

    const FolderOfItsOwn own[] = {{L"backup", kAdministratorsOnlyRights}};
    ASSERT_TRUE(ResecureFolder(tree.path(), kMachineFolderRights, {}, own));
    EXPECT_FALSE(PathExists(tree / L"second name"));
    EXPECT_FALSE(PathExists(tree / L"sub\\link"));
    EXPECT_EQ(harness::FileContent(tree / L"plain"), "plain");
    EXPECT_EQ(harness::FileContent(tree / L"sub\\deep"), "deep");

    ASSERT_GE(calls.size(), 2u);
    // The folder itself is taken first, then given its rights.
    EXPECT_EQ(calls[0].path, tree.path());
    EXPECT_EQ(calls[0].what, OWNER_SECURITY_INFORMATION);
    EXPECT_EQ(calls[0].owner, L"S-1-5-18");
    EXPECT_EQ(calls[1].path, tree.path());
    EXPECT_EQ(calls[1].what,
              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION);
    EXPECT_EQ(calls[1].owner, L"S-1-5-18");
    EXPECT_EQ(calls[1].dacl, kMachineGrants);
    std::vector<std::wstring> inheriting;
    std::vector<std::wstring> taken;
    for (size_t i = 2; i < calls.size(); ++i) {
        if (calls[i].what == OWNER_SECURITY_INFORMATION) {
            EXPECT_EQ(calls[i].owner, L"S-1-5-18") << harness::Utf8(calls[i].path);
            taken.push_back(calls[i].path);
            continue;
        }
        if (calls[i].path == tree / L"backup") {
            // Its own rights, never what the data folder passes on: no user may read a backup.
            EXPECT_EQ(calls[i].what,
                      OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION);
            EXPECT_EQ(calls[i].dacl, std::vector<Grant>(kMachineGrants.begin(), kMachineGrants.begin() + 2));
            continue;
        }
        EXPECT_EQ(calls[i].what,
                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION)
            << harness::Utf8(calls[i].path);
        EXPECT_THAT(calls[i].dacl, IsEmpty()) << "only what the folder passes on";
        inheriting.push_back(calls[i].path);
    }
    std::ranges::sort(inheriting);
    std::ranges::sort(taken);
    EXPECT_THAT(taken, ElementsAre(tree / L"backup", tree / L"backup\\queue.UCB", tree / L"named",
                                   tree / L"named\\elsewhere", tree / L"plain", tree / L"sub", tree / L"sub\\deep"))
        << "each is taken before its rights are set";
    EXPECT_THAT(inheriting, ElementsAre(tree / L"backup\\queue.UCB", tree / L"named", tree / L"named\\elsewhere",
                                        tree / L"plain", tree / L"sub", tree / L"sub\\deep"));
}

TEST_F(MachineFolders, AtInstallationWhatCannotBeResecuredGoesOrTheFolderIsRefused) {
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    constexpr DWORD kJudging = DELETE | FILE_READ_ATTRIBUTES;
    const struct {
        const char* what;
        DWORD granted;  // what the entry's own rights and its folder's grant SYSTEM; ~0 for all
        DWORD attributes;
        bool resecured;
        bool gone;
    } cases[] = {
        {"another user's junction that grants SYSTEM nothing", kJudging, FILE_ATTRIBUTE_REPARSE_POINT, true, true},
        {"another user's file that grants SYSTEM nothing", kJudging, 0, true, true},
        {"a read-only file planted by another user", ~0u, FILE_ATTRIBUTE_READONLY, true, true},
        {"an entry that cannot be opened at all", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        const std::wstring planted = tree / L"sub\\planted";
        harness::PutFile(planted, "planted");
        if (c.attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(planted.c_str(), FILE_ATTRIBUTE_READONLY);
        const auto rights = testsupport::ReportRights([&](const std::wstring& path) {
            return path == planted ? testsupport::kForeignOwned : testsupport::kMachineOwned;
        });
        const auto reported =
            testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
                if (path == planted) info.dwFileAttributes |= c.attributes & FILE_ATTRIBUTE_REPARSE_POINT;
            });
        // Wine keeps no owners on files: taking one succeeds as it would for SYSTEM.
        const auto resecured = REDIRECT(SetSecurityInfo, [](auto...) -> DWORD { return ERROR_SUCCESS; });
        const auto opened = REDIRECT(
            CreateFileW, [&](auto original, const wchar_t* path, DWORD access, DWORD share,
                             SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags, HANDLE templateFile) {
                if (path == planted && c.granted != ~0u && (access & ~(c.granted | SYNCHRONIZE))) {
                    SetLastError(ERROR_ACCESS_DENIED);
                    return INVALID_HANDLE_VALUE;
                }
                return original(path, access, share, security, disposition, flags, templateFile);
            });

        EXPECT_EQ(ResecureFolder(tree.path(), kMachineFolderRights), c.resecured) << c.what;
        EXPECT_EQ(!PathExists(planted), c.gone) << c.what;
        EXPECT_EQ(harness::FileContent(tree / L"sub\\deep"), "deep") << c.what;
        SetFileAttributesW(planted.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(planted.c_str());
    }
}

TEST_F(MachineFolders, AtInstallationAFolderWhoseRightsGrantTheMachineNothingIsTakenFirst) {
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    bool taken = false;
    const auto rights = testsupport::ReportRights([&](const std::wstring& path) {
        return path == tree.path() && !taken ? testsupport::kForeignOwned : testsupport::kMachineOwned;
    });
    const auto resecured = REDIRECT(
        SetSecurityInfo, [&](auto, HANDLE object, SE_OBJECT_TYPE, SECURITY_INFORMATION what, auto...) -> DWORD {
            if (testsupport::PathOfHandle(object) == tree.path() && (what & OWNER_SECURITY_INFORMATION)) taken = true;
            return ERROR_SUCCESS;
        });
    // Until it is taken, its rights let SYSTEM do no more than its owner's folder and the take-ownership privilege do.
    const auto opened =
        REDIRECT(CreateFileW, [&](auto original, const wchar_t* path, DWORD access, DWORD share,
                                  SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags, HANDLE templateFile) {
            constexpr DWORD kWithoutRights = DELETE | FILE_READ_ATTRIBUTES | WRITE_OWNER | SYNCHRONIZE;
            if (path == tree.path() && !taken && (access & ~kWithoutRights)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return INVALID_HANDLE_VALUE;
            }
            return original(path, access, share, security, disposition, flags, templateFile);
        });
    EXPECT_TRUE(ResecureFolder(tree.path(), kMachineFolderRights));
    EXPECT_TRUE(taken);
    EXPECT_EQ(harness::FileContent(tree / L"sub\\deep"), "deep");
}

TEST_F(MachineFolders, NothingIsResecuredThroughALink) {
    const auto reported =
        testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
            if (path == tree.path()) info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        });
    int calls = 0;
    const auto resecured = REDIRECT(SetSecurityInfo, [&](auto original, auto... rest) {
        ++calls;
        return original(rest...);
    });
    EXPECT_FALSE(ResecureFolder(tree.path(), kMachineFolderRights));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(PathExists(tree / L"plain"));
}

TEST_F(MachineFolders, AFolderIsMadeWithItsRightsAndTakenOnlyWhenTrusted) {
    std::vector<Grant> asked;
    bool protectedDacl = false;
    const auto created =
        REDIRECT(CreateDirectoryW, [&](auto original, const wchar_t* path, SECURITY_ATTRIBUTES* security) {
            BOOL present = FALSE, defaulted = FALSE;
            ACL* dacl = nullptr;
            SECURITY_DESCRIPTOR_CONTROL control = 0;
            DWORD revision = 0;
            if (security && GetSecurityDescriptorDacl(security->lpSecurityDescriptor, &present, &dacl, &defaulted) &&
                GetSecurityDescriptorControl(security->lpSecurityDescriptor, &control, &revision)) {
                asked = GrantsOf(dacl);
                protectedDacl = (control & SE_DACL_PROTECTED) != 0;
            }
            return original(path, security);
        });
    const std::wstring made = tree / L"made";
    EXPECT_TRUE(OpenOrCreateFolder(made, kMachineFolderRights));
    EXPECT_EQ(asked, kMachineGrants);
    EXPECT_TRUE(protectedDacl);

    const auto rights = testsupport::ReportRights(
        [&](const std::wstring& path) { return path == made ? testsupport::kForeignOwned : nullptr; });
    std::wstring reason;
    EXPECT_FALSE(OpenOrCreateFolder(made, kMachineFolderRights, &reason));
    EXPECT_EQ(reason, L"has a foreign owner");
    EXPECT_TRUE(OpenOrCreateFolder(tree / L"sub", kMachineFolderRights)) << "a folder of the caller's own";
}

}  // namespace

// Who the caller is decides what it may trust, and each check of one object asks its token once: a file or folder
// of the caller's own needs both its user and its groups.
TEST_F(MachineFolders, EachObjectCheckedAsksWhoTheCallerIsOnce) {
    int asked = 0;
    const auto counted = REDIRECT(GetTokenInformation, [&](auto original, HANDLE token, TOKEN_INFORMATION_CLASS what,
                                                           void* buffer, DWORD size, DWORD* needed) {
        if (what == TokenUser) ++asked;
        return original(token, what, buffer, size, needed);
    });
    const auto administrators = testsupport::WithAdministrators(false);
    const struct {
        const char* what;
        std::function<bool()> check;
    } cases[] = {
        {"a file read", [&] { return ReadTrustedFile(tree / L"plain").has_value(); }},
        {"a folder held", [&] { return static_cast<bool>(HoldFolderOf(tree / L"plain")); }},
        {"a folder made", [&] { return static_cast<bool>(OpenOrCreateFolder(tree / L"made", kMachineFolderRights)); }},
        {"a file deleted in its held folder", [&] { return DeleteFileByHandle(tree / L"plain"); }},
    };
    for (const auto& [what, check] : cases) {
        asked = 0;
        EXPECT_TRUE(check()) << what;
        EXPECT_EQ(asked, 1) << what;
    }
}
