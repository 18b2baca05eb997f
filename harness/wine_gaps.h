#pragma once

namespace harness {

/// The environment variable that moves the common application-data folder, for a process and its children.
inline constexpr wchar_t kCommonDataVariable[] = L"KXHARNESS_COMMON_DATA";

/// Supplies, for the rest of the process, the Windows functions that Wine lacks or aborts in. Every program of
/// the harness calls it first.
void FillWineGaps();

}  // namespace harness
