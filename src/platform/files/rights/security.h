// Access rights of files and folders.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/bytes.h"

class CKXSecurity {
public:
    /// Adds an inheritable allow entry for Everyone. Whether the grant itself worked is not reported.
    static bool AddEveryoneAce(const std::wstring& path, ACCESS_MASK access);
    static std::optional<Bytes> CreateEveryoneSid();
    static bool AddAceToFile(const std::wstring& path, PSID sid, ACCESS_MASK access);
    /// Gives the absolute descriptor `updated` the DACL of `original` with an allow entry between its explicit and its
    /// inherited entries. The answer is that DACL's memory, which must outlive `updated`.
    static std::optional<Bytes> BuildDaclWithAce(PSECURITY_DESCRIPTOR original, PSECURITY_DESCRIPTOR updated, PSID sid,
                                                 ACCESS_MASK access);
    /// A self-relative descriptor that holds the file's DACL.
    static std::optional<Bytes> ReadFileDacl(const std::wstring& path);
};
