#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "harness/test_printer.h"
#include "kxui/companion.h"

namespace {

using harness::TestPrinter;

#ifdef _WIN64
constexpr wchar_t kModuleKey[] = L"KXDIModule64";
#else
constexpr wchar_t kModuleKey[] = L"KXDIModule32";
#endif
constexpr wchar_t kLegacyModule[] = L"kxddlegacy.dll";

/// A legacy record that names the printer in the layout that `layoutWord` chooses.
std::vector<BYTE> RecordFor(const std::wstring& printer, WORD layoutWord) {
    std::vector<BYTE> record(4096);
    std::memcpy(&record[KXDD_LAYOUT_WORD_OFFSET], &layoutWord, sizeof layoutWord);
    if (layoutWord >= KXDD_NEWER_LAYOUT) {
        std::memcpy(&record[KXDD_WIDE_NAME_OFFSET], printer.c_str(), 2 * printer.size());
    } else {
        for (size_t i = 0; i < printer.size(); ++i) record[KXDD_ANSI_NAME_OFFSET + i] = static_cast<BYTE>(printer[i]);
    }
    return record;
}

uint32_t MarkOf(const std::vector<BYTE>& record) {
    uint32_t mark = 0;
    std::memcpy(&mark, record.data(), sizeof mark);
    return mark;
}

void* Word(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

TEST(Kxdd, ForwardsEveryCallToTheLegacyModuleAndFreesIt) {
    const TestPrinter printer;
    printer.SetIni(L"ExportAPI", kModuleKey, kLegacyModule);
    for (const WORD layout : {WORD{3011}, WORD{KXDD_NEWER_LAYOUT}}) {
        auto record = RecordFor(printer.name(), layout);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_Open)(record.data()), 1) << layout;
        EXPECT_EQ(MarkOf(record), 0x4E45504Fu) << "the module keeps its state in the record";
        EXPECT_EQ(GetModuleHandleW(kLegacyModule), nullptr) << "freed after each call";
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetOrgDevMode)(record.data(), Word(1)), 103);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetDrivInfo)(record.data(), Word(2)), 204);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetCmdLevel)(record.data(), Word(3)), 305);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetData)(record.data(), Word(4), Word(5)), 6405);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_SetData)(record.data(), Word(6), Word(7)), 7607);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetRange)(record.data(), Word(8), Word(9)), 8809);
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_Close)(record.data()), 2);
        EXPECT_EQ(MarkOf(record), 0x534F4C43u);
    }
}

TEST(Kxdd, AnswersTheMissingEntryValuesWithoutTheModule) {
    const TestPrinter printer;
    auto noName = RecordFor(printer.name(), 3011);
    const WORD newer = KXDD_NEWER_LAYOUT;
    std::memcpy(&noName[KXDD_LAYOUT_WORD_OFFSET], &newer, sizeof newer);  // the newer layout's name is empty
    struct {
        const char* what;
        bool namesModule;
        std::vector<BYTE> record;
    } cases[] = {
        {"no module named", false, RecordFor(printer.name(), KXDD_NEWER_LAYOUT)},
        {"no such printer", true, RecordFor(L"no such printer", KXDD_NEWER_LAYOUT)},
        {"no printer name", true, noName},
    };
    for (auto& c : cases) {
        if (c.namesModule) printer.SetIni(L"ExportAPI", kModuleKey, kLegacyModule);
        void* record = c.record.data();
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_Open)(record), -4) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_Close)(record), 0) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetOrgDevMode)(record, nullptr), 0) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetDrivInfo)(record, nullptr), 0) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetCmdLevel)(record, nullptr), -1) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetData)(record, nullptr, nullptr), -1) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_SetData)(record, nullptr, nullptr), -1) << c.what;
        EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_GetRange)(record, nullptr, nullptr), -1) << c.what;
        EXPECT_EQ(MarkOf(c.record), 0u) << c.what;
    }
    EXPECT_EQ(DRIVER_EXPORT(printer, KXDD_Open)(nullptr), -4);
}

}  // namespace
