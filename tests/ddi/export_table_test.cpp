#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "harness/test_printer.h"

namespace {

using harness::TestPrinter;

/// What the print system, the ticket service and the maker's tools bind, by name and by ordinal.
const std::map<WORD, std::string> kExports = {
    {1, "DRVUICustomizeFunc"},
    {2, "DRVUIExFunc1"},
    {3, "DRVUIGetUIRegDefault"},
    {4, "DRVUISetUIRegDefault"},
    {5, "DispPasswordDialog"},
    {6, "CreateStampBitmap"},
    {7, "DeleteStampBitmap"},
    {8, "DevQueryPrintEx"},
    {9, "DllCanUnloadNow"},
    {10, "DllGetClassObject"},
    {11, "DrvConvertDevMode"},
    {12, "DrvDeviceCapabilities"},
    {13, "DrvDevicePropertySheets"},
    {14, "DrvDocumentEvent"},
    {15, "DrvDocumentPropertySheets"},
    {16, "DrvDriverEvent"},
    {17, "DrvPrinterEvent"},
    {18, "DrvQueryColorProfile"},
    {19, "DrvQueryJobAttributes"},
    {20, "DrvUpgradePrinter"},
    {21, "KXDD_Close"},
    {22, "KXDD_GetCmdLevel"},
    {23, "KXDD_GetData"},
    {24, "KXDD_GetDrivInfo"},
    {25, "KXDD_GetOrgDevMode"},
    {26, "KXDD_GetRange"},
    {27, "KXDD_Open"},
    {28, "KXDD_SetData"},
    {29, "KXDI2_Close"},
    {30, "KXDI2_GetAttributeValue"},
    {31, "KXDI2_GetData"},
    {32, "KXDI2_GetDevModeW"},
    {33, "KXDI2_GetDriverInfo"},
    {34, "KXDI2_GetFunctionInfo"},
    {35, "KXDI2_GetRange"},
    {36, "KXDI2_GetRscStringW"},
    {37, "KXDI2_GetSupportFunction"},
    {38, "KXDI2_OpenW"},
    {39, "KXDI2_SetData"},
    {40, "KXDI2_SetDevModeW"},
    {41, "KXDI2_SetSupportFunction"},
    {42, "KX_CFGXAddCustomElement"},
    {43, "KX_CFGXAddProhibitData"},
    {44, "KX_CFGXAddRecommendData"},
    {45, "KX_CFGXDeleteBinFiles"},
    {46, "KX_CFGXDeleteProhibitData"},
    {47, "KX_CFGXDeleteRecommendData"},
    {48, "KX_CFGXExit"},
    {49, "KX_CFGXGetControlState"},
    {50, "KX_CFGXGetCustomVersion"},
    {51, "KX_CFGXGetDefaultDevmode"},
    {52, "KX_CFGXGetFunctionAttribute"},
    {53, "KX_CFGXGetFunctionElementAttribute"},
    {54, "KX_CFGXGetFunctionElementStatus"},
    {55, "KX_CFGXGetFunctionStatus"},
    {56, "KX_CFGXGetFunctionValueAttribute"},
    {57, "KX_CFGXGetLogPrinterData"},
    {58, "KX_CFGXGetVersionString"},
    {59, "KX_CFGXInit"},
    {60, "KX_CFGXInitEx"},
    {61, "KX_CFGXMergeDeltaCfgXFile"},
    {62, "KX_CFGXSave"},
    {63, "KX_CFGXSetControlState"},
    {64, "KX_CFGXSetControlStateOnly"},
    {65, "KX_CFGXSetCustomVersion"},
    {66, "KX_CFGXSetCustomVersionAuto"},
    {67, "KX_CFGXSetDefault"},
    {68, "KX_CFGXSetDefaultByDevmode"},
    {69, "KX_CFGXSetFunctionAttribute"},
    {70, "KX_CFGXSetFunctionElementAttribute"},
    {71, "KX_CFGXSetFunctionElementNameString"},
    {72, "KX_CFGXSetFunctionElementStatus"},
    {73, "KX_CFGXSetFunctionNameString"},
    {74, "KX_CFGXSetFunctionState"},
    {75, "KX_CFGXSetFunctionStatus"},
    {76, "KX_CFGXSetFunctionValueAttribute"},
    {77, "KX_CFGXSetLogPrinterData"},
    {78, "KX_CFGXSetVersionString"},
    {79, "KX_CFGXUpdateREGData"},
    {80, "ShowUIfromCFGX"},
};

const IMAGE_DATA_DIRECTORY& Directory(HMODULE dll, int entry) {
    const auto* base = reinterpret_cast<const BYTE*>(dll);
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    return headers->OptionalHeader.DataDirectory[entry];
}

TEST(ExportTable, HasExactlyTheDriversExportsAtTheirOrdinals) {
    const TestPrinter printer;
    const auto* base = reinterpret_cast<const BYTE*>(printer.dll());
    const auto& directory = Directory(printer.dll(), IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    const auto* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);

    std::map<WORD, std::string> found;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const WORD ordinal = static_cast<WORD>(exports->Base + ordinals[i]);
        EXPECT_NE(functions[ordinals[i]], 0u) << ordinal;
        found.emplace(ordinal, reinterpret_cast<const char*>(base + names[i]));
    }
    EXPECT_EQ(found, kExports);
    const auto filled = std::count_if(functions, functions + exports->NumberOfFunctions, [](DWORD rva) { return rva; });
    EXPECT_EQ(filled, static_cast<long>(exports->NumberOfNames)) << "an export without a name";
    for (const auto& [ordinal, name] : kExports) {
        EXPECT_EQ(GetProcAddress(printer.dll(), MAKEINTRESOURCEA(ordinal)), GetProcAddress(printer.dll(), name.c_str()))
            << name;
    }
}

TEST(ExportTable, ImportsOnlyLibrariesOfTheSystemFolder) {
    const TestPrinter printer;
    const auto* base = reinterpret_cast<const BYTE*>(printer.dll());
    const auto& directory = Directory(printer.dll(), IMAGE_DIRECTORY_ENTRY_IMPORT);
    wchar_t system[MAX_PATH]{};
    ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0u);

    std::vector<std::string> libraries;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         library->Name; ++library) {
        std::string name = reinterpret_cast<const char*>(base + library->Name);
        libraries.push_back(name);
        const std::wstring path = std::wstring(system) + L"\\" + std::wstring(name.begin(), name.end());
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << name << " is not a system library";
    }
    EXPECT_TRUE(std::find_if(libraries.begin(), libraries.end(), [](std::string name) {
                    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                    return name == "kernel32.dll";
                }) != libraries.end());
}

}  // namespace
