#include <windows.h>
#include <aclapi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "harness/print_system.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/folder.h"
#include "platform/files/ini.h"
#include "platform/files/io/file_ctrl.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/io/user_config_file.h"
#include "platform/files/rights/object_rights.h"
#include "platform/files/rights/security.h"
#include "tests/support/rights_stand_in.h"

namespace {

using harness::FileContent;
using harness::PutFile;
using testing::ElementsAre;

ByteView Contents(std::string_view text) {
    return ViewOf(text.data(), text.size());
}

BOOL Refuse(DWORD error) {
    SetLastError(error);
    return FALSE;
}

class Files : public testing::Test {
protected:
    void SetUp() override { PutFile(path, "earlier contents"); }
    void ExpectOnly(const std::string& contents) const {
        EXPECT_EQ(FileContent(path), contents);
        EXPECT_THAT(harness::FileNamesIn(folder.path()), ElementsAre(L"settings"));
    }

    harness::TempFolder folder;
    const std::wstring path = folder / L"settings";
};

TEST_F(Files, ReplacingCreatesTheNewFileWithTheOldRights) {
    const Bytes rights = CKXSecurity::ReadFileDacl(path).value();
    bool carried = false;
    const auto create = REDIRECT(CreateFileW, [&](auto original, auto name, DWORD access, DWORD share,
                                                  SECURITY_ATTRIBUTES* security, auto... rest) {
        if (security) carried = std::memcmp(security->lpSecurityDescriptor, rights.data(), rights.size()) == 0;
        return original(name, access, share, security, rest...);
    });
    EXPECT_TRUE(ReplaceFileContents(path, Contents("new")));
    EXPECT_TRUE(carried);
    ExpectOnly("new");
}

TEST_F(Files, AShortWriteLeavesTheEarlierContents) {
    const auto full = REDIRECT(WriteFile, [](auto original, HANDLE file, const void* data, DWORD size, auto... rest) {
        return original(file, data, size == 3 ? 2 : size, rest...);
    });
    EXPECT_FALSE(ReplaceFileContents(path, Contents("new")));
    ExpectOnly("earlier contents");
}

TEST_F(Files, WhereReplacingIsDeniedTheFileIsWrittenInPlace) {
    const auto denied = REDIRECT(MoveFileExW, [](auto...) { return Refuse(ERROR_ACCESS_DENIED); });
    EXPECT_TRUE(ReplaceFileContents(path, Contents("new")));
    ExpectOnly("new");

    const auto full = REDIRECT(
        WriteFile, [writes = 0](auto original, HANDLE file, const void* data, DWORD size, auto... rest) mutable {
            const bool inPlace = size == 5 && ++writes == 2;
            return original(file, data, inPlace ? 4 : size, rest...);
        });
    EXPECT_FALSE(ReplaceFileContents(path, Contents("later")));
    ExpectOnly("new");
}

TEST_F(Files, TheFlagWordChoosesTheDisposition) {
    using namespace file_flag;
    CKXFileCtrl file;
    EXPECT_FALSE(file.Open(folder / L"missing", kOpenExisting));
    EXPECT_FALSE(file.Open(path, kCreateNew | kOpenAlways));
    ASSERT_TRUE(file.Open(path, kTruncateExisting | kOpenExisting));
    EXPECT_EQ(file.SeekToEnd(), 16u);
    EXPECT_EQ(file.Write("x", 1), 0u);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.CloseAndDelete());

    ASSERT_TRUE(file.Open(path, kTruncateExisting));
    EXPECT_EQ(file.Write("x", 1), 1u);
    EXPECT_EQ(file.GetFileInfo().value().size, 1u);
    EXPECT_TRUE(file.CloseAndDelete());
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
}

TEST_F(Files, TheUserConfigurationIsCreatedButNeverTruncated) {
    FileUtil::CUCFileManager file;
    EXPECT_TRUE(file.Initialize(folder / L"new"));
    EXPECT_EQ(ReadWholeFile(folder / L"new"), Bytes());
    EXPECT_FALSE(file.Initialize(folder / L"no\\folder"));
    ASSERT_TRUE(file.Open(path, file_flag::kTruncateExisting));
    EXPECT_EQ(file.GetSize(), 16u);
}

TEST_F(Files, AClonedFileSharesTheOpenFileAndKeepsItsKind) {
    FileUtil::CUCFileManager file;
    EXPECT_FALSE(file.Clone()) << "nothing open";
    ASSERT_TRUE(file.Open(path, file_flag::kRead | file_flag::kWrite | file_flag::kOpenExisting));
    const std::unique_ptr<IFile> copy = file.Clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(dynamic_cast<FileUtil::CUCFileManager*>(copy.get()));
    EXPECT_EQ(copy->GetFileName(), path);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(copy->SeekToEnd(), 16u);
    EXPECT_EQ(copy->Write("!", 1), 1u) << "the duplicate keeps the access";
    EXPECT_TRUE(copy->Close());
    EXPECT_EQ(FileContent(path), "earlier contents!");
}

TEST_F(Files, IniKeysAreAbsentEmptyOrCut) {
    PutFile(path, "[s]\nempty=\nmark=>---ERROR---<\nregion=WAJ\n");
    EXPECT_EQ(ReadIniString(L"s", L"empty", path), L"");
    EXPECT_EQ(ReadIniString(L"s", L"mark", path), std::nullopt);
    EXPECT_EQ(ReadIniString(L"s", L"region", path, 2), L"W");
    EXPECT_EQ(ReadIniString(L"s", L"absent", path, 2), std::nullopt);
    EXPECT_EQ(ReadIniSection(L"s", path).size(), 3u);

    PutFile(folder / L"long", "[s]\na=1\nb=" + std::string(33000, 'x') + "\n");
    EXPECT_TRUE(ReadIniSection(L"s", folder / L"long").empty());
}

TEST_F(Files, FolderTreesAreCreatedAndDeleted) {
    EXPECT_TRUE(CKXDirCtrl::CreateTree(folder / L"a\\b\\c.txt"));
    EXPECT_TRUE(CKXDirCtrl::CreateTree(folder / L"a\\d\\"));
    EXPECT_FALSE(PathExists(folder / L"a\\b\\c.txt"));
    EXPECT_FALSE(CKXDirCtrl::CreateTree(path + L"\\below\\a\\file"));
    EXPECT_FALSE(CKXDirCtrl::DeleteIfEmpty(folder / L"a"));
    EXPECT_TRUE(CKXDirCtrl::DeleteIfEmpty(folder / L"a\\d"));
    {
        const auto unlistable = REDIRECT(FindFirstFileW, [](auto...) { return INVALID_HANDLE_VALUE; });
        EXPECT_FALSE(CKXDirCtrl::DeleteIfEmpty(folder / L"a"));
    }
    EXPECT_TRUE(PathExists(folder / L"a\\b"));
    EXPECT_TRUE(CKXDirCtrl::Delete(folder / L"a"));
    EXPECT_FALSE(PathExists(folder / L"a"));
}

TEST_F(Files, WhatCannotBeDeletedIsLeftToTheRestart) {
    std::vector<std::wstring> marked;
    const auto busy = REDIRECT(SHFileOperationW, [](auto...) { return ERROR_SHARING_VIOLATION; });
    const auto mark = REDIRECT(MoveFileExW, [&](auto, const wchar_t* from, auto, DWORD flags) {
        if (flags == MOVEFILE_DELAY_UNTIL_REBOOT) marked.push_back(from);
        return TRUE;
    });
    EXPECT_FALSE(CKXDirCtrl::Delete(path));
    EXPECT_FALSE(CKXDirCtrl::Delete(folder / L"missing"));
    EXPECT_THAT(marked, ElementsAre(path));
}

TEST_F(Files, BackupSemanticsAreAskedForFoldersAlone) {
    std::vector<DWORD> flags;
    const auto record =
        REDIRECT(CreateFileW, [&](auto original, LPCWSTR name, DWORD access, DWORD share,
                                  LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD given, HANDLE model) {
            flags.push_back(given & (FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
            return original(name, access, share, security, disposition, given, model);
        });
    constexpr DWORD kLink = FILE_FLAG_OPEN_REPARSE_POINT, kFolder = FILE_FLAG_BACKUP_SEMANTICS | kLink;
    const struct {
        const char* what;
        std::function<UniqueHandle()> open;
        std::vector<DWORD> flags;
    } cases[] = {
        {"a file", [&] { return OpenWithoutFollowing(path, {}); }, {kLink}},
        {"a trusted file", [&] { return OpenTrusted(path, {}, {.trust = Trust::kCaller}); }, {kLink}},
        {"a folder", [&] { return OpenWithoutFollowing(folder.path(), {.object = ObjectKind::kFolder}); }, {kFolder}},
        {"a file of a listing",
         [&] { return OpenWithoutFollowing(path, {.object = ObjectKind::kFileOrFolder}); },
         {kLink}},
        {"a folder of a listing",
         [&] { return OpenWithoutFollowing(folder.path(), {.object = ObjectKind::kFileOrFolder}); },
         {kLink, kFolder}},
        {"a trusted folder",
         [&] { return OpenTrusted(folder.path(), {}, {.directory = true, .trust = Trust::kCaller}); },
         {kFolder}},
    };
    for (const auto& c : cases) {
        flags.clear();
        EXPECT_TRUE(c.open()) << c.what;
        EXPECT_EQ(flags, c.flags) << c.what;
    }
}

TEST_F(Files, AnUnusedTemporaryGoesThroughItsOwnHandle) {
    const auto byName = REDIRECT(DeleteFileW, [](auto, const wchar_t*) -> BOOL {
        throw std::logic_error("a temporary deleted by a name that may now be another file's");
    });
    const struct {
        const char* what;
        std::function<SwapResult()> swap;
        SwapResult result;
    } cases[] = {
        {"a short write",
         [&] {
             const auto shortWrite = REDIRECT(WriteFile, [](auto original, HANDLE file, const void* data, DWORD,
                                                            auto... rest) { return original(file, data, 1, rest...); });
             return SwapInNewFile(path, Contents("new"), {});
         },
         SwapResult::kCannotWrite},
        {"a refused move",
         [&] {
             const auto refused = REDIRECT(MoveFileExW, [](auto...) { return Refuse(ERROR_SHARING_VIOLATION); });
             return SwapInNewFile(path, Contents("new"), {});
         },
         SwapResult::kCannotOpen},
        {"a move", [&] { return SwapInNewFile(path, Contents("new"), {}); }, SwapResult::kDone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.swap(), c.result) << c.what;
        EXPECT_THAT(harness::FileNamesIn(folder.path()), ElementsAre(L"settings")) << c.what;
    }
    ExpectOnly("new");
}

/// A DACL of one entry laid out by hand, since the text form cannot spell every kind of entry on every system.
std::vector<BYTE> OneEntryDacl(BYTE type, BYTE flags, ACCESS_MASK mask, const wchar_t* sid, bool objectType) {
    PSID trustee = nullptr;
    ConvertStringSidToSidW(sid, &trustee);
    const UniqueLocal<void> owned(trustee);
    std::vector<BYTE> entry(sizeof(ACE_HEADER) + sizeof(ACCESS_MASK));
    if (type == ACCESS_ALLOWED_OBJECT_ACE_TYPE || type == ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE) {
        const DWORD present = objectType ? ACE_OBJECT_TYPE_PRESENT : 0;
        entry.insert(entry.end(), reinterpret_cast<const BYTE*>(&present), reinterpret_cast<const BYTE*>(&present + 1));
        if (objectType) entry.insert(entry.end(), sizeof(GUID), 0x5a);
    }
    const auto* sidBytes = static_cast<const BYTE*>(trustee);
    entry.insert(entry.end(), sidBytes, sidBytes + GetLengthSid(trustee));
    if (type == ACCESS_ALLOWED_CALLBACK_ACE_TYPE || type == ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE) {
        entry.insert(entry.end(), {'a', 'r', 't', 'x', 0, 0, 0, 0});  // the condition, which the system judges
    }
    entry.resize((entry.size() + 3) & ~size_t{3});
    auto* header = reinterpret_cast<ACE_HEADER*>(entry.data());
    *header = {.AceType = type, .AceFlags = flags, .AceSize = static_cast<WORD>(entry.size())};
    *reinterpret_cast<ACCESS_MASK*>(entry.data() + sizeof(ACE_HEADER)) = mask;
    std::vector<BYTE> dacl(sizeof(ACL));
    *reinterpret_cast<ACL*>(dacl.data()) = {
        .AclRevision = ACL_REVISION_DS, .AclSize = static_cast<WORD>(sizeof(ACL) + entry.size()), .AceCount = 1};
    dacl.insert(dacl.end(), entry.begin(), entry.end());
    return dacl;
}

TEST_F(Files, EveryKindOfEntryThatGrantsIsCountedWithItsGenericRights) {
    constexpr BYTE kAllowed = ACCESS_ALLOWED_ACE_TYPE, kObject = ACCESS_ALLOWED_OBJECT_ACE_TYPE,
                   kCallback = ACCESS_ALLOWED_CALLBACK_ACE_TYPE,
                   kCallbackObject = ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE;
    constexpr BYTE kPassedOn = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    const struct {
        const char* what;
        BYTE type, flags;
        ACCESS_MASK mask;
        const wchar_t* sid;
        bool objectType;
        bool write, resecure, read;
    } cases[] = {
        {"a plain entry", kAllowed, 0, FILE_WRITE_DATA, L"WD", false, true, false, false},
        {"an entry for one kind of object", kObject, 0, FILE_APPEND_DATA, L"WD", true, true, false, false},
        {"an object entry without a type", kObject, 0, WRITE_DAC, L"WD", false, false, true, false},
        {"a conditional entry", kCallback, 0, FILE_ALL_ACCESS, L"S-1-5-11", false, true, true, true},
        {"a conditional entry for one kind of object", kCallbackObject, 0, FILE_WRITE_EA, L"WD", true, true, false,
         false},
        {"generic write passed on and applying here", kAllowed, kPassedOn, GENERIC_WRITE, L"WD", false, true, false,
         false},
        {"generic all", kCallback, kPassedOn, GENERIC_ALL, L"BU", false, true, true, true},
        {"generic read", kAllowed, 0, GENERIC_READ, L"WD", false, false, false, true},
        {"only passed on", kObject, kPassedOn | INHERIT_ONLY_ACE, FILE_ALL_ACCESS, L"WD", true, false, false, false},
        {"a denial", ACCESS_DENIED_ACE_TYPE, 0, FILE_ALL_ACCESS, L"WD", false, false, false, false},
        {"the machine's own", kCallback, 0, FILE_ALL_ACCESS, L"SY", false, false, false, false},
        {"a kind that is not known", ACCESS_ALLOWED_COMPOUND_ACE_TYPE, 0, 0, L"SY", false, true, true, true},
    };
    for (const auto& c : cases) {
        const std::vector<BYTE> dacl = OneEntryDacl(c.type, c.flags, c.mask, c.sid, c.objectType);
        BYTE system[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof system;
        ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size));
        const auto reported = REDIRECT(GetSecurityInfo,
                                       [&](auto, HANDLE, SE_OBJECT_TYPE, SECURITY_INFORMATION, PSID* owner, PSID*,
                                           PACL* list, PACL*, PSECURITY_DESCRIPTOR* descriptor) -> DWORD {
                                           *owner = system;
                                           *list = reinterpret_cast<ACL*>(const_cast<BYTE*>(dacl.data()));
                                           *descriptor = LocalAlloc(LMEM_FIXED, 1);
                                           return ERROR_SUCCESS;
                                       });
        const UniqueHandle file = OpenWithoutFollowing(path, {});
        ASSERT_TRUE(file);
        const auto facts = InspectObject(file.get());
        ASSERT_TRUE(facts) << c.what;
        EXPECT_EQ(facts->othersMayWrite, c.write) << c.what;
        EXPECT_EQ(facts->othersMayResecure, c.resecure) << c.what;
        EXPECT_EQ(facts->othersMayRead, c.read) << c.what;
    }
}

// A descriptor longer than a first reading holds is judged whole, also when someone who changes the object's rights
// meanwhile makes it grow between two readings; one that grows at every reading cannot be inspected.
TEST_F(Files, ADescriptorLongerThanAFirstReadingIsJudgedWhole) {
    const auto rights = [](int grown) {
        std::wstring sddl = L"O:SYD:P(A;;FA;;;SY)";
        for (int user = 0; user < 40; ++user) sddl += L"(A;;FR;;;S-1-5-21-1-2-3-" + std::to_wstring(2000 + user) + L')';
        sddl += L"(A;;FW;;;S-1-5-21-1-2-3-1001)";  // beyond the first kilobyte
        for (int user = 0; user < grown; ++user)
            sddl += L"(A;;WD;;;S-1-5-21-1-2-3-" + std::to_wstring(3000 + user) + L')';
        return sddl;
    };
    const struct {
        const char* what;
        int growths;
        int reads;
        bool inspected, resecure;
    } cases[] = {
        {"a long DACL", 0, 2, true, false},
        {"one that grows before the second reading", 1, 3, true, true},
        {"one that grows at every reading", 100, 4, false, false},
    };
    for (const auto& c : cases) {
        int reads = 0;
        std::wstring text;
        const auto reported = testsupport::ReportRights([&](const std::wstring&) {
            text = rights(std::min(reads++, c.growths));
            return text.c_str();
        });
        const UniqueHandle file = OpenWithoutFollowing(path, {});
        ASSERT_TRUE(file);
        const auto facts = InspectObject(file.get());
        EXPECT_EQ(reads, c.reads) << c.what;
        ASSERT_EQ(facts.has_value(), c.inspected) << c.what;
        if (!facts) continue;
        EXPECT_EQ(facts->owner, OwnerKind::kMachine) << c.what;
        EXPECT_TRUE(facts->othersMayRead) << c.what;
        EXPECT_TRUE(facts->othersMayWrite) << c.what;
        EXPECT_EQ(facts->othersMayResecure, c.resecure) << c.what;
    }
}

TEST(Security, TheNewEntryGoesBetweenExplicitAndInheritedOnes) {
    const struct {
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {L"D:AI(D;;GA;;;AN)(A;ID;GA;;;SY)", L"D:ARAI(D;;GA;;;AN)(A;OICI;GR;;;WD)(A;ID;GA;;;SY)"},
        {L"D:P(A;;GA;;;SY)", L"D:P(A;;GA;;;SY)(A;OICI;GR;;;WD)"},
        {L"O:SY", L"D:(A;OICI;GR;;;WD)"},
    };
    Bytes everyone = CKXSecurity::CreateEveryoneSid().value();
    for (const auto& c : cases) {
        UniqueLocal<void> before;
        ASSERT_TRUE(
            ConvertStringSecurityDescriptorToSecurityDescriptorW(c.before, SDDL_REVISION_1, before.put(), nullptr));
        SECURITY_DESCRIPTOR after;
        InitializeSecurityDescriptor(&after, SECURITY_DESCRIPTOR_REVISION);
        const auto dacl = CKXSecurity::BuildDaclWithAce(before.get(), &after, everyone.data(), GENERIC_READ);
        UniqueLocal<wchar_t> text;
        ConvertSecurityDescriptorToStringSecurityDescriptorW(&after, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                             text.put(), nullptr);
        EXPECT_STREQ(text.get(), c.after);
    }
}

}  // namespace
