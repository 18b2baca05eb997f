#include "platform/store/engine/store_image.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace TRVS {
namespace {

/// Followed by the name, the value records, and then the records of the subkeys.
struct KeyHeader {
    uint32_t depth;
    uint32_t nameSize;
    uint32_t valueCount;
    uint32_t valueBytes;
};
static_assert(sizeof(KeyHeader) == 16);

/// Followed by the name and the data.
struct ValueHeader {
    uint32_t marker;
    uint32_t type;
    uint32_t nameSize;
    uint32_t dataSize;
};
static_assert(sizeof(ValueHeader) == 16);

constexpr uint32_t kValueMarker = 0x0000FFFF;
/// The key records that must be sound for a file to count as the store's.
constexpr size_t kCheckedRecords = 3;

ByteView NameBytes(const std::wstring& name) {
    return ViewOf(name.data(), name.size() * sizeof(wchar_t));
}

uint32_t SizeOf(ByteView bytes) {
    return static_cast<uint32_t>(bytes.size());
}

std::optional<std::wstring> ReadName(ByteReader& reader, uint32_t size) {
    const auto bytes = reader.Take(size);
    if (!bytes || size % sizeof(wchar_t) != 0) return std::nullopt;
    std::wstring name(size / sizeof(wchar_t), L'\0');
    std::ranges::copy(*bytes, reinterpret_cast<uint8_t*>(name.data()));
    return name;
}

std::optional<std::vector<StoreValue>> ParseValues(ByteView bytes, uint32_t count) {
    std::vector<StoreValue> values;
    ByteReader reader(bytes);
    while (reader.remaining() != 0) {
        const auto header = reader.Read<ValueHeader>();
        if (!header || header->marker != kValueMarker) return std::nullopt;
        auto name = ReadName(reader, header->nameSize);
        const auto data = reader.Take(header->dataSize);
        if (!name || !data) return std::nullopt;
        values.push_back({std::move(*name), header->type, Bytes(data->begin(), data->end())});
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

Bytes SerializeValues(const std::vector<StoreValue>& values) {
    Bytes bytes;
    for (const auto& value : values) {
        const ByteView name = NameBytes(value.name);
        Append(bytes, ValueHeader{kValueMarker, value.type, SizeOf(name), SizeOf(value.data)});
        AppendBytes(bytes, name);
        AppendBytes(bytes, value.data);
    }
    return bytes;
}

std::vector<std::wstring_view> NamesInPath(std::wstring_view path) {
    auto names = SplitText(path, L'\\');
    std::erase(names, std::wstring_view());
    return names;
}

}  // namespace

LONG StoreValue::CopyOut(DWORD* typeOut, BYTE* dataOut, DWORD* size) const {
    if (typeOut) *typeOut = type;
    if (!size) return ERROR_SUCCESS;
    const DWORD capacity = std::exchange(*size, SizeOf(data));
    if (!dataOut) return ERROR_SUCCESS;
    if (capacity < data.size()) return ERROR_MORE_DATA;
    std::ranges::copy(data, dataOut);
    return ERROR_SUCCESS;
}

StoreValue* StoreKey::FindValue(std::wstring_view valueName) {
    const auto found =
        std::ranges::find_if(values, [&](const StoreValue& value) { return EqualsIgnoreCase(value.name, valueName); });
    return found != values.end() ? &*found : nullptr;
}

void StoreKey::SetValue(std::wstring_view valueName, DWORD type, ByteView data) {
    if (StoreValue* present = FindValue(valueName); present && present->data.size() == data.size()) {
        present->type = type;
        std::ranges::copy(data, present->data.begin());
        return;
    }
    // All memory is claimed before the old value goes.
    StoreValue value{std::wstring(valueName), type, Bytes(data.begin(), data.end())};
    values.reserve(values.size() + 1);
    DeleteValue(valueName);
    values.insert(values.begin(), std::move(value));
}

bool StoreKey::DeleteValue(std::wstring_view valueName) {
    return std::erase_if(values, [&](const StoreValue& value) { return EqualsIgnoreCase(value.name, valueName); }) != 0;
}

std::optional<StoreImage> StoreImage::Parse(ByteView bytes) {
    SalvagedImage salvaged = Salvage(bytes);
    if (!salvaged.whole) return std::nullopt;
    return std::move(salvaged.image);
}

SalvagedImage StoreImage::Salvage(ByteView bytes) {
    SalvagedImage salvaged;
    std::vector<StoreKey>& keys = salvaged.image.keys_;
    ByteReader reader(bytes);
    const auto readKey = [&] {
        const auto header = reader.Read<KeyHeader>();
        if (!header || header->depth > keys.back().level || header->nameSize == 0) return false;
        auto name = ReadName(reader, header->nameSize);
        const auto valueBytes = reader.Take(header->valueBytes);
        auto values = valueBytes ? ParseValues(*valueBytes, header->valueCount) : std::nullopt;
        if (!name || !values) return false;
        keys.push_back({header->depth + 1, std::move(*name), std::move(*values)});
        return true;
    };
    bool damaged = false;
    while (!damaged && reader.remaining() != 0) damaged = !readKey();
    salvaged.whole = !damaged;
    salvaged.passesCheck = salvaged.whole || keys.size() > kCheckedRecords;  // keys[0] is the root
    return salvaged;
}

Bytes StoreImage::Serialize() const {
    Bytes bytes;
    for (const StoreKey& key : std::span(keys_).subspan(1)) {
        const ByteView name = NameBytes(key.name);
        const Bytes values = SerializeValues(key.values);
        Append(bytes, KeyHeader{static_cast<uint32_t>(key.level - 1), SizeOf(name),
                                static_cast<uint32_t>(key.values.size()), SizeOf(values)});
        AppendBytes(bytes, name);
        AppendBytes(bytes, values);
    }
    return bytes;
}

size_t StoreImage::EndOfSubtree(size_t index) const {
    size_t end = index + 1;
    while (end < keys_.size() && keys_[end].level > keys_[index].level) ++end;
    return end;
}

std::vector<const StoreKey*> StoreImage::Subkeys(const StoreKey& key) const {
    std::vector<const StoreKey*> subkeys;
    const size_t end = EndOfSubtree(IndexOf(key));
    for (size_t index = IndexOf(key) + 1; index < end; index = EndOfSubtree(index)) subkeys.push_back(&keys_[index]);
    return subkeys;
}

std::optional<size_t> StoreImage::FindSubkey(size_t parent, std::wstring_view name) const {
    for (const StoreKey* subkey : Subkeys(keys_[parent])) {
        if (EqualsIgnoreCase(subkey->name, name)) return IndexOf(*subkey);
    }
    return std::nullopt;
}

StoreKey* StoreImage::FindKey(std::wstring_view path) {
    size_t index = 0;
    for (const auto name : NamesInPath(path)) {
        const auto subkey = FindSubkey(index, name);
        if (!subkey) return nullptr;
        index = *subkey;
    }
    return &keys_[index];
}

bool StoreImage::CreateKey(std::wstring_view path) {
    bool created = false;
    size_t index = 0;
    for (const auto name : NamesInPath(path)) {
        if (const auto subkey = FindSubkey(index, name)) {
            index = *subkey;
            continue;
        }
        StoreKey key{keys_[index].level + 1, std::wstring(name), {}};
        index = EndOfSubtree(index);
        keys_.insert(keys_.begin() + static_cast<ptrdiff_t>(index), std::move(key));
        created = true;
    }
    return created;
}

void StoreImage::DeleteKey(const StoreKey& key) {
    keys_.erase(keys_.begin() + static_cast<ptrdiff_t>(IndexOf(key)));
}

}  // namespace TRVS
