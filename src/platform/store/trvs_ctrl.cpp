#include "platform/store/trvs_ctrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/store/store_read_scope.h"
#include "platform/system/registry_access.h"
#include "platform/text.h"

namespace {

constexpr size_t kKeyPathCapacity = 520;

/// A key of the store that is closed in the end, since it keeps every other process waiting.
class OpenStoreKey {
public:
    OpenStoreKey(ITRVSCtrl& store, HKEY root, const std::wstring& path, REGSAM access) : store_(store) {
        if (store_.OpenKey(root, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    OpenStoreKey(const OpenStoreKey&) = delete;
    OpenStoreKey& operator=(const OpenStoreKey&) = delete;
    ~OpenStoreKey() { Close(); }

    explicit operator bool() const { return key_ != nullptr; }
    HKEY get() const { return key_; }

    bool Create(const std::wstring& path) {
        DWORD disposition = 0;
        if (store_.CreateKey(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                             &key_, &disposition) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
        return key_ != nullptr;
    }

    /// False when the changes could not be written.
    bool Close() { return key_ && store_.CloseKey(std::exchange(key_, nullptr)) == ERROR_SUCCESS; }

    std::vector<std::wstring> SubkeyNames() const {
        std::vector<std::wstring> names;
        while (key_) {
            wchar_t name[registry_access::kKeyNameCapacity] = {};
            DWORD length = std::size(name);
            const auto index = static_cast<DWORD>(names.size());
            if (store_.EnumKey(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(BoundedText(name));
        }
        return names;
    }

private:
    ITRVSCtrl& store_;
    HKEY key_ = nullptr;
};

}  // namespace

ITRVSCtrl::~ITRVSCtrl() {
    StoreReadScope::Forget(*this);  // another accessor may be made where this one was
}

void ITRVSCtrl::ForgetOwnReads() {
    reads_.reset();
    StoreReadScope::Forget(*this);
}

void ITRVSCtrl::ForgetReads() {
    reads_.reset();
    StoreReadScope::ForgetAll();
}

TRVS::StoreImage* ITRVSCtrl::ImageForReads() {
    if (!keepsReads_) {
        StoreReadScope* scope = StoreReadScope::Current();
        return scope ? scope->ImageOf(*this, [this] { return TakeImage(); }) : nullptr;
    }
    if (!reads_) reads_ = Reads{TakeImage()};
    return reads_->image ? &*reads_->image : nullptr;
}

std::optional<TRVS::StoreImage> ITRVSCtrl::TakeImage() {
    const OpenStoreKey root(*this, HKEY_LOCAL_MACHINE, L"", KEY_READ);
    TRVS::StoreImage image;
    if (!root || !CopyKey(root.get(), L"", image)) return std::nullopt;
    return image;
}

bool ITRVSCtrl::CopyKey(HKEY key, const std::wstring& path, TRVS::StoreImage& image) {
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestValue = 0;
    if (QueryInfoKey(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestName,
                     &longestValue, nullptr, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    if (!path.empty()) image.CreateKey(path);
    TRVS::StoreKey* record = image.FindKey(path);  // no key is made until its values are in
    std::wstring name(std::max(longestName, longestSubkey) + 1, L'\0');
    Bytes data(longestValue);
    for (DWORD index = 0; index < values; ++index) {
        auto length = static_cast<DWORD>(name.size());
        DWORD type = REG_NONE;
        auto size = static_cast<DWORD>(data.size());
        if (EnumValue(key, index, name.data(), &length, nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
            size > data.size()) {
            return false;
        }
        // The store answers the first of two values of one name, and so does the image.
        const std::wstring_view valueName(name.data(), length);
        if (!record->FindValue(valueName)) record->SetValue(valueName, type, ByteView(data).first(size));
    }
    for (DWORD index = 0; index < subkeys; ++index) {
        auto length = static_cast<DWORD>(name.size());
        if (EnumKey(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return false;
        const std::wstring subkey(name.data(), length);
        const OpenStoreKey child(*this, key, subkey, KEY_READ);
        if (!child || !CopyKey(child.get(), path.empty() ? subkey : path + L'\\' + subkey, image)) return false;
    }
    return true;
}

std::optional<Bytes> ITRVSCtrl::QueryBinaryValue(const std::wstring& path, const wchar_t* name) {
    if (!HasModule() || !name) return std::nullopt;
    if (TRVS::StoreImage* image = ImageForReads()) {
        TRVS::StoreKey* key = image->FindKey(path);
        const TRVS::StoreValue* value = key ? key->FindValue(name) : nullptr;
        return value ? std::optional<Bytes>(value->data) : std::nullopt;
    }
    const OpenStoreKey key(*this, HKEY_LOCAL_MACHINE, path, KEY_READ);
    if (!key) return std::nullopt;
    auto value = registry_access::ReadValue(
        [&](DWORD* type, BYTE* data, DWORD* size) { return QueryValue(key.get(), name, nullptr, type, data, size); });
    if (!value) return std::nullopt;
    return std::move(value->data);
}

std::optional<std::wstring> ITRVSCtrl::QueryStringValue(const std::wstring& path, const wchar_t* name,
                                                        size_t capacity) {
    const auto data = QueryBinaryValue(path, name);
    return data ? registry_access::AsText(*data, capacity) : std::nullopt;
}

std::optional<DWORD> ITRVSCtrl::QueryDwordValue(const std::wstring& path, const wchar_t* name) {
    const auto data = QueryBinaryValue(path, name);
    return data ? registry_access::AsDword(*data) : std::nullopt;
}

bool ITRVSCtrl::WriteValue(const std::wstring& path, const wchar_t* name, DWORD type, ByteView data) {
    if (!HasModule() || !name) return false;
    OpenStoreKey key(*this, HKEY_LOCAL_MACHINE, path, KEY_WRITE);
    return (key || key.Create(path)) &&
           SetValue(key.get(), name, 0, type, data.data(), static_cast<DWORD>(data.size())) == ERROR_SUCCESS &&
           key.Close();
}

bool ITRVSCtrl::SetStringValue(const std::wstring& path, const wchar_t* name, std::wstring_view text) {
    return WriteValue(path, name, REG_SZ, BytesFromText(text));
}

bool ITRVSCtrl::SetBinaryValue(const std::wstring& path, const wchar_t* name, ByteView data) {
    return WriteValue(path, name, REG_BINARY, data);
}

bool ITRVSCtrl::SetDwordValue(const std::wstring& path, const wchar_t* name, DWORD value) {
    return WriteValue(path, name, REG_DWORD, BytesOf(value));
}

std::optional<std::wstring> ITRVSCtrl::MakePrinterKeyPath(const PrinterKey& key) const {
    const auto first = MakePrinterKeyName(key.first);
    const auto second = MakePrinterKeyName(key.second);
    if (!first || !second || first->empty()) return std::nullopt;
    std::wstring path = std::wstring(key.base) + *first;
    if (!second->empty()) path += L'\\' + *second;
    if (path.size() >= kKeyPathCapacity) return std::nullopt;
    return path;
}

std::optional<std::wstring> ITRVSCtrl::QueryPrinterStringValue(const PrinterKey& key, const wchar_t* name,
                                                               size_t capacity) {
    const auto path = MakePrinterKeyPath(key);
    return path ? QueryStringValue(*path, name, capacity) : std::nullopt;
}

std::optional<Bytes> ITRVSCtrl::QueryPrinterBinaryValue(const PrinterKey& key, const wchar_t* name) {
    const auto path = MakePrinterKeyPath(key);
    return path ? QueryBinaryValue(*path, name) : std::nullopt;
}

std::optional<DWORD> ITRVSCtrl::QueryPrinterDwordValue(const PrinterKey& key, const wchar_t* name) {
    const auto path = MakePrinterKeyPath(key);
    return path ? QueryDwordValue(*path, name) : std::nullopt;
}

std::optional<std::vector<std::optional<RegistryValue>>> ITRVSCtrl::QueryPrinterValues(
    const PrinterKey& key, std::span<const wchar_t* const> names) {
    const auto path = MakePrinterKeyPath(key);
    if (!HasModule() || !path) return std::nullopt;
    std::vector<std::optional<RegistryValue>> values;
    if (TRVS::StoreImage* image = ImageForReads()) {
        TRVS::StoreKey* record = image->FindKey(*path);
        if (!record) return std::nullopt;
        for (const wchar_t* name : names) {
            const TRVS::StoreValue* value = name ? record->FindValue(name) : nullptr;
            values.push_back(value ? std::optional<RegistryValue>({value->type, value->data}) : std::nullopt);
        }
        return values;
    }
    const OpenStoreKey open(*this, HKEY_LOCAL_MACHINE, *path, KEY_READ);
    if (!open) return std::nullopt;
    for (const wchar_t* name : names) {
        auto value = !name ? std::nullopt : registry_access::ReadValue([&](DWORD* type, BYTE* data, DWORD* size) {
            return QueryValue(open.get(), name, nullptr, type, data, size);
        });
        values.push_back(std::move(value));
    }
    return values;
}

bool ITRVSCtrl::SetPrinterStringValue(const PrinterKey& key, const wchar_t* name, std::wstring_view text) {
    const auto path = MakePrinterKeyPath(key);
    return path && SetStringValue(*path, name, text);
}

bool ITRVSCtrl::SetPrinterBinaryValue(const PrinterKey& key, const wchar_t* name, ByteView data) {
    const auto path = MakePrinterKeyPath(key);
    return path && SetBinaryValue(*path, name, data);
}

bool ITRVSCtrl::SetPrinterDwordValue(const PrinterKey& key, const wchar_t* name, DWORD value) {
    const auto path = MakePrinterKeyPath(key);
    return path && SetDwordValue(*path, name, value);
}

bool ITRVSCtrl::DeletePrinterValue(const PrinterKey& key, const wchar_t* name) {
    const auto path = MakePrinterKeyPath(key);
    if (!HasModule() || !path || !name) return false;
    OpenStoreKey open(*this, HKEY_LOCAL_MACHINE, *path, KEY_READ);
    return open && DeleteValue(open.get(), name) == ERROR_SUCCESS && open.Close();
}

bool ITRVSCtrl::DeleteValueInSubkeys(const PrinterKey& key, const wchar_t* name) {
    const auto path = MakePrinterKeyPath(key);
    if (!HasModule() || !path || !name) return false;
    OpenStoreKey parent(*this, HKEY_LOCAL_MACHINE, *path, KEY_ALL_ACCESS);
    for (const auto& subkey : parent.SubkeyNames()) {
        if (const OpenStoreKey child(*this, parent.get(), subkey, KEY_WRITE); child) DeleteValue(child.get(), name);
    }
    return parent.Close();
}

bool ITRVSCtrl::DeleteKeyTree(HKEY root, const std::wstring& subkey) {
    if (!HasModule() || !root || subkey.empty()) return false;
    // Held to the end, so that the whole tree goes in one write.
    OpenStoreKey key(*this, root, subkey, KEY_ALL_ACCESS);
    for (const auto& name : key.SubkeyNames()) {
        // A child whose path does not fit stays, and so does this key; its other children still go.
        const std::wstring child = subkey + L'\\' + name;
        if (child.size() < kNameCapacity) DeleteKeyTree(root, child);
    }
    return DeleteKey(root, subkey.c_str()) == ERROR_SUCCESS && (!key || key.Close());
}

bool ITRVSCtrl::DeleteKeyIfEmpty(HKEY root, const std::wstring& subkey) {
    if (!HasModule() || !root || subkey.empty()) return false;
    OpenStoreKey key(*this, root, subkey, KEY_ALL_ACCESS);
    DWORD subkeys = 0;
    DWORD values = 0;
    return key &&
           QueryInfoKey(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                        nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0 && DeleteKey(root, subkey.c_str()) == ERROR_SUCCESS && key.Close();
}
