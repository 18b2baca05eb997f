/* The language module: a DLL beside the driver's INI data file, which names it as "VNXModule" of [CommonDrvInfo].
 * It knows the languages of the package, the user's choice among them, and the files and texts of each.
 *
 * Sizes are in characters, the terminator included, for texts, and otherwise in bytes. A size goes in as the buffer's
 * capacity and comes out as what is needed; a null or short buffer answers VNX_MORE_DATA. */
#ifndef KXUI_LANGUAGE_MODULE_H
#define KXUI_LANGUAGE_MODULE_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

enum VNXResult { VNX_OK = 1, VNX_FAILED = -1, VNX_OUT_OF_MEMORY = -3, VNX_INVALID_ARGUMENT = -4, VNX_MORE_DATA = -6 };

enum VNXLanguage {
    VNX_LANGUAGE_AUTOMATIC = 0x7FFF, /* as a choice: follow the user's Windows language */
    VNX_LANGUAGE_DEFAULT = 0xFFFF    /* as an argument: the module decides */
};

enum VNXMode { VNX_MODE_DRIVER = 1, VNX_MODE_PRINTER = 2 };

/* The record of VNX_MODE_DRIVER. */
typedef struct VNXDriverRecord {
    const WCHAR* driverName;
    const WCHAR* iniPath;
    LANGID language;
} VNXDriverRecord;

enum VNXPrinterFlags { VNX_PRINTER_FLAG = 0x1 };

/* The record of VNX_MODE_PRINTER. */
typedef struct VNXPrinterRecord {
    const WCHAR* driverName;
    const WCHAR* iniPath;
    LANGID language;
    DWORD flags;
    const WCHAR* printerName;
    HANDLE printer;
} VNXPrinterRecord;

enum VNXInformationClass {
    VNX_CLASS_LANGUAGE = 1, /* input: a DWORD VNXLanguageItem */
    VNX_CLASS_REGION = 2,   /* input: a DWORD VNXRegionItem */
    VNX_CLASS_REGISTRY = 3, /* input: a VNXTextQuery of key path and value name; output: a text */
    VNX_CLASS_STRINGS = 5   /* input: a VNXTextQuery of strings section and token; output: a text */
};

enum VNXLanguageItem {
    VNX_ITEM_LANGUAGE_LIST = 1,     /* LANGIDs */
    VNX_ITEM_SELECTED_LANGUAGE = 2, /* a LANGID or VNX_LANGUAGE_AUTOMATIC */
    VNX_ITEM_CURRENT_LANGUAGE = 5,  /* a LANGID */
    VNX_ITEM_INSTALL_LANGUAGE = 6,  /* a LANGID */
    VNX_ITEM_OFFERS_AUTOMATIC = 7   /* a DWORD, non-zero when the automatic choice is offered */
};

enum VNXRegionItem { VNX_ITEM_REGION = 7 /* a text */ };

typedef struct VNXTextQuery {
    const WCHAR* place;
    const WCHAR* name;
} VNXTextQuery;

/* An instance for the other functions, or NULL. */
HANDLE WINAPI VNXInitialize(DWORD mode, const void* record);
int WINAPI VNXUnInitialize(HANDLE instance);

/* The path of the file that an INI key names, in the language in use. */
int WINAPI VNXGetLibraryPath(HANDLE instance, const WCHAR* section, const WCHAR* key, WCHAR* path, DWORD* size);
/* The same for a file whose variant may also depend on the region. */
int WINAPI VNXGetLibraryPath2(HANDLE instance, const WCHAR* section, const WCHAR* key, WCHAR* path, DWORD* size);

int WINAPI VNXGetInformation(HANDLE instance, DWORD informationClass, const void* input, DWORD inputSize, void* output,
                             DWORD* size);

/* Records the language and the region (NULL for the package's own) that the driver is installed for. */
int WINAPI VNXCreateLangInformation(HANDLE instance, LANGID language);
int WINAPI VNXCreateRegionInformation(HANDLE instance, const WCHAR* region);
int WINAPI VNXDestroyLangInfomation(HANDLE instance);

/* Makes a language, or VNX_LANGUAGE_AUTOMATIC, the user's lasting choice. */
int WINAPI VNXChangeLanguage(HANDLE instance, LANGID language);

/* Removes what the module has recorded about the driver's installation. */
int WINAPI VNXCleanUp(HANDLE instance);

#ifdef __cplusplus
}
#endif

#endif
