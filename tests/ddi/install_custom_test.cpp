#include <gtest/gtest.h>

#include <shlobj.h>

#include "datamgr/data_manager.h"
#include "ddi/install_custom.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "uicore/files/model_file_head.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace {

using DDI::CInstallCustomInk;
using harness::TestPrinter;
using UICore::Fid;

UICore::FunctionStatus StatusOf(const TestPrinter& printer, Fid function) {
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    return hub.GetUICore() ? hub.GetUICore()->GetFunctionStatus(function) : UICore::FunctionStatus::kMissing;
}

UICore::FunctionStatus OrientationStatus(const TestPrinter& printer) {
    return StatusOf(printer, fid::kOrientation);
}

/// The digits of the package's stamp that a merge keeps: those from ten million up.
uint32_t KeptDigits(const TestPrinter& printer) {
    const auto head = UICore::ReadModelFileHead(printer.driverFile(L"kx100.cfgx"));
    return UICore::ReadModelFileVersion(head.value(), UICore::ModelFileForm::kXml).value() / 10000000 * 10000000;
}

/// A delta that hides one function; a version is read from the first 256 bytes of a file that has them.
void PutDelta(const TestPrinter& printer, const char* version, Fid hidden) {
    printer.SetIni(L"CommonDrvInfo", L"DeltaCfgXFile", L"kx100_delta.xml");
    harness::PutFile(printer.dataFolder() + L"\\kx100_delta.xml",
                     std::string(R"(<?xml version="1.0"?><z type="1" ctmver=")") + version + R"("><FS><F f=")" +
                         std::to_string(hidden) + R"(" st="3"/></FS></z>)" + std::string(256, ' '));
}

TEST(InstallCustom, MergesThePackagesDeltaIntoTheModelFilesBesideTheModel) {
    const TestPrinter printer;
    SHCreateDirectoryExW(nullptr, printer.dataFolder().c_str(), nullptr);
    const std::wstring merged = printer.dataFolder() + L"\\kx100.cfgx";

    CInstallCustomInk withoutDelta;
    EXPECT_FALSE(withoutDelta.PrepareForPrinter(printer.handle()) && withoutDelta.IsInstalled());
    EXPECT_EQ(GetFileAttributesW(merged.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing to merge, nothing written";

    PutDelta(printer, "0", fid::kOrientation);
    ASSERT_EQ(OrientationStatus(printer), UICore::FunctionStatus::kUsable);

    CInstallCustomInk install;
    ASSERT_TRUE(install.PrepareForPrinter(printer.handle()));
    ASSERT_TRUE(install.Install());
    EXPECT_TRUE(install.IsInstalled());
    const auto head = UICore::ReadModelFileHead(merged);
    ASSERT_TRUE(head) << "saved beside where the model configuration belongs";
    EXPECT_EQ(UICore::ReadModelFileVersion(*head, UICore::ModelFileForm::kXml), KeptDigits(printer) + 10000)
        << "a delta without a version counts as the first";
    EXPECT_EQ(OrientationStatus(printer), UICore::FunctionStatus::kHidden) << "the next load sees the delta";

    FILETIME before{}, after{};
    const auto written = [&](FILETIME& time) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(merged.c_str(), GetFileExInfoStandard, &data);
        time = data.ftLastWriteTime;
    };
    written(before);
    Sleep(20);
    CInstallCustomInk again;
    ASSERT_TRUE(again.PrepareForPrinter(printer.handle()));
    EXPECT_TRUE(again.Install(DDI::MergeMode::kWhenNewer));
    EXPECT_FALSE(again.IsInstalled()) << "merged already";
    written(after);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
    EXPECT_FALSE(CInstallCustomInk().PrepareForPrinter(nullptr));
}

TEST(InstallCustom, ReReadingFromTheDataFolderMergesIntoThePackagesModelAgain) {
    const TestPrinter printer;
    SHCreateDirectoryExW(nullptr, printer.dataFolder().c_str(), nullptr);
    const std::wstring merged = printer.dataFolder() + L"\\kx100.cfgx";
    const auto mergedVersion = [&] {
        const auto head = UICore::ReadModelFileHead(merged);
        return head ? UICore::ReadModelFileVersion(*head, UICore::ModelFileForm::kXml) : std::nullopt;
    };

    PutDelta(printer, "0", fid::kOrientation);
    CInstallCustomInk noCopyYet;
    ASSERT_TRUE(noCopyYet.PrepareForPrinter(printer.handle()));
    EXPECT_FALSE(noCopyYet.Install(DDI::MergeMode::kAlways, true)) << "the data folder has no model yet";
    EXPECT_FALSE(noCopyYet.IsInstalled());
    EXPECT_EQ(GetFileAttributesW(merged.c_str()), INVALID_FILE_ATTRIBUTES);

    CInstallCustomInk first;
    ASSERT_TRUE(first.PrepareForPrinter(printer.handle()));
    ASSERT_TRUE(first.Install());
    ASSERT_EQ(mergedVersion(), KeptDigits(printer) + 10000);
    ASSERT_EQ(StatusOf(printer, fid::kCollate), UICore::FunctionStatus::kUsable);

    PutDelta(printer, "2", fid::kCollate);
    CInstallCustomInk reread;
    ASSERT_TRUE(reread.PrepareForPrinter(printer.handle()));
    ASSERT_TRUE(reread.Install(DDI::MergeMode::kWhenNewer, true)) << "the data folder's model is of delta 1";
    EXPECT_TRUE(reread.IsInstalled());
    EXPECT_EQ(mergedVersion(), KeptDigits(printer) + 20000);
    EXPECT_EQ(StatusOf(printer, fid::kCollate), UICore::FunctionStatus::kHidden);
    EXPECT_EQ(OrientationStatus(printer), UICore::FunctionStatus::kUsable)
        << "merged into the package's model, not into the one that the first delta changed";

    CInstallCustomInk again;
    ASSERT_TRUE(again.PrepareForPrinter(printer.handle()));
    EXPECT_TRUE(again.Install(DDI::MergeMode::kWhenNewer, true));
    EXPECT_FALSE(again.IsInstalled()) << "the data folder's model has this delta already";
}

TEST(InstallCustom, MergesTheDeltaThatWasJudgedAndNotWhatItsNameLaterNames) {
    const TestPrinter printer;
    SHCreateDirectoryExW(nullptr, printer.dataFolder().c_str(), nullptr);
    PutDelta(printer, "0", fid::kOrientation);
    const std::wstring delta = printer.dataFolder() + L"\\kx100_delta.xml";
    CInstallCustomInk install;
    ASSERT_TRUE(install.PrepareForPrinter(printer.handle()));
    // Whoever could put another file under the name after it was judged gets it read no second time.
    int opens = 0;
    const auto swapped =
        REDIRECT(CreateFileW, [&](auto original, const wchar_t* path, DWORD access, DWORD share,
                                  SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags, HANDLE model) {
            if (path == delta && ++opens == 2) PutDelta(printer, "0", fid::kCollate);
            return original(path, access, share, security, disposition, flags, model);
        });
    ASSERT_TRUE(install.Install());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(OrientationStatus(printer), UICore::FunctionStatus::kHidden);
    EXPECT_EQ(StatusOf(printer, fid::kCollate), UICore::FunctionStatus::kUsable);
}

}  // namespace
