/*
 * Moves bits between bytes and base64 characters through a 32-bit buffer, where the pending count
 * says how many low bits have not been handed out yet.
 */
#include "ptprovider/base64.h"

namespace PTProvider {
namespace {

constexpr std::wstring_view kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr wchar_t kPadding = L'=';
constexpr int kBitsPerCharacter = 6;
constexpr int kBitsPerByte = 8;
constexpr uint32_t kCharacterMask = 0x3F;
constexpr size_t kGroupLength = 4;

}  // namespace

std::wstring Base64Encode(ByteView bytes) {
    std::wstring text;
    uint32_t bits = 0;
    int pending = 0;
    for (const uint8_t byte : bytes) {
        // Bits already handed out are shifted upwards and finally off the top. No more than 12 are
        // pending at a time, so 32 are enough.
        bits = bits << kBitsPerByte | byte;
        for (pending += kBitsPerByte; pending >= kBitsPerCharacter;) {
            pending -= kBitsPerCharacter;
            text += kAlphabet[bits >> pending & kCharacterMask];
        }
    }
    // The remaining bits are filled up with zeros on the right: the byte 0x41 gives 010000, then
    // its last bits 01 become 010000 too, so the text is "QQ==".
    if (pending > 0) text += kAlphabet[bits << (kBitsPerCharacter - pending) & kCharacterMask];
    while (text.size() % kGroupLength != 0) text += kPadding;
    return text;
}

std::optional<Bytes> Base64Decode(std::wstring_view text) {
    if (text.size() * kBitsPerCharacter < kBitsPerByte) return std::nullopt;
    Bytes bytes;
    uint32_t bits = 0;
    int pending = 0;
    for (const wchar_t character : text.substr(0, text.find(kPadding))) {
        const size_t value = kAlphabet.find(character);
        if (value == kAlphabet.npos) return std::nullopt;
        bits = bits << kBitsPerCharacter | static_cast<uint32_t>(value);
        pending += kBitsPerCharacter;
        if (pending < kBitsPerByte) continue;
        pending -= kBitsPerByte;
        bytes.push_back(static_cast<uint8_t>(bits >> pending));
    }
    // Bits that do not fill a byte are dropped: "QQ==" yields 0x41 and leaves four pending.
    return bytes;
}

}  // namespace PTProvider
