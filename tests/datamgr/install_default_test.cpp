/*
 * Follows a package's install defaults into the queue's DEVMODE, the model and the stored driver
 * settings. The fixture makes a blob of a DEVMODE with five copies and mirror image on, next to a
 * record of driver settings. Deliver writes it as the package's file and reopens the queue, after
 * which Default(), Value() and Stored() show what arrived. The first blob taken is kept in the
 * queue and goes before a later file, so the order of deliveries matters.
 */
#include <gmock/gmock.h>

#include "datamgr/devmode/devmode_fields.h"
#include "platform/files/io/file_replacement.h"
#include "sample_queue.h"
#include "tests/support/rights_stand_in.h"

namespace ConvDev {
namespace {

class InstallDefaults : public SampleQueue {
protected:
    // The choices are made in the model, caught in the blob, and dropped again by Reopen, so the
    // tests start from the sample's own settings, such as one copy. A 5 seen later must come from
    // the blob.
    InstallDefaults() {
        blob.defaults = {1, 1, 1, 1, 1, 0, {}};
        Choose(fid::kCopies, 5);
        Choose(fid::kMirrorImage, toggle::kOn);
        blob.devmode = converter().ModelToDevmode();
        printer.SetIni(L"CommonDrvInfo", L"DevFile", L"install.dev");
        Reopen();
    }

    // A smaller size writes a truncated file. Reopen comes last, so that the queue is opened with
    // the file in place.
    void Deliver(size_t size = sizeof(InstallDefaultBlob)) {
        const auto path = hub.GetFilePathManager()->GetFilePath(DriverFileId::kPackageDevFile);
        ASSERT_TRUE(ReplaceFileContents(path.value(), BytesOf(blob).first(size)));
        Reopen();
    }

    CInstallDefaultInk Installer() { return {*hub.GetPrinterInfo2(), store(), model(), *hub.GetFilePathManager()}; }
    std::optional<DWORD> Stored(const wchar_t* name) { return store().QueryPrinterDwordValue(DriverKey(), name); }

    InstallDefaultBlob blob{};
};

TEST_F(InstallDefaults, FileOfTheRightSizeBecomesTheDefaultAndIsKeptInTheQueue) {
    // One byte too few is enough for the file to be ignored.
    Deliver(sizeof blob - 1);
    EXPECT_EQ(Default().pub.dmCopies, 1);
    EXPECT_FALSE(converter().ApplyInstallDefault());

    // The wrong length in the file does not reach the result, which has the driver's own 3704.
    blob.devmode.pub.dmDriverExtra = 4000;
    Deliver();
    EXPECT_EQ(Default().pub.dmCopies, 5);
    EXPECT_EQ(Default().pub.dmDriverExtra, 3704);
    EXPECT_EQ(GetPrinterDataSize(printer.handle(), L"InstallDefaultDevmode"), 4948u);

    // The queue already keeps the blob with 5 copies, so the new file does not change the default.
    // Reading with kFilesOnly passes over the kept copy and finds the 6.
    blob.devmode.pub.dmCopies = 6;
    Deliver();
    EXPECT_EQ(Default().pub.dmCopies, 5);
    const auto filed = Installer().LoadInstallDefaultDevmode(printer.handle(), CInstallDefaultInk::Sources::kFilesOnly);
    EXPECT_EQ(filed.value().devmode.pub.dmCopies, 6);
}

TEST_F(InstallDefaults, HoldNoPasswordsOfTheFileOrOfAnEarlierCopy) {
    ASSERT_TRUE(SetDevmodeField(blob.devmode, fid::kConfidentialJob, 1));
    SafeCopyString(blob.devmode.common.jobPassword, L"4711");
    SafeCopyString(blob.devmode.common.accessPassword, L"secret");
    const struct {
        const char* road;
        bool earlierCopy;
    } cases[] = {{"the package's file", false}, {"the queue's copy from an earlier version", true}};
    // The order counts: the first round leaves a copy without passwords in the queue, and the
    // second overwrites it with one that has them, so there they must be dropped on reading.
    for (const auto& c : cases) {
        if (c.earlierCopy) {
            ASSERT_EQ(SetPrinterDataBinary(printer.handle(), L"InstallDefaultDevmode", BytesOf(blob)),
                      DWORD{ERROR_SUCCESS});
            Reopen();
        } else {
            Deliver();
        }
        const DriverDevmode made = Default();
        // The five copies prove that the blob was used, so the empty passwords are not just those
        // of the sample's default.
        EXPECT_EQ(made.pub.dmCopies, 5) << c.road;
        EXPECT_STREQ(made.common.jobPassword, L"") << c.road;
        EXPECT_STREQ(made.common.accessPassword, L"") << c.road;
        InstallDefaultBlob kept{};
        ASSERT_EQ(GetPrinterDataBinary(printer.handle(), L"InstallDefaultDevmode", &kept, sizeof kept),
                  DWORD{ERROR_SUCCESS});
        if (c.earlierCopy) continue;  // the driver reads that copy and leaves it
        EXPECT_STREQ(kept.devmode.common.jobPassword, L"") << c.road;
        EXPECT_STREQ(kept.devmode.common.accessPassword, L"") << c.road;
    }
}

TEST_F(InstallDefaults, AFileInTheDataFolderIsTakenOnlyWhenNobodyWithFewerRightsCouldHaveWrittenIt) {
    const auto path = hub.GetFilePathManager()->GetFilePath(DriverFileId::kDevFile);
    ASSERT_TRUE(path && ReplaceFileContents(*path, BytesOf(blob)));
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    // The file stays the same in both rounds and other objects are reported as machine-owned, so
    // the file's reported rights alone decide.
    for (const wchar_t* rights : {testsupport::kForeignOwned, testsupport::kMachineOwned}) {
        const auto reported = testsupport::ReportRights(
            [&](const std::wstring& object) { return object == *path ? rights : testsupport::kMachineOwned; });
        const auto filed =
            Installer().LoadInstallDefaultDevmode(printer.handle(), CInstallDefaultInk::Sources::kFilesOnly);
        EXPECT_EQ(filed.has_value(), rights == testsupport::kMachineOwned) << harness::Utf8(rights);
    }
}

TEST_F(InstallDefaults, DamagedDevmodeIsNoDefaultButGivesItsPublicSettings) {
    // The blob keeps its right size, but its DEVMODE now fails the check. It is no longer taken
    // whole; the copies still come from its public part, and quiet mode comes from the settings
    // record beside it.
    blob.devmode.model.endMarker = 0;
    Deliver();
    EXPECT_EQ(Default().pub.dmCopies, 1);
    EXPECT_TRUE(converter().ApplyInstallDefault());
    EXPECT_EQ(Value(fid::kCopies), 5u);
    EXPECT_EQ(Value(fid::kQuietMode), quiet_mode::kOn);
}

TEST_F(InstallDefaults, AreAppliedToTheNamedSettingsOnly) {
    Deliver();
    ASSERT_TRUE(converter().LoadInstallDefault());
    // The blob also turns on mirror image and quiet mode; both stay off because the filter does
    // not name them.
    EXPECT_TRUE(converter().ApplyInstallDefault(ItemFilter::Only({fid::kCopies, fid::kStatusMonitor})));
    EXPECT_EQ(Value(fid::kCopies), 5u);
    EXPECT_EQ(Value(fid::kStatusMonitor), toggle::kOff);
    EXPECT_EQ(Value(fid::kMirrorImage), toggle::kOff);
    EXPECT_EQ(Value(fid::kQuietMode), quiet_mode::kOff);
}

TEST_F(InstallDefaults, ReachTheStoreButLeaveAnExistingMonitorSetting) {
    // Nothing has been delivered yet, so there is nothing to reapply.
    EXPECT_FALSE(Installer().ReapplyUIRegDefault(printer.handle()));
    SDefaultRegData other = blob.defaults;
    // A record with another version is refused as a whole, and no value of it reaches the store.
    other.version = 2;
    EXPECT_FALSE(Installer().SetUIRegDefault(printer.handle(), other));
    EXPECT_EQ(Stored(L"SilentMode"), std::nullopt);

    Deliver();
    EXPECT_TRUE(Installer().ReapplyUIRegDefault(printer.handle()));
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), L"Def_STM"), 1u);
    EXPECT_THAT(Differences(Installer().GetUIRegDefault(printer.handle()), blob.defaults), testing::IsEmpty());

    other = {1, 1, 0, 0, 0, 1, {}};
    // Quiet mode is excluded, so SilentMode keeps the 1 from the reapplied defaults although this
    // record differs. FastFeedMode is not excluded and is written.
    EXPECT_TRUE(Installer().SetUIRegDefault(printer.handle(), other, ItemFilter::Except({fid::kQuietMode})));
    EXPECT_EQ(Stored(L"FastFeedMode"), 1u);
    EXPECT_EQ(Stored(L"SilentMode"), 1u);
    EXPECT_EQ(GetPrinterDataDword(printer.handle(), L"STMSetting"), 1u);
}

TEST_F(InstallDefaults, DriverWideSettingsGoBeforeTheDevmodesBits) {
    DriverDevmode in = Default();
    in.model.inkjetFlags |= inkjet_flag::kCheckPaperWidth;
    // The status monitor reads this value the other way round: 0 here gives on, and 1 further down
    // gives off.
    SetPrinterDataDword(printer.handle(), L"STMSetting", 0);
    Convert(in);
    EXPECT_EQ(Value(fid::kCheckPaperWidth), toggle::kOn) << "the store has no key for the driver yet";
    EXPECT_EQ(Value(fid::kStatusMonitor), toggle::kOn);

    Reopen();
    // One value is enough to make the driver's key exist. From then on the store decides, and the
    // paper-width bit that is still set in the input no longer counts.
    ASSERT_TRUE(store().SetPrinterDwordValue(DriverKey(), L"SilentMode", 2));
    SetPrinterDataDword(printer.handle(), L"STMSetting", 1);
    EXPECT_FALSE(Convert(in).common.extFlags & ext_flag::kPointAndPrint);
    EXPECT_EQ(Value(fid::kQuietMode), quiet_mode::kQuieter);
    EXPECT_EQ(Value(fid::kCheckPaperWidth), toggle::kOff);
    EXPECT_EQ(Value(fid::kStatusMonitor), toggle::kOff);
    EXPECT_EQ(Stored(L"CheckPaperWidth"), 0u) << "a missing value is taken from the model";
    ASSERT_TRUE(store().SetPrinterStringValue(DriverKey(), L"CheckPaperWidth", L"1"));
    Reopen();
    Convert(in);
    EXPECT_EQ(Stored(L"CheckPaperWidth"), 0u) << "so is one that is no number";

    ASSERT_TRUE(hub.SetPointAndPrintClient(1));
    const DriverDevmode marked = Convert(in);
    EXPECT_TRUE(marked.common.extFlags & ext_flag::kPointAndPrint);
    // The hub's own mark is taken back before the last conversion, so the flag can only come from
    // the DEVMODE passed in.
    ASSERT_TRUE(hub.SetPointAndPrintClient(0));
    Reopen();
    EXPECT_TRUE(Convert(marked).common.extFlags & ext_flag::kPointAndPrint) << "the mark travels with the DEVMODE";
}

}  // namespace
}  // namespace ConvDev
