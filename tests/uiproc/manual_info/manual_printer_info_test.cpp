#include <gmock/gmock.h>

#include "datamgr/access_without_hub.h"
#include "datamgr/property/property_data.h"
#include "harness/call_log.h"
#include "harness/driver_calls.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "kxui/resource_ids.h"
#include "platform/spooler/printer_data.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using testing::ElementsAre;
namespace script = harness::stand_in;

// These ids go both into the page text and into the calls that act on it. kList serves the combo
// boxes as well as the multiple-selection list, since a page here holds only one of them.
enum Item { kList = 10, kUpdate = 11, kOk = 12 };

/// Paper sources: one that is always there, then three optional ones.
const std::string kSources =
    List(fid::kInputBin, {R"(flag="67108864")", R"(optional="true")", R"(optional="true")", R"(optional="true")"},
         R"(flag="131072" optctrl_fid="166")");

/// Every device function that the writers of the property data read.
std::string DeviceFunctions(const std::string& sources = kSources) {
    // The sources can be exchanged, the rest is the same for each test. Function 157 is written
    // out in full because its element ids jump from 0 to 33.
    std::string xml = List(fid::kAdministrator, {"", ""}) + List(fid::kPrinterInfoSource, {"", "", ""}) +
                      List(fid::kPrinterModel, {"", "", ""}) + List(fid::kPrinterCategory, {"", "", ""}) +
                      List(fid::kDeviceClass, {"", "", ""}) + List(fid::kDeviceOption, {"", "", ""}) +
                      Integer(fid::kModelCode, 0, 0xFFFF, 0) + Integer(fid::kVendorCode, 0, 0xFFFF, 0) +
                      Integer(fid::kPrinterMemory, 0, 4096, 64) + Integer(fid::kInstalledBins, 0, 0xFFFF, 0) +
                      List(fid::kOutputUnit, {"", "", ""}) + sources +
                      R"(<Function fid="157" ftype="0"><Element eid="0" default="true"><Name>E0</Name></Element>
                         <Element eid="33"><Name>E33</Name></Element></Function>)";
    for (const int unit : {fid::kDuplexUnit, fid::kInstalledUnit162, fid::kInstalledUnit163, fid::kInstalledUnit165}) {
        xml += List(unit, {"", ""});
    }
    return xml;
}

// A page can only show a message that it contains, so a test leaves one out to see how the control
// manages without it.
std::string Messages() {
    return Message(printer_model_message::kDeleteJobs, 0) + Message(printer_model_message::kPrinterChanged, 0) +
           Message(printer_model_message::kInformationNotRead, 0);
}

// Opens pages as a device sheet and reads back what the controls stored. It also builds the record
// that the printer is supposed to return.
class ManualPrinterInfo : public ControlBench {
protected:
    ManualPrinterInfo() {
        // Each message gets a text of its own, so that shown tells which one appeared.
        strings = {{printer_model_message::kDeleteJobs, L"delete jobs?"},
                   {printer_model_message::kPrinterChanged, L"changed"},
                   {printer_model_message::kInformationNotRead, L"not read"},
                   {IDS_NO_OPTION, L"None"}};
    }

    void OpenWith(const std::string& controls, const std::string& sources = kSources) {
        Open({.functions = DeviceFunctions(sources),
              .controls = controls,
              .messages = Messages(),
              .sheet = DataMgr::SheetKind::kDevice});
        // Called for its effect alone; the result is not used.
        package_->GetDataManager()->GetConvDev();  // as the sheet does: it takes in the stored device settings
    }

    // Reads through the printer handle and so past the model, which shows whether a change was
    // really stored. Without any stored data the result is nullopt.
    std::optional<int32_t> Stored(uint32_t fid) const {
        const auto data = ConvDev::ReadStoredPropertyData(printer_.handle());
        return data ? ConvDev::GetPropertyItem(*data, fid) : std::nullopt;
    }

    // Returned as raw bytes because the tests also check the full size of the value, 512 bytes,
    // and not just its text.
    std::optional<Bytes> ModelName() const { return GetPrinterDataBinary(printer_.handle(), L"KXMDLNAME"); }

    /// The user clicks an entry of the multiple-selection list, which selects or deselects it.
    void Toggle(int entry) {
        // LB_GETSEL gives a positive number for a selected entry and 0 for one that is not, so the
        // comparison yields the opposite state to set.
        SendMessageW(Item(kList), LB_SETSEL, SendMessageW(Item(kList), LB_GETSEL, entry, 0) <= 0, entry);
        SendMessageW(Item(kList), LB_SETCARETINDEX, entry, 0);
        // A list box sends no notification for a selection made by message, so the test has to
        // send the one that a click would cause.
        Command(kList, LBN_SELCHANGE);
    }
    std::vector<bool> Selection() const {
        std::vector<bool> selected;
        const int count = static_cast<int>(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0));
        // LB_GETCOUNT answers -1 on failure, which would turn into a huge size in reserve. The
        // loop simply does not run in that case.
        selected.reserve(std::max(count, 0));
        for (int i = 0; i < count; ++i) {
            selected.push_back(SendMessageW(Item(kList), LB_GETSEL, i, 0) > 0);
        }
        return selected;
    }

    /// The printer's information record: its option word, unit word, memory and reported paper sources.
    static void ScriptRecord(uint32_t optionBits, uint32_t units, uint32_t count, std::vector<uint16_t> ids) {
        // The entries begin at 192 and are 16 bytes apart, so 416 bytes hold (416 - 192) / 16 = 14
        // of them. A caller must not pass more ids than that, as put does not check the offset.
        Bytes record(416, 0);
        // The width written is that of the argument's type, which is why the memory is spelled
        // uint32_t{128} and the ids are 16-bit.
        const auto put = [&record](size_t at, auto value) { std::memcpy(record.data() + at, &value, sizeof value); };
        put(152, optionBits);
        put(172, units);
        put(176, uint32_t{128});
        // The count is passed apart from the ids, so that a test can report more sources than it
        // lists.
        put(180, count);
        for (size_t j = 0; j < ids.size(); ++j) put(192 + 16 * j, ids[j]);
        script::Script(script::kCore, L"Struct11.0", record);
    }
};

TEST_F(ManualPrinterInfo, ANewCategoryClearsTheModelAndItsName) {
    // A former name and, below, a former model are put in place first; otherwise their clearing
    // could not be seen.
    SetPrinterDataString(printer_.handle(), L"KXMDLNAME", L"KX-100");
    OpenWith(Control(kManualCategoryCombo, kList, fid::kPrinterCategory));
    Set(fid::kPrinterModel, 2);
    Pick(kList, 2);
    EXPECT_EQ(Value(fid::kPrinterCategory), 2u);
    EXPECT_EQ(Value(fid::kPrinterModel), 0u);
    EXPECT_EQ(Stored(fid::kPrinterCategory), 2);
    EXPECT_EQ(Stored(fid::kPrinterModel), 0);
    // The name is overwritten with 512 zero bytes, not deleted.
    EXPECT_EQ(ModelName(), Bytes(512, 0));
    EXPECT_THAT(shown, ElementsAre(L"changed"));
    Pick(kList, 2);
    EXPECT_EQ(shown.size(), 1u) << "the same category stores nothing more";
}

TEST_F(ManualPrinterInfo, ANewModelTakesAwayTheCompanionsCopiesOfTheFormerOne) {
    printer_.SetIni(L"CommonDrvInfo", L"CFGXFileI", L"kx100i.cfgx");
    printer_.SetIni(L"CommonDrvInfo", L"CFGXFileP", L"kx100p.cfgx");
    OpenWith(Control(kManualModelCombo, kList, fid::kPrinterModel));
    // Finds the paths in the same INI data that the two entries above went into, so the test need
    // not know the folder.
    const auto light = DataMgr::CreateLightFilePathManager(printer_.iniPath());
    ASSERT_NE(light, nullptr);
    std::vector<std::wstring> copies;
    for (const DriverFileId id : {DriverFileId::kCfgxFileI, DriverFileId::kCfgxFileP}) {
        const auto path = light->GetFilePath(id);
        ASSERT_TRUE(path);
        // The folder may be missing or may exist already, so the result is ignored. A real failure
        // would show when the file is put there.
        CreateDirectoryW(path->substr(0, path->rfind(L'\\')).c_str(), nullptr);
        harness::PutFile(*path, "<Model/>");
        copies.push_back(*path);
    }
    // Row 1 is element 2 here. The generic model, element 1, is not offered while it is not
    // chosen, so the rows are E0 and E2, and the stored value is 2.
    Pick(kList, 1);
    ASSERT_EQ(Stored(fid::kPrinterModel), 2);
    for (const std::wstring& copy : copies) {
        // No attributes can be read once the file is gone.
        EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << testing::PrintToString(copy);
    }
}

TEST_F(ManualPrinterInfo, PrinterJobsAreDeletedOnlyWhenTheUserAgrees) {
    // Jobs are reported in all three cases, so what differs is the user's answer or the lack of
    // the question.
    script::Script(script::kCore, L"PrintJobsExists", 1);
    const struct {
        const char* what;
        std::optional<int> answer;  // none: the template lacks the message
        bool changes;
    } cases[] = {{"No", IDNO, false}, {"no message", std::nullopt, false}, {"Yes", IDYES, true}};
    for (const auto& c : cases) {
        Open({.functions = DeviceFunctions(),
              .controls = Control(kManualCategoryCombo, kList, fid::kPrinterCategory),
              .messages = c.answer ? Messages() : Message(printer_model_message::kPrinterChanged, 0),
              .sheet = DataMgr::SheetKind::kDevice});
        answers.clear();
        // In the case without the message no reply is provided, as nothing can be asked.
        if (c.answer) answers = {*c.answer};
        const size_t deleted = harness::RecordedCalls(L"DeletePrintJobs").size();
        Pick(kList, 1);
        // The log runs on through the cases, so the count is compared with the one before the
        // pick. Only Yes adds a deletion; without the question the jobs must be left alone.
        EXPECT_EQ(harness::RecordedCalls(L"DeletePrintJobs").size(), deleted + (c.changes ? 1 : 0)) << c.what;
        EXPECT_EQ(Value(fid::kPrinterCategory), c.changes ? 1u : 0u) << c.what;
        // After a refusal the combo box must go back to E0, though the pick had already moved it
        // to E1.
        EXPECT_EQ(Rows(kList).find(c.changes ? L"[E1]" : L"[E0]") != std::wstring::npos, true) << c.what;
    }
}

TEST_F(ManualPrinterInfo, TheGenericModelIsOfferedOnlyWhileItIsChosen) {
    OpenWith(Control(kManualModelCombo, kList, fid::kPrinterModel));
    // The generic model is set from outside, as the list offers it only while it is the value.
    Set(fid::kPrinterModel, 1);
    EXPECT_EQ(Rows(kList), L"E0|[E1]|E2");
    Pick(kList, 2);
    // Leaving the generic model takes it off the list, so there is no way back to it from here.
    EXPECT_EQ(Rows(kList), L"E0|[E2]");
    EXPECT_EQ(Stored(fid::kPrinterModel), 2);
    const Bytes name = ModelName().value_or(Bytes());
    // The size is checked first because the next check reads the bytes as null-terminated text.
    ASSERT_EQ(name.size(), 512u);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(name.data())), L"E2");
    EXPECT_EQ(GetPrinterDataBinary(printer_.handle(), L"KXCFGXFileInfo"), Bytes(4, 0));
    EXPECT_THAT(shown, ElementsAre(L"changed"));
}

TEST_F(ManualPrinterInfo, OptionalSourcesAreChosenFromTheFirstOn) {
    OpenWith(Control(kManualOptionBinList, kList, fid::kInstalledBins));
    ASSERT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 4) << "None and the three optional sources";
    const struct {
        int entry;
        // Bit n of the mask stands for entry n, and None is simply the mask 0. Entries 1 and 2
        // together give 0b0110.
        uint32_t mask;
        std::vector<bool> selection;
    } steps[] = {
        {3, 0b0000, {true, false, false, false}},  // not without the two before it
        {1, 0b0010, {false, true, false, false}}, {2, 0b0110, {false, true, true, false}},
        {1, 0b0110, {false, true, true, false}},  // not while the second stays
        {0, 0b0000, {true, false, false, false}},
    };
    // The steps share one page and each starts from the selection that the last one left, so their
    // order must be kept. In the fourth, clicking entry 1 again would leave 2 without the one
    // before it, so the list puts both back.
    for (const auto& step : steps) {
        Toggle(step.entry);
        EXPECT_EQ(Value(fid::kInstalledBins), step.mask) << step.entry;
        EXPECT_EQ(Selection(), step.selection) << step.entry;
    }
}

TEST_F(ManualPrinterInfo, WhatThePrinterReportsBecomesTheInstalledOptionsAndTheCapabilities) {
    const harness::DriverCalls driver(printer_);
    ScriptRecord(0, 0x01 | 0x0200, 2, {});
    OpenWith(Control(kManualUpdateButton, kUpdate, 0) + Control(kManualInfoOkButton, kOk, 0));
    // Before the update the driver offers only the source that is always there.
    EXPECT_THAT(driver.Names(DC_BINNAMES), ElementsAre(L"E0"));
    Click(kUpdate);
    EXPECT_THAT(harness::RecordedCalls(L"Initialize").back(), testing::EndsWith(L" " + printer_.name() + L" 2"));
    EXPECT_EQ(harness::RecordedCalls(L"UpdatePrinterInfo").back(), L"UpdatePrinterInfo 88 0 0");
    EXPECT_EQ(harness::RecordedCalls(L"UpdateCFGXFile").back(), L"UpdateCFGXFile 88 0 3");
    // Two sources are reported without ids, so the first two optional ones count as present: bits
    // 1 and 2, with bit 0 for the fixed source.
    EXPECT_EQ(Value(fid::kInstalledBins), 0b0111u) << "the fixed source and the first two reported";
    EXPECT_EQ(Value(fid::kDuplexUnit), 1u);
    EXPECT_EQ(Value(fid::kOutputUnit), 2u) << "the second output unit";
    EXPECT_EQ(Value(fid::kPrinterMemory), 128u);
    // The update has filled the model; OK is what the test relies on to store it, after which the
    // driver's list of sources grows too.
    Click(kOk);
    EXPECT_EQ(Stored(fid::kInstalledBins), 0b0111);
    EXPECT_THAT(driver.Names(DC_BINNAMES), ElementsAre(L"E0", L"E1", L"E2"));

    // By id, and with a count that the record cannot hold: only the entries that it holds are read.
    ScriptRecord(0x08, 0, 0xFFFFFFFF, {3});
    OpenWith(Control(kManualUpdateButton, kUpdate, 0));
    Click(kUpdate);
    // The one listed id is 3, which gives bit 3 beside bit 0 for the fixed source. Sources 1 and 2
    // stay out, unlike in the update by count.
    EXPECT_EQ(Value(fid::kInstalledBins), 0b1001u);

    script::Script(script::kCore, L"UpdatePrinterInfo", 5);
    // Cleared so that the 0b1001 of the last update cannot pass for a result of the failing one.
    Set(fid::kInstalledBins, 0);
    Click(kUpdate);
    EXPECT_EQ(Value(fid::kInstalledBins), 0u);
    EXPECT_THAT(shown, ElementsAre(L"not read"));
}

TEST_F(ManualPrinterInfo, ACountOfSourcesWithoutTheirIdsNeedsNoEntriesOfTheRecord) {
    const std::vector<std::string> seventeen(17, R"(optional="true")");
    // The count of 16 is above the 14 entries for which the record has room. As no ids are given,
    // the mask has to come from the count alone.
    ScriptRecord(0, 0, 16, {});
    OpenWith(Control(kManualUpdateButton, kUpdate, 0), List(fid::kInputBin, seventeen, R"(flag="131072")"));
    Click(kUpdate);
    EXPECT_EQ(Value(fid::kInstalledBins), 0xFFFFu) << "sixteen sources, more than the record has entries for";
}

TEST_F(ManualPrinterInfo, PclPriorityIsWrittenForACategoryWithoutAModelWhenItChanged) {
    // Removed so that the first write of the value is a change for certain.
    DeletePrinterDataValue(printer_.handle(), L"PCLPriority");
    int writes = 0;
    const auto count = REDIRECT(SetPrinterDataW, [&](auto original, HANDLE printer, LPWSTR name, auto... rest) {
        // The comparison adds 1 for this one name and 0 for any other printer data that OK writes.
        writes += lstrcmpW(name, L"PCLPriority") == 0;
        return original(printer, name, rest...);
    });
    OpenWith(Control(kManualInfoOkButton, kOk, 0));
    Set(fid::kPrinterModel, 2);
    Set(fid::kDefaultPrinterLanguage, 33);
    Click(kOk);
    EXPECT_EQ(writes, 0) << "a model is chosen";

    OpenWith(Control(kManualInfoOkButton, kOk, 0));
    Set(fid::kPrinterModel, 0);
    Set(fid::kDefaultPrinterLanguage, 33);
    Click(kOk);
    // The language value 33 is stored as priority 1.
    EXPECT_EQ(GetPrinterDataDword(printer_.handle(), L"PCLPriority"), 1u);
    // The third round repeats the second with the same values. The count covers all three, so a
    // total of 1 means that only the second round wrote.
    OpenWith(Control(kManualInfoOkButton, kOk, 0));
    Set(fid::kPrinterModel, 0);
    Set(fid::kDefaultPrinterLanguage, 33);
    Click(kOk);
    EXPECT_EQ(writes, 1) << "an unchanged value is not written again";
}

}  // namespace
}  // namespace control_test
