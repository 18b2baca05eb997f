/*
 * Offers features whose options and value type come from a constant descriptor instead of the
 * settings model. Capabilities get a value for each option through WriteScoredProperties, while a
 * ticket gets the one for option 0 through WritePrintTicket; both end in WriteValue. The time
 * stamp and the path are members that LoadOptions resets. An empty path makes the utility keyword
 * take its feature out of the ticket.
 */
#include "ptprovider/keywords/bpe_keywords.h"

namespace PTProvider {
namespace {

using Type = BpeKeywordDescriptor::ValueType;

/// The option ids of a yes-or-no value, and the one option of the others.
namespace bpe_option {
constexpr uint32_t kNo = 0;
constexpr uint32_t kYes = 1;
constexpr uint32_t kOnly = 0;
}  // namespace bpe_option

constexpr std::pair<uint32_t, uint32_t> kDueOptions[] = {{bpe_option::kYes, option_constraint::kDeviceSettings},
                                                         {bpe_option::kNo, option_constraint::kNone}};
constexpr std::pair<uint32_t, uint32_t> kSingleOption[] = {{bpe_option::kOnly, option_constraint::kNone}};

}  // namespace

// The extern declarations in the header give these constants external linkage; a constexpr
// variable without one would be local to its translation unit.
constexpr BpeKeywordDescriptor kJobBPECalibrationDue{L"JobBPECalibrationDue", L"TimeStamp", Type::kBoolean,
                                                     kDueOptions};
constexpr BpeKeywordDescriptor kJobBPELastCalibration{L"JobBPELastCalibration", L"TimeStamp", Type::kInteger,
                                                      kSingleOption};
constexpr BpeKeywordDescriptor kJobAPPrinterUtilityPath{L"JobAPPrinterUtilityPath", L"FullyQualifiedPath",
                                                        Type::kString, kSingleOption};

// The descriptor is kept by reference, and its option span refers to an array in turn, so both
// must outlive the keyword. Those at namespace scope do.
CBpeKeyword::CBpeKeyword(const BpeKeywordDescriptor& descriptor, CPTDataManagerCommon& data)
    : CFeatureKeyword(NameIn(Namespace::kBpe, descriptor.name), 0), descriptor_(descriptor) {
    Initialize(&data, 0);
}

HRESULT CBpeKeyword::LoadOptions() {
    options_.clear();
    // The empty third field is the display name, so WriteOption adds none.
    for (const auto& [id, constraint] : descriptor_.options) options_.push_back({id, constraint, {}});
    timeStamp_ = 0;
    utilityPath_.clear();
    optionsLoaded_ = true;
    return S_OK;
}

// Id 0 is kNo for the yes-or-no keyword and kOnly for the others, so a ticket says that no
// calibration is due.
HRESULT CBpeKeyword::GetCurrentOption(int32_t& option, OptionParameter*) {
    option = 0;
    return S_OK;
}

HRESULT CBpeKeyword::GetOptionName(int32_t, QName& name) {
    name = {};
    return S_OK;
}

// The options have no names to tell them apart, so any name leads to the option that
// GetCurrentOption reports.
HRESULT CBpeKeyword::FindOptionId(const QName&, int32_t& option) {
    option = 0;
    return S_OK;
}

HRESULT CBpeKeyword::WriteValue(const XmlNode& option, int32_t id) {
    CPTXmlHandler& xml = *Xml();
    XmlNode property;
    const HRESULT made = xml.CreateScoredProperty(option, NameIn(Namespace::kBpe, descriptor_.scoredProperty),
                                                  Placement::kAppend, property);
    if (FAILED(made)) return made;
    switch (descriptor_.type) {
        case Type::kBoolean: return xml.SetBooleanValue(property, id == bpe_option::kYes);
        case Type::kInteger: return xml.SetIntegerValue(property, timeStamp_);
        case Type::kString: return xml.SetStringValue(property, utilityPath_);
    }
    // Reached only by a type outside the enumeration.
    return E_FAIL;
}

HRESULT CBpeKeyword::WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) {
    if (!option || !entry) return E_INVALIDARG;
    return WriteValue(option, static_cast<int32_t>(entry->optionId));
}

HRESULT CBpeKeyword::WritePrintTicket(const TicketDocument& ticket) {
    if (!ticket) return E_INVALIDARG;
    XmlNode option;
    const HRESULT written = WriteFeatureTicket(ticket, &option);
    // A success code other than S_OK, or a missing option node, becomes E_FAIL, because the value
    // below needs a node to hang from.
    if (written != S_OK || !option) return FAILED(written) ? written : E_FAIL;
    int32_t current = 0;
    GetCurrentOption(current, nullptr);
    WriteValue(option, current);
    return S_OK;
}

CJobAPPrinterUtilityPathCommon::CJobAPPrinterUtilityPathCommon(CPTDataManagerCommon& data)
    : CBpeKeyword(kJobAPPrinterUtilityPath, data) {}

HRESULT CJobAPPrinterUtilityPathCommon::WritePrintTicket(const TicketDocument& ticket) {
    if (!ticket) return E_INVALIDARG;
    // The test comes before the base class writes anything, so a ticket without a path never gets
    // an option with an empty value.
    if (utilityPath_.empty()) return RemoveFeatureFromTicket(ticket);
    return CBpeKeyword::WritePrintTicket(ticket);
}

}  // namespace PTProvider
