#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "datamgr/items/item_table.h"
#include "harness/redirect.h"
#include "platform/system/protected_text.h"
#include "sample_queue.h"

namespace ConvDev {
namespace {

using testing::IsEmpty;
using UICore::Attr;
using Converter = SampleQueue;

TEST_F(Converter, DefaultDevmodeHasTheFrameAndBothStampRecords) {
    const DriverDevmode devmode = Default();
    const std::pair<size_t, uint32_t> words[] = {
        {64, 0x02000401},
        {68, 3704 << 16 | 220},
        {72, 0x0380BF0F},
        {220, 3704},
        {224, 0x01010101},
        {228, 0x200},
        {232, 1},
        {244, 56},
        {248, 3456},
        {252, 3512},
        {256, 64},
        {260, 3576},
        {264, 128},
        {352, 1440},
        {1560, 0x30000},
        {1564, 736},
        {2444, 0xFFFFFFFF},
        {2452, 0x30000},
        {2456, 736},
        {3728, 0x88888888},
        {3904, 0x281},
        {3920, 0x01010101},
        {388, 2970 << 16 | 2100},
    };
    for (const auto& [offset, value] : words) EXPECT_EQ(At(devmode, offset), value) << "offset " << offset;
    EXPECT_EQ(devmode.common.driverName, printer.driverName());
    EXPECT_TRUE(devmode.common.securityFlags & 0x2000);
    EXPECT_EQ(devmode.pub.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(devmode.pub.dmPrintQuality, DMRES_MEDIUM);

    Reopen(ConverterOption::kInstallation);
    EXPECT_THAT(Differences(Default(), devmode), IsEmpty());
}

TEST_F(Converter, ForeignDevmodeIsReadNoFurtherThanItsEnd) {
    constexpr size_t kPage = 4096;
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_TRUE(VirtualAlloc(pages, kPage, MEM_COMMIT, PAGE_READWRITE));
    const ScopeExit release([&] { VirtualFree(pages, 0, MEM_RELEASE); });
    auto& foreign = *reinterpret_cast<DEVMODEW*>(pages + kPage - sizeof(DEVMODEW));
    std::ranges::fill(foreign.dmDeviceName, L'x');
    foreign.dmSpecVersion = 0x401;
    foreign.dmDriverVersion = 0x200;
    foreign.dmSize = 220;
    foreign.dmFields = DM_COPIES;
    foreign.dmCopies = 7;
    foreign.dmOrientation = DMORIENT_LANDSCAPE;

    DriverDevmode expected = converter().ConvertDevmode({}).value();
    expected.pub.dmCopies = expected.common.copies = 7;
    // The view may claim more than the DEVMODE does.
    EXPECT_THAT(Differences(converter().ConvertDevmode(ViewOf(&foreign, kDevmodeSize)).value(), expected), IsEmpty());
}

TEST_F(Converter, DamagedAndOldDevmodesGiveOnlyTheirPublicSettings) {
    Choose(fid::kOrientation, orientation::kLandscape);
    Choose(fid::kMirrorImage, toggle::kOn);
    DriverDevmode damaged = converter().ModelToDevmode();
    DriverDevmode old = damaged;
    damaged.second.endMarker = 0;
    old.pub.dmDriverVersion = kOldDriverVersion;
    old.pub.dmDriverExtra = kOldDevmodeHeader.size;
    old.header = kOldDevmodeHeader;
    std::fill_n(WritableBytesOf(old).begin() + kOldDevmodeSize - 4, 4, 1);
    ASSERT_EQ(CheckDevmode(BytesOf(old)), DevmodeClass::kOld);

    for (const DriverDevmode& in : {damaged, old}) {
        const DriverDevmode out = Convert(in);
        EXPECT_EQ(CheckDevmode(BytesOf(out)), DevmodeClass::kCurrent);
        EXPECT_EQ(out.pub.dmOrientation, DMORIENT_LANDSCAPE);
        EXPECT_FALSE(out.common.layoutFlags & layout_flag::kMirrorImage);
    }
}

TEST_F(Converter, QueueDefaultIsTheBaseAndGoesOutAtOurOwnSize) {
    Choose(fid::kMirrorImage, toggle::kOn);
    struct {
        DriverDevmode devmode;
        BYTE trailer[8];
    } longer{converter().ModelToDevmode(), {}};
    longer.devmode.pub.dmDriverExtra += sizeof longer.trailer;
    EXPECT_EQ(converter().ConvertDevmode(BytesOf(longer)).has_value(), false);

    PRINTER_INFO_8W info{&longer.devmode.pub};
    ASSERT_TRUE(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&info), 0));
    Reopen();
    const DriverDevmode out = converter().ConvertDevmode({}).value();
    EXPECT_TRUE(out.common.layoutFlags & layout_flag::kMirrorImage);
    EXPECT_EQ(out.pub.dmDriverExtra, 3704);
    EXPECT_FALSE(Default().common.layoutFlags & layout_flag::kMirrorImage);
}

TEST_F(Converter, ModelDeliveredLockedIsUnlockedToInstallAndKeepsItsLockInTheDeviceSettings) {
    const std::wstring path = printer.driverFile(L"kx100.cfgx");
    std::string content = harness::FileContent(path);
    const size_t lock = content.find(R"(<F f="170")");
    ASSERT_NE(lock, std::string::npos);
    content.erase(content.find(R"( D="t")", lock), 6);
    content.insert(content.find(R"(<E e="1")", lock) + 8, R"( D="t")");
    harness::PutFile(path, content);
    DeleteFileW(hub.GetFilePathManager()->GetFilePath(DriverFileId::kCfgbFile).value().c_str());

    Reopen();
    EXPECT_EQ(Value(fid::kSettingsLock), toggle::kOn);
    EXPECT_EQ(converter().BuildDevmode(ValueSource::kCurrent).value().common.lockFlags & lock_flag::kSettings, 0u);

    Reopen(ConverterOption::kInstallation);
    const DriverDevmode installed = converter().BuildDevmode(ValueSource::kCurrent).value();
    EXPECT_EQ(Value(fid::kSettingsLock), toggle::kOff) << "unlocked while the queue is set up";
    EXPECT_EQ(installed.common.lockFlags & lock_flag::kSettings, lock_flag::kSettings) << "written last, locked";
}

struct PublicChange {
    const char* what;
    void (*change)(DEVMODEW&);
    std::map<uint32_t, uint32_t> expected;
};

std::vector<PublicChange> PublicChanges() {
    using D = DEVMODEW;
    return {
        {"copies", [](D& d) { d.dmCopies = 9; }, {{fid::kCopies, 9}}},
        {"zero says nothing", [](D& d) { d.dmCopies = d.dmColor = 0; }, {{fid::kCopies, 1}, {fid::kOutputColor, 2}}},
        {"colour", [](D& d) { d.dmColor = DMCOLOR_MONOCHROME; }, {{fid::kOutputColor, 1}}},
        {"media", [](D& d) { d.dmMediaType = kx100::kMatte; }, {{fid::kMediaType, kx100::kMatte}}},
        {"no collation", [](D& d) { d.dmCollate = DMCOLLATE_FALSE; }, {{fid::kCollate, 0}}},
        {"landscape", [](D& d) { d.dmOrientation = DMORIENT_LANDSCAPE; }, {{fid::kOrientation, 2}}},
        {"paper", [](D& d) { d.dmPaperSize = DMPAPER_A5; }, {{fid::kPaperSize, 11}, {fid::kOutputPaper, 11}}},
        {"unknown paper",
         [](D& d) { d.dmPaperSize = DMPAPER_EXECUTIVE, d.dmPaperWidth = 1842, d.dmPaperLength = 2667; },
         {{fid::kPaperSize, 256}, {fid::kCustomWidthMm, 1842}, {fid::kCustomLengthInch, 1050}}},
        {"named quality",
         [](D& d) { d.dmPrintQuality = DMRES_DRAFT; },
         {{fid::kPrintQuality, print_quality::kDraft}, {fid::kResolution, kx100::kFast}}},
        {"resolution",
         [](D& d) { d.dmPrintQuality = 1440, d.dmYResolution = 720; },
         {{fid::kPrintQuality, print_quality::kHigh}, {fid::kResolution, kx100::kPhoto}}},
        {"bin", [](D& d) { d.dmDefaultSource = kx100::kRearFeed; }, {{fid::kInputBin, kx100::kRearFeed}}},
        {"borderless bin",
         [](D& d) { d.dmDefaultSource = kx100::kBorderlessCassette; },
         {{fid::kInputBin, kx100::kCassette}, {fid::kBorderless, 1}}},
        {"short edge",
         [](D& d) { d.dmDuplex = DMDUP_HORIZONTAL; },
         {{fid::kTwoSided, two_sided::kAutomatic}, {fid::kBinding, binding::kTop}, {fid::kDuplex, 3}}},
        {"duplex on coated paper",
         [](D& d) { d.dmDuplex = DMDUP_VERTICAL, d.dmMediaType = kx100::kMatte; },
         {{fid::kTwoSided, two_sided::kManual}}},
    };
}

TEST_F(Converter, ChangedPublicFieldsGoBeforeTheirPrivateCopies) {
    Choose(fid::kCollate, toggle::kOn);
    const DriverDevmode start = converter().ModelToDevmode();
    for (const PublicChange& c : PublicChanges()) {
        DriverDevmode in = start;
        c.change(in.pub);
        const DriverDevmode out = Convert(in);
        for (const auto& [function, value] : c.expected) EXPECT_EQ(Value(function), value) << c.what << " " << function;
        EXPECT_THAT(Differences(Convert(out), out), IsEmpty()) << c.what;
    }

    Choose(fid::kMediaType, kx100::kPlain);
    Choose(fid::kBorderless, toggle::kOn);
    DriverDevmode in = converter().ModelToDevmode();
    in.pub.dmDefaultSource = kx100::kCassette;
    in.pub.dmDuplex = DMDUP_SIMPLEX;
    Convert(in);
    EXPECT_EQ(Value(fid::kBorderless), toggle::kOff);
    EXPECT_EQ(Value(fid::kTwoSided), two_sided::kOff);
}

TEST_F(Converter, APublicValueThatTheModelRefusesFailsTheMergeButNotTheOtherSettings) {
    Choose(fid::kMediaType, kx100::kMatte);
    Choose(fid::kInputBin, kx100::kRearFeed);
    Choose(fid::kPrintQuality, print_quality::kHigh);
    const DriverDevmode start = converter().ModelToDevmode();
    const struct {
        const char* what;
        uint32_t function;
        void (*change)(DEVMODEW&);
    } cases[] = {
        {"media type", fid::kMediaType, [](DEVMODEW& d) { d.dmMediaType = DMMEDIA_TRANSPARENCY; }},
        {"bin", fid::kInputBin, [](DEVMODEW& d) { d.dmDefaultSource = DMBIN_AUTO; }},
        {"quality", fid::kPrintQuality, [](DEVMODEW& d) { d.dmPrintQuality = DMRES_LOW; }},
    };
    for (const auto& c : cases) {
        Reopen();
        const uint32_t before = Value(c.function);
        ASSERT_NE(before, static_cast<uint32_t>(DecodeItem(start, c.function).value_or(-1))) << c.what;
        DriverDevmode in = start;
        c.change(in.pub);
        in.pub.dmFields |= DM_COPIES;
        in.pub.dmCopies = 3;
        EXPECT_FALSE(converter().DevmodeToModel(BytesOf(in))) << c.what;
        EXPECT_EQ(Value(c.function), before) << c.what << ": neither the private copy nor the refused value";
        EXPECT_EQ(Value(fid::kCopies), 3u) << c.what;

        // A conversion still answers, with what the model took.
        Reopen();
        const DriverDevmode out = Convert(in);
        EXPECT_EQ(out.common.copies, 3) << c.what;
        EXPECT_EQ(static_cast<uint32_t>(DecodeItem(out, c.function).value_or(-1)), before) << c.what;
    }
}

TEST_F(Converter, SettingsLockIgnoresEveryPublicField) {
    Choose(fid::kCollate, toggle::kOn);
    Choose(fid::kCustomWidthMm, 1500);
    Choose(fid::kTwoSided, two_sided::kAutomatic);
    const DriverDevmode start = converter().ModelToDevmode();
    Choose(fid::kSettingsLock, toggle::kOn);
    ASSERT_TRUE(WriteStoredPropertyData(printer.handle(), converter().GetConvProp().ModelToPropertyData()));
    Reopen();

    const DriverDevmode expected = Convert(start);
    EXPECT_EQ(expected.common.customWidthMm, 1500);
    EXPECT_EQ(expected.common.lockFlags, lock_flag::kSettings);
    for (const PublicChange& c : PublicChanges()) {
        DriverDevmode in = start;
        c.change(in.pub);
        EXPECT_THAT(Differences(Convert(in), expected), IsEmpty()) << c.what;
    }
}

TEST_F(Converter, FilterLimitsWhatReachesTheModel) {
    DriverDevmode in = Default();
    in.pub.dmPaperSize = DMPAPER_A5;
    in.pub.dmCopies = 4;
    EXPECT_TRUE(converter().DevmodeToModel(BytesOf(in), ItemFilter::Only({fid::kPaperSize})));
    EXPECT_EQ(std::pair(Value(fid::kPaperSize), Value(fid::kCopies)), std::pair(11u, 1u));
    in.pub.dmPaperSize = DMPAPER_LETTER;
    EXPECT_TRUE(converter().DevmodeToModel(BytesOf(in), ItemFilter::Except({fid::kPaperSize})));
    EXPECT_EQ(std::pair(Value(fid::kPaperSize), Value(fid::kCopies)), std::pair(11u, 4u));
}

TEST_F(Converter, RefusedValueIsReportedAndTheRestTaken) {
    DriverDevmode in = Default();
    in.common.preset = 10005;
    EXPECT_TRUE(converter().DevmodeToModel(BytesOf(in))) << "another user's preset";
    in.common.colorManagement = 77;
    in.common.brightness = -5;
    EXPECT_FALSE(converter().DevmodeToModel(BytesOf(in)));
    EXPECT_EQ(hub.GetFunctionValue(fid::kBrightness), -5);
}

TEST_F(Converter, NoItemUndoesAnotherInEitherDirection) {
    Choose(fid::kBorderless, toggle::kOn);
    Choose(fid::kStoredJob, toggle::kOn);
    Choose(fid::kStoredJobKind, 2);
    Choose(fid::kStamp, 1);
    Choose(fid::kStampActive, toggle::kOff);
    const DriverDevmode forward = converter().ModelToDevmode();
    EXPECT_EQ(forward.pub.dmDefaultSource, kx100::kBorderlessCassette);
    EXPECT_TRUE(forward.common.securityFlags & security_flag::kStoredJob);
    EXPECT_FALSE(forward.common.stamp.methodFlags & Stamp::method_flag::kActive);

    model().SetPriorityOrder(model().GetFunctionIds(UICore::FunctionOrder::kByPriorityReversed));
    EXPECT_THAT(Differences(converter().ModelToDevmode(), forward), IsEmpty());
}

TEST_F(Converter, StampThatIsOnByDefaultCanBeTurnedOff) {
    constexpr uint32_t kStampBits = layout_flag::kStamp | layout_flag::kStampFirstPageOnly;
    Choose(fid::kStamp, 2);
    Choose(fid::kStampFirstPageOnly, toggle::kOn);
    Choose(fid::kCallerKind, caller_kind::kCompanion);
    SetQueueDefault(converter().ModelToDevmode());
    const DriverDevmode on = converter().ConvertDevmode({}).value();
    EXPECT_EQ(on.common.layoutFlags & kStampBits, kStampBits);
    EXPECT_EQ(on.common.stamp.locale, on.common.language);
    EXPECT_TRUE(on.common.stamp.textFlags & Stamp::text_flag::kInOwnLanguage);

    Choose(fid::kStampFirstPageOnly, toggle::kOff);
    Choose(fid::kStamp, stamp_number::kNone);
    Choose(fid::kCopyGuard, 1);
    SetQueueDefault(converter().ModelToDevmode());
    const DriverDevmode guarded = converter().ConvertDevmode({}).value();
    EXPECT_EQ(guarded.common.layoutFlags & kStampBits, 0u);
    EXPECT_TRUE(guarded.common.securityFlags & security_flag::kCopyGuard);

    Choose(fid::kCopyGuard, stamp_number::kNone);
    EXPECT_FALSE(converter().ModelToDevmode().common.securityFlags & security_flag::kCopyGuard);
}

TEST_F(Converter, AdditionalDataStaysInsideItsBlock) {
    const DriverDevmode base = converter().BuildDevmode(ValueSource::kCurrent).value();
    const auto place = [&](uint32_t item, int32_t offset) {
        model().SetNodeIntAttribute(UICore::MakeFunctionKey(item), Attr::kAfdataOffset, offset);
    };
    Choose(kx100::kCostCenter, 0x12345);
    model().SetStringValue(kx100::kProjectCode, L"abcdefgh");

    place(kx100::kProjectCode, 55);
    const DriverDevmode cut = converter().ModelToDevmode();
    EXPECT_EQ(At(cut, 3732 + 4), 0x12345u);
    EXPECT_EQ(cut.model.capsInk1, base.model.capsInk1);
    EXPECT_TRUE(converter().DevmodeToModel(BytesOf(cut)));
    EXPECT_EQ(model().StringValue(kx100::kProjectCode), L"abc");

    for (const int32_t offset : {61, 64, -1}) {
        place(kx100::kCostCenter, offset);
        EXPECT_THAT(Differences(converter().ModelToDevmode(), base), IsEmpty()) << offset;
        EXPECT_FALSE(converter().DevmodeToModel(BytesOf(cut))) << offset;
    }
}

TEST_F(Converter, UsersStoredLoginGoesBeforeTheDevmodes) {
    Reopen(ConverterOption::kDeviceContext);  // the only DEVMODE that carries the password out
    DriverDevmode in = Default();
    SafeCopyString(in.common.accessUserName, L"carried");
    SafeCopyString(in.common.accessPassword, L"carried");
    EXPECT_STREQ(Convert(in).common.accessPassword, L"carried");

    const std::wstring path = DriverKeyPath(printer.driverName());
    const ScopeExit clean([&] { CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, path); });
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, path));
    key.SetString(L"KXRFPW", L"clear");
    EXPECT_STREQ(Convert(in).common.accessPassword, L"clear");
    EXPECT_STREQ(Convert(in).common.accessUserName, L"carried");
    SetProtectedString(key, L"KXRFPW", L"secret");
    key.SetString(L"KXRFUM", L"ann");
    EXPECT_STREQ(Convert(in).common.accessPassword, L"secret");
    EXPECT_STREQ(Convert(in).common.accessUserName, L"ann");
}

TEST_F(Converter, OnlyADeviceContextReadsTheStoredLoginFromTheUsersOwnKey) {
    const std::wstring path = DriverKeyPath(printer.driverName());
    const ScopeExit clean([&] { CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, path); });
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, path));
    SetProtectedString(key, L"KXRFPW", L"secret");
    const struct {
        const char* road;
        ConverterOption option;
        bool reads;
    } cases[] = {
        {"a conversion", ConverterOption::kGeneral, false},
        {"a queue's installation", ConverterOption::kInstallation, false},
        {"a device context", ConverterOption::kDeviceContext, true},
    };
    for (const auto& c : cases) {
        Reopen(c.option);
        const DriverDevmode in = Default();
        int reads = 0, opens = 0;
        std::vector<HKEY> userKeys;
        const auto query = REDIRECT(RegQueryValueExW, [&](auto original, HKEY key, LPCWSTR name, auto... rest) {
            if (name && std::wstring_view(name) == L"KXRFPW") ++reads;
            return original(key, name, rest...);
        });
        const auto open = REDIRECT(RegOpenCurrentUser, [&](auto original, REGSAM access, PHKEY opened) {
            const LONG result = original(access, opened);
            if (result == ERROR_SUCCESS) userKeys.push_back(*opened);
            ++opens;
            return result;
        });
        const auto close = REDIRECT(RegCloseKey, [&](auto original, HKEY key) {
            std::erase(userKeys, key);
            return original(key);
        });
        Convert(in);
        EXPECT_EQ(reads > 0, c.reads) << c.road;
        EXPECT_EQ(opens > 0, c.reads) << c.road;
        EXPECT_THAT(userKeys, IsEmpty()) << c.road << ": every key of the user's is closed again";
    }
}

TEST_F(Converter, ResetStoresDefaultsWithoutPasswordsAndTheUsersNameOnlyForThatUser) {
    Choose(fid::kPrinterLanguage, printer_language::kRasterV2);
    Choose(fid::kCopies, 3);
    model().SetStringValue(fid::kAccessPassword, L"secret");
    model().SetStringValue(fid::kJobPassword, L"1234");
    model().SetStringValue(fid::kJobUserName, L"ann");

    std::map<DWORD, DriverDevmode> stored;
    const auto record = REDIRECT(SetPrinterW, [&](auto, HANDLE, DWORD level, BYTE* info, DWORD) {
        stored[level] = CopyCurrentDevmode(DevmodeBytes(reinterpret_cast<PRINTER_INFO_8W*>(info)->pDevMode)).value();
        return TRUE;
    });
    EXPECT_TRUE(converter().ResetFlaggedItems());
    EXPECT_EQ(stored.at(8).common.printerLanguage, printer_language::kPhoto);
    EXPECT_EQ(stored.at(8).pub.dmCopies, 3);
    EXPECT_STREQ(stored.at(8).common.accessPassword, L"");
    EXPECT_STREQ(stored.at(8).common.jobPassword, L"");
    EXPECT_STREQ(stored.at(8).common.jobUserName, L"");
    EXPECT_STREQ(stored.at(9).common.accessPassword, L"");
    EXPECT_STREQ(stored.at(9).common.jobPassword, L"");
    EXPECT_STREQ(stored.at(9).common.jobUserName, L"ann");
}

TEST_F(Converter, PublicColorReachesOnlyApplicationsOfAMonochromeDevice) {
    const auto colorOf = [&](ConverterOption option, uint32_t device) {
        Reopen(option);
        Choose(fid::kOutputColor, output_color::kMonochrome);
        Choose(fid::kDeviceClass, device);
        Choose(fid::kPublicColor, output_color::kColor);
        return converter().ModelToDevmode().pub.dmColor;
    };
    EXPECT_EQ(colorOf(ConverterOption::kGeneral, device_class::kColor), DMCOLOR_MONOCHROME);
    EXPECT_EQ(colorOf(ConverterOption::kGeneral, device_class::kWideMonochrome), DMCOLOR_COLOR);
    EXPECT_EQ(colorOf(ConverterOption::kDeviceContext, device_class::kWideMonochrome), DMCOLOR_MONOCHROME);
}

}  // namespace
}  // namespace ConvDev
