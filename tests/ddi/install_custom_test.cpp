#include <gtest/gtest.h>

#include <shlobj.h>

#include "datamgr/data_manager.h"
#include "ddi/install_custom.h"
#include "harness/test_printer.h"
#include "uicore/files/model_stamps.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace {

using DDI::CInstallCustomInk;
using harness::TestPrinter;

UICore::FunctionStatus OrientationStatus(const TestPrinter& printer) {
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    return hub.GetUICore() ? hub.GetUICore()->GetFunctionStatus(fid::kOrientation) : UICore::FunctionStatus::kMissing;
}

TEST(InstallCustom, MergesThePackagesDeltaIntoTheModelFilesBesideTheModel) {
    const TestPrinter printer;
    SHCreateDirectoryExW(nullptr, printer.dataFolder().c_str(), nullptr);
    const std::wstring merged = printer.dataFolder() + L"\\kx100.cfgx";

    CInstallCustomInk withoutDelta;
    EXPECT_FALSE(withoutDelta.PrepareForPrinter(printer.handle()) && withoutDelta.IsInstalled());
    EXPECT_EQ(GetFileAttributesW(merged.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing to merge, nothing written";

    printer.SetIni(L"CommonDrvInfo", L"DeltaCfgXFile", L"kx100_delta.xml");
    // A version is read from the first 256 bytes of a file that has them.
    harness::PutFile(
        printer.dataFolder() + L"\\kx100_delta.xml",
        R"(<?xml version="1.0"?><z type="1" ctmver="0"><FS><F f="16" st="3"/></FS></z>)" + std::string(256, ' '));
    ASSERT_EQ(OrientationStatus(printer), UICore::FunctionStatus::kUsable);

    CInstallCustomInk install;
    ASSERT_TRUE(install.PrepareForPrinter(printer.handle()));
    ASSERT_TRUE(install.Install());
    EXPECT_TRUE(install.IsInstalled());
    const auto head = UICore::ReadModelFileHead(merged);
    ASSERT_TRUE(head) << "saved beside where the model configuration belongs";
    EXPECT_EQ(UICore::ReadModelFileVersion(*head, UICore::ModelFileForm::kXml), 10000u)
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

}  // namespace
