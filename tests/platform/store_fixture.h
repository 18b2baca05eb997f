// A private store for each test, and the bytes of its files.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <type_traits>
#include <vector>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/path.h"
#include "platform/store/trvs_controller.h"
#include "tests/platform/private_registry.h"

/// Records, written as their numbers, names and data in the order of the file.
template <class... Fields>
Bytes Image(const Fields&... fields) {
    Bytes bytes;
    const auto add = [&](const auto& field) {
        // Each integer takes 4 bytes, whatever its own type is.
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(field)>>) {
            Append(bytes, static_cast<uint32_t>(field));
        } else {
            // Text goes in without its terminator, so L"A" adds 2 bytes.
            AppendBytes(bytes, ViewOf(field, wcslen(field) * sizeof(wchar_t)));
        }
    };
    (add(fields), ...);
    return bytes;
}

/// Key "A" with the DWORD "v".
inline Bytes OneValue(DWORD value) {
    // The 22 is the number of bytes after "A": four numbers of 4, "v" with 2 and the value with 4.
    return Image(0, 2, 1, 22, L"A", 0xFFFF, REG_DWORD, 2, 4, L"v", value);
}

// Two controllers work on the same data, one in module mode and one in engine mode, so a test can
// write through one and read through the other.
class Store : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Initialize(TRVS::StoreMode::kModule, nullptr, harness::PackageFolder() + L"\\kxtrvs01.dll"),
                  S_OK);
        ASSERT_EQ(engine.Initialize(TRVS::StoreMode::kEngine, nullptr, L""), S_OK);
    }

    // The path is that of the file; the folders above it are made first. A failed assertion leaves
    // only this method, and the test goes on.
    void Put(const std::wstring& path, const Bytes& image) const {
        CKXDirCtrl::CreateTree(path);
        ASSERT_TRUE(ReplaceFileContents(path, image));
    }
    // Success means that both the opening and the closing worked, and no key stays open.
    LONG TryEngine(const wchar_t* path, REGSAM access = KEY_READ, HKEY root = HKEY_LOCAL_MACHINE) {
        HKEY key = nullptr;
        const LONG result = engine.OpenKey(root, path, 0, access, &key);
        return result == ERROR_SUCCESS ? engine.CloseKey(key) : result;
    }
    // Pauses are noted and not slept. The result must be kept, since the redirection ends with it.
    [[nodiscard]] auto RecordSleeps() {
        return REDIRECT(Sleep, [this](auto, DWORD milliseconds) { sleeps.push_back(milliseconds); });
    }

    // Declared before the controllers, so HKEY_CURRENT_USER is private before they are made and
    // until they are gone.
    PrivateRegistry user{HKEY_CURRENT_USER};
    TRVS::CTRVSController store, engine;
    const std::wstring folder = *GetShellFolder(CSIDL_COMMON_APPDATA) + L"\\KAVON\\PRINTER";
    const std::wstring dataFile = folder + L"\\KXTRVS01.TRD";
    const std::wstring backupFile = folder + L"\\KXTRVS01.TRB";
    std::vector<DWORD> sleeps;
};
