// The shared settings store as its borrowers see it: registry-shaped, and the same for all users and processes.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/store/engine/store_image.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"

class ITRVSCtrl {
public:
    virtual ~ITRVSCtrl();

    // The raw operations, shaped as the Reg...W functions and answering Win32 codes. An open key locks the store for
    // the whole machine and belongs to its thread; changes reach the disk, or fail to, when the last key is closed.
    virtual LONG OpenKey(HKEY root, const wchar_t* subkey, DWORD options, REGSAM access, HKEY* key) = 0;
    virtual LONG CloseKey(HKEY key) = 0;
    virtual LONG CreateKey(HKEY root, const wchar_t* subkey, DWORD reserved, wchar_t* keyClass, DWORD options,
                           REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) = 0;
    virtual LONG DeleteKey(HKEY key, const wchar_t* subkey) = 0;
    virtual LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved, wchar_t* keyClass,
                         DWORD* classLength, FILETIME* lastWrite) = 0;
    virtual LONG QueryInfoKey(HKEY key, wchar_t* keyClass, DWORD* classLength, DWORD* reserved, DWORD* subkeys,
                              DWORD* longestSubkey, DWORD* longestClass, DWORD* values, DWORD* longestValueName,
                              DWORD* longestValue, DWORD* descriptorSize, FILETIME* lastWrite) = 0;
    virtual LONG QueryValue(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) = 0;
    virtual LONG DeleteValue(HKEY key, const wchar_t* name) = 0;
    virtual LONG SetValue(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) = 0;
    virtual LONG EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved, DWORD* type,
                           BYTE* data, DWORD* size) = 0;
    /// Creates the store's folder and, for write access, its file. The outputs may be null.
    virtual LONG PrepareStore(REGSAM access, DWORD* reserved = nullptr, DWORD* fileSize = nullptr) = 0;
    /// Removes the copies of the store that a virtualising browser made. False when nothing is bound.
    virtual bool CleanupVirtualStore() = 0;

    // One-call operations on a key path below HKEY_LOCAL_MACHINE; they need the store module. Reads do not check the
    // stored type. Writes create the key, and are true only when the value has reached the disk.

    /// Nothing when the stored value is larger than `capacity` characters.
    std::optional<std::wstring> QueryStringValue(const std::wstring& path, const wchar_t* name,
                                                 size_t capacity = MAXLONG);
    std::optional<Bytes> QueryBinaryValue(const std::wstring& path, const wchar_t* name);
    std::optional<DWORD> QueryDwordValue(const std::wstring& path, const wchar_t* name);
    /// REG_SZ with its terminator.
    bool SetStringValue(const std::wstring& path, const wchar_t* name, std::wstring_view text);
    bool SetBinaryValue(const std::wstring& path, const wchar_t* name, ByteView data);
    bool SetDwordValue(const std::wstring& path, const wchar_t* name, DWORD value);

    // The same on a driver's or a printer's key.
    std::optional<std::wstring> QueryPrinterStringValue(const PrinterKey& key, const wchar_t* name,
                                                        size_t capacity = MAXLONG);
    std::optional<Bytes> QueryPrinterBinaryValue(const PrinterKey& key, const wchar_t* name);
    std::optional<DWORD> QueryPrinterDwordValue(const PrinterKey& key, const wchar_t* name);
    /// The values of one key with their types, in one opening; nothing when the key cannot be opened.
    std::optional<std::vector<std::optional<RegistryValue>>> QueryPrinterValues(const PrinterKey& key,
                                                                                std::span<const wchar_t* const> names);
    bool SetPrinterStringValue(const PrinterKey& key, const wchar_t* name, std::wstring_view text);
    bool SetPrinterBinaryValue(const PrinterKey& key, const wchar_t* name, ByteView data);
    bool SetPrinterDwordValue(const PrinterKey& key, const wchar_t* name, DWORD value);
    bool DeletePrinterValue(const PrinterKey& key, const wchar_t* name);
    /// Deletes the value in every direct subkey. True when all were visited, whether they had it or not.
    bool DeleteValueInSubkeys(const PrinterKey& key, const wchar_t* name);

    /// Both are true only when the key itself was deleted.
    bool DeleteKeyTree(HKEY root, const std::wstring& subkey);
    bool DeleteKeyIfEmpty(HKEY root, const std::wstring& subkey);

    /// A printer's or driver's name as one key name: a client-side-rendering connection resolved, backslashes as
    /// commas. Nothing for 260 characters or more.
    virtual std::optional<std::wstring> MakePrinterKeyName(std::wstring_view name) const = 0;
    /// The key's path, with each name made a key name.
    std::optional<std::wstring> MakePrinterKeyPath(const PrinterKey& key) const;

    /// For an accessor that lives for one call: the first one-call read takes the whole store as it stands then, in
    /// one opening, and the later ones answer from that image. Any change made through this accessor has the next read
    /// take the store again, so that the call sees its own writes. The store's mutex is held only while it is taken.
    /// An accessor that lives longer does the same within each StoreReadScope.
    void KeepReadsForTheCall() { keepsReads_ = true; }

protected:
    virtual bool HasModule() const = 0;
    /// Every operation that may change the store calls this before it acts.
    void ForgetReads();
    /// Binding to a store again drops only this accessor's images.
    void ForgetOwnReads();

private:
    /// What the call's one-call reads answer from.
    struct Reads {
        std::optional<TRVS::StoreImage> image;  ///< nothing when the store could not be taken whole
    };

    bool WriteValue(const std::wstring& path, const wchar_t* name, DWORD type, ByteView data);
    /// The store's image for this call's or this scope's reads, or null when reads go to the store each time.
    TRVS::StoreImage* ImageForReads();
    std::optional<TRVS::StoreImage> TakeImage();
    bool CopyKey(HKEY key, const std::wstring& path, TRVS::StoreImage& image);

    bool keepsReads_ = false;
    std::optional<Reads> reads_;
};
