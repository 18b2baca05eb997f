/*
 * Checks two controls that depend on data outside the settings model: the printer information
 * list, which reads a record stored with the printer, and the reset button, which also clears a
 * registry value. Both tests put that data in place after Open, then refresh or click and read the
 * result back.
 */
#include <gmock/gmock.h>

#include "datamgr/conv_dev.h"
#include "datamgr/property/conv_prop.h"
#include "kxui/resource_ids.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/framework/controls/printer/printer_info_list.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using testing::ElementsAre;

// Returns the rows of a list box as text; an empty list gives an empty vector.
std::vector<std::wstring> Lines(HWND list) {
    std::vector<std::wstring> lines;
    for (int index = 0; index < SendMessageW(list, LB_GETCOUNT, 0, 0); ++index) {
        // LB_GETTEXTLEN does not count the terminator. LB_GETTEXT writes it as well, and it lands
        // on the null that a wstring keeps behind its last character.
        std::wstring line(SendMessageW(list, LB_GETTEXTLEN, index, 0), L'\0');
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
        lines.push_back(line);
    }
    return lines;
}

using PrinterControls = ControlBench;

TEST_F(PrinterControls, TheInformationListNamesTheInstalledOptionalSourcesWithTheirPaper) {
    strings = {{IDS_NO_OPTIONAL_SOURCE, L"None"}};
    const std::string information = R"(flag="0x8000")";
    Sources sources{.functions = List(fid::kInputBin, {"", R"(optional="true")", R"(optional="true" flag="0x4000000")",
                                                       R"(optional="true")"}) +
                                 List(fid::kPaperSize, {"", "", ""}) + List(fid::kMediaType, {"", ""}) +
                                 Integer(fid::kInstalledBins, 0, 255, 0b1011) +
                                 Integer(fid::kPrinterMemory, 0, 999, 64) + Integer(fid::kPrinterModel, 0, 9, 0),
                    .controls = Control(kPrinterInfoList, 10, 0)};
    // Only functions with the information flag are listed: give it to two of them.
    for (const int fid : {fid::kInstalledBins, fid::kPrinterMemory}) {
        const std::string start = "<Function fid=\"" + std::to_string(fid) + "\" ftype=\"2\" ";
        // The search text has to match what Integer writes, character for character; otherwise
        // find returns npos and replace throws.
        sources.functions.replace(sources.functions.find(start), start.size(), start + information + " ");
    }
    Open(sources);

    // Starting from the current settings keeps the rest of the record valid; only the option
    // fields are changed before it is stored and the refresh reads it.
    ConvDev::PropertyData record = dialog_->Hub()->GetConvDev()->GetConvProp().ModelToPropertyData();
    record.optionCount = 20;  // more than the record holds
    // E0, E1 and E3 take records 0, 1 and 2, because E2 with its flag has none. Record 2 therefore
    // belongs to E3 and gives it paper E2 and media type E1.
    record.options[2] = {.flags = 0x31, .paperSize = 2, .mediaType = 1};
    ASSERT_TRUE(ConvDev::WriteStoredPropertyData(printer_.handle(), record));
    dialog_->Refresh();

    // Each source that is not always installed has a record, whether it is optional or not.
    EXPECT_THAT(Lines(Item(10)), ElementsAre(L"-", L"    64 MB", L"-", L"    E1", L"    E3[E2 - E1]"));

    auto& list = ControlOf<CListBoxPrinterInfo>(10);
    ConvDev::OptionEntry entry{};
    // Valid indexes run from 0 to 15, and the stored count of 20 does not extend them.
    EXPECT_TRUE(list.GetInstalledOptionRecord(15, entry));
    EXPECT_FALSE(list.GetInstalledOptionRecord(16, entry) || list.GetInstalledOptionRecord(-1, entry));

    Set(fid::kInstalledBins, 0);
    EXPECT_EQ(Lines(Item(10)).back(), L"    None");
}

TEST_F(PrinterControls, ResetToDefaultsClearsTheMessageDialogFlagUnderTheDriversKey) {
    strings[24] = L"Reset all settings?";
    Open({.functions = List(241, {"", ""}),
          .controls = Control(kResetDefaultButton, 10, 0),
          .messages = Message(24, 0)});
    CKXRegCtrl user;
    // The key is opened under the driver's own name, the place where the button is expected to
    // clear the flag.
    ASSERT_TRUE(user.Create(HKEY_CURRENT_USER, std::wstring(kPrinterKeyBase) + printer_.driverName()));
    ASSERT_TRUE(user.SetDword(L"MESDLG_FLAG", 0x200000));
    Set(241, 1);

    // This answer serves the first click only. Declining has to leave both the setting and the
    // flag as they were.
    answers = {IDCANCEL};
    Click(10);
    EXPECT_EQ(Value(241), 1u) << "declined";
    EXPECT_EQ(user.QueryDword(L"MESDLG_FLAG"), 0x200000u);

    Click(10);
    EXPECT_EQ(Value(241), 0u);
    EXPECT_EQ(user.QueryDword(L"MESDLG_FLAG"), 0u);
    // Removes the value so that it does not outlive the test in the user's key.
    user.DeleteValue(L"MESDLG_FLAG");
}

}  // namespace
}  // namespace control_test
