// A module loaded at run time, and its exports.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>

#include "platform/handles.h"

namespace FileUtil {

class CDllModule {
public:
    /// The loads free a module that is still held, and are true when the new one is. A module loaded as a data file
    /// gives its resources only: none of its code runs.
    bool Load(const std::wstring& path, bool asDataFile = false);
    /// A DLL of Windows by its file name, from the system folder and nowhere else.
    bool LoadFromSystemFolder(const wchar_t* fileName);
    /// False when none was held.
    bool Free();

    HMODULE GetHandle() const { return module_.get(); }
    bool IsLoaded() const { return GetHandle() != nullptr; }

    /// Points `function` at the export, or sets it to null and answers false.
    template <class Function>
    requires std::is_function_v<Function>
    bool Bind(Function*& function, const char* name) const {
        const FARPROC address = IsLoaded() ? GetProcAddress(GetHandle(), name) : nullptr;
        function = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
        return function != nullptr;
    }

    template <class Function>
    bool BindOrdinal(Function*& function, WORD ordinal) const {
        return Bind(function, MAKEINTRESOURCEA(ordinal));
    }

    /// The export as a pointer to `Function`, such as `Find<BOOL WINAPI(HWND)>("Name")`; null when it is missing.
    template <class Function>
    std::remove_pointer_t<Function>* Find(const char* name) const {
        std::remove_pointer_t<Function>* function = nullptr;
        Bind(function, name);
        return function;
    }

private:
    UniqueModule module_;
};

}  // namespace FileUtil
