// "PageDestinationColorProfile": an application may name an ICC profile for the page. What a ticket names is kept
// for the request and written straight into the DEVMODE: the selection, and the look-up table that the driver's own
// profiles name.
#pragma once

#include <windows.h>

#include <icm.h>

#include "ptprovider/keywords/list_keywords.h"

namespace PTProvider {

extern const ListKeywordDescriptor kPageDestinationColorProfile;

/// The option whose parameter names a profile.
inline constexpr int32_t kApplicationProfile = 2;

class CPageDestinationColorProfileCommon : public CListKeyword {
public:
    explicit CPageDestinationColorProfileCommon(CPTDataManagerCommon& data)
        : CListKeyword(kPageDestinationColorProfile, data) {}

    HRESULT LoadOptions() override;
    /// The parameter is the profile's URI. Always S_OK.
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    HRESULT GetCurrentOption(int32_t& option, OptionParameter*) override;
    HRESULT GetDisplayName(std::wstring& name) override;
    HRESULT GetStringParameter(StringParameter& parameter) override;
    HRESULT WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) override;
    HRESULT FillDevmode(DEVMODEW* devmode, uint32_t size) override;

    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override;
    HRESULT ReadPrintTicket() override;
    /// A ticket that names a profile keeps it.
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override;

protected:
    bool selected_ = false;
    std::wstring fileName_;
};

class CPageDestinationColorProfileInk final : public CPageDestinationColorProfileCommon {
public:
    using CPageDestinationColorProfileCommon::CPageDestinationColorProfileCommon;
    /// Also the look-up table of a profile of the driver's own.
    HRESULT FillDevmode(DEVMODEW* devmode, uint32_t size) override;
};

/// What a profile says of the driver's look-up tables.
struct ProfileClass {
    bool driverTable = false;
    uint16_t tableId = 0xFFFF;
};

/// The profile of that file name, resolved in the system's colour folder when it has no folder; null when it does
/// not open.
HPROFILE OpenDestinationProfile(const std::wstring& fileName);
/// Nothing for a profile that is not valid. A null profile is an ordinary one.
std::optional<ProfileClass> ClassifyDestinationProfile(HPROFILE profile);

}  // namespace PTProvider
