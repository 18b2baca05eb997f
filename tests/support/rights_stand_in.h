// Stand-ins for what the system answers about the caller and about the rights of files and folders: Wine gives every
// process one user and keeps no rights on files, so the tests say what the driver would see on Windows.
#pragma once

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/redirect.h"
#include "platform/bytes.h"
#include "platform/system/caller_rights.h"

namespace testsupport {

/// A user who is not the one that runs the tests.
inline constexpr wchar_t kOtherUserSid[] = L"S-1-5-21-1-2-3-1001";

/// The caller that the driver sees: SYSTEM, an administrator (the test's user with the Administrators group enabled)
/// or, for kUser with `otherUser`, a user who is not the test's.
inline auto ActAs(CallerKind kind, bool otherUser = false) {
    return REDIRECT(GetTokenInformation,
                    [kind, otherUser](auto original, HANDLE token, TOKEN_INFORMATION_CLASS what, void* buffer,
                                      DWORD size, DWORD* needed) -> BOOL {
                        if (what != TokenUser || (kind != CallerKind::kSystem && !otherUser)) {
                            return original(token, what, buffer, size, needed);
                        }
                        PSID sid = nullptr;
                        ConvertStringSidToSidW(kind == CallerKind::kSystem ? L"S-1-5-18" : kOtherUserSid, &sid);
                        const DWORD length = GetLengthSid(sid);
                        *needed = sizeof(TOKEN_USER) + length;
                        if (size < *needed) {
                            LocalFree(sid);
                            SetLastError(ERROR_INSUFFICIENT_BUFFER);
                            return FALSE;
                        }
                        auto* user = static_cast<TOKEN_USER*>(buffer);
                        user->User = {.Sid = user + 1, .Attributes = 0};
                        CopySid(length, user + 1, sid);
                        LocalFree(sid);
                        return TRUE;
                    });
}

/// A group of a token as a stand-in reports it: its SID in text form and its attributes.
struct TokenGroup {
    const wchar_t* sid;
    DWORD attributes = SE_GROUP_ENABLED | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_MANDATORY;
};

/// Answers a query of a token's groups (or of its restricting SIDs) as the system does: the record and the SIDs
/// that it points to in `buffer`, or the size needed.
inline BOOL AnswerTokenGroups(std::span<const TokenGroup> groups, void* buffer, DWORD size, DWORD* needed) {
    std::vector<Bytes> sids;
    DWORD total = offsetof(TOKEN_GROUPS, Groups) + static_cast<DWORD>(groups.size() * sizeof(SID_AND_ATTRIBUTES));
    for (const TokenGroup& group : groups) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSidW(group.sid, &sid)) throw std::invalid_argument("not a SID");
        const auto* first = static_cast<const uint8_t*>(sid);
        sids.emplace_back(first, first + GetLengthSid(sid));
        LocalFree(sid);
        total += static_cast<DWORD>(sids.back().size());
    }
    *needed = total;
    if (size < total) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* record = static_cast<TOKEN_GROUPS*>(buffer);
    record->GroupCount = static_cast<DWORD>(groups.size());
    auto* at = reinterpret_cast<uint8_t*>(&record->Groups[groups.size()]);
    DWORD index = 0;
    for (const TokenGroup& group : groups) {
        std::ranges::copy(sids[index], at);
        record->Groups[index] = {.Sid = at, .Attributes = group.attributes};
        at += sids[index++].size();
    }
    return TRUE;
}
inline BOOL AnswerTokenGroups(std::initializer_list<TokenGroup> groups, void* buffer, DWORD size, DWORD* needed) {
    return AnswerTokenGroups(std::span(groups.begin(), groups.size()), buffer, size, needed);
}

inline constexpr wchar_t kAdministratorsSid[] = L"S-1-5-32-544";

/// Makes the token's groups hold the Administrators group enabled, or not at all.
inline auto WithAdministrators(bool enabled = true) {
    return REDIRECT(GetTokenInformation,
                    [enabled](auto original, HANDLE token, TOKEN_INFORMATION_CLASS what, void* buffer, DWORD size,
                              DWORD* needed) -> BOOL {
                        if (what != TokenGroups) return original(token, what, buffer, size, needed);
                        if (enabled)
                            return AnswerTokenGroups({{L"S-1-1-0"}, {kAdministratorsSid}}, buffer, size, needed);
                        return AnswerTokenGroups({{L"S-1-1-0"}}, buffer, size, needed);
                    });
}

/// The full path of an open file or folder, as the tests name it.
inline std::wstring PathOfHandle(HANDLE object) {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetFinalPathNameByHandleW(object, path, std::size(path), FILE_NAME_NORMALIZED);
    std::wstring text(path, length < std::size(path) ? length : 0);
    if (text.starts_with(L"\\\\?\\")) text.erase(0, 4);
    return text;
}

/// Answers GetSecurityInfo for the objects whose path `rights` maps to a descriptor in text form; the others as the
/// system does.
inline auto ReportRights(std::function<const wchar_t*(const std::wstring& path)> rights) {
    return REDIRECT(
        GetSecurityInfo,
        [rights](auto original, HANDLE object, SE_OBJECT_TYPE type, SECURITY_INFORMATION what, PSID* owner, PSID* group,
                 PACL* dacl, PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) -> DWORD {
            const wchar_t* sddl = rights(PathOfHandle(object));
            if (!sddl) return original(object, type, what, owner, group, dacl, sacl, descriptor);
            PSECURITY_DESCRIPTOR made = nullptr;
            if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &made, nullptr)) {
                return GetLastError();
            }
            BOOL present = FALSE, defaulted = FALSE;
            if (owner) GetSecurityDescriptorOwner(made, owner, &defaulted);
            if (group) *group = nullptr;
            if (dacl) GetSecurityDescriptorDacl(made, &present, dacl, &defaulted);
            if (sacl) *sacl = nullptr;
            if (descriptor) {
                *descriptor = made;
            } else {
                LocalFree(made);
            }
            return ERROR_SUCCESS;
        });
}

/// The driver reads an object's descriptor at one request; the tests say what it holds as GetSecurityInfo answers
/// it (the stand-ins above and the tests' own redirections of it). While the program runs, this answers the first
/// from the second, so that both say the same.
inline BOOL WINAPI KernelObjectSecurityAsReported(HANDLE object, SECURITY_INFORMATION wanted,
                                                  PSECURITY_DESCRIPTOR buffer, DWORD size, DWORD* needed) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR reported = nullptr;
    const bool withOwner = (wanted & OWNER_SECURITY_INFORMATION) != 0;
    const bool withDacl = (wanted & DACL_SECURITY_INFORMATION) != 0;
    const DWORD result =
        GetSecurityInfo(object, SE_FILE_OBJECT, wanted & (OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION),
                        withOwner ? &owner : nullptr, nullptr, withDacl ? &dacl : nullptr, nullptr, &reported);
    if (result != ERROR_SUCCESS) {
        SetLastError(result);
        return FALSE;
    }
    SECURITY_DESCRIPTOR absolute;
    InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION);
    if (withOwner) SetSecurityDescriptorOwner(&absolute, owner, FALSE);
    if (withDacl) SetSecurityDescriptorDacl(&absolute, TRUE, dacl, FALSE);
    DWORD length = 0;
    MakeSelfRelativeSD(&absolute, nullptr, &length);
    *needed = length;
    const BOOL made = size >= length && MakeSelfRelativeSD(&absolute, buffer, &length);
    LocalFree(reported);
    if (size < length) SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return made;
}

/// What the machine's own folders and files look like on Windows: SYSTEM's, and only readable by others.
inline constexpr wchar_t kMachineOwned[] = L"O:SYD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;WD)";
/// One that someone else made, and may change.
inline constexpr wchar_t kForeignOwned[] = L"O:S-1-5-21-1-2-3-1001D:(A;;FA;;;S-1-5-21-1-2-3-1001)(A;;0x1200a9;;;WD)";

/// While it lives, both ways of asking what an object is, the whole record and its basic and standard parts, report
/// what `spoil` makes of the whole record: a link, a second name.
class FileInformationStandIn {
public:
    using Spoil = std::function<void(HANDLE object, BY_HANDLE_FILE_INFORMATION&)>;

    explicit FileInformationStandIn(Spoil spoil) : spoil_(std::move(spoil)) {
        if (active_) throw std::logic_error("one FileInformationStandIn reports at a time");
        active_ = this;
        whole_.emplace("GetFileInformationByHandle", reinterpret_cast<void*>(&Whole));
        parts_.emplace("GetFileInformationByHandleEx", reinterpret_cast<void*>(&Parts));
    }
    ~FileInformationStandIn() {
        parts_.reset();
        whole_.reset();
        active_ = nullptr;
    }
    FileInformationStandIn(const FileInformationStandIn&) = delete;
    FileInformationStandIn& operator=(const FileInformationStandIn&) = delete;

private:
    static BOOL WholeAsReported(HANDLE object, BY_HANDLE_FILE_INFORMATION* info) {
        const auto original = reinterpret_cast<decltype(&GetFileInformationByHandle)>(active_->whole_->Original());
        if (!original(object, info)) return FALSE;
        active_->spoil_(object, *info);
        return TRUE;
    }
    static BOOL WINAPI Whole(HANDLE object, BY_HANDLE_FILE_INFORMATION* info) { return WholeAsReported(object, info); }
    static BOOL WINAPI Parts(HANDLE object, FILE_INFO_BY_HANDLE_CLASS kind, void* out, DWORD size) {
        const auto original = reinterpret_cast<decltype(&GetFileInformationByHandleEx)>(active_->parts_->Original());
        if (!original(object, kind, out, size)) return FALSE;
        BY_HANDLE_FILE_INFORMATION whole;
        if (kind == FileBasicInfo && WholeAsReported(object, &whole)) {
            static_cast<FILE_BASIC_INFO*>(out)->FileAttributes = whole.dwFileAttributes;
        } else if (kind == FileStandardInfo && WholeAsReported(object, &whole)) {
            auto* standard = static_cast<FILE_STANDARD_INFO*>(out);
            standard->NumberOfLinks = whole.nNumberOfLinks;
            standard->Directory = (whole.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        }
        return TRUE;
    }

    Spoil spoil_;
    std::optional<harness::ImportPatch> whole_, parts_;
    static inline FileInformationStandIn* active_ = nullptr;
};

/// Makes the objects that `spoil` picks report themselves as links or second names.
inline FileInformationStandIn ReportFileInformation(
    std::function<void(const std::wstring& path, BY_HANDLE_FILE_INFORMATION&)> spoil) {
    return FileInformationStandIn(
        [spoil](HANDLE object, BY_HANDLE_FILE_INFORMATION& info) { spoil(PathOfHandle(object), info); });
}

}  // namespace testsupport
