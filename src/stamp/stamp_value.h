// The value of one stamp item. Header-only, so the settings model can report values without linking the stamps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "stamp/stamp_record.h"

namespace Stamp {

struct Pair {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Pair&) const = default;
};

using Block = std::array<uint32_t, 4>;

/// A tagged value. Asked for another kind than it holds it gives zeros or the empty text, except that
/// integers and colours convert into each other.
class CStampDataValue {
public:
    enum class Kind { kEmpty, kInteger, kPair, kBlock, kColor, kString };

    CStampDataValue() = default;
    CStampDataValue(int32_t integer) : value_(integer) {}
    CStampDataValue(Pair pair) : value_(pair) {}
    CStampDataValue(const Block& block) : value_(block) {}
    CStampDataValue(Color color) : value_(color) {}
    CStampDataValue(std::wstring text) : value_(std::move(text)) {}
    CStampDataValue(const wchar_t* text) : value_(std::wstring(text ? text : L"")) {}

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsEmpty() const { return GetKind() == Kind::kEmpty; }

    int32_t GetInteger() const { return GetKind() == Kind::kColor ? As<Color>().ToInteger() : As<int32_t>(); }
    Pair GetPair() const { return As<Pair>(); }
    Block GetBlock() const { return As<Block>(); }
    Color GetColor() const { return Color::FromInteger(static_cast<uint32_t>(GetInteger())); }
    std::wstring GetString() const { return As<std::wstring>(); }

    bool operator==(const CStampDataValue&) const = default;

private:
    template <class T>
    T As() const {
        const T* held = std::get_if<T>(&value_);
        return held ? *held : T{};
    }

    std::variant<std::monostate, int32_t, Pair, Block, Color, std::wstring> value_;
};

}  // namespace Stamp
