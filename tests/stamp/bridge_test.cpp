/*
 * Checks the bridge between a model's stamp functions and the stamp records, in both of its modes.
 * The observer is tied to two stamp managers: a change in the model reaches their records, and
 * items derived there return to the model. The converter has no managers and moves single items
 * between a record and the model when called. Most tests drive a small in-memory model through the
 * Stamps fixture and compare both sides; the last one runs a whole data manager and watches which
 * system functions it calls.
 */
#include <gtest/gtest.h>

#include <ws2tcpip.h>

#include "datamgr/data_manager.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "stamp/core_stamp.h"
#include "stamp/stamp_manager.h"
#include "tests/support/test_model.h"
#include "uicore/ids.h"

namespace {

using namespace Stamp;
using namespace test_model;
using Bridge = ConvDev::CCoreStampCommon;

constexpr int kDraft = 1, kMine = 10000, kDraftText = 700;
constexpr UICore::Eid kOrange = 7;

// Function 40 is the stamp choice. Its element 1 is kDraft, which brings type 1, text resource
// 700, size 30 and position 3 with it; element 10000 is kMine, with type 2, its own text and
// colour 4. The tests' expected values follow from these numbers. The custom element is a
// parameter so that a test can alter it or leave it out.
std::string Functions(const std::string& customElement) {
    return List(fid::kOutputColor, {2, 1}) + Integer(fid::kLanguage, 0, 0, 65535) +
           "<F f='40'><E e='0' D='t'/>"
           "<E e='1'><R><E f='43' e='1'/><E f='41' d='700'/><E f='47'><V>30</V></E><E f='44' e='3'/></R></E>"
           "<E e='10000'><R><E f='43' e='2'/><E f='41'><S>mine</S></E><E f='51' e='4'/></R></E>" +
           customElement + "</F>" + List(fid::kStampType, {1, 2, 3}) + String(fid::kStampText, "", 64) +
           String(fid::kStampPicturePath, "", 288) + Integer(fid::kStampSize, 50, 1, 100) +
           Integer(fid::kStampOffsetX, 0, -50, 50) + Integer(fid::kStampOffsetY, 0, -50, 50) +
           List(fid::kStampPosition, {2, 1, 3, 50}) + Integer(fid::kStampDensity, 100, 0, 100) +
           Integer(fid::kStampAngle, 0, -180, 180) +
           "<F f='51'><E e='0' D='t'/><E e='1'/><E e='2'/><E e='4'/><E e='7' R='255' G='128' B='0'/></F>" +
           List(fid::kStampActive, {1, 0}) + List(fid::kStampLayer, {1, 0}) + List(fid::kStampUsesUserInfo, {0, 1}) +
           List(fid::kCopyGuard, {0, 1}) + List(fid::kCopyGuardType, {2, 1}) +
           List(fid::kCopyGuardPosition, {2, 50, 51}) + List(fid::kCopyGuardColor, {0, 1, 2}) +
           List(fid::kCopyGuardLayer, {0, 1, 2});
}

/// A model with its observer, and the DEVMODE converter's bridge beside it.
struct Stamps {
    explicit Stamps(const std::string& customElement = "<E e='9999'/>")
        : model({.functions = Functions(customElement)}) {
        observer.Initialize(&*model, &a, &b);
        converter.Initialize(&*model, nullptr, nullptr);
    }

    // Builds a record from the model through the converter, one table row at a time. Loading must
    // succeed exactly for the functions that the model has; with useDefault the model's defaults
    // are taken in place of the current choices.
    SStampSet Write(Family family = Family::kA, bool useDefault = false) {
        CStampCopy stamp;
        for (const auto& row : ConvDev::GetStampFamilyInfo(family).rows) {
            EXPECT_EQ(converter.LoadStampItemFromModel(&stamp, row.fid, useDefault), model->HasFunction(row.fid));
        }
        return stamp.CopyRecord();
    }

    // The opposite way to Write: functions are stored in the model's priority order, not the
    // table's, and those of the other family are passed over.
    void Read(const SStampSet& record, Family family = Family::kA) {
        const CStampCopy stamp(record);
        for (const auto fid : model->GetFunctionIds(UICore::FunctionOrder::kByPriority)) {
            if (converter.GetStampFamily(fid) != family) continue;
            EXPECT_TRUE(converter.StoreStampItemToModel(&stamp, fid, false)) << fid;
        }
    }

    // The observer is given pointers to the model and to both managers, so it is declared after
    // them and is destroyed before them.
    TestModel model;
    CStampManager a{Family::kA}, b{Family::kB};
    Bridge observer{Bridge::Mode::kObserver}, converter{Bridge::Mode::kConverter};
};

TEST(StampBridge, SelectingAStampFillsItsRecord) {
    Stamps s;
    ASSERT_EQ(s.model.Choose(fid::kStamp, kDraft), S_OK);
    const SStampSet record = s.a.CopyRecord();
    EXPECT_EQ(record.number, kDraft);
    EXPECT_EQ(s.a.GetInteger(Item::kTextResource), kDraftText);
    EXPECT_EQ(record.size, 30);
    EXPECT_EQ(record.placement, placement::kPreset);
    EXPECT_EQ(record.positionPreset, position_preset::kTopLeft);
    EXPECT_TRUE(record == s.Write());
    // The current stamp is still kDraft here, yet the defaults must equal what a fresh model
    // writes.
    EXPECT_TRUE(s.Write(Family::kA, true) == Stamps().Write()) << "the defaults do not depend on the current stamp";
}

TEST(StampBridge, AnEditedBuiltInStampBecomesTheCustomOne) {
    // Only the first case moves to 9999: a built-in stamp, a changed offset and a usable custom
    // element. An offset of 0 leaves kDraft chosen, kMine and the empty choice 0 keep their
    // numbers when edited, and with the custom element marked S='f' or absent the edit stays on
    // kDraft.
    const struct {
        const char* custom;
        UICore::Eid stamp;
        int offset;
        UICore::Eid expected;
    } cases[] = {{"<E e='9999'/>", kDraft, 5, 9999},         {"<E e='9999'/>", kDraft, 0, kDraft},
                 {"<E e='9999'/>", kMine, 5, kMine},         {"<E e='9999'/>", 0, 5, 0},
                 {"<E e='9999' S='f'/>", kDraft, 5, kDraft}, {"", kDraft, 5, kDraft}};
    for (const auto& c : cases) {
        Stamps s(c.custom);
        s.model.Choose(fid::kStamp, c.stamp);
        EXPECT_EQ(s.model->SetIntegerValue(fid::kStampOffsetY, c.offset), S_OK);
        EXPECT_EQ(s.model->GetCurrentElement(fid::kStamp), c.expected) << c.custom << c.stamp;
        EXPECT_EQ(s.a.GetInteger(Item::kNumber), static_cast<int>(c.expected));
    }
}

TEST(StampBridge, WritesDerivedItemsBackAndSurvivesARollBack) {
    Stamps s;
    s.model.Choose(fid::kStamp, kDraft);
    s.model->SaveSnapshot(1);
    s.a.SetStampAreaSize(300, 400);

    // One edit to the text must switch a second function in the model and mark the text in the
    // manager.
    s.model->SetStringValue(fid::kStampText, L"for 'user'");
    EXPECT_EQ(s.model->GetCurrentElement(fid::kStampUsesUserInfo), toggle::kOn);
    EXPECT_TRUE(s.a.IsSet(Item::kTextIsFinal));
    s.model.Choose(fid::kStampPosition, stamp_position::kTopLeft);
    EXPECT_EQ(s.model->IntegerValue(fid::kStampOffsetX), -35);
    // A new size no longer fits the chosen corner, so the position has to turn to free by itself.
    s.model->SetIntegerValue(fid::kStampSize, 60);
    EXPECT_EQ(s.model->GetCurrentElement(fid::kStampPosition), stamp_position::kFree);

    // Restoring happens in the model alone; the manager, which has followed the edits since, must
    // be brought back by the observer.
    s.model->RestoreSnapshot(1);
    EXPECT_EQ(s.a.GetInteger(Item::kNumber), kDraft);
    EXPECT_EQ(s.a.GetInteger(Item::kPositionPreset), position_preset::kTopLeft);
}

TEST(StampBridge, ARecordReadIntoAnotherModelComesOutTheSame) {
    // At 203 characters the path is longer than the 64 given for the stamp text but within the 288
    // of the picture path.
    const std::wstring path = L"C:\\" + std::wstring(200, L'p');
    const std::function<void(TestModel&)> settings[] = {
        [](TestModel& m) { m.Choose(fid::kStamp, kDraft); },
        [&](TestModel& m) {
            m.Choose(fid::kStamp, kMine);
            m.Choose(fid::kStampType, stamp_type::kPicture);
            m->SetStringValue(fid::kStampPicturePath, path);
        },
        [](TestModel& m) {
            m.Choose(fid::kStamp, kMine);
            m.Choose(fid::kStampColor, kOrange);
            m.Choose(fid::kStampPosition, stamp_position::kPagePattern);
            m.Choose(fid::kStampActive, toggle::kOff);
            m->SetIntegerValue(fid::kStampAngle, -45);
            m.Choose(fid::kCopyGuardPosition, stamp_position::kTilePattern);
            m.Choose(fid::kCopyGuardLayer, 2);
        },
    };
    std::vector<SStampSet> records;
    for (const auto& choose : settings) {
        Stamps from, to;
        choose(from.model);
        // The target starts from a position unlike the default, so equality shows that reading
        // replaces what was there.
        to.model.Choose(fid::kStampPosition, stamp_position::kPagePattern);
        for (const Family family : {Family::kA, Family::kB}) {
            records.push_back(from.Write(family));
            to.Read(records.back(), family);
            EXPECT_TRUE(to.Write(family) == records.back()) << records.size();
        }
    }
    // Each setting adds two records, family A and then B: 0 is kDraft, 2 the picture stamp, and 4
    // and 5 the two families of the last setting. A picture's path travels in the record's text.
    EXPECT_EQ(records[0].number, kDraft);
    EXPECT_EQ(records[2].text, path);
    // Red is in the high byte: 255, 128, 0 gives 0xFF8000, not the order of a COLORREF.
    EXPECT_EQ(CStampCopy(records[4]).GetInteger(Item::kColor), 0xFF8000);
    // Records hold tenths of a degree, so the model's -45 becomes -450.
    EXPECT_EQ(records[4].angle, -450);
    EXPECT_EQ(records[4].methodFlags, method_flag::kWatermarkVariant);
    EXPECT_EQ(records[5].placement, placement::kTiles);
    EXPECT_EQ(records[5].methodFlags, 0x61u);
}

TEST(StampBridge, BringsStrayValuesIntoTheModelsTerms) {
    const struct {
        UICore::Fid fid;
        CStampDataValue value;
        int expected;
    } cases[] = {{fid::kStampAngle, 1900, -170},
                 {fid::kStampAngle, -1800, -180},
                 {fid::kStampType, 9, 1},
                 {fid::kStampPosition, 11, 2},
                 {fid::kStampColor, Color{0, 255, 0}, 2},
                 {fid::kStampColor, Color{1, 2, 3}, 0},
                 {fid::kCopyGuardColor, Color{255, 0, 0}, 1},
                 {fid::kCopyGuardColor, Color{0, 255, 0}, 0}};
    // One model takes all the cases in turn. Angles arrive in tenths and wrap into the model's
    // range: 1900 is 190 degrees, which is -170. Type 9 and position 11 are not in the model's
    // lists and end as the first element listed.
    Stamps s;
    for (const auto& c : cases) {
        EXPECT_TRUE(s.observer.SetModelValue(c.value, c.fid, nullptr, false)) << c.fid;
        EXPECT_EQ(s.model->IntegerValue(c.fid).value_or(s.model->GetCurrentElement(c.fid).value_or(0)), c.expected)
            << c.fid;
    }
    // A record that was never given a placement has no position to store, which is answered with
    // false.
    const CStampCopy unplaced;
    EXPECT_FALSE(s.converter.StoreStampItemToModel(&unplaced, fid::kStampPosition, false));
    EXPECT_FALSE(s.observer.SetModelValue(1, fid::kCopyGuardDensity, nullptr, false)) << "the model lacks it";
}

TEST(StampBridge, AUserStampIsBlackForMonochromeAndTheLanguageReachesFamilyA) {
    Stamps s;
    // The output colour is set before the stamp is chosen, so the colour 4 that kMine brings must
    // give way to black; returning to colour must bring blue without choosing the stamp again.
    s.model.Choose(fid::kOutputColor, output_color::kMonochrome);
    s.model.Choose(fid::kStamp, kMine);
    EXPECT_EQ(s.model->GetCurrentElement(fid::kStampColor), stamp_color::kBlack);
    s.model.Choose(fid::kOutputColor, output_color::kColor);
    EXPECT_EQ(s.model->GetCurrentElement(fid::kStampColor), stamp_color::kBlue);

    s.model->SetIntegerValue(fid::kLanguage, 0x407);
    EXPECT_EQ(s.a.GetInteger(Item::kLocale), 0x407);
    EXPECT_EQ(s.b.GetInteger(Item::kLocale), 0);
}

}  // namespace

TEST(StampBridge, AHubAsksNeitherDisplayNorSystemUntilItsStampIsDrawn) {
    std::set<std::string> asked;
    // The four redirections are made before the hub, so its construction is watched too. They are
    // declared after the set that they write to, and so end before it does.
    const auto displays = REDIRECT(CreateDCW, [&](auto original, auto... arguments) {
        asked.insert("display");
        return original(arguments...);
    });
    const auto users = REDIRECT(GetUserNameW, [&](auto original, auto... arguments) {
        asked.insert("user");
        return original(arguments...);
    });
    const auto computers = REDIRECT(GetComputerNameW, [&](auto original, auto... arguments) {
        asked.insert("computer");
        return original(arguments...);
    });
    const auto addresses = REDIRECT(getaddrinfo, [&](auto original, auto... arguments) {
        asked.insert("address");
        return original(arguments...);
    });

    const harness::TestPrinter printer;
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    ASSERT_TRUE(hub.SetFunctionValue(fid::kStamp, 1, {.applyRecommendations = true}));
    // The text names three identities, which must be noted as used without being looked up yet.
    ASSERT_EQ(hub.GetUICore()->SetStringValue(fid::kStampText, L"'user' 'pc' 'ip'"), S_OK);
    CStampManager& stamp = *hub.GetStampManagerA();
    EXPECT_EQ(stamp.GetInteger(Item::kUsesIdentity), 1);
    stamp.SetValue(30, Item::kSize);
    // The message is evaluated only when the check fails, so begin() is not read from an empty
    // set.
    EXPECT_TRUE(asked.empty()) << *asked.begin();

    stamp.SetStampAreaSize(300, 400);
    ASSERT_TRUE(stamp.GetStampBitmap(WindowDC().get()));
    // A set counts repeated calls once: the display, the user, the computer and the address make
    // four.
    EXPECT_EQ(asked.size(), 4u);
}
