// The message hooks through which the current-settings pop-up follows its sheet and takes its own keys. Each thread
// of the process has at most one pop-up with hooks; a second pop-up on a thread takes them over.
#pragma once

#include <windows.h>

namespace UIProc::popup_hooks {

/// The wParam of a WM_USER that asks the pop-up to dock beside its sheet again.
inline constexpr WPARAM kUserMessageReposition = 1;

/// Installs both hooks for the calling thread, which then serve `popup`. False when all entries are taken.
bool Install(HWND popup, UINT escapeCommand);
/// Removes the calling thread's hooks, unless they serve another pop-up by now.
void Remove(HWND popup);
/// Whether the calling thread has hooks that serve `popup`.
bool IsInstalled(HWND popup);

}  // namespace UIProc::popup_hooks
