// The sample package's language module. All it knows is in the INI data file:
//   [Languages]      a language id and its tag on each line; "LangID" of [CommonDrvInfo] is the default
//   [Section.tag]    what differs from [Section] in that language: file names, texts of tokens, or (for a section named
//                    like a registry key) texts of registry values
//   [Section.region] file names that differ in a region of [Region Setting]
// The user's choice, and the language and region of the installation, are kept under the driver's registry keys.
#include <kxui/language_module.h>

#include <algorithm>
#include <memory>

#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/guard.h"
#include "platform/module_unload.h"
#include "platform/numbers.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace {

constexpr wchar_t kChosenLanguage[] = L"VNXChosenLanguage";    // per user
constexpr wchar_t kInstallLanguage[] = L"VNXInstallLanguage";  // per machine
constexpr wchar_t kInstallRegion[] = L"VNXInstallRegion";      // per machine
constexpr size_t kTextCapacity = 16384;

struct Language {
    LANGID id;
    std::wstring tag;
};

// One opened package, which the callers hold as their handle. The list of languages is read once,
// here in the constructor, while other INI texts and the registry are read afresh on each call.
// Match and its users hand out pointers and references into `languages_`, so that list must not
// change afterwards.
class Package {
public:
    Package(const wchar_t* driverName, const wchar_t* iniPath, LANGID language)
        : key_(DriverKeyPath(driverName)), iniPath_(iniPath), asked_(language) {
        for (const auto& line : ReadIniSection(L"Languages", iniPath_)) {
            const auto fields = SplitText(line, L'=');
            const auto id = static_cast<LANGID>(ParseIntegerText(line).value_or(0));
            // A line "1033=en" becomes id 1033 with the tag "en". A line without a usable number,
            // or one that does not split into exactly two fields, is left out.
            if (id != 0 && fields.size() == 2) languages_.push_back({id, std::wstring(fields[1])});
        }
    }

    const std::vector<Language>& Languages() const { return languages_; }

    // Answers "automatic" both when the user has stored nothing and when the stored language
    // matches none in the package.
    LANGID Chosen() const {
        const Language* chosen = Match(ReadRegistryDword(HKEY_CURRENT_USER, key_, kChosenLanguage));
        return chosen ? chosen->id : LANGID{VNX_LANGUAGE_AUTOMATIC};
    }

    // The recorded language comes first, then the INI default, then the first one listed. The last
    // step needs a list that is not empty, which OpenPackage ensures.
    const Language& Installed() const {
        if (const Language* recorded = Match(ReadRegistryDword(HKEY_LOCAL_MACHINE, key_, kInstallLanguage)))
            return *recorded;
        const Language* usual =
            Match(ParseIntegerText(ReadIniString(L"CommonDrvInfo", L"LangID", iniPath_).value_or(L"")));
        return usual ? *usual : languages_.front();
    }

    // The language asked for at opening wins over the user's choice, that over the language of
    // Windows, and that over the installed one. The special values for "default" and "automatic"
    // pass through Match too, so they must not share a primary language with a listed one, or
    // these steps would stop too early.
    const Language& Current() const {
        if (const Language* asked = Match(asked_)) return *asked;
        if (const Language* chosen = Match(Chosen())) return *chosen;
        const Language* windows = Match(GetUserDefaultUILanguage());
        return windows ? *windows : Installed();
    }

    // A recorded region is returned without a look at the list; otherwise the first listed region
    // serves, and with an empty list there is none.
    std::optional<std::wstring> Region() const {
        if (auto recorded = ReadRegistryString(HKEY_LOCAL_MACHINE, key_, kInstallRegion)) return recorded;
        const auto regions = Regions();
        if (regions.empty()) return std::nullopt;
        return regions.front();
    }

    /// The value in the section's variant for the language, else for the region when one is given, else in the section.
    std::optional<std::wstring> Lookup(const std::wstring& section, const wchar_t* key,
                                       const std::optional<std::wstring>& region = std::nullopt) const {
        const auto read = [&](const std::wstring& from) {
            return ReadIniString(from.c_str(), key, iniPath_, kTextCapacity);
        };
        // For section "Files", tag "de" and region "EU" the order is [Files.de], [Files.EU],
        // [Files]. The first section that has the key decides.
        auto value = read(section + L'.' + Current().tag);
        if (!value && region) value = read(section + L'.' + *region);
        return value ? value : read(section);
    }

    std::wstring Folder() const { return FolderOf(iniPath_); }

    // Stores the language as given, not the one it matches: with only 1033 listed, 2057 is
    // accepted and stored, and Match turns it into 1033 at each reading.
    int Choose(LANGID language) {
        if (language != VNX_LANGUAGE_AUTOMATIC && !Match(language)) return VNX_INVALID_ARGUMENT;
        CKXRegCtrl key;
        if (!key.Create(HKEY_CURRENT_USER, key_, KEY_WRITE) || !key.SetDword(kChosenLanguage, language))
            return VNX_FAILED;
        // The language asked for at opening would otherwise keep hiding the new choice in
        // Current(). It is dropped only once the choice has been stored.
        asked_ = VNX_LANGUAGE_DEFAULT;
        return VNX_OK;
    }

    // Unlike Choose, this stores the id of the matching listed language. For VNX_LANGUAGE_DEFAULT
    // it writes down what Installed() finds, so a later change of the INI default no longer has an
    // effect.
    int RecordLanguage(LANGID language) const {
        const Language* installed = language == VNX_LANGUAGE_DEFAULT ? &Installed() : Match(language);
        if (!installed) return VNX_INVALID_ARGUMENT;
        CKXRegCtrl key;
        return key.Create(HKEY_LOCAL_MACHINE, key_, KEY_WRITE) && key.SetDword(kInstallLanguage, installed->id)
                   ? VNX_OK
                   : VNX_FAILED;
    }

    int RecordRegion(const wchar_t* given) const {
        const auto region = given ? std::optional<std::wstring>(given) : Region();
        // The region must equal a listed one exactly, including upper and lower case. This also
        // holds for one that Region() took from the registry.
        if (!region || std::ranges::count(Regions(), *region) == 0) return VNX_INVALID_ARGUMENT;
        CKXRegCtrl key;
        return key.Create(HKEY_LOCAL_MACHINE, key_, KEY_WRITE) && key.SetString(kInstallRegion, *region) ? VNX_OK
                                                                                                         : VNX_FAILED;
    }

    // Answers VNX_OK even if the key cannot be opened, as when nothing was ever recorded.
    int Forget(std::initializer_list<const wchar_t*> names) const {
        if (CKXRegCtrl key; key.Open(HKEY_LOCAL_MACHINE, key_, KEY_WRITE)) {
            for (const wchar_t* name : names) key.DeleteValue(name);
        }
        return VNX_OK;
    }

private:
    /// That language, or else another of its family.
    const Language* Match(std::optional<DWORD> id) const {
        if (!id) return nullptr;
        // An exact match goes first, so that with 1033 and 2057 listed, 2057 finds itself. 3081,
        // another English, is not listed and gets 1033, the first with the same primary language.
        auto found = std::ranges::find(languages_, *id, &Language::id);
        if (found == languages_.end()) {
            found = std::ranges::find_if(languages_,
                                         [&](auto& own) { return PRIMARYLANGID(own.id) == PRIMARYLANGID(*id); });
        }
        return found != languages_.end() ? &*found : nullptr;
    }

    std::vector<std::wstring> Regions() const {
        const std::wstring list = ReadIniString(L"Region Setting", L"Region", iniPath_).value_or(L"");
        const auto regions = SplitText(list, L',');
        // Copies the pieces into strings of their own, so that the result does not depend on the
        // local `list`.
        return {regions.begin(), regions.end()};
    }

    std::wstring key_;
    std::wstring iniPath_;
    LANGID asked_;
    std::vector<Language> languages_;
};

// The way by which the exports reach an opened package. Any handle but null is taken for a
// Package, so it must come from VNXInitialize and not yet have been given to VNXUnInitialize.
template <class Action>
int WithPackage(HANDLE instance, Action action) {
    if (!instance) return VNX_INVALID_ARGUMENT;
    return Guarded(VNX_OUT_OF_MEMORY, [&]() -> int { return action(*static_cast<Package*>(instance)); });
}

/// `*size` counts units of `unitSize` bytes.
int Answer(ByteView answer, void* output, DWORD* size, size_t unitSize = 1) {
    if (!size) return VNX_INVALID_ARGUMENT;
    // `*size` receives the needed size even if the call then fails, so a caller can ask with a
    // null output first and allocate after that. An answer of 10 bytes in units of 2 sets it to 5;
    // with a capacity of 4 nothing is copied and VNX_MORE_DATA comes back.
    const DWORD capacity = std::exchange(*size, static_cast<DWORD>(answer.size() / unitSize));
    if (!output || capacity < *size) return VNX_MORE_DATA;
    std::ranges::copy(answer, static_cast<uint8_t*>(output));
    return VNX_OK;
}

// Sizes count characters here, not bytes. Without a text `*size` stays untouched.
int AnswerText(const std::optional<std::wstring>& text, void* output, DWORD* size) {
    return text ? Answer(BytesFromText(*text), output, size, sizeof(wchar_t)) : VNX_FAILED;
}

int AnswerLanguageItem(const Package& package, DWORD item, void* output, DWORD* size) {
    Bytes answer;
    switch (item) {
        case VNX_ITEM_LANGUAGE_LIST:
            // The ids stand one after another as 16-bit values and the size counts bytes, so three
            // languages need 6.
            for (const auto& language : package.Languages()) Append(answer, language.id);
            break;
        case VNX_ITEM_SELECTED_LANGUAGE: Append(answer, package.Chosen()); break;
        case VNX_ITEM_CURRENT_LANGUAGE: Append(answer, package.Current().id); break;
        case VNX_ITEM_INSTALL_LANGUAGE: Append(answer, package.Installed().id); break;
        // This answer takes four bytes, while a single language id takes two. The automatic choice
        // is offered only when there is more than one language to choose from.
        case VNX_ITEM_OFFERS_AUTOMATIC: Append(answer, DWORD{package.Languages().size() > 1}); break;
        default: return VNX_INVALID_ARGUMENT;
    }
    return Answer(answer, output, size);
}

int AnswerPath(HANDLE instance, const wchar_t* section, const wchar_t* key, bool byRegion, wchar_t* path, DWORD* size) {
    if (!section || !key) return VNX_INVALID_ARGUMENT;
    return WithPackage(instance, [&](const Package& package) -> int {
        // Only with `byRegion` does the region's section take part in the search. The name found
        // is relative to the folder of the INI file.
        const auto name = package.Lookup(section, key, byRegion ? package.Region() : std::nullopt);
        return name ? AnswerText(package.Folder() + *name, path, size) : VNX_FAILED;
    });
}

// Works for any record type that has a driver name, an INI path and a language under these member
// names.
template <class Record>
HANDLE OpenPackage(const void* given) {
    const auto& record = *static_cast<const Record*>(given);
    if (!record.driverName || !record.iniPath) return nullptr;
    auto package = std::make_unique<Package>(record.driverName, record.iniPath, record.language);
    // Refusing a package without languages is what lets Installed() use the first entry unchecked.
    // Otherwise release() gives the ownership to the caller, until VNXUnInitialize takes it back.
    return package->Languages().empty() ? nullptr : package.release();
}

}  // namespace

HANDLE WINAPI VNXInitialize(DWORD mode, const void* record) {
    return Guarded(nullptr, [&]() -> HANDLE {
        // The mode alone decides as which type the untyped record is read, so the two must belong
        // together.
        if (record && mode == VNX_MODE_DRIVER) return OpenPackage<VNXDriverRecord>(record);
        if (record && mode == VNX_MODE_PRINTER) return OpenPackage<VNXPrinterRecord>(record);
        return nullptr;
    });
}

int WINAPI VNXUnInitialize(HANDLE instance) {
    // Takes the ownership back and deletes the package on return; the handle must not be used
    // after that.
    const std::unique_ptr<Package> package(static_cast<Package*>(instance));
    return package ? VNX_OK : VNX_INVALID_ARGUMENT;
}

int WINAPI VNXGetLibraryPath(HANDLE instance, const WCHAR* section, const WCHAR* key, WCHAR* path, DWORD* size) {
    return AnswerPath(instance, section, key, false, path, size);
}

int WINAPI VNXGetLibraryPath2(HANDLE instance, const WCHAR* section, const WCHAR* key, WCHAR* path, DWORD* size) {
    return AnswerPath(instance, section, key, true, path, size);
}

int WINAPI VNXGetInformation(HANDLE instance, DWORD informationClass, const void* input, DWORD inputSize, void* output,
                             DWORD* size) {
    return WithPackage(instance, [&](const Package& package) -> int {
        const ByteReader reader(input, inputSize);
        // Input too short for an item counts as item 0. The text classes further down read the
        // same bytes as a VNXTextQuery instead.
        const DWORD item = reader.At<DWORD>(0).value_or(0);
        if (informationClass == VNX_CLASS_LANGUAGE) return AnswerLanguageItem(package, item, output, size);
        if (informationClass == VNX_CLASS_REGION && item == VNX_ITEM_REGION)
            return AnswerText(package.Region(), output, size);
        if (informationClass != VNX_CLASS_REGISTRY && informationClass != VNX_CLASS_STRINGS)
            return VNX_INVALID_ARGUMENT;
        const auto query = reader.At<VNXTextQuery>(0);
        if (!query || !query->place || !query->name) return VNX_INVALID_ARGUMENT;
        // Registry values and strings are looked up alike, since both lie in INI sections; the
        // region plays no part here.
        return AnswerText(package.Lookup(query->place, query->name), output, size);
    });
}

int WINAPI VNXCreateLangInformation(HANDLE instance, LANGID language) {
    return WithPackage(instance, [&](const Package& package) { return package.RecordLanguage(language); });
}

int WINAPI VNXCreateRegionInformation(HANDLE instance, const WCHAR* region) {
    return WithPackage(instance, [&](const Package& package) { return package.RecordRegion(region); });
}

int WINAPI VNXDestroyLangInfomation(HANDLE instance) {
    return WithPackage(instance, [](const Package& package) { return package.Forget({kInstallLanguage}); });
}

int WINAPI VNXChangeLanguage(HANDLE instance, LANGID language) {
    // Takes the package without const, as Choose also changes the open instance.
    return WithPackage(instance, [&](Package& package) { return package.Choose(language); });
}

int WINAPI VNXCleanUp(HANDLE instance) {
    return WithPackage(instance, [](const Package& package) {
        // Removes what was recorded for the machine; the language that a user has chosen stays
        // stored.
        return package.Forget({kInstallLanguage, kInstallRegion});
    });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
