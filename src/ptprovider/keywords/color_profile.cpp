/*
 * Carries a ticket's choice of a destination profile into the private fields of the DEVMODE,
 * without going through the settings model. ReadPrintTicket fetches the URI and hands it to
 * SetCurrentOption, which keeps the selection and a bare file name in members. FillDevmode must
 * therefore run after the ticket is read: the common class sets or clears a flag, and the Ink
 * class then opens the profile, classifies it and stores its table. GetCurrentOption does not
 * report the kept selection, so validation leaves an existing feature alone.
 */
#include "ptprovider/keywords/color_profile.h"

#include <shlwapi.h>

#include <cstdlib>

#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_fields.h"
#include "kxui/resource_ids.h"
#include "platform/bytes.h"
#include "platform/handles.h"
#include "uiproc/framework/resources/light_ui_resource.h"

namespace PTProvider {
namespace {

using enum Namespace;
using UniqueProfile = Unique<HPROFILE, CloseColorProfile>;

/// Tags of the driver's own profiles.
constexpr TAGTYPE kLookUpTableTag = 0x4C555449;   // "LUTI": the table's id, big-endian at byte 8
constexpr TAGTYPE kDriverMarkerTag = 0x6472766E;  // "drvn"
constexpr TAGTYPE kMediaMarkerTag = 0x6D646561;   // "mdea"
constexpr size_t kTableIdOffset = 8;
/// The table of a driver profile that names none.
constexpr uint16_t kUnnamedDriverTable = 99;
constexpr uint16_t kDriverTableBit = 0x1;
constexpr size_t kNameCapacity = 256;

// A failed query counts as an absent tag.
bool HasTag(HPROFILE profile, TAGTYPE tag) {
    BOOL present = FALSE;
    return IsColorProfileTagPresent(profile, tag, &present) && present;
}

/// The whole tag is read: a read of two bytes at an offset is not reliable everywhere.
uint16_t ReadTableId(HPROFILE profile) {
    DWORD size = 0;
    BOOL reference = FALSE;
    // Asks for the size alone, with no buffer; the result is judged by the size, which stays 0
    // when nothing was found.
    GetColorProfileElement(profile, kLookUpTableTag, 0, &size, nullptr, &reference);
    if (size == 0) return 0;
    Bytes data(size);
    if (!GetColorProfileElement(profile, kLookUpTableTag, 0, &size, data.data(), &reference)) return 0;
    const ByteReader reader(ByteView(data).first(std::min<size_t>(size, data.size())));
    const auto high = reader.At<uint8_t>(kTableIdOffset);
    const auto low = reader.At<uint8_t>(kTableIdOffset + 1);
    // Bytes 0x01 and 0x2C at offsets 8 and 9 give 300. A tag shorter than ten bytes has no id
    // there and gives 0.
    return high && low ? static_cast<uint16_t>(*high << 8 | *low) : 0;
}

/// File name and extension of a path with a drive letter; nothing for any other.
std::optional<std::wstring> LocalFileName(const std::wstring& uri) {
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    std::wstring local = PathCreateFromUrlW(uri.c_str(), path, &length, 0) == S_OK ? path : uri.substr(0, MAX_PATH - 1);
    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t name[kNameCapacity] = {};
    wchar_t extension[kNameCapacity] = {};
    // The folder is not asked for and so is lost on purpose of the result: just name and extension
    // are joined. A part too long for its buffer makes the split fail, and a network path has no
    // drive letter; both give nothing.
    if (_wsplitpath_s(local.c_str(), drive, _MAX_DRIVE, nullptr, 0, name, kNameCapacity, extension, kNameCapacity) !=
            0 ||
        drive[0] == 0) {
        return std::nullopt;
    }
    std::wstring joined = std::wstring(name) + extension;
    // Name and extension can each fit and still be too long together; at most 255 characters are
    // accepted.
    if (joined.size() >= kNameCapacity) return std::nullopt;
    return joined;
}

}  // namespace

constexpr ListKeywordDescriptor kPageDestinationColorProfile{L"PageDestinationColorProfile", kKeywords, 0,
                                                             IDR_PT_DESTINATION_PROFILE};

HPROFILE OpenDestinationProfile(const std::wstring& fileName) {
    if (fileName.empty()) return nullptr;
    // The size is in bytes and includes the terminating null: "a.icm" takes 12. The structure's
    // pointer is not const, hence the cast.
    PROFILE profile{PROFILE_FILENAME, const_cast<wchar_t*>(fileName.c_str()),
                    static_cast<DWORD>((fileName.size() + 1) * sizeof(wchar_t))};
    return OpenColorProfileW(&profile, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

std::optional<ProfileClass> ClassifyDestinationProfile(HPROFILE profile) {
    if (!profile) return ProfileClass{};
    BOOL valid = FALSE;
    if (!IsColorProfileValid(profile, &valid) || !valid) return std::nullopt;
    // The order decides: a table tag wins whatever markers are present. Without it, the driver
    // marker alone gives table 99, and the media marker beside it makes the profile an ordinary
    // one, with id 0xFFFF and no driver table.
    if (HasTag(profile, kLookUpTableTag)) return ProfileClass{true, ReadTableId(profile)};
    if (!HasTag(profile, kDriverMarkerTag) || HasTag(profile, kMediaMarkerTag)) return ProfileClass{};
    return ProfileClass{true, kUnnamedDriverTable};
}

HRESULT CPageDestinationColorProfileCommon::LoadOptions() {
    options_.clear();
    for (const int32_t option : {1, kApplicationProfile}) {
        options_.push_back(OfferedOption(option, 0, static_cast<UICore::Eid>(option)));
    }
    optionsLoaded_ = true;
    return S_OK;
}

HRESULT CPageDestinationColorProfileCommon::SetCurrentOption(int32_t option, const OptionParameter& parameter) {
    selected_ = option == kApplicationProfile;
    const auto* uri = std::get_if<std::wstring>(&parameter);
    // A parameter that yields no local file name leaves the earlier name in place, while the
    // selection above has already changed.
    if (const auto name = uri ? LocalFileName(*uri) : std::nullopt) fileName_ = *name;
    return S_OK;
}

// Answers option 1 even after a ticket has selected a profile; the selection reaches the DEVMODE
// through FillDevmode alone.
HRESULT CPageDestinationColorProfileCommon::GetCurrentOption(int32_t& option, OptionParameter*) {
    option = 1;
    return S_OK;
}

HRESULT CPageDestinationColorProfileCommon::GetDisplayName(std::wstring& name) {
    UIRes::CLightUIResourceInk* resources = Data() ? Data()->GetHub()->GetLightUIResource() : nullptr;
    if (!resources) return E_FAIL;
    // A string that cannot be loaded gives an empty name and still S_OK; WriteFeatureCapabilities
    // then leaves the display name out.
    name = resources->LoadResString(Data()->GetProfileNameStringId()).value_or(L"");
    return S_OK;
}

HRESULT CPageDestinationColorProfileCommon::GetStringParameter(StringParameter& parameter) {
    parameter = {0, MAX_PATH, L""};
    return S_OK;
}

HRESULT CPageDestinationColorProfileCommon::WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) {
    if (!option || !entry) return E_INVALIDARG;
    // Option 1 takes no profile and so has no property to write.
    if (entry->optionId != kApplicationProfile) return S_OK;
    XmlNode property;
    const HRESULT made = Xml()->CreateScoredProperty(option, NameIn(kKeywords, L"DestinationColorProfileURI"),
                                                     Placement::kAppend, property);
    return FAILED(made) ? made : Xml()->AddParameterRef(property, NameIn(kKeywords, L"PageDestinationColorProfileURI"));
}

HRESULT CPageDestinationColorProfileCommon::FillDevmode(DEVMODEW* devmode, uint32_t size) {
    if (!devmode || size == 0) return E_INVALIDARG;
    if (!Data() || !Data()->GetHub()->GetConvDev()) return E_FAIL;
    // The private fields exist only in a whole DEVMODE of this driver.
    if (size < sizeof(ConvDev::DriverDevmode)) return S_OK;
    auto& whole = *reinterpret_cast<ConvDev::DriverDevmode*>(devmode);
    uint32_t flags = ConvDev::GetFlags1504(whole);
    // The flag is also cleared, since the DEVMODE passed in may still carry it from an earlier
    // selection. The other flags are kept.
    flags = selected_ ? flags | ConvDev::profile_flag::kHasPageExtra : flags & ~ConvDev::profile_flag::kHasPageExtra;
    ConvDev::SetFlags1504(whole, flags);
    return S_OK;
}

HRESULT CPageDestinationColorProfileCommon::WritePrintCapabilities(const TicketDocument& capabilities) {
    const HRESULT written = WriteFeatureCapabilities(capabilities);
    if (FAILED(written)) return written;
    // The definition written here is the one that the option's parameter reference names, so
    // capabilities need both parts.
    return FAILED(WriteStringParameterDef(DocumentRoot(capabilities))) ? E_FAIL : S_OK;
}

HRESULT CPageDestinationColorProfileCommon::ReadPrintTicket() {
    QName optionName;
    XmlNode option;
    const HRESULT found = FindTicketOption(optionName, option);
    if (found != S_OK) return found;
    std::wstring uri;
    const QName uriProperty = NameIn(kKeywords, L"DestinationColorProfileURI");
    XmlNode parameter;
    // An "Application" option without a readable URI ends with S_FALSE before SetCurrentOption is
    // called, so neither the selection nor the file name changes. Other options go on with an
    // empty URI.
    if (optionName == NameIn(kKeywords, L"Application") &&
        (Xml()->FindParameterOfScoredProperty(option, uriProperty, parameter) != S_OK ||
         Xml()->GetStringValue(parameter, uri) != S_OK)) {
        return S_FALSE;
    }
    return ReadFeatureTicket(std::move(uri));
}

HRESULT CPageDestinationColorProfileCommon::ValidatePrintTicket(const TicketDocument& ticket) {
    return ValidateAttached(ticket, [&] {
        XmlNode feature;
        // Writes a feature only where the ticket has none; rewriting an existing one could replace
        // its profile by the option that GetCurrentOption reports.
        return FindTicketFeature(feature) == S_OK ? S_OK : WritePrintTicket(ticket);
    });
}

HRESULT CPageDestinationColorProfileInk::FillDevmode(DEVMODEW* devmode, uint32_t size) {
    const HRESULT common = CPageDestinationColorProfileCommon::FillDevmode(devmode, size);
    // The size is tested again because the common part returns S_OK for a short DEVMODE without
    // touching it, and the cast below needs the whole structure.
    if (FAILED(common) || !selected_ || size < sizeof(ConvDev::DriverDevmode)) return common;
    const UniqueProfile profile(OpenDestinationProfile(fileName_));
    if (!profile) return common;
    const auto found = ClassifyDestinationProfile(profile.get());
    // A profile that does not open or is not valid leaves the page's extra values as they were,
    // though the flag is already set.
    if (!found) return common;
    auto& whole = *reinterpret_cast<ConvDev::DriverDevmode*>(devmode);
    ConvDev::PageExtra extra = ConvDev::GetPageExtra(whole);
    extra.first = found->tableId;
    // Only the lowest bit tells whether the table is the driver's; the rest of the value is
    // preserved. An ordinary profile clears it and stores 0xFFFF as the id.
    extra.second = found->driverTable ? extra.second | kDriverTableBit : extra.second & ~kDriverTableBit;
    ConvDev::SetPageExtra(whole, extra);
    return common;
}

}  // namespace PTProvider
