/*
 * Checks the lookup between short names and ids, and the reading of a version stamp from the raw
 * start of an XML model.
 */
#include "uicore/keywords.h"

#include "tests/uicore/files/model_files.h"
#include "uicore/files/model_file_head.h"

namespace UICore {
namespace {

// The same "f" is element 31, attribute 10 and boolean 0, so the table asked decides the meaning.
// Case matters too: E and e differ in kind.
TEST(Keywords, TablesAreSeparateAndMatchWholeShortNames) {
    EXPECT_EQ(FindElementKeyword(L"f")->id, Tag{31});
    EXPECT_EQ(FindAttributeKeyword(L"f")->id, Attr{10});
    EXPECT_EQ(FindBooleanKeyword(L"f")->id, BoolValue{0});
    EXPECT_EQ(FindAttributeKeyword(L"E")->kind, AttrKind::kBool);
    EXPECT_EQ(FindAttributeKeyword(L"e")->kind, AttrKind::kInteger);
    for (const wchar_t* name : {L"", L"Function", L"FDX", L"fd"}) EXPECT_FALSE(FindElementKeyword(name)) << name;
    for (const uint16_t id : {0, 9, 22, 535, 0xFFFF}) EXPECT_FALSE(ElementKeywordName(Tag{id})) << id;
    EXPECT_EQ(ShortName(Attr{522}), L"GP");
}

TEST(ModelStamps, XmlStampIsReadFromTheFirst256Bytes) {
    const std::string padding(256, ' ');
    // Zero means that no number was found in the window, nullopt that none can be told. With 247
    // spaces in front, the closing quote is byte 257 and falls outside. Fifteen digits are read,
    // sixteen are not.
    const struct {
        std::string file;
        std::optional<uint32_t> stamp;
    } cases[] = {
        {"<c cctmver=\"3000000000\">" + padding, 3000000000},
        {"<c ctmver=\"0x1F\">" + padding, 31},
        {"<c ctmver=\"12a\">" + padding, 12},
        {"<c ctmver=\"\">" + padding, 0},
        {padding + "<c ctmver=\"5\">", 0},
        {"<c ctmver=\"000000000000005\">" + padding, 5},
        {"<c ctmver=\"0000000000000005\">" + padding, std::nullopt},
        {std::string(247, ' ') + "ctmver=\"5\"", std::nullopt},
        {"<c ctmver=\"5\"/>", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadModelFileVersion(BytesIn(c.file), ModelFileForm::kXml), c.stamp) << c.file;

    const std::string file = "<c ctmver=\"1234567\">" + padding;
    // Three digits are taken from 1234567: dropping four leaves 123, dropping one leaves 123456,
    // whose last three are 456.
    EXPECT_EQ(ReadModelFileShortVersion(BytesIn(file), ModelFileForm::kXml, StampDigits::kFromTenThousands), 123u);
    EXPECT_EQ(ReadModelFileShortVersion(BytesIn(file), ModelFileForm::kXml, StampDigits::kFromTens), 456u);
}

}  // namespace
}  // namespace UICore
