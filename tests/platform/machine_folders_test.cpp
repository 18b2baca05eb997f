#include "platform/files/machine_folders.h"

#include <windows.h>
#include <aclapi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <stdexcept>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"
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

TEST_F(MachineFolders, AFileIsDeletedByItsHandleInATrustedFolder) {
    const auto noDelete = NoDeleteByName();
    EXPECT_TRUE(DeleteFileByHandle(tree / L"plain"));
    EXPECT_FALSE(PathExists(tree / L"plain"));
    EXPECT_FALSE(DeleteFileByHandle(tree / L"sub")) << "a folder is no file";
    EXPECT_FALSE(DeleteFileByHandle(tree / L"missing"));
}

/// One call of SetSecurityInfo, as text.
struct Resecured {
    std::wstring path;
    SECURITY_INFORMATION what;
    std::wstring owner;
    std::wstring dacl;
};

TEST_F(MachineFolders, AtInstallationAFolderIsResecuredAndWhatWasPlantedIsRemoved) {
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    const auto rights = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
    // A second name of a file elsewhere, and a link, both made by someone before the installation.
    harness::PutFile(tree / L"second name", "another file's");
    harness::PutFile(tree / L"sub\\link", "a link");
    const auto reported =
        testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
            if (path == tree / L"second name") info.nNumberOfLinks = 2;
            if (path == tree / L"sub\\link") info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        });
    std::vector<Resecured> calls;
    const auto resecured =
        REDIRECT(SetSecurityInfo,
                 [&](auto, HANDLE object, SE_OBJECT_TYPE, SECURITY_INFORMATION what, PSID owner, PSID, ACL* dacl,
                     ACL*) -> DWORD {
                     wchar_t* ownerText = nullptr;
                     ConvertSidToStringSidW(owner, &ownerText);
                     SECURITY_DESCRIPTOR descriptor;
                     InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
                     SetSecurityDescriptorDacl(&descriptor, TRUE, dacl, FALSE);
                     wchar_t* daclText = nullptr;
                     ConvertSecurityDescriptorToStringSecurityDescriptorW(
                         &descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &daclText, nullptr);
                     calls.push_back({testsupport::PathOfHandle(object), what, ownerText ? ownerText : L"",
                                      daclText ? daclText : L""});
                     LocalFree(ownerText);
                     LocalFree(daclText);
                     return ERROR_SUCCESS;
                 });
    const auto noDelete = NoDeleteByName();

    ASSERT_TRUE(ResecureFolder(tree.path(), kMachineFolderRights));
    EXPECT_FALSE(PathExists(tree / L"second name"));
    EXPECT_FALSE(PathExists(tree / L"sub\\link"));
    EXPECT_EQ(harness::FileContent(tree / L"plain"), "plain");
    EXPECT_EQ(harness::FileContent(tree / L"sub\\deep"), "deep");

    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].path, tree.path());
    EXPECT_EQ(calls[0].what,
              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION);
    EXPECT_EQ(calls[0].owner, L"S-1-5-18");
    EXPECT_EQ(calls[0].dacl, L"D:(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)");
    std::vector<std::wstring> inheriting;
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].what,
                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION)
            << harness::Utf8(calls[i].path);
        EXPECT_EQ(calls[i].dacl, L"D:") << "only what the folder passes on";
        inheriting.push_back(calls[i].path);
    }
    std::ranges::sort(inheriting);
    EXPECT_THAT(inheriting, ElementsAre(tree / L"named", tree / L"named\\elsewhere", tree / L"plain", tree / L"sub",
                                        tree / L"sub\\deep"));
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
    std::wstring asked;
    const auto created =
        REDIRECT(CreateDirectoryW, [&](auto original, const wchar_t* path, SECURITY_ATTRIBUTES* security) {
            wchar_t* text = nullptr;
            if (security &&
                ConvertSecurityDescriptorToStringSecurityDescriptorW(security->lpSecurityDescriptor, SDDL_REVISION_1,
                                                                     DACL_SECURITY_INFORMATION, &text, nullptr)) {
                asked = text;
                LocalFree(text);
            }
            return original(path, security);
        });
    const std::wstring made = tree / L"made";
    EXPECT_TRUE(OpenOrCreateFolder(made, kMachineFolderRights));
    EXPECT_EQ(asked, L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)");

    const auto rights = testsupport::ReportRights(
        [&](const std::wstring& path) { return path == made ? testsupport::kForeignOwned : nullptr; });
    std::wstring reason;
    EXPECT_FALSE(OpenOrCreateFolder(made, kMachineFolderRights, &reason));
    EXPECT_EQ(reason, L"has a foreign owner");
    EXPECT_TRUE(OpenOrCreateFolder(tree / L"sub", kMachineFolderRights)) << "a folder of the caller's own";
}

}  // namespace
