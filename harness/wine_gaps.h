#pragma once

namespace harness {

/// The environment variable that moves the common application-data folder, for a process and its children.
inline constexpr wchar_t kCommonDataVariable[] = L"KXHARNESS_COMMON_DATA";
/// Where the user's local application data goes then, below the moved common data.
inline constexpr wchar_t kMovedLocalData[] = L"\\LocalAppData";

/// Supplies, for the rest of the process, the Windows functions that Wine lacks or aborts in. Every program of
/// the harness calls it first.
void FillWineGaps();

}  // namespace harness
