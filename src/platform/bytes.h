#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

template <class T>
concept PlainRecord = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

inline ByteView ViewOf(const void* data, size_t size) {
    return {static_cast<const uint8_t*>(data), data ? size : 0};
}

/// The bytes of a number or record.
template <PlainRecord T>
ByteView BytesOf(const T& value) {
    return ViewOf(&value, sizeof value);
}

template <PlainRecord T>
std::span<uint8_t> WritableBytesOf(T& value) {
    return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

/// Copies `count` bytes and answers the count; 0, and nothing copied, for a null pointer or no bytes.
inline size_t CopyByteBlock(void* destination, const void* source, size_t count) {
    if (!destination || !source || count == 0) return 0;
    std::memcpy(destination, source, count);
    return count;
}

inline void AppendBytes(Bytes& bytes, ByteView more) {
    const size_t end = bytes.size();
    bytes.resize(end + more.size());
    CopyByteBlock(bytes.data() + end, more.data(), more.size());
}

/// Appends a number (little-endian) or record.
template <PlainRecord T>
void Append(Bytes& bytes, const T& value) {
    AppendBytes(bytes, BytesOf(value));
}

/// Reads bytes that came from outside. Whatever does not lie wholly inside them is absent, and a failed
/// read does not move the position. Offsets and sizes are 64 bits wide, so that sums of 32-bit fields fit.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes_(bytes) {}
    ByteReader(const void* data, size_t size) : bytes_(ViewOf(data, size)) {}

    size_t size() const { return bytes_.size(); }
    size_t position() const { return position_; }
    size_t remaining() const { return size() - position_; }
    bool Holds(uint64_t offset, uint64_t count) const { return offset <= size() && count <= size() - offset; }

    std::optional<ByteView> Slice(uint64_t offset, uint64_t count) const {
        if (!Holds(offset, count)) return std::nullopt;
        return bytes_.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
    }

    /// The number (little-endian) or record at `offset`, however it is aligned.
    template <PlainRecord T>
    std::optional<T> At(uint64_t offset) const {
        if (!Holds(offset, sizeof(T))) return std::nullopt;
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }

    /// The text in a field of `count` bytes, up to its terminator or the field's end.
    template <class Char = wchar_t>
    std::optional<std::basic_string<Char>> TextAt(uint64_t offset, uint64_t count) const {
        const auto field = Slice(offset, count);
        if (!field) return std::nullopt;
        std::basic_string<Char> text(field->size() / sizeof(Char), Char{});
        CopyByteBlock(text.data(), field->data(), text.size() * sizeof(Char));
        text.resize(std::char_traits<Char>::length(text.c_str()));
        return text;
    }

    template <PlainRecord T>
    std::optional<T> Read() {
        auto value = At<T>(position_);
        if (value) position_ += sizeof(T);
        return value;
    }

    std::optional<ByteView> Take(uint64_t count) {
        auto taken = Slice(position_, count);
        if (taken) position_ += taken->size();
        return taken;
    }

    bool Seek(uint64_t offset) {
        if (offset > size()) return false;
        position_ = static_cast<size_t>(offset);
        return true;
    }

private:
    ByteView bytes_;
    size_t position_ = 0;
};
