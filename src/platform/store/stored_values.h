// Names of the values in the shared store that several parts of the driver read or write.
#pragma once

namespace stored_value {

// DWORDs in the shared store, under the driver's key.
inline constexpr wchar_t kSilentMode[] = L"SilentMode";
inline constexpr wchar_t kFastFeedMode[] = L"FastFeedMode";
inline constexpr wchar_t kCheckPaperThick[] = L"CheckPaperThick";
inline constexpr wchar_t kCheckPaperWidth[] = L"CheckPaperWidth";

// DWORDs in the shared store, under the printer's key.
inline constexpr wchar_t kPointAndPrintClient[] = L"PointAndPrintClient";
inline constexpr wchar_t kDuplexInfo[] = L"DUPLEXINFO";
inline constexpr wchar_t kPrintPreviewOff[] = L"PRINTPREVIEWOFF";
/// Binary, 8 bytes: a version, the printer ID, and the rest as the printer reported it.
inline constexpr wchar_t kHtInfo[] = L"KXHT_INFO";

// Under the driver's key in the current user's registry: the restricted-function login, and the user's choices about
// the printer's message dialogs, which the pre-print check reads and the reset to defaults clears.
inline constexpr wchar_t kAccessUserName[] = L"KXRFUM";
inline constexpr wchar_t kAccessPassword[] = L"KXRFPW";  ///< protected for the user
inline constexpr wchar_t kMessageDialogFlag[] = L"MESDLG_FLAG";

}  // namespace stored_value
