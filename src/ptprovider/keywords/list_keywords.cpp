/*
 * Maps list settings of the model to ticket features and back, each through a constant descriptor
 * that holds the feature's name, setting and name table, and for some a value map or a prefix for
 * private names. An option's name is looked up in the table first and worked out from the prefix
 * second. The subclasses replace single steps, mostly the setting of an option. Media type,
 * quality and resolution share two flags in the object behind Data(), so media type has to be set
 * first and resolution last. Duplex and colour management adjust neighbouring settings of the
 * model before their own.
 */
#include "ptprovider/keywords/list_keywords.h"

#include <algorithm>
#include <climits>

#include "datamgr/data_manager.h"
#include "kxui/resource_ids.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uicore/validation/validator.h"

namespace PTProvider {
namespace {

using enum Namespace;

/// Longest custom option name that is made.
constexpr size_t kCustomNameLength = 64;

// Serves as a descriptor's map, which is used in both directions, so a number that it returns has
// to map to itself: 1 stays 1, while 2 and -1 become 0, and 0 stays 0.
constexpr int32_t OneOrZero(int32_t value) {
    return value == 1 ? 1 : 0;
}

}  // namespace

// The null keeps the numbers unmapped and holds the place before the prefix, as the initialisers
// go by position. An element 300 that the table can't name is then called KXCustomInputBin300.
constexpr ListKeywordDescriptor kPageInputBin{L"PageInputBin",  kKeywords, fid::kInputBin,
                                              IDR_PT_INPUT_BIN, nullptr,   L"KXCustomInputBin"};
constexpr ListKeywordDescriptor kPageBorderless{L"PageBorderless", kKeywords, fid::kBorderless, IDR_PT_BORDERLESS,
                                                OneOrZero};
// Folds everything but 1 into 2, so 0 and 3 both come out as 2.
constexpr ListKeywordDescriptor kPageOutputColor{L"PageOutputColor", kKeywords, fid::kOutputColor, IDR_PT_OUTPUT_COLOR,
                                                 [](int32_t value) -> int32_t { return value == 1 ? 1 : 2; }};
constexpr ListKeywordDescriptor kPageMediaType{L"PageMediaType",  kKeywords, fid::kMediaType,
                                               IDR_PT_MEDIA_TYPE, nullptr,   L"KXCustomMediaType"};
constexpr ListKeywordDescriptor kPageOutputQuality{L"PageOutputQuality",  kKeywords, fid::kPrintQuality,
                                                   IDR_PT_OUTPUT_QUALITY, nullptr,   L"KXCustomQuality"};
constexpr ListKeywordDescriptor kPageResolution{L"PageResolution", kKeywords, fid::kResolution,
                                                IDR_PT_RESOLUTION, nullptr,   L"KXCustomResolution"};
// 1 and 2 stand for themselves; any other number, such as 3 or -1, falls back to 0.
constexpr ListKeywordDescriptor kPageOrientation{
    L"PageOrientation", kKeywords, fid::kOrientation, IDR_PT_ORIENTATION,
    [](int32_t value) -> int32_t { return value == 1 || value == 2 ? value : 0; }};
constexpr ListKeywordDescriptor kJobDuplexAllDocumentsContiguously{L"JobDuplexAllDocumentsContiguously", kKeywords,
                                                                   fid::kDuplex, IDR_PT_DUPLEX};
// Values outside 1 to 4 fall back to 3: both 0 and 5 give 3, and 3 itself is in the range, so a
// second mapping changes nothing.
constexpr ListKeywordDescriptor kPageColorManagement{
    L"PageColorManagement", kKeywords, fid::kIcmMethod, IDR_PT_COLOR_MANAGEMENT,
    [](int32_t value) -> int32_t { return value >= 1 && value <= 4 ? value : 3; }};
// Same range as the map above, but with 2 as the fallback.
constexpr ListKeywordDescriptor kPageICMRenderingIntent{
    L"PageICMRenderingIntent", kKeywords, fid::kIcmIntent, IDR_PT_RENDERING_INTENT,
    [](int32_t value) -> int32_t { return value >= 1 && value <= 4 ? value : 2; }};
constexpr ListKeywordDescriptor kDocumentCollate{L"DocumentCollate", kKeywords, fid::kCollate, IDR_PT_COLLATE};
constexpr ListKeywordDescriptor kPageFixRedEye{L"PageFixRedEye", kPrivate, fid::kFixRedEye, IDR_PT_FIX_RED_EYE,
                                               OneOrZero};

// Keeps a reference to the descriptor, not a copy, so the descriptor has to outlive the keyword.
// The constants above do, as they last as long as the program.
CListKeyword::CListKeyword(const ListKeywordDescriptor& descriptor, CPTDataManagerCommon& data)
    : CFeatureKeyword(NameIn(descriptor.space, descriptor.name), descriptor.fid), descriptor_(descriptor) {
    Initialize(&data, descriptor.table);
}

HRESULT CListKeyword::GetOptionName(int32_t option, QName& name) {
    const HRESULT named = CPTKeywordManagerBase::GetOptionName(option, name);
    if (SUCCEEDED(named) || !GetCustomOptionPrefix()) return named;
    return MakeCustomOptionName(GetCustomOptionPrefix(), option, name);
}

HRESULT CListKeyword::FindOptionId(const QName& name, int32_t& option) {
    const HRESULT found = CPTKeywordManagerBase::FindOptionId(name, option);
    // Any result but S_OK goes on to the prefix, S_FALSE included, whereas GetOptionName stops at
    // every success code.
    if (found == S_OK || !GetCustomOptionPrefix()) return found;
    return ParseCustomOptionName(GetCustomOptionPrefix(), name, option);
}

HRESULT CListKeyword::MakeCustomOptionName(const wchar_t* prefix, int32_t option, QName& name) {
    if (!prefix || !*prefix) return E_FAIL;
    // The model is asked for the mapped value, but the name carries the option's own number, so
    // that ParseCustomOptionName gets the same option back.
    if (!HasElement(GetSettingsItem(), static_cast<UICore::Eid>(OptionToValue(option)))) return E_FAIL;
    // The cut takes characters from the end, where the number is, so a prefix has to leave room
    // for up to 11 characters of number and sign.
    name = NameIn(kPrivate, FormatText(L"%s%d", prefix, option).substr(0, kCustomNameLength));
    return S_OK;
}

HRESULT CListKeyword::ParseCustomOptionName(const wchar_t* prefix, const QName& name, int32_t& option) {
    if (!prefix || !*prefix) return E_FAIL;
    const std::wstring_view letters(prefix);
    // Characters are skipped as a set, not as a word: any leading run of letters from the prefix
    // goes, in whatever order. KXCustomQuality12 leaves 12. A prefix must hold no digits, or they
    // would be skipped from the number too.
    std::wstring_view rest(name.local);
    while (!rest.empty() && letters.find(rest.front()) != std::wstring_view::npos) rest.remove_prefix(1);
    const DecimalDigits digits = ReadDecimalDigits(rest);
    // Zero counts only if the remaining text is exactly "0", so "00" is refused, as is a name
    // without digits after the skipped letters.
    if (digits.count == 0 || (digits.value == 0 && rest != L"0")) return E_FAIL;
    // Clamped before the cast: 3000000000 becomes 2147483647 instead of wrapping to a negative
    // number. The model then decides whether it has such an element.
    const auto value = static_cast<int32_t>(std::min<int64_t>(digits.value, INT32_MAX));
    if (!HasElement(GetSettingsItem(), static_cast<UICore::Eid>(OptionToValue(value)))) return E_FAIL;
    // Written only once the element is known to exist, so a failure leaves the caller's number as
    // it was.
    option = value;
    return S_OK;
}

HRESULT CListKeyword::SetRecommending(int32_t option, bool& changed) {
    // The caller passes a shared flag, which must not keep its previous answer if this call fails.
    changed = false;
    bool called = false;
    const HRESULT result = SetModelOption(option, &called, true);
    // The model answers S_FALSE for a value that it refuses, which changed nothing.
    changed = called && result == S_OK;
    return result;
}

// While the flag set here is true, the setters of quality and resolution return S_OK without
// touching the model, which leaves the recommended values in place.
HRESULT CPageMediaTypeCommon::SetCurrentOption(int32_t option, const OptionParameter&) {
    return SetRecommending(option, Data()->mediaTypeChanged);
}

HRESULT CPageOutputQualityCommon::SetCurrentOption(int32_t option, const OptionParameter&) {
    if (Data()->mediaTypeChanged) return S_OK;
    // Option 0 is set without recommendations, so the ticket's resolution still counts. The flag
    // is cleared by hand, since SetRecommending isn't run to do it.
    if (option == 0) {
        Data()->outputQualityChanged = false;
        return SetModelOption(option);
    }
    return SetRecommending(option, Data()->outputQualityChanged);
}

HRESULT CPageResolutionCommon::SetCurrentOption(int32_t option, const OptionParameter&) {
    // Either flag is enough. Quality leaves its own flag alone when the media type has changed,
    // and that does no harm here because the media type's flag already decides.
    if (Data()->mediaTypeChanged || Data()->outputQualityChanged) return S_OK;
    return SetModelOption(option);
}

// An element that the model lacks gets no properties and raises no error. A missing horizontal or
// vertical attribute is written as 0.
void CPageResolutionCommon::WriteDots(const XmlNode& option, int32_t resolution) {
    const UICore::CUICore* model = Model();
    const auto eid = static_cast<UICore::Eid>(OptionToValue(resolution));
    if (!model || !HasElement(GetSettingsItem(), eid)) return;
    WriteResolutionScoredProperties(option,
                                    model->ElementAttribute(GetSettingsItem(), eid, UICore::Attr::kResH).value_or(0),
                                    model->ElementAttribute(GetSettingsItem(), eid, UICore::Attr::kResV).value_or(0));
}

HRESULT CPageResolutionCommon::WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) {
    if (!option || !entry) return E_INVALIDARG;
    WriteDots(option, static_cast<int32_t>(entry->optionId));
    return S_OK;
}

HRESULT CPageResolutionCommon::WritePrintTicket(const TicketDocument& ticket) {
    XmlNode option;
    const HRESULT written = WriteFeatureTicket(ticket, &option);
    // A success code other than S_OK becomes E_FAIL, because the step below needs the option's
    // node and only S_OK is taken to promise one.
    if (written != S_OK) return FAILED(written) ? written : E_FAIL;
    int32_t current = 0;
    // If the current option can't be read, the ticket keeps its option without the dots and the
    // call still succeeds.
    if (GetCurrentOption(current, nullptr) == S_OK) WriteDots(option, current);
    return S_OK;
}

HRESULT CPageOutputColorCommon::WriteProperties(const XmlNode& option, const SKeywordOption*) {
    if (!option) return E_INVALIDARG;
    // Both numbers are the same for each option, which is why the table entry isn't looked at.
    for (const auto& [local, bits] : {std::pair{L"DeviceBitsPerPixel", 0}, std::pair{L"DriverBitsPerPixel", 24}}) {
        Xml()->AddIntegerProperty(Kind::kProperty, option, NameIn(kFramework, local), bits);
    }
    return S_OK;
}

// Without duplex the list still holds one-sided as its one option, and GetCurrentOption below
// names that option as the current one.
HRESULT CJobDuplexAllDocumentsContiguouslyCommon::LoadOptions() {
    if (IsDuplexAvailable()) return CListKeyword::LoadOptions();
    if (!Model()) return E_FAIL;
    options_ = {OfferedOption(duplex::kSimplex, GetSettingsItem(), duplex::kSimplex)};
    optionsLoaded_ = true;
    return S_OK;
}

HRESULT CJobDuplexAllDocumentsContiguouslyCommon::GetCurrentOption(int32_t& option, OptionParameter* parameter) {
    if (IsDuplexAvailable()) return CListKeyword::GetCurrentOption(option, parameter);
    option = ValueToOption(duplex::kSimplex);
    return S_OK;
}

// The name comes from the two-sided setting, not from the duplex setting that the descriptor
// publishes.
HRESULT CJobDuplexAllDocumentsContiguouslyCommon::GetDisplayName(std::wstring& name) {
    return GetFunctionDisplayName(fid::kTwoSided, name);
}

// Brings the two-sided setting into line with the request before it sets the duplex option itself.
// Requests that the printer, the booklet or the lock rules out are passed over with S_OK and leave
// the model unchanged.
HRESULT CJobDuplexAllDocumentsContiguouslyCommon::SetCurrentOption(int32_t option, const OptionParameter& parameter) {
    if (!IsDuplexAvailable()) return S_OK;
    UICore::CUICoreDataValidater* model = Data()->GetHub()->GetUICore();
    const auto sides = ReadValue(fid::kTwoSided);
    const auto booklet = ReadValue(fid::kBooklet);
    if (!model || !sides || !booklet) return E_FAIL;
    const bool twoSided = *sides != two_sided::kOff;
    const bool flipped = option == duplex::kLongEdge || option == duplex::kShortEdge;
    if (twoSided && *booklet == toggle::kOn && option == duplex::kShortEdge) return S_OK;
    // Under the lock, one-sided is passed over if the locked value isn't 0, and a long or short
    // edge is passed over if two-sided is off. An unreadable locked value gives S_FALSE.
    if (ReadValue(fid::kTwoSidedLock).value_or(0) == toggle::kOn) {
        const auto locked = ReadValue(fid::kLockedTwoSided);
        if (!locked) return S_FALSE;
        if ((option == duplex::kSimplex && *locked != 0) || (flipped && !twoSided)) return S_OK;
    }
    const UICore::SelectOptions select{.applyRecommendations = true, .checkAndPropagate = true};
    // With two-sided off, a long-edge request first selects automatic, or manual if the model's
    // test says no, and long edge follows at the end. If the two-sided setting already agrees, it
    // isn't touched.
    if (option == duplex::kSimplex && twoSided) {
        model->SetCurrentElement(fid::kTwoSided, two_sided::kOff, select);
    } else if (flipped && !twoSided) {
        model->SetCurrentElement(fid::kTwoSided,
                                 model->IsElement1OfFunction26Allowed() ? two_sided::kAutomatic : two_sided::kManual,
                                 select);
    }
    return CListKeyword::SetCurrentOption(option, parameter);
}

// Builds the list from two other settings. Colour with management on gives none, driver and
// system; colour with it off gives none and system; without colour, management alone gives driver
// and no management gives an empty list.
HRESULT CPageColorManagementCommon::LoadOptions() {
    if (!Model()) return E_FAIL;
    const bool color = ReadValue(fid::kOutputColor).value_or(output_color::kColor) == output_color::kColor;
    const bool adjusted = ReadValue(fid::kColorManagement).value_or(0) != color_management::kOff;
    // The options are appended below, so a second load would double them without this.
    options_.clear();
    const auto offer = [&](int32_t option) {
        options_.push_back(OfferedOption(option, GetSettingsItem(), OptionToValue(option)));
    };
    if (color) offer(icm_method::kNone);
    if (adjusted) offer(icm_method::kDriver);
    if (color) offer(icm_method::kSystem);
    optionsLoaded_ = true;
    return S_OK;
}

HRESULT CPageColorManagementCommon::GetCurrentOption(int32_t& option, OptionParameter*) {
    if (!Model()) return E_FAIL;
    // An unreadable setting compares unequal to off and goes on to the keyword's own setting,
    // where kDriver stands in for a missing value.
    if (ReadValue(fid::kColorManagement) == static_cast<int32_t>(color_management::kOff)) {
        option = icm_method::kNone;
        return S_OK;
    }
    option = ValueToOption(ReadValue(GetSettingsItem()).value_or(icm_method::kDriver));
    return S_OK;
}

HRESULT CPageColorManagementCommon::SetCurrentOption(int32_t option, const OptionParameter& parameter) {
    UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    const int32_t correction = ReadValue(fid::kColorCorrection).value_or(1);
    const int32_t icmOff = ReadValue(fid::kIcmOff).value_or(0);
    const int32_t color = ReadValue(fid::kOutputColor).value_or(output_color::kColor);
    const int32_t management = ReadValue(fid::kColorManagement).value_or(0);
    // Skips an element that was already current when the method began, so the model isn't made to
    // propagate a change that is none.
    const auto select = [&](UICore::Fid fid, int32_t current, UICore::Eid eid) {
        if (current != static_cast<int32_t>(eid)) model->SetCurrentElement(fid, eid, {.checkAndPropagate = true});
    };
    // No colour management moves the neighbours only in colour and while kIcmOff isn't 1.
    // Otherwise, as for the driver's option, just the keyword's own setting is changed at the end.
    if (option == static_cast<int32_t>(icm_method::kNone) && icmOff != 1 && color == output_color::kColor) {
        select(fid::kColorCorrection, correction, color_correction::kCustom);
        select(fid::kColorManagement, management, color_management::kOff);
    } else if (option == static_cast<int32_t>(icm_method::kSystem)) {
        select(fid::kColorCorrection, correction, color_correction::kCustom);
        // Without colour the management setting stays as it is, though the colour correction has
        // already become custom.
        if (color == output_color::kColor) select(fid::kColorManagement, management, color_management::kIcm);
    }
    return CListKeyword::SetCurrentOption(option, parameter);
}

}  // namespace PTProvider
