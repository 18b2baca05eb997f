#include "uiproc/dialogs/current_settings/popup_hooks.h"

#include <array>
#include <atomic>

#include "platform/guard.h"
#include "platform/module_instance.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc::popup_hooks {

namespace {

constexpr size_t kEntries = 16;

struct Entry {
    std::atomic<DWORD> thread{0};  // 0: free
    HWND popup = nullptr;
    HHOOK hook = nullptr;
    UINT escapeCommand = 0;
};

/// One table for each hook; each thread touches only the entry that it holds.
constinit std::array<Entry, kEntries> mouseEntries;
constinit std::array<Entry, kEntries> keyboardEntries;

Entry* Find(std::array<Entry, kEntries>& table) {
    const DWORD thread = GetCurrentThreadId();
    for (Entry& entry : table) {
        if (entry.thread.load() == thread) return &entry;
    }
    return nullptr;
}

/// The calling thread's entry, taken if it has none yet.
Entry* Acquire(std::array<Entry, kEntries>& table) {
    if (Entry* held = Find(table)) return held;
    const DWORD thread = GetCurrentThreadId();
    for (Entry& entry : table) {
        DWORD free = 0;
        if (entry.thread.compare_exchange_strong(free, thread)) return &entry;
    }
    return nullptr;
}

void Release(Entry& entry) {
    if (entry.hook) UnhookWindowsHookEx(entry.hook);
    entry.hook = nullptr;
    entry.popup = nullptr;
    entry.thread.store(0);
}

bool Hook(std::array<Entry, kEntries>& table, HOOKPROC procedure, HWND popup, UINT escapeCommand) {
    Entry* entry = Acquire(table);
    if (!entry) return false;
    // A second pop-up on this thread takes over the entry; the first one's hook must not stay behind.
    if (entry->hook) UnhookWindowsHookEx(std::exchange(entry->hook, nullptr));
    entry->popup = popup;
    entry->escapeCommand = escapeCommand;
    entry->hook = SetWindowsHookExW(WH_GETMESSAGE, procedure, ModuleInstance(), GetCurrentThreadId());
    if (!entry->hook) Release(*entry);
    return entry->hook != nullptr;
}

void Blank(MSG& message) {
    message.message = WM_NULL;
    message.wParam = 0;
    message.lParam = 0;
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    const Entry* entry = Find(mouseEntries);
    if (!entry) return 0;
    Guarded([&] {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (code >= 0 && message && (message->message == WM_MOUSEMOVE || message->message == WM_LBUTTONUP)) {
            PostMessageW(entry->popup, WM_USER, kUserMessageReposition, 0);
        }
    });
    return CallNextHookEx(entry->hook, code, wParam, lParam);
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    const Entry* entry = Find(keyboardEntries);
    if (!entry) return 0;
    Guarded([&] {
        auto* message = reinterpret_cast<MSG*>(lParam);
        if (code < 0 || wParam != PM_REMOVE || !message || message->message < WM_KEYFIRST ||
            message->message > WM_KEYLAST) {
            return;
        }
        if (message->wParam == VK_ESCAPE && GetActiveWindow() == entry->popup) {
            // Escape is the pop-up's: the sheet would close.
            PostMessageW(entry->popup, WM_COMMAND, entry->escapeCommand, 0);
            Blank(*message);
        } else if (IsDialogMessageW(entry->popup, message)) {
            Blank(*message);
        }
    });
    return CallNextHookEx(entry->hook, code, wParam, lParam);
}

}  // namespace

bool Install(HWND popup, UINT escapeCommand) {
    const bool mouse = Hook(mouseEntries, MouseHook, popup, escapeCommand);
    const bool keyboard = Hook(keyboardEntries, KeyboardHook, popup, escapeCommand);
    return mouse && keyboard;
}

void Remove(HWND popup) {
    for (auto* table : {&mouseEntries, &keyboardEntries}) {
        if (Entry* entry = Find(*table); entry && entry->popup == popup) Release(*entry);
    }
}

bool IsInstalled(HWND popup) {
    const Entry* mouse = Find(mouseEntries);
    const Entry* keyboard = Find(keyboardEntries);
    return mouse && keyboard && mouse->popup == popup && keyboard->popup == popup && mouse->hook && keyboard->hook;
}

}  // namespace UIProc::popup_hooks
