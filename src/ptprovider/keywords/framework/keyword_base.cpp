/*
 * Moves a keyword's setting between the settings model and Print Schema XML. `Initialize` has to
 * succeed first: it stores the data manager, the XML handler and the option table that the later
 * steps share. Readers find an element through the handler and pass its value to the keyword's
 * `SetCurrentOption`; ticket writers ask `GetCurrentOption`, build a detached element and put it
 * in place of its namesake. Capabilities writers go through `AppendToCapabilities`, which loads
 * the options before it adds an element. Searches use the document attached to the handler, while
 * new elements go under the root of the document passed in, so both should be the same ticket.
 */
#include "ptprovider/keywords/framework/keyword_base.h"

#include <algorithm>

#include "datamgr/data_manager.h"
#include "platform/guard.h"
#include "uicore/nodes/node_key.h"
#include "uicore/ui_core.h"
#include "uiproc/framework/context/setting_value.h"
#include "uiproc/framework/resources/light_ui_resource.h"

namespace PTProvider {
namespace {

// Both tables share one unnamed row type but differ in length, two rows against four, which is why
// the lookup is a template over the whole array.
constexpr struct {
    uint32_t id;
    std::wstring_view name;
} kSelectionTypes[] = {{selection_type::kPickOne, L"PickOne"}, {selection_type::kPickMany, L"PickMany"}},
  kConstraints[] = {{option_constraint::kNone, L"None"},
                    {option_constraint::kPrintTicketSettings, L"PrintTicketSettings"},
                    {option_constraint::kAdminSettings, L"AdminSettings"},
                    {option_constraint::kDeviceSettings, L"DeviceSettings"}};

// Rows are matched by id, not by position, so their order does not matter. Id 2 among the
// selection types gives `PickMany`; id 0, which the base `GetSelectionType` returns, matches no
// row and gives nothing.
template <class Rows>
std::optional<QName> KeywordOfRow(const Rows& rows, uint32_t id) {
    for (const auto& row : rows) {
        if (row.id == id) return NameIn(Namespace::kKeywords, row.name);
    }
    return std::nullopt;
}

// A table that is not found or cannot be loaded comes back empty, the same as having no table, so
// callers need no separate error path. The records are copied into the vector and do not depend on
// the resource memory afterwards.
std::vector<OptionRecord> ReadOptionTable(UIRes::CLightUIResourceInk& resources, WORD id) {
    const LPCWSTR type = MAKEINTRESOURCEW(kOptionTableType);
    HRSRC found = resources.FindRes(MAKEINTRESOURCEW(id), type, 0);
    if (!found) return {};
    HGLOBAL loaded = resources.LoadRes(found, type);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    // The resource's size bounds the reader, and the loop ends at the first read that yields no
    // record.
    ByteReader reader(data, resources.SizeofRes(found, type));
    std::vector<OptionRecord> table;
    while (const auto record = reader.Read<OptionRecord>()) table.push_back(*record);
    return table;
}

/// The node's parent, so that a namesake found below the root is replaced where it stands.
XmlNode ParentOr(const XmlNode& node, const XmlNode& fallback) {
    // The test is for `S_OK` and not for success in general, because MSXML answers `S_FALSE` with
    // a null parent for a node that has none.
    XmlNode parent;
    if (node && node->get_parentNode(parent.put()) == S_OK && parent) return parent;
    return fallback;
}

/// Puts a new element where the document holds one of its kind and name, or else appends it to `parent`.
HRESULT ReplaceNamesakeOrAppend(const CPTXmlHandler& xml, Kind kind, const QName& name, const XmlNode& parent,
                                const XmlNode& element) {
    // An empty `existing` is the sign that there is no namesake: `ParentOr` then falls back to
    // `parent`, and the element is appended. Replacing keeps repeated writes from piling up
    // elements of the same name.
    XmlNode existing;
    xml.FindNamedElement(kind, {}, name, existing);
    return xml.ReplaceOrAppendChild(ParentOr(existing, parent), element, existing);
}

/// The properties of one parameter definition, in the order they are added. The first step that fails fails the
/// definition, so that no capabilities document carries half of one.
class DefinitionProperties {
public:
    // Both arguments are kept by reference, so the handler and the caller's node variable must
    // outlive this object and stay unmoved until the last property is added.
    DefinitionProperties(CPTXmlHandler& xml, const XmlNode& definition) : xml_(xml), definition_(definition) {}

    void Integer(std::wstring_view local, int32_t value) {
        Add(local, [&](const XmlNode& element) { return xml_.SetIntegerValue(element, value); });
    }
    void String(std::wstring_view local, std::wstring_view value) {
        Add(local, [&](const XmlNode& element) { return xml_.SetStringValue(element, value); });
    }
    void Name(std::wstring_view local, const QName& value) {
        Add(local, [&](const XmlNode& element) { return xml_.SetQNameValue(element, value); });
    }
    /// Lack of memory stays what it is; every other failure is E_FAIL.
    HRESULT Result() const { return SUCCEEDED(result_) ? S_OK : result_ == E_OUTOFMEMORY ? E_OUTOFMEMORY : E_FAIL; }

private:
    // Creates the element first and then lets `write` fill it. After a failure later calls return
    // at once, so `result_` keeps the first error and a caller can add a whole run of properties
    // and check once at the end.
    template <class Write>
    void Add(std::wstring_view local, Write&& write) {
        if (FAILED(result_)) return;
        XmlNode element;
        result_ = xml_.CreateProperty(definition_, NameIn(Namespace::kFramework, local), Placement::kAppend, element);
        if (SUCCEEDED(result_)) result_ = write(element);
    }

    CPTXmlHandler& xml_;
    const XmlNode& definition_;
    HRESULT result_ = S_OK;
};

}  // namespace

// The product is taken in 64 bits and clamped before narrowing. 2100 tenths give 210000 microns;
// 21474836 tenths still fit as 2147483600, while 21474837 would give 2147483700 and is held at
// 2147483647.
int32_t Microns(int32_t tenths) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{tenths} * kMicronsPerTenth, INT32_MIN, INT32_MAX));
}

std::optional<QName> SelectionTypeName(uint32_t id) {
    return KeywordOfRow(kSelectionTypes, id);
}

std::optional<QName> ConstraintName(uint32_t id) {
    return KeywordOfRow(kConstraints, id);
}

// Null before `Initialize` or while the data manager has no hub, so callers test the pointer
// before each use.
UICore::CUICore* CPTKeywordManagerBase::Model() const {
    DataMgr::CDataManagerInk* hub = data_ ? data_->GetHub() : nullptr;
    return hub ? hub->GetUICore() : nullptr;
}

// A null document and one without a document element both give an empty node, which the writers
// turn into `E_INVALIDARG`.
XmlNode CPTKeywordManagerBase::DocumentRoot(const TicketDocument& document) {
    ComPtr<IXMLDOMElement> root;
    if (document) document->get_documentElement(root.put());
    return UICore::dom::AsNode(root.get());
}

bool CPTKeywordManagerBase::HasElement(UICore::Fid fid, UICore::Eid eid) const {
    const UICore::CUICore* model = Model();
    return model && model->FindElementNode(fid, eid) != nullptr;
}

// Resource id 0, or a hub without language resources, leaves the option table empty and is not a
// failure.
HRESULT CPTKeywordManagerBase::Initialize(CPTDataManagerCommon* data, WORD resourceId) {
    if (!data) return E_INVALIDARG;
    data_ = data;
    xml_ = data->GetXmlHandler();
    if (!xml_) return E_FAIL;
    if (resourceId != 0) {
        if (UIRes::CLightUIResourceInk* resources = data->GetHub()->GetLightUIResource()) {
            table_ = ReadOptionTable(*resources, resourceId);
        }
    }
    // Set last, so that after a first attempt that failed the methods testing this flag still
    // refuse to run.
    initialized_ = true;
    return S_OK;
}

// Item 0 stands for a keyword without a settings item. The call then succeeds and leaves `name`
// untouched, so a caller has to test the text for emptiness as well as the result.
HRESULT CPTKeywordManagerBase::GetDisplayName(std::wstring& name) {
    return item_ == 0 ? S_OK : GetFunctionDisplayName(item_, name);
}

HRESULT CPTKeywordManagerBase::GetFunctionDisplayName(UICore::Fid fid, std::wstring& name) {
    DataMgr::CDataManagerInk* hub = data_ ? data_->GetHub() : nullptr;
    UIRes::CLightUIResourceInk* resources = hub ? hub->GetLightUIResource() : nullptr;
    if (!resources) return E_FAIL;
    name = resources->GetFunctionName(fid).value_or(L"");
    return S_OK;
}

// The option is used as the element id as it stands, without `OptionToValue`. `FindOptionId` goes
// the other way under the same numbering, so a keyword that overrides one should keep the other in
// step.
HRESULT CPTKeywordManagerBase::GetOptionName(int32_t option, QName& name) {
    if (!data_) return E_FAIL;
    return data_->GetOptionNameOfElement(item_, table_, static_cast<UICore::Eid>(option), name);
}

HRESULT CPTKeywordManagerBase::FindOptionId(const QName& name, int32_t& option) {
    if (!data_) return E_FAIL;
    UICore::Eid eid = 0;
    const HRESULT found = data_->GetElementOfOptionName(item_, table_, name, eid);
    // `option` is written for `S_OK` alone. Any other answer, including another success code, is
    // passed on with the caller's value untouched.
    if (found == S_OK) option = static_cast<int32_t>(eid);
    return found;
}

HRESULT CPTKeywordManagerBase::GetModelOption(int32_t& option) {
    const UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    // A value that cannot be read counts as 0 and is still passed through `ValueToOption`; the
    // only failure here is a missing model.
    option = ValueToOption(UIProc::SettingValue(*model, item_).value_or(0));
    return S_OK;
}

HRESULT CPTKeywordManagerBase::SetModelOption(int32_t option, bool* changed, bool applyRecommendations) {
    UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    if (changed) *changed = false;
    int32_t current = 0;
    // The comparison is between options, before `OptionToValue` is applied. Returning here keeps a
    // repeated choice from running the model's rules again, and `changed` stays false.
    if (GetModelOption(current) == S_OK && current == option) return S_OK;
    const int32_t value = OptionToValue(option);
    HRESULT result = S_OK;
    // An integer function takes the converted value as a number; for other functions the same
    // value is an element id. Only the element path uses `applyRecommendations`.
    if (model->GetFunctionType(item_) == UICore::FunctionType::kInteger) {
        result = model->SetIntegerValue(item_, value);
    } else {
        result = model->SetCurrentElement(item_, static_cast<UICore::Eid>(value),
                                          {.applyRecommendations = applyRecommendations, .checkAndPropagate = true});
    }
    if (changed) *changed = true;
    return result;
}

// Two keys are needed because an option number can differ from its element id: the table is
// searched by `option`, the model's names by `eid`.
std::optional<std::wstring> CPTKeywordManagerBase::GetOptionDisplayName(int32_t option, UICore::Fid fid,
                                                                        UICore::Eid eid) {
    DataMgr::CDataManagerInk* hub = data_ ? data_->GetHub() : nullptr;
    UIRes::CLightUIResourceInk* resources = hub ? hub->GetLightUIResource() : nullptr;
    if (!resources) return std::nullopt;
    uint16_t id = 0;
    // String id 0 counts as no entry and falls through to the element's name. With any other id
    // the loaded string is the answer, and the element's name is not tried.
    if (data_->GetDisplayNameStringId(fid, table_, static_cast<UICore::Eid>(option), id) == S_OK && id != 0) {
        return resources->LoadResString(id);
    }
    return resources->GetElementName(fid, eid);
}

SKeywordOption CPTKeywordManagerBase::OfferedOption(int32_t option, UICore::Fid fid, UICore::Eid eid) {
    return {static_cast<uint32_t>(option), option_constraint::kNone,
            GetOptionDisplayName(option, fid, eid).value_or(L"")};
}

SKeywordOption CPTKeywordManagerBase::OfferedElement(UICore::Eid eid) {
    // The option number is converted, while the raw element id is kept for the name lookup.
    return OfferedOption(ValueToOption(static_cast<int32_t>(eid)), item_, eid);
}

HRESULT CPTKeywordManagerBase::FindTicketFeature(XmlNode& feature) {
    if (!initialized_ || !xml_) return E_FAIL;
    return xml_->FindFeature(name_, feature);
}

HRESULT CPTKeywordManagerBase::FindTicketOption(QName& name, XmlNode& option) {
    XmlNode feature;
    const HRESULT found = FindTicketFeature(feature);
    if (found != S_OK) return found;
    // Anything but `S_OK` becomes `E_FAIL`, so that an `S_FALSE` from this method can only come
    // from the search for the feature.
    if (xml_->GetSelectedOptionName(feature, name) != S_OK || xml_->FindOptionIn(feature, name, option) != S_OK) {
        return E_FAIL;
    }
    return S_OK;
}

// The order protects the ticket: the current option and its name are settled while the new feature
// is still detached, so a failure in either leaves the feature already in the ticket in place.
// Only then is the namesake replaced and the option appended.
HRESULT CPTKeywordManagerBase::WriteFeatureTicket(const TicketDocument& ticket, XmlNode* optionOut) {
    if (!initialized_ || !xml_) return E_FAIL;
    const XmlNode root = DocumentRoot(ticket);
    if (!root) return E_INVALIDARG;
    int32_t option = 0;
    HRESULT result = GetCurrentOption(option, nullptr);
    if (FAILED(result)) return result;
    XmlNode feature;
    result = xml_->CreateFeature(root, name_, Placement::kDetached, feature);
    if (FAILED(result)) return result;
    QName optionName;
    result = GetOptionName(option, optionName);
    if (FAILED(result)) return result;
    result = ReplaceNamesakeOrAppend(*xml_, Kind::kFeature, name_, root, feature);
    if (FAILED(result)) return result;
    XmlNode optionElement;
    // An option whose name has no local part is written without one.
    result = xml_->CreateOption(feature, optionName, Placement::kAppend, optionElement);
    if (FAILED(result)) return result;
    if (optionOut) *optionOut = std::move(optionElement);
    return S_OK;
}

// A ticket without the parameter is a success that leaves the model alone. Other success codes
// from `SetCurrentOption` are folded into `S_OK`.
HRESULT CPTKeywordManagerBase::ReadParameterInit(std::wstring_view dataType) {
    if (!initialized_ || !xml_) return E_FAIL;
    XmlNode init;
    if (xml_->FindParameterInit(name_, init) != S_OK) return S_OK;
    std::wstring text;
    int32_t number = 0;
    // A parameter without a value of its type leaves the model as it is.
    if (dataType == L"QName" || dataType == L"string") {
        if (xml_->GetStringValue(init, text) != S_OK) return E_FAIL;
    } else if (dataType == L"integer") {
        if (xml_->GetIntegerValue(init, number) != S_OK) return E_FAIL;
    } else {
        return E_FAIL;
    }
    // A number is passed both as the option and as its parameter, so 25 becomes
    // `SetCurrentOption(25, 25)`. A text has no option number and is passed with option 0.
    const HRESULT result =
        dataType == L"integer" ? SetCurrentOption(number, number) : SetCurrentOption(0, std::move(text));
    return FAILED(result) ? result : S_OK;
}

HRESULT CPTKeywordManagerBase::WriteParameterInit(const TicketDocument& ticket, std::wstring_view dataType) {
    if (!initialized_ || !xml_) return E_FAIL;
    const XmlNode root = DocumentRoot(ticket);
    if (!root) return E_INVALIDARG;
    const bool text = dataType == L"QName" || dataType == L"string";
    // An unsupported type is refused before anything is created, so the ticket is not touched.
    if (!text && dataType != L"integer") return E_FAIL;
    int32_t number = 0;
    OptionParameter parameter;
    HRESULT result = GetCurrentOption(number, &parameter);
    if (FAILED(result)) return result;
    XmlNode init;
    result = xml_->CreateParameterInit(root, name_, Placement::kDetached, init);
    if (FAILED(result)) return result;
    result = ReplaceNamesakeOrAppend(*xml_, Kind::kParameterInit, name_, root, init);
    if (FAILED(result)) return result;
    if (!text) return xml_->SetIntegerValue(init, number);
    // A keyword whose option carries no text leaves the variant without a string, and an empty
    // value is written then.
    const auto* value = std::get_if<std::wstring>(&parameter);
    return xml_->SetUntypedValue(init, value ? *value : std::wstring());
}

// A missing parameter reads as `S_OK`, so the write still runs and the ticket gains the parameter
// with the model's value.
HRESULT CPTKeywordManagerBase::ValidateParameterInit(const TicketDocument& ticket, std::wstring_view dataType) {
    return ValidateByReadingAndWriting(
        ticket, [&] { return ReadParameterInit(dataType); }, [&] { return WriteParameterInit(ticket, dataType); });
}

// The text types get a default and length limits, the numeric types a range, step and default;
// another type gets only its data type, unit and mandatory word.
HRESULT CPTKeywordManagerBase::WriteParameterDef(const TicketDocument& capabilities, std::wstring_view dataType,
                                                 std::wstring_view unitType, std::wstring_view mandatory) {
    XmlNode definition;
    // This also loads the keyword's options, so it has to come before the parameter getters below,
    // which may rely on what was loaded.
    const HRESULT made = AppendToCapabilities(Kind::kParameterDef, capabilities, definition);
    if (FAILED(made)) return made;

    DefinitionProperties properties(*xml_, definition);
    properties.Name(L"DataType", NameIn(Namespace::kSchema, dataType));
    properties.String(L"UnitType", unitType);
    if (dataType == L"QName" || dataType == L"string") {
        // A keyword that does not override the getter leaves the defaults of the struct: lengths
        // of 0 and an empty text.
        StringParameter parameter;
        GetStringParameter(parameter);
        properties.String(L"DefaultValue", parameter.defaultText);
        properties.Integer(L"MinLength", parameter.minLength);
        properties.Integer(L"MaxLength", parameter.maxLength);
    } else if (dataType == L"integer" || dataType == L"decimal") {
        IntegerParameter parameter;
        GetIntegerParameter(parameter);
        properties.Integer(L"Multiple", parameter.multiple);
        properties.Integer(L"MaxValue", parameter.maximum);
        properties.Integer(L"MinValue", parameter.minimum);
        properties.Integer(L"DefaultValue", parameter.defaultValue);
    }
    properties.Name(L"Mandatory", NameIn(Namespace::kKeywords, mandatory));
    if (FAILED(properties.Result())) return properties.Result();
    std::wstring display;
    // The display name and display UI are extras: a keyword without a name still gets its
    // definition.
    if (GetDisplayName(display) == S_OK && !display.empty()) xml_->AddDisplayName(definition, display);
    if (HasDisplayUI()) xml_->AddDisplayUI(definition, false);
    return S_OK;
}

// Defines a parameter under a name of the caller's choosing, not the keyword's own. The limits are
// written as they come and labelled as microns, so model lengths must go through `Microns` first:
// 50 tenths have to arrive as 5000.
HRESULT CPTKeywordManagerBase::WriteIntegerParameterDef(const XmlNode& parent, const QName& parameter, int32_t minimum,
                                                        int32_t maximum, int32_t defaultValue, XmlNode* made) {
    if (!initialized_ || !xml_) return E_FAIL;
    if (!parent) return E_INVALIDARG;
    XmlNode definition;
    HRESULT result = xml_->CreateParameterDef(parent, parameter, Placement::kAppend, definition);
    if (FAILED(result)) return result;
    DefinitionProperties properties(*xml_, definition);
    properties.Name(L"DataType", NameIn(Namespace::kSchema, L"integer"));
    properties.String(L"UnitType", L"microns");
    properties.Integer(L"Multiple", 1);
    properties.Integer(L"MaxValue", maximum);
    properties.Integer(L"MinValue", minimum);
    properties.Integer(L"DefaultValue", defaultValue);
    properties.Name(L"Mandatory", NameIn(Namespace::kKeywords, L"Conditional"));
    if (FAILED(properties.Result())) return properties.Result();
    // Moved out only after the last property, because `properties` refers to this same variable.
    if (made) *made = std::move(definition);
    return S_OK;
}

// The namesake is looked up by `parameter`, not by the keyword's name, so one keyword can write
// several parameters without one replacing another. The value is set once the new element is in
// place.
HRESULT CPTKeywordManagerBase::WriteIntegerParameterInit(const XmlNode& parent, const QName& parameter, int32_t value) {
    if (!initialized_ || !xml_) return E_FAIL;
    if (!parent) return E_INVALIDARG;
    XmlNode init;
    HRESULT result = xml_->CreateParameterInit(parent, parameter, Placement::kDetached, init);
    if (FAILED(result)) return result;
    result = ReplaceNamesakeOrAppend(*xml_, Kind::kParameterInit, parameter, parent, init);
    return FAILED(result) ? result : xml_->SetIntegerValue(init, value);
}

// The parameter's name is fixed here; the keyword supplies only the length limits and the default
// text through `GetStringParameter`.
HRESULT CPTKeywordManagerBase::WriteStringParameterDef(const XmlNode& parent) {
    if (!initialized_ || !xml_) return E_FAIL;
    if (!parent) return E_INVALIDARG;
    StringParameter parameter;
    GetStringParameter(parameter);
    XmlNode definition;
    HRESULT result = xml_->CreateParameterDef(parent, NameIn(Namespace::kKeywords, L"PageDestinationColorProfileURI"),
                                              Placement::kAppend, definition);
    if (FAILED(result)) return result;
    DefinitionProperties properties(*xml_, definition);
    properties.Name(L"DataType", NameIn(Namespace::kSchema, L"string"));
    properties.String(L"UnitType", L"characters");
    properties.Integer(L"MaxLength", parameter.maxLength);
    properties.Integer(L"MinLength", parameter.minLength);
    properties.String(L"DefaultValue", parameter.defaultText);
    properties.Name(L"Mandatory", NameIn(Namespace::kKeywords, L"Conditional"));
    return properties.Result();
}

HRESULT CPTKeywordManagerBase::WritePropertyCapabilities(const TicketDocument& capabilities) {
    XmlNode property;
    const HRESULT made = AppendToCapabilities(Kind::kProperty, capabilities, property);
    if (FAILED(made)) return made;
    // A property keyword has no single option to describe, so the entry is null and an override of
    // `WriteProperties` must accept that.
    WriteProperties(property, nullptr);
    return S_OK;
}

HRESULT CPTKeywordManagerBase::AppendToCapabilities(Kind kind, const TicketDocument& capabilities, XmlNode& element) {
    if (!initialized_ || !xml_) return E_FAIL;
    const XmlNode root = DocumentRoot(capabilities);
    if (!root) return E_INVALIDARG;
    // Loading comes before creating, so options that cannot be loaded leave no empty element
    // behind. The call is made each time; skipping a repeated load is up to the keyword's
    // `LoadOptions`.
    const HRESULT loaded = LoadOptions();
    if (FAILED(loaded)) return loaded;
    return xml_->CreateNamedElement(kind, root, name_, Placement::kAppend, element);
}

// A ticket without the feature gives `E_FAIL` here, unlike `FindTicketFeature`, so a caller that
// accepts its absence has to check first.
HRESULT CPTKeywordManagerBase::RemoveFeatureFromTicket(const TicketDocument& ticket) {
    if (!initialized_ || !xml_) return E_FAIL;
    const XmlNode root = DocumentRoot(ticket);
    if (!root) return E_INVALIDARG;
    XmlNode feature;
    if (xml_->FindFeature(name_, feature) != S_OK) return E_FAIL;
    // The feature is removed from its actual parent, since it may stand below the root.
    return xml_->RemoveChild(ParentOr(feature, root), feature) == S_OK ? S_OK : E_FAIL;
}

// The option is converted to an element id first. A missing attribute reads as 0, so a result with
// a zero side means an unknown size; nothing at all is returned only without a model.
std::optional<PaperSize> CPTKeywordManagerBase::GetPaperSizeOfOption(int32_t option) {
    const UICore::CUICore* model = Model();
    if (!model) return std::nullopt;
    const auto eid = static_cast<UICore::Eid>(OptionToValue(option));
    return PaperSize{model->ElementAttribute(item_, eid, UICore::Attr::kPaperWidth).value_or(0),
                     model->ElementAttribute(item_, eid, UICore::Attr::kPaperLength).value_or(0)};
}

HRESULT CPTKeywordManagerBase::LoadIntegerParameter(IntegerParameter& parameter) {
    const UICore::CUICore* model = Model();
    if (!model) return E_FAIL;
    const auto range = model->GetIntegerRange(item_).AsOptional();
    const auto value = model->GetIntegerValue(item_, UICore::kReadDefault).AsOptional();
    // The values are positional: minimum, maximum, default, multiple. Without a range both limits
    // are 0, and the step is fixed at 1.
    parameter = {range ? range->min : 0, range ? range->max : 0, value.value_or(0), 1};
    optionsLoaded_ = true;
    return S_OK;
}

// Both properties are attempted one after the other, and the answer does not depend on whether
// they could be added.
HRESULT CPTKeywordManagerBase::WriteResolutionScoredProperties(const XmlNode& option, int32_t x, int32_t y) {
    if (!initialized_ || !xml_) return E_FAIL;
    for (const auto& [local, value] : {std::pair{L"ResolutionX", x}, std::pair{L"ResolutionY", y}}) {
        xml_->AddIntegerProperty(Kind::kScoredProperty, option, NameIn(Namespace::kKeywords, local), value);
    }
    return S_OK;
}

}  // namespace PTProvider
