// The shared store's keys and values, and the bytes of its data file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

namespace TRVS {

struct StoreValue {
    std::wstring name;
    DWORD type = REG_NONE;
    Bytes data;

    /// Fills the outputs as RegQueryValueExW does; each may be null.
    LONG CopyOut(DWORD* typeOut, BYTE* dataOut, DWORD* size) const;
};

struct StoreKey {
    size_t level = 0;  // 0 for the root, which the file does not hold
    std::wstring name;
    std::vector<StoreValue> values;

    bool IsRoot() const { return level == 0; }
    StoreValue* FindValue(std::wstring_view valueName);
    /// A value of unchanged size keeps its place; any other goes to the front.
    void SetValue(std::wstring_view valueName, DWORD type, ByteView data);
    bool DeleteValue(std::wstring_view valueName);
};

class StoreImage;

/// What can be read of a file: `image` holds the records before the first damaged one, and nothing after it.
struct SalvagedImage;

/// The keys in depth-first order. Names match without regard to ASCII case; in a path, empty names are skipped.
/// Creating or deleting a key ends the life of all key pointers.
class StoreImage {
public:
    /// Nothing unless every record is sound: everyone may write the file, and the spooler reads it.
    static std::optional<StoreImage> Parse(ByteView bytes);
    static SalvagedImage Salvage(ByteView bytes);
    Bytes Serialize() const;

    /// The root for an empty path; null for a missing key.
    StoreKey* FindKey(std::wstring_view path);
    /// Adds the missing keys of the path, each after its siblings. False when none was missing.
    bool CreateKey(std::wstring_view path);
    /// The key must have no subkeys, and not be the root.
    void DeleteKey(const StoreKey& key);
    std::vector<const StoreKey*> Subkeys(const StoreKey& key) const;

private:
    size_t IndexOf(const StoreKey& key) const { return static_cast<size_t>(&key - keys_.data()); }
    size_t EndOfSubtree(size_t index) const;
    std::optional<size_t> FindSubkey(size_t parent, std::wstring_view name) const;

    std::vector<StoreKey> keys_ = std::vector<StoreKey>(1);
};

struct SalvagedImage {
    StoreImage image;
    bool whole = false;
    /// The first three key records, or all when there are fewer, are sound: the file is the store's, damaged further
    /// on, and the records before the damage keep their values.
    bool passesCheck = false;
};

}  // namespace TRVS
