/*
 * Translates three layout settings between the settings model and print schema documents: pages
 * per sheet, binding edge and copies. Each keyword loads what the model offers, writes it to
 * capabilities, and reads or writes the current choice in tickets. The first two are features
 * whose option carries a second value, passed along as the option's parameter: a presentation
 * direction or a gutter. Setting one of them is order dependent, because page orders are resolved
 * against the page count already stored in the model. Lengths are microns in documents and tenths
 * of a millimetre in the model.
 */
#include "ptprovider/keywords/layout_keywords.h"

#include <algorithm>

#include "datamgr/data_manager.h"
#include "kxui/resource_ids.h"
#include "uicore/ids.h"
#include "uicore/validation/validator.h"

namespace PTProvider {
namespace {

using enum Namespace;

/// The options of the pages per sheet, each numbered by its count of pages.
namespace pages_option {
// The numbers double as the value written to `PagesPerSheet`, so they must remain real page
// counts.
enum : int32_t { kOne = 1, kTwo = 2, kFour = 4 };
}  // namespace pages_option

/// The options of the presentation direction, in the order of their codes.
namespace presentation {
// The codes run from 101 to 104 without a gap, which the range check in `ReadPrintTicket` relies
// on. They also stay clear of the page counts, so `OptionToValue` can take both kinds in one
// switch.
enum : int32_t { kRightBottom = 101, kBottomRight, kLeftBottom, kBottomLeft };
}  // namespace presentation

// One name ties together the reference inside the option, the definition in capabilities and the
// value in tickets. All three have to use it, or the reference points at nothing.
QName Gutter() {
    return NameIn(kKeywords, L"JobBindAllDocumentsGutter");
}

}  // namespace

// The `extern` declarations in the header give these constants external linkage; `constexpr` alone
// would keep them local to this file, out of reach of the constructors in the header.
constexpr ListKeywordDescriptor kJobNUpAllDocumentsContiguously{L"JobNUpAllDocumentsContiguously", kKeywords,
                                                                fid::kPagesPerSheet, IDR_PT_PAGES_PER_SHEET};
constexpr ListKeywordDescriptor kJobBindAllDocuments{L"JobBindAllDocuments", kKeywords, fid::kBinding, IDR_PT_BINDING};

// A value other than two or four pages counts as one page.
int32_t CJobNUpAllDocumentsContiguouslyCommon::ValueToOption(int32_t value) {
    switch (value) {
        case pages_per_sheet::kTwo: return pages_option::kTwo;
        case pages_per_sheet::kFour: return pages_option::kFour;
        default: return pages_option::kOne;
    }
}

int32_t CJobNUpAllDocumentsContiguouslyCommon::OptionToValue(int32_t option) {
    // A direction has different page orders for two and for four pages, so the result depends on
    // the count stored in the model at the time of the call. Code 103 gives `kRightToLeft` with
    // two pages and `kLeftThenDown` otherwise; a count that can't be read is treated like four.
    const bool two = ReadValue(fid::kPagesPerSheet).value_or(-1) == static_cast<int32_t>(pages_per_sheet::kTwo);
    switch (option) {
        case pages_option::kOne: return pages_per_sheet::kOne;
        case pages_option::kTwo: return pages_per_sheet::kTwo;
        case pages_option::kFour: return pages_per_sheet::kFour;
        case presentation::kRightBottom: return two ? page_order::kLeftToRight : page_order::kRightThenDown;
        case presentation::kBottomRight: return two ? page_order::kTopToBottom : page_order::kDownThenRight;
        case presentation::kLeftBottom: return two ? page_order::kRightToLeft : page_order::kLeftThenDown;
        case presentation::kBottomLeft: return page_order::kDownThenLeft;
        default: return 0;
    }
}

// Reverses the direction half of `OptionToValue` without needing the page count, since the orders
// for two and four pages are distinct values that fold into one code. The default covers
// `kLeftToRight`, `kRightThenDown` and anything unknown.
int32_t CJobNUpAllDocumentsContiguouslyCommon::PresentationOfValue(int32_t value) {
    switch (value) {
        case page_order::kLeftThenDown:
        case page_order::kRightToLeft: return presentation::kLeftBottom;
        case page_order::kDownThenRight:
        case page_order::kTopToBottom: return presentation::kBottomRight;
        case page_order::kDownThenLeft: return presentation::kBottomLeft;
        default: return presentation::kRightBottom;
    }
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::LoadOptions() {
    const HRESULT loaded = LoadModelOptions(options_);
    if (FAILED(loaded)) return loaded;
    presentation_.clear();
    // Directions matter only if some option puts more than one page on a sheet; otherwise the list
    // stays empty.
    const bool several = std::ranges::any_of(options_, [](const SKeywordOption& o) { return o.optionId != 1; });
    std::vector<UICore::Eid> orders;
    if (several && EnumSelectableElements(fid::kPageOrder, UICore::EnumMode::kAll, orders) == S_OK) {
        for (const UICore::Eid eid : orders) {
            const int32_t id = PresentationOfValue(static_cast<int32_t>(eid));
            // Two page orders can share a code, for example `kRightToLeft` and `kLeftThenDown`
            // both give 103. The first one enumerated supplies the option and later ones are
            // skipped, so the nested feature has no duplicates.
            if (std::ranges::find(presentation_, static_cast<uint32_t>(id), &SKeywordOption::optionId) !=
                presentation_.end()) {
                continue;
            }
            presentation_.push_back(OfferedOption(id, fid::kPageOrder, eid));
        }
    }
    optionsLoaded_ = true;
    return S_OK;
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::SetCurrentOption(int32_t option, const OptionParameter& parameter) {
    // The direction is mandatory. A parameter of another type is refused before the model is
    // changed.
    const auto* direction = std::get_if<int32_t>(&parameter);
    if (!direction) return E_INVALIDARG;
    UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    // The page count must be stored before the direction is converted, because `OptionToValue`
    // reads it back. When going from four pages to two with code 103, the reverse order would
    // store `kLeftThenDown` instead of `kRightToLeft`. Any answer but S_OK, even a success code,
    // stops before the page order is set.
    const HRESULT pages = SetModelOption(option);
    if (pages != S_OK) return pages;
    return model->SetCurrentElement(fid::kPageOrder, static_cast<UICore::Eid>(OptionToValue(*direction)),
                                    {.checkAndPropagate = true});
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::GetCurrentOption(int32_t& option, OptionParameter* parameter) {
    const HRESULT read = GetModelOption(option);
    if (FAILED(read)) return read;
    // An unreadable page order is not an error: the parameter keeps what the caller put in it, so
    // callers should pass a default.
    if (const auto order = ReadValue(fid::kPageOrder); order && parameter) *parameter = PresentationOfValue(*order);
    return S_OK;
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::WriteScoredProperties(const XmlNode& option,
                                                                     const SKeywordOption* entry) {
    if (!option || !entry) return E_INVALIDARG;
    return Xml()->AddIntegerProperty(Kind::kScoredProperty, option, NameIn(kKeywords, L"PagesPerSheet"),
                                     static_cast<int32_t>(entry->optionId));
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::WriteSubFeatures(const XmlNode& parent) {
    // A device that offers only one page per sheet has no direction to present, so the nested
    // feature is left out.
    if (options_.size() == 1 && options_.front().optionId == 1) return S_OK;
    CPTXmlHandler& xml = *Xml();
    XmlNode feature;
    HRESULT result =
        xml.CreateFeature(parent, NameIn(kKeywords, L"PresentationDirection"), Placement::kAppend, feature);
    if (FAILED(result)) return result;
    WriteSelectionType(feature, selection_type::kPickOne);
    std::wstring display;
    if (GetFunctionDisplayName(fid::kPageOrder, display) == S_OK && !display.empty()) {
        xml.AddDisplayName(feature, display);
    }
    // A failed option does not stop the others, and the method still succeeds.
    for (const SKeywordOption& entry : presentation_) {
        XmlNode option;
        WriteOption(feature, entry, option);
    }
    return S_OK;
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::ReadPrintTicket() {
    XmlNode feature;
    const HRESULT found = FindTicketFeature(feature);
    // Anything but S_OK is handed on unchanged, and the model keeps its present layout.
    if (found != S_OK) return found;
    CPTXmlHandler& xml = *Xml();
    XmlNode option;
    XmlNode pages;
    int32_t count = 0;
    // The count comes from the scored property and not from the option's name. Without a readable
    // count the ticket entry is rejected as a whole.
    if (xml.FindFirstElement(Kind::kOption, feature, option) != S_OK ||
        xml.FindScoredPropertyIn(option, NameIn(kKeywords, L"PagesPerSheet"), pages) != S_OK ||
        xml.GetIntegerValue(pages, count) != S_OK) {
        return E_FAIL;
    }
    int32_t direction = presentation::kRightBottom;
    XmlNode nested;
    QName name;
    int32_t named = 0;
    // The direction, in contrast, is optional: if the feature, its option or a known name is
    // absent, 101 applies. The bounds keep out names that resolve to an id outside the directions,
    // such as a page count.
    if (xml.FindFeatureIn(feature, NameIn(kKeywords, L"PresentationDirection"), nested) == S_OK &&
        xml.GetSelectedOptionName(nested, name) == S_OK && FindOptionId(name, named) == S_OK &&
        named >= presentation::kRightBottom && named <= presentation::kBottomLeft) {
        direction = named;
    }
    return SetCurrentOption(count, direction);
}

HRESULT CJobNUpAllDocumentsContiguouslyCommon::WritePrintTicket(const TicketDocument& ticket) {
    if (!ticket) return E_INVALIDARG;
    if (!initialized_ || !Xml()) return E_FAIL;
    XmlNode option;
    const HRESULT written = WriteFeatureTicket(ticket, &option);
    if (FAILED(written)) return written;
    if (!option) return E_FAIL;
    // These defaults survive if the model can't be read, since the result of `GetCurrentOption` is
    // ignored; the ticket then states one page.
    int32_t count = 1;
    OptionParameter direction = presentation::kRightBottom;
    GetCurrentOption(count, &direction);
    const SKeywordOption entry{static_cast<uint32_t>(count), option_constraint::kNone, {}};
    WriteScoredProperties(option, &entry);
    // A direction is written only for two or four pages. For one page the ticket ends with the
    // count.
    if (count != 2 && count != 4) return S_OK;
    CPTXmlHandler& xml = *Xml();
    XmlNode feature;
    XmlNode nested;
    XmlNode chosen;
    QName name;
    // `WriteFeatureTicket` returns the option, but the direction belongs beside it under the
    // feature, hence the step up to the parent. The extra null test is needed because
    // `get_parentNode` can answer S_FALSE, a success code, with no node.
    if (FAILED(option->get_parentNode(feature.put())) || !feature ||
        GetOptionName(std::get<int32_t>(direction), name) != S_OK ||
        FAILED(xml.CreateFeature(feature, NameIn(kKeywords, L"PresentationDirection"), Placement::kAppend, nested)) ||
        FAILED(xml.CreateOption(nested, name, Placement::kAppend, chosen))) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CJobBindAllDocumentsCommon::LoadOptions() {
    std::vector<UICore::Eid> edges;
    // The edges are read before the old options are cleared, so a failed enumeration leaves the
    // previous list intact.
    if (EnumSelectableElements(GetSettingsItem(), UICore::EnumMode::kAll, edges) != S_OK) return E_FAIL;
    options_.clear();
    // Without duplex only the left edge is offered, whatever the model enumerates; with duplex
    // every enumerated edge except the bottom one is.
    if (!IsDuplexAvailable()) {
        options_.push_back(OfferedElement(binding::kLeft));
    } else {
        for (const UICore::Eid eid : edges) {
            if (eid != binding::kBottom) options_.push_back(OfferedElement(eid));
        }
    }
    optionsLoaded_ = true;
    return S_OK;
}

HRESULT CJobBindAllDocumentsCommon::SetCurrentOption(int32_t option, const OptionParameter& parameter) {
    const auto* gutter = std::get_if<int32_t>(&parameter);
    // The gutter is required, and is checked before anything is stored.
    if (!gutter) return E_INVALIDARG;
    UICore::CUICoreDataValidater* model = Data()->GetHub()->GetUICore();
    const auto flip = ReadValue(fid::kDuplex);
    const auto pages = ReadValue(fid::kPagesPerSheet);
    const auto orientation = ReadValue(fid::kOrientation);
    if (!model || !flip || !pages || !orientation) return E_FAIL;
    // The requested edge is not stored directly: the model resolves it against the current duplex,
    // page count and orientation, so all three must be readable. `ValueToOption` then turns a
    // resolved edge outside 0 to 2 into 1.
    const UICore::Eid edge =
        model->ResolveFunction27(static_cast<UICore::Eid>(*flip), static_cast<UICore::Eid>(OptionToValue(option)),
                                 static_cast<UICore::Eid>(*pages), static_cast<UICore::Eid>(*orientation));
    const HRESULT set = SetModelOption(ValueToOption(static_cast<int32_t>(edge)));
    if (FAILED(set)) return set;
    // Integer division drops the remainder, so 12550 microns are stored as 125 tenths and later
    // written as 12500. If this call fails, the edge set just before remains changed.
    return model->SetIntegerValue(fid::kBindingMargin, *gutter / kMicronsPerTenth);
}

// The option carries no number, only a reference to the gutter parameter, whose value is stored
// elsewhere in the document. The entry is unused, which is why `WritePrintTicket` can pass null.
HRESULT CJobBindAllDocumentsCommon::WriteScoredProperties(const XmlNode& option, const SKeywordOption*) {
    if (!option) return E_INVALIDARG;
    XmlNode property;
    const HRESULT made =
        Xml()->CreateScoredProperty(option, NameIn(kKeywords, L"BindingGutter"), Placement::kAppend, property);
    return FAILED(made) ? made : Xml()->AddParameterRef(property, Gutter());
}

// The feature goes first, then the parameter definition that its options refer to, placed at the
// document root. Range and default must both be available; if not, the result is E_FAIL although
// the feature is already written.
HRESULT CJobBindAllDocumentsCommon::WritePrintCapabilities(const TicketDocument& capabilities) {
    const HRESULT written = WriteFeatureCapabilities(capabilities);
    if (FAILED(written)) return written;
    const UICore::CUICore* model = Model();
    const auto range = model ? model->GetIntegerRange(fid::kBindingMargin).AsOptional() : std::nullopt;
    const auto fallback =
        model ? model->GetIntegerValue(fid::kBindingMargin, UICore::kReadDefault).AsOptional() : std::nullopt;
    if (!range || !fallback) return E_FAIL;
    XmlNode definition;
    if (FAILED(WriteIntegerParameterDef(DocumentRoot(capabilities), Gutter(), Microns(range->min), Microns(range->max),
                                        Microns(*fallback), &definition))) {
        return E_FAIL;
    }
    std::wstring display;
    // A missing display name is accepted, but failing to add one that exists fails the method.
    if (GetFunctionDisplayName(fid::kBindingMargin, display) == S_OK && !display.empty() &&
        FAILED(Xml()->AddDisplayName(definition, display))) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CJobBindAllDocumentsCommon::ReadPrintTicket() {
    QName optionName;
    XmlNode option;
    const HRESULT found = FindTicketOption(optionName, option);
    if (found != S_OK) return found;
    XmlNode parameter;
    int32_t gutter = 0;
    // The gutter is found by following the option's reference to its parameter. If it can't be
    // read, E_FAIL is returned and the edge is not applied by itself.
    if (Xml()->FindParameterOfScoredProperty(option, NameIn(kKeywords, L"BindingGutter"), parameter) != S_OK ||
        Xml()->GetIntegerValue(parameter, gutter) != S_OK) {
        return E_FAIL;
    }
    return ReadFeatureTicket(gutter);
}

HRESULT CJobBindAllDocumentsCommon::WritePrintTicket(const TicketDocument& ticket) {
    XmlNode option;
    const HRESULT written = WriteFeatureTicket(ticket, &option);
    if (FAILED(written)) return written;
    if (option) WriteScoredProperties(option, nullptr);
    // An unreadable margin leaves out the parameter's value, but the method still reports success.
    if (const auto gutter = ReadValue(fid::kBindingMargin)) {
        WriteIntegerParameterInit(DocumentRoot(ticket), Gutter(), Microns(*gutter));
    }
    return S_OK;
}

CJobCopiesAllDocumentsCommon::CJobCopiesAllDocumentsCommon(CPTDataManagerCommon& data)
    : CPTKeywordManagerBase(NameIn(kKeywords, L"JobCopiesAllDocuments"), fid::kCopies) {
    Initialize(&data, 0);
}

// Hands out the copy of the range that `LoadOptions` fills; before that call it holds only the
// defaults of `IntegerParameter`.
HRESULT CJobCopiesAllDocumentsCommon::GetIntegerParameter(IntegerParameter& parameter) {
    parameter = range_;
    return S_OK;
}

// Copies are a plain number and not a choice, so capabilities get a parameter definition, counted
// in "copies", instead of a feature with options.
HRESULT CJobCopiesAllDocumentsCommon::WritePrintCapabilities(const TicketDocument& capabilities) {
    if (!capabilities) return E_INVALIDARG;
    return WriteParameterDef(capabilities, kType, L"copies", L"Unconditional");
}

}  // namespace PTProvider
