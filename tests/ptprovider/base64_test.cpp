#include <gtest/gtest.h>

#include "ptprovider/base64.h"

namespace {

using PTProvider::Base64Decode;
using PTProvider::Base64Encode;

Bytes BytesOfText(std::string_view text) {
    return {text.begin(), text.end()};
}

// The snapshot in a ticket is read by the print system and other drivers' tools, so it must be the standard
// encoding, which a round trip through our own decoder alone cannot show.
TEST(Base64, EncodesAndDecodesAsTheStandardSays) {
    const struct {
        Bytes bytes;
        std::wstring_view text;
    } cases[] = {
        {BytesOfText("f"), L"Zg=="},         {BytesOfText("fo"), L"Zm8="},
        {BytesOfText("foo"), L"Zm9v"},       {BytesOfText("foob"), L"Zm9vYg=="},
        {BytesOfText("fooba"), L"Zm9vYmE="}, {BytesOfText("foobar"), L"Zm9vYmFy"},
        {{0xFB, 0xFF, 0xBF}, L"+/+/"},       {{0x00}, L"AA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << std::string(c.bytes.begin(), c.bytes.end());
    }
    EXPECT_EQ(Base64Encode({}), L"");
}

TEST(Base64, RefusesAnyCharacterOutsideTheAlphabetBeforeThePadding) {
    for (const std::wstring_view text : {L"", L"Z", L"Zm9v YmFy", L"Zm9v\nYmFy", L"Zm9v\x00E9mFy", L"Zm9v\x0100mFy"}) {
        EXPECT_FALSE(Base64Decode(text)) << static_cast<int>(text.size());
    }
    // What follows the first "=" is not read.
    EXPECT_EQ(Base64Decode(L"Zg==\r\n"), BytesOfText("f"));
    EXPECT_EQ(Base64Decode(L"Zg=Zm9v"), BytesOfText("f"));
}

}  // namespace
