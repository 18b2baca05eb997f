#include "platform/system/dll_module.h"

#include "platform/files/path.h"

namespace FileUtil {

bool CDllModule::Load(const std::wstring& path, bool asDataFile) {
    Free();
    module_.reset(asDataFile ? LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)
                             : LoadLibraryW(path.c_str()));
    return IsLoaded();
}

bool CDllModule::LoadFromSystemFolder(const wchar_t* fileName) {
    Free();
    // The altered search path makes the module's own imports come from its folder too.
    if (const auto folder = GetSystemFolder()) {
        module_.reset(LoadLibraryExW(JoinPath(*folder, fileName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    }
    return IsLoaded();
}

bool CDllModule::Free() {
    return IsLoaded() && FreeLibrary(module_.release());
}

}  // namespace FileUtil
