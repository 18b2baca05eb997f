// The flag word that opens a CKXFileCtrl.
#pragma once

#include <windows.h>

/// A group with no bit set means: read, shared for reading, opened or created, normal.
namespace file_flag {
inline constexpr DWORD kRead = 0x1;
inline constexpr DWORD kWrite = 0x2;
inline constexpr DWORD kExecute = 0x4;
inline constexpr DWORD kAllAccess = 0x8;
inline constexpr DWORD kShareRead = 0x10;
inline constexpr DWORD kShareWrite = 0x20;
inline constexpr DWORD kShareDelete = 0x40;
inline constexpr DWORD kReadOnly = 0x100;
inline constexpr DWORD kHidden = 0x200;
inline constexpr DWORD kSystem = 0x400;
inline constexpr DWORD kDirectory = 0x800;
inline constexpr DWORD kArchive = 0x1000;
inline constexpr DWORD kNormal = 0x2000;
inline constexpr DWORD kCompressed = 0x4000;
inline constexpr DWORD kCreateNew = 0x10000;
inline constexpr DWORD kCreateAlways = 0x20000;
inline constexpr DWORD kOpenExisting = 0x40000;
inline constexpr DWORD kOpenAlways = 0x80000;
inline constexpr DWORD kTruncateExisting = 0x100000;  // adds write access and write sharing
}  // namespace file_flag
