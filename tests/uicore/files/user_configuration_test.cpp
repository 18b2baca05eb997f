/*
 * Checks that elements which a user or an administrator adds to a printer's functions reach their
 * files and come back, and in which folder the user's file lies. A test stores elements through
 * one model and reads them back through another, so that what it compares has been on disk. The
 * models share the fixture's locator and one manager of the user file, both of which set-up
 * prepares before the first load. Guards that stand in for another caller or other rights last as
 * long as their scope, so their place in a test matters.
 */
#include <shlobj.h>

#include "harness/redirect.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "tests/support/rights_stand_in.h"
#include "tests/uicore/files/model_files.h"

namespace UICore {
namespace {

using enum DriverFileId;

class UserConfiguration : public PrinterFiles {
protected:
    void SetUp() override {
        PrinterFiles::SetUp();
        Put(kPackageCfgxFile, Document("c", R"(z="1")", R"(<f><F f="9" t="0"><E e="1"/></F></f>)"));
        ASSERT_TRUE(CKXDirCtrl::CreateTree(Path(kUcfbFile)) && userFile_.Initialize(Path(kUcfbFile)));
    }

    // Failures are reported with EXPECT, since ASSERT needs a function that returns nothing. The
    // model gets pointers to members of the fixture, so keep it within the test.
    std::unique_ptr<CModelInfo> Load(uint32_t mode = 0) {
        auto model = std::make_unique<CModelInfo>();
        EXPECT_TRUE(model->Load(printer_.handle(), &locator_, &userFile_, mode));
        return model;
    }

    /// Eids below 10000 are the model's, from 20000 the administrator's.
    static ElementList Elements(std::initializer_list<Eid> eids) {
        ElementList elements;
        for (const Eid eid : eids) {
            auto& element = *elements.emplace_back(std::make_unique<CCoreItemInfo>());
            element.SetEid(eid);
            // Eid 1 stays unmarked, 10000 becomes a user's element, and 20000 gets the
            // administrator's mark too, which Describe shows as AL=t.
            if (eid >= 10000) element.MarkUserDefined(true, eid >= 20000);
        }
        return elements;
    }

    // Loads first, so that the file is written from a model that already holds the other
    // functions' elements. A failed store returns before the save is tried.
    bool Save(Fid fid, const ElementList& elements) {
        const auto model = Load();
        return model->StoreUserElements(fid, elements, false) && model->SaveUserConfiguration();
    }

    std::wstring Stored(Fid fid, uint32_t mode = 0) {
        ElementList elements;
        Load(mode)->GetUserElementNodes(fid, elements);
        return Describe(elements);
    }

    FileUtil::CUCFileManager userFile_;
};

/// An ordinary user, whose configuration lies in that user's own folder: SYSTEM and administrators keep theirs in the
/// data folder.
class OwnUserConfiguration : public UserConfiguration {
protected:
    void SetUp() override {
        // The data folder is the installation's, which a user's process does not make.
        FileUtil::CFilePathManagerInk installation;
        ASSERT_TRUE(installation.Initialize(printer_.driverName(), printer_.iniPath(), {.useLanguageManager = false}));
        // The guard is a member because it has to last for the whole test. The base set-up comes
        // after it, so that the paths are worked out as for a plain user.
        plainUser_.reset(new auto(testsupport::WithAdministrators(false)));
        UserConfiguration::SetUp();
        ASSERT_FALSE(Path(kUcfbFile).starts_with(locator_.GetCommonDataFolder().value()));
    }
    std::unique_ptr<decltype(testsupport::WithAdministrators())> plainUser_;
};

TEST_F(UserConfiguration, UserAndAdministratorElementsComeBackFromTheirOwnPlaces) {
    const ElementList elements = Elements({20000, 1, 10000});
    ASSERT_TRUE(Save(9, elements));
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");

    const auto model = Load();
    ASSERT_TRUE(model->StoreUserElements(9, elements, true) && model->SaveAdminConfiguration());
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t) E(e=20000 u=t AL=t)");
    // This mode leaves out the administrator's element as well as the user's.
    EXPECT_EQ(Stored(9, load_mode::kNoUserConfiguration), L"");

    ASSERT_TRUE(Save(9, Elements({1})));
    EXPECT_EQ(Stored(9), L"E(e=20000 u=t AL=t)");
    EXPECT_FALSE(PathExists(Path(kUcfbFile) + L".bad")) << "the empty file of a new printer is not corrupt";
}

TEST_F(UserConfiguration, ElementsSurviveTheSavingOfOtherFunctions) {
    // These values are ones that a text format easily loses: the lowest integer, markup characters
    // beside a ready-made entity, blanks at the ends or alone, a line break, characters beyond
    // ASCII, and text next to a child.
    const ElementList preset = Elements({10001});
    preset[0]->SetIntAttribute(Attr::kFlag, INT32_MIN);
    preset[0]->AddAttribute(L"note", L"<\"&amp;>");
    preset[0]->SetChildText(Tag::kName, L" Tom & <Jerry> 写真 ");
    preset[0]->SetChildText(Tag::kComment, L"one\ntwo");
    preset[0]->SetChildText(Tag::kDate, L" ");
    auto& recommend = preset[0]->AddChild(std::make_unique<CCoreBaseInfo>(Tag::kRecommend));
    recommend.SetChildIntValue(Tag::kValue, -5);
    recommend.SetChildText(Tag::kSelf, L"text beside a child");
    ASSERT_TRUE(Save(111, preset));

    // Both saves load the file and write it again, so the elements of 111 go through two more
    // rounds.
    for (const Eid eid : {10002, 10003}) ASSERT_TRUE(Save(9, Elements({eid})));
    EXPECT_EQ(Stored(111), Describe(preset));
    EXPECT_EQ(Stored(9), L"E(e=10003 u=t)");
}

TEST_F(UserConfiguration, FailedStoreKeepsWhatWasStored) {
    ASSERT_TRUE(Save(9, Elements({10000})));
    const ElementList unwritable = Elements({10001});
    unwritable[0]->SetTextAttribute(Attr::kStrData, std::wstring(0x8000, L'a'));

    const auto model = Load();
    EXPECT_FALSE(model->StoreUserElements(9, unwritable, false));
    // The failed store left the loaded 10000 in the model, so this save writes it back and not an
    // empty list.
    EXPECT_TRUE(model->SaveUserConfiguration());
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");
}

TEST_F(UserConfiguration, FileThatCouldNotBeReadIsNotOverwritten) {
    ASSERT_TRUE(Save(9, Elements({10000})));
    // Share mode 0 keeps the file from being opened again while this handle is open, so the load
    // below cannot read it, yet it still succeeds.
    UniqueHandle lock(CreateFileW(Path(kUcfbFile).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const auto model = Load();
    // Unlocked before the save, so that the refusal comes from the model whose read failed and not
    // from the lock.
    lock.reset();

    EXPECT_TRUE(model->StoreUserElements(111, Elements({10001}), false));
    EXPECT_FALSE(model->SaveUserConfiguration());
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");
}

TEST_F(UserConfiguration, CorruptFileIsCopiedAsideFirst) {
    Put(kUcfbFile, "remains");
    ASSERT_TRUE(Save(9, Elements({10000})));
    EXPECT_EQ(harness::FileContent(Path(kUcfbFile) + L".bad"), "remains");
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");
}

TEST_F(OwnUserConfiguration, AnotherUserNeitherSeesNorChangesIt) {
    ASSERT_TRUE(Save(9, Elements({10000})));
    {
        // Ends with the block, so the check after it runs as the first user again.
        const auto other = testsupport::ActAs(CallerKind::kUser, true);
        EXPECT_EQ(Stored(9), L"");
        EXPECT_FALSE(Save(9, Elements({10001})));
    }
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");
    EXPECT_FALSE(Path(kUcfbFile).starts_with(locator_.GetCommonDataFolder().value()));
}

TEST_F(OwnUserConfiguration, StartsOnceFromTheOneThatAnEarlierVersionSharedInTheDataFolder) {
    ASSERT_TRUE(Save(9, Elements({10000})));
    const std::wstring shared = locator_.GetCommonDataFolder().value() + L"\\" + FileNameOf(Path(kUcfbFile));
    ASSERT_TRUE(MoveFileW(Path(kUcfbFile).c_str(), shared.c_str()));
    {
        // Reports the shared file alone as foreign owned. The start that succeeds after this block
        // shows that the refusal did not use up the one start.
        const auto planted = testsupport::ReportRights(
            [&](const std::wstring& path) { return path == shared ? testsupport::kForeignOwned : nullptr; });
        EXPECT_FALSE(CModelInfo::StartUserConfiguration(locator_)) << "another user may have put it there";
    }
    EXPECT_TRUE(CModelInfo::StartUserConfiguration(locator_));
    EXPECT_EQ(harness::FileContent(Path(kUcfbFile)), harness::FileContent(shared));
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");
    ASSERT_TRUE(Save(9, Elements({10001})));
    EXPECT_FALSE(CModelInfo::StartUserConfiguration(locator_)) << "only once";
    EXPECT_EQ(Stored(9), L"E(e=10001 u=t)");
}

TEST_F(OwnUserConfiguration, AFileOfNoBytesStillStartsFromTheSharedOneAndARealOneIsKept) {
    ASSERT_TRUE(Save(9, Elements({10000})));
    const std::wstring shared = locator_.GetCommonDataFolder().value() + L"\\" + FileNameOf(Path(kUcfbFile));
    // The user's own file is emptied next, so finding 10000 afterwards proves that it came from
    // this copy.
    ASSERT_TRUE(CopyFileW(Path(kUcfbFile).c_str(), shared.c_str(), FALSE));
    // What the first use leaves when the shared file could not be read then, or a cut before anything was written.
    harness::PutFile(Path(kUcfbFile), "");
    EXPECT_TRUE(CModelInfo::StartUserConfiguration(locator_));
    EXPECT_EQ(Stored(9), L"E(e=10000 u=t)");

    ASSERT_TRUE(Save(9, Elements({10001})));
    EXPECT_FALSE(CModelInfo::StartUserConfiguration(locator_));
    EXPECT_EQ(Stored(9), L"E(e=10001 u=t)");
}

TEST_F(UserConfiguration, SystemAndAdministratorsKeepTheirsInTheDataFolder) {
    for (const CallerKind caller : {CallerKind::kSystem, CallerKind::kAdministrator}) {
        const auto acting = testsupport::ActAs(caller);
        const auto administrators = testsupport::WithAdministrators(true);
        const auto machine = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
        // A locator of its own, initialized under the guards, because the fixture's was set up
        // before them.
        FileUtil::CFilePathManagerInk locator;
        ASSERT_TRUE(locator.Initialize(printer_.driverName(), printer_.iniPath(), {.useLanguageManager = false}));
        EXPECT_EQ(locator.GetFilePath(kUcfbFile),
                  locator.GetCommonDataFolder().value() + L"\\" + FileNameOf(Path(kUcfbFile)))
            << static_cast<int>(caller);
    }
}

TEST_F(UserConfiguration, SavingDeletesTheBrowsersPrivateCopy) {
    std::vector<std::wstring> deleted;
    const auto recorded = REDIRECT(DeleteFileW, [&](auto original, const wchar_t* path) {
        deleted.emplace_back(path);
        return original(path);
    });
    ASSERT_TRUE(Save(9, Elements({10000})));
    // Takes out the colon after the drive letter: C:\data\x becomes C\data\x, which can follow a
    // folder name.
    const std::wstring withoutColon = Path(kUcfbFile).erase(1, 1);
    EXPECT_THAT(deleted,
                testing::Contains(GetShellFolder(CSIDL_INTERNET_CACHE).value() + L"\\virtualized\\" + withoutColon));
}

}  // namespace
}  // namespace UICore
