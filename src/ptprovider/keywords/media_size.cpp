/*
 * Publishes paper sizes as options with a width and a height, and takes a size back from a ticket.
 * On the way out, the model's sizes are turned into microns and written as values, or, for the
 * custom size, as references to two parameters at the document's root. On the way in, ReadSide
 * fetches each side, and ReadPrintTicket scales both into the PaperSize that SetCurrentOption
 * requires. customSizeUsed_ links the steps: the method that writes a size sets it, and the
 * methods that write whole documents clear it beforehand and then decide about the parameters.
 */
#include "ptprovider/keywords/media_size.h"

#include <utility>

#include "datamgr/data_manager.h"
#include "kxui/resource_ids.h"
#include "platform/units.h"
#include "uicore/ids.h"
#include "uicore/validation/validator.h"

namespace PTProvider {
namespace {

using enum Namespace;

// Names options from kFirstUserDefined upwards; the prefix below serves the other papers that the
// table can't name.
constexpr wchar_t kUserPaperPrefix[] = L"KXUserDefinePaper";
constexpr wchar_t kCustomPaperPrefix[] = L"KXCustomPaperSize";

/// The sides of the custom size, each with its parameter's suffix and its setting in tenths of a millimetre.
constexpr std::pair<const wchar_t*, UICore::Fid> kCustomSides[] = {{L"Width", fid::kCustomWidthMm},
                                                                   {L"Height", fid::kCustomLengthMm}};

QName CustomMediaSize() {
    return NameIn(kKeywords, L"CustomMediaSize");
}

// The reference, the definition and the ticket's value all take the parameter's name from here, so
// they can't drift apart: "Width" gives PageMediaSizeMediaSizeWidth.
QName SideParameter(std::wstring_view side) {
    return NameIn(kKeywords, std::wstring(L"PageMediaSizeMediaSize") + std::wstring(side));
}

}  // namespace

constexpr ListKeywordDescriptor kPageMediaSize{L"PageMediaSize",  kKeywords, fid::kPaperSize,
                                               IDR_PT_MEDIA_SIZE, nullptr,   kCustomPaperPrefix};

HRESULT CPageMediaSizeCommon::LoadOptions() {
    const auto* model = Data()->GetHub()->GetUICore();
    if (!model) return E_FAIL;
    const int32_t zoom = ReadValue(fid::kZoom).value_or(0);
    const bool combining = ReadValue(fid::kJobCombining).value_or(0) == static_cast<int32_t>(job_combining::kOn);
    // Logical papers are offered only with fit-to-page or percent zoom, or with job combining on a
    // model that has the caps variant. The list therefore goes out of date when one of these
    // settings changes.
    const bool every = zoom == static_cast<int32_t>(zoom::kFitToPage) || zoom == static_cast<int32_t>(zoom::kPercent) ||
                       (combining && model->HasCapsVariant());
    return LoadModelOptions(options_, every ? UICore::EnumMode::kAll : UICore::EnumMode::kWithoutLogical);
}

HRESULT CPageMediaSizeCommon::SetCurrentOption(int32_t option, const OptionParameter& parameter) {
    const auto* size = std::get_if<PaperSize>(&parameter);
    // A missing size is refused for every option, before the model is touched, even though a
    // standard paper doesn't use the numbers.
    if (!size) return E_INVALIDARG;
    UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    const HRESULT result = SetModelOption(option);
    // Only a custom paper that the model accepted goes on to the sides; a refusal returns here and
    // leaves them as they were.
    if (result != S_OK || option != static_cast<int32_t>(paper_size::kCustom)) return result;
    // Each side is held twice, in tenths of a millimetre and in hundredths of an inch, and both
    // are written together: 2540 tenths are 10 inches and go in as 1000. If the tenths already
    // match, neither is written.
    const auto setSide = [&](UICore::Fid tenths, UICore::Fid hundredths, int32_t value) {
        if (model->IntegerValue(tenths) == value) return;
        model->SetIntegerValue(tenths, value);
        model->SetIntegerValue(hundredths, TenthMmToHundredthInch(value));
    };
    setSide(fid::kCustomWidthMm, fid::kCustomWidthInch, size->width);
    setSide(fid::kCustomLengthMm, fid::kCustomLengthInch, size->length);
    return result;
}

HRESULT CPageMediaSizeCommon::GetOptionName(int32_t option, QName& name) {
    // These papers skip the table altogether; lower numbers try it first and then the descriptor's
    // prefix.
    if (option >= static_cast<int32_t>(eid::kFirstUserDefined)) {
        return MakeCustomOptionName(kUserPaperPrefix, option, name);
    }
    return CListKeyword::GetOptionName(option, name);
}

HRESULT CPageMediaSizeCommon::FindOptionId(const QName& name, int32_t& option) {
    // The list's own custom prefix is passed over: both of the paper's prefixes are read here.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the list, whose custom prefix is not the paper's
    if (CPTKeywordManagerBase::FindOptionId(name, option) == S_OK) return S_OK;
    // The order of the two prefixes doesn't matter for the names made here. KXCustomPaperSize300
    // fails with the first, because its C isn't among that prefix's letters and no digit follows,
    // and the second then reads 300.
    if (ParseCustomOptionName(kUserPaperPrefix, name, option) == S_OK) return S_OK;
    return ParseCustomOptionName(kCustomPaperPrefix, name, option);
}

HRESULT CPageMediaSizeCommon::WriteMediaSizeScoredProperties(const XmlNode& option, const QName& name, int32_t width,
                                                             int32_t height) {
    CPTXmlHandler& xml = *Xml();
    // Compares the namespace too. A paper with a private name, such as KXCustomPaperSize300, isn't
    // the custom size in this sense and gets its numbers written as values.
    const bool custom = name == CustomMediaSize();
    for (const auto& [side, value] : {std::pair{L"Width", width}, std::pair{L"Height", height}}) {
        XmlNode property;
        HRESULT result = xml.CreateScoredProperty(option, NameIn(kKeywords, std::wstring(L"MediaSize") + side),
                                                  Placement::kAppend, property);
        if (SUCCEEDED(result)) {
            result = custom ? xml.AddParameterRef(property, SideParameter(side)) : xml.SetIntegerValue(property, value);
        }
        if (FAILED(result)) return result;
    }
    // Set but not cleared here, because capabilities pass many options through this method and one
    // custom size among them is enough to need the parameters.
    if (custom) customSizeUsed_ = true;
    return S_OK;
}

HRESULT CPageMediaSizeCommon::WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) {
    if (!option || !entry) return E_INVALIDARG;
    const auto id = static_cast<int32_t>(entry->optionId);
    // A paper that the model lacks is left without a size and counts as success, so it doesn't
    // break off the writing of the others.
    if (!HasElement(GetSettingsItem(), static_cast<UICore::Eid>(OptionToValue(id)))) return S_OK;
    // The name serves only to tell the custom size from the rest, so a paper without a table name
    // can go on with an empty one and has its values written.
    QName name;
    // The table's name only: a user's or a custom paper has its own option.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the paper's own names, to the table's
    if (CPTKeywordManagerBase::GetOptionName(id, name) != S_OK) name = {};
    const PaperSize size = GetPaperSizeOfOption(id).value_or(PaperSize{});
    return WriteMediaSizeScoredProperties(option, name, Microns(size.width), Microns(size.length));
}

HRESULT CPageMediaSizeCommon::WritePrintCapabilities(const TicketDocument& capabilities) {
    if (!capabilities) return E_INVALIDARG;
    customSizeUsed_ = false;
    const HRESULT written = WriteFeatureCapabilities(capabilities);
    // The definitions are added only if an option refers to them.
    if (FAILED(written) || !customSizeUsed_) return written;
    const UICore::CUICore* model = Model();
    const XmlNode root = DocumentRoot(capabilities);
    for (const auto& [side, axis] : kCustomSides) {
        const auto range = model ? model->GetIntegerRange(axis).AsOptional() : std::nullopt;
        const auto value = model ? model->IntegerValue(axis) : std::nullopt;
        // The references are already in the document at this point, so a missing model, range or
        // value has to fail the call instead of leaving a reference without its definition.
        if (!range || !value ||
            FAILED(WriteIntegerParameterDef(root, SideParameter(side), Microns(range->min), Microns(range->max),
                                            Microns(*value)))) {
            return E_FAIL;
        }
    }
    return S_OK;
}

// Tries the number in the property itself first and follows a parameter reference only for the
// custom size. Any other option without a number has no side.
std::optional<int32_t> CPageMediaSizeCommon::ReadSide(const XmlNode& option, const QName& optionName,
                                                      std::wstring_view side) {
    CPTXmlHandler& xml = *Xml();
    XmlNode property;
    if (xml.FindScoredPropertyIn(option, NameIn(kKeywords, std::wstring(L"MediaSize") + std::wstring(side)),
                                 property) != S_OK) {
        return std::nullopt;
    }
    int32_t value = 0;
    if (xml.GetIntegerValue(property, value) == S_OK) return value;
    if (optionName != CustomMediaSize()) return std::nullopt;
    XmlNode parameter;
    if (xml.FindReferencedParameterInit(property, parameter) != S_OK || xml.GetIntegerValue(parameter, value) != S_OK) {
        return std::nullopt;
    }
    return value;
}

HRESULT CPageMediaSizeCommon::ReadPrintTicket() {
    QName optionName;
    XmlNode option;
    const HRESULT found = FindTicketOption(optionName, option);
    if (found != S_OK) return found;
    const auto width = ReadSide(option, optionName, L"Width");
    const auto height = ReadSide(option, optionName, L"Height");
    if (!width || !height) return E_FAIL;
    // Division drops the remainder: 215900 microns give 2159 tenths, and 210050 give 2100. Zero
    // and negative numbers pass unscaled, as -1 would otherwise turn into 0.
    const auto tenths = [](int32_t microns) { return microns > 0 ? microns / kMicronsPerTenth : microns; };
    return ReadFeatureTicket(PaperSize{tenths(*width), tenths(*height)});
}

HRESULT CPageMediaSizeCommon::WritePrintTicket(const TicketDocument& ticket) {
    if (!ticket) return E_INVALIDARG;
    if (!initialized_ || !Xml()) return E_FAIL;
    XmlNode option;
    const HRESULT written = WriteFeatureTicket(ticket, &option);
    if (FAILED(written)) return written;
    int32_t current = 0;
    QName name;
    const UICore::CUICore* model = Model();
    // The name is needed as well as the size, since it decides between values and parameter
    // references.
    if (!option || !model || GetCurrentOption(current, nullptr) != S_OK || GetOptionName(current, name) != S_OK) {
        return E_FAIL;
    }
    const PaperSize size = GetPaperSizeOfOption(current).value_or(PaperSize{});
    // Cleared after the feature has been written and just before the ticket's one size is, so the
    // flag speaks for the current paper alone.
    customSizeUsed_ = false;
    if (FAILED(WriteMediaSizeScoredProperties(option, name, Microns(size.width), Microns(size.length)))) return E_FAIL;

    CPTXmlHandler& xml = *Xml();
    const XmlNode root = DocumentRoot(ticket);
    for (const auto& [side, axis] : kCustomSides) {
        if (customSizeUsed_) {
            // A side that can't be read goes in as 0, so that the option's reference still finds
            // its parameter.
            if (FAILED(WriteIntegerParameterInit(root, SideParameter(side),
                                                 Microns(model->IntegerValue(axis).value_or(0))))) {
                return E_FAIL;
            }
            continue;
        }
        // A ticket that held a custom size before may still carry its parameters. Nothing refers
        // to them once another paper is written, so they are taken out; a ticket without them is
        // left alone.
        XmlNode stale;
        if (xml.FindParameterInit(SideParameter(side), stale) != S_OK) continue;
        XmlNode parent;
        if (FAILED(stale->get_parentNode(parent.put())) || FAILED(xml.RemoveChild(parent, stale))) return E_FAIL;
    }
    return S_OK;
}

}  // namespace PTProvider
