// The model configuration, the style template and the user's and administrator's configurations, in both forms,
// and the deltas that edit a model configuration.

#include "fuzz/fuzz.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "uicore/files/delta/delta_application.h"
#include "uicore/files/model_bin_handler.h"
#include "uicore/files/ust_handlers.h"
#include "uicore/files/xml/model_xml_handler.h"
#include "uicore/function.h"
#include "uicore/validation/prohibition_rules.h"

namespace fuzz {
namespace {

using namespace UICore;

/// Asks a loaded model what the settings model would ask it.
void Query(const IModelInfoHandler& model) {
    // Every result is dropped; the calls matter for the reading they make the handler do.
    // BuildFunctions comes first because its map supplies the fids for the element lookups below.
    FunctionMap functions;
    model.BuildFunctions(functions, {});
    for (const auto& [fid, function] : functions) {
        ElementList elements;
        model.GetElementNodes(fid, elements);
        // Asks with a fixed 0 whatever elements the function has, so the lookup can miss: function
        // 7 in kSmallModel lists 1 and 2 but no 0.
        model.GetElementNode(fid, 0);
    }
    RuleList rules;
    model.GetProhibitRules(rules);
    std::vector<Fid> fids;
    model.GetPriorityFids(fids);
    model.GetModelInfoNode();
}

// Takes the interface, so the XML and the binary handler of a style go through the same section
// reads.
void QueryStyle(const IUSTInfoHandler& style) {
    constexpr std::pair<Tag, Tag> kSections[] = {{Tag::kDocumentPropertySheetsInfo, Tag::kPropertySheet},
                                                 {Tag::kDevicePropertySheetsInfo, Tag::kPropertySheet},
                                                 {Tag::kDialogInfo, Tag::kDialog}};
    for (const auto& [section, entry] : kSections) {
        NodeList nodes;
        style.GetSection(section, entry, nodes);
    }
}

// Makes a binary seed from an XML sample by loading it, building the node arrays and serializing
// them. Model and style files both go through CModelInfoXmlHandler here. Callers create their
// ComScope first, because the XML is loaded within this call.
Bytes BinaryForm(const Bytes& xmlFile) {
    CModelInfoXmlHandler xml;
    // The samples must load and convert, so a failure here goes to Require, while the run
    // functions simply return when a changed input is refused.
    harness::Require(xml.LoadDocument(xmlFile) == S_OK, "loading a sample model file");
    ModelImage image;
    harness::Require(xml.BuildNodeArrays(image) == S_OK, "converting a sample model file");
    return image.Serialize();
}

/// A settings delta and a capabilities delta, with an entry of each section.
constexpr char kSettingsDelta[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<z ctmver="1">
  <LD><l i="64" T="1" v="0x100"/><l i="65" v="-2"/><l i="69" T="3" v="text"/></LD>
  <FD><F f="4"><E e="0"><V>010</V></E></F><F f="5"><E e="0"><S>long text</S></E></F><F f="7"><E e="2"/></F></FD>
  <FS><F f="453" st="2"/><F f="4" st="9"/></FS>
  <ES><F f="7"><E e="1" st="3"/><E e="2" st="1"/></F></ES>
  <AP><P m="5"><E f="7" e="2" I="true"/><E f="9" e="3" I="t"/></P></AP>
  <DP><P><E f="7" e="2" I="t"/><E f="9" e="9"/></P></DP>
  <FA><F f="4" i="27" v="16"/><F f="5" i="9" v="1"/></FA>
  <EA><E f="7" e="1" i="16" v="0"/><E f="7" e="2" i="66" v="3"/></EA>
</z>)";
// The names and numbers match what Delta asks for: InputBinElement 2 is the element
// FindCapabilityElement looks up, and CustomDriverVersionString is the text GetCustomDriverInfo
// reads. The enable values come in two spellings, "true" and "True".
constexpr char kCapabilitiesDelta[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<z type="2">
  <SetPrinterAndDriverCapabilities>
    <DMFieldsPrintQuality enable="true"/><MonoPrint2BPP enable="True"/><FormOverLay enable="true"/>
  </SetPrinterAndDriverCapabilities>
  <SetIsotopeIDToFunctionElement><InputBinElement eid="2" isotope_eid="260"/></SetIsotopeIDToFunctionElement>
  <SetCustomDriverInfo><CustomDriverVersionString>1.2</CustomDriverVersionString></SetCustomDriverInfo>
</z>)";
/// A model for the deltas to edit.
constexpr char kSmallModel[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<c xmlns="http://schemas.kavon.example/vortex/business/v150" z="1">
  <i><l><PC v="0x601"/><PT v="7"/></l><u><I v="1"/></u></i>
  <f>
    <F f="4" t="2"><E e="0"><V>1</V></E></F>
    <F f="5" t="4"><E e="0"><S g="3">a</S></E></F>
    <F f="7" t="0"><E e="1" D="t"/><E e="2" E="f"/></F>
    <F f="453" t="3" S="f"><E e="0"><V>1</V></E></F>
  </f>
  <p><P><E f="7" e="1"/><E f="9" e="1"/></P><P><E f="7" e="2" I="t"/></P></p>
</c>)";

// Held through a shared_ptr that the run function captures, so the COM scope opened during setup
// lasts as long as any copy of that function.
struct ComModel {
    ComScope com;
};

// Each input that loads as XML is queried twice, first through the XML handler and then through a
// binary handler built from it, so the conversion is run on changed models too. The small model is
// a second seed beside the trimmed sample.
Setup ModelXml() {
    auto com = std::make_shared<ComModel>();
    return {{TrimmedXml(PackageFile(L"kx100.cfgx"), 3000), TextBytes(kSmallModel)}, [com](ByteView input) {
                CModelInfoXmlHandler xml;
                if (xml.LoadDocument(input) != S_OK) return;
                Query(xml);
                CModelInfoBinHandler binary;
                if (binary.LoadFromXml(xml) == S_OK) Query(binary);
            }};
}

// Stops at the XML form, with no conversion as in ModelXml; the binary form of a style has its own
// target, StyleBinary.
Setup StyleXml() {
    auto com = std::make_shared<ComModel>();
    return {{TrimmedXml(PackageFile(L"kx100.ustx"), 3000)}, [com](ByteView input) {
                CUSTInfoXmlHandler xml;
                if (xml.LoadDocument(input) == S_OK) QueryStyle(xml);
            }};
}

// The seeds are whole sample files, not trimmed ones as in ModelXml, because BinaryForm has to
// load them as complete documents. The run function hands its bytes straight to LoadBytes, with no
// XML step between.
Setup ModelBinary() {
    auto com = std::make_shared<ComModel>();
    return {{BinaryForm(PackageFile(L"kx100.cfgx")), BinaryForm(PackageFile(L"kx200.cfgx"))}, [com](ByteView input) {
                CModelInfoBinHandler binary;
                if (binary.LoadBytes(input) == S_OK) Query(binary);
            }};
}

Setup StyleBinary() {
    auto com = std::make_shared<ComModel>();
    return {{BinaryForm(PackageFile(L"kx100.ustx")), BinaryForm(PackageFile(L"kx200.ustx"))}, [com](ByteView input) {
                CUSTInfoBinHandler binary;
                if (binary.LoadBytes(input) == S_OK) QueryStyle(binary);
            }};
}

// Members are destroyed in reverse order, so the folder goes while the COM scope is still open.
// Keep com first.
struct DeltaFiles {
    ComScope com;
    harness::TempFolder folder;
};

// Reads each delta in two ways: merged into a model, which is then queried, and opened by itself,
// with its entries read one by one. Both take a path, so the input is written to a file first.
Setup Delta() {
    auto files = std::make_shared<DeltaFiles>();
    return {
        {TextBytes(kSettingsDelta), TextBytes(kCapabilitiesDelta)}, [files](ByteView input) {
            // The same path serves every run, so the file must be written before either reader
            // opens it, or they would read the previous input.
            const std::wstring path = files->folder / L"delta.xml";
            harness::PutFile(path, {reinterpret_cast<const char*>(input.data()), input.size()});
            CDeltaCfgXDataHandler delta;
            CModelInfoXmlHandler model;
            // The model is loaded anew on each run, so the edits of one delta don't carry over to
            // the next. The - 1 leaves out the literal's terminating null, which is no part of the
            // XML.
            if (model.LoadDocument(ViewOf(kSmallModel, sizeof kSmallModel - 1)) == S_OK && model.MergeDeltaFile(path)) {
                Query(model);
            }
            // Tried whether or not the merge succeeded, so a delta that the model refuses can
            // still have its entries read.
            if (!delta.Open(path)) return;
            delta.GetVersionAndType();
            for (const auto& capability : kDeltaCapabilityBits) delta.GetCapabilityEnable(capability.name);
            delta.GetCapabilityElements(delta_name::kInputBinElement);
            delta.FindCapabilityElement(delta_name::kInputBinElement, 2);
            delta.GetCustomDriverInfo(delta_name::kCustomDriverVersionString);
            delta.GetLogPrinterData();
            // All four readers are tried on each fid, whatever type its entry has, so a number
            // reader also meets entries that hold text.
            for (const Fid fid : delta.GetSetFunctionDefaultFids()) {
                delta.GetFunctionDefaultElement(fid);
                delta.GetFunctionDefaultInt(fid);
                delta.GetFunctionDefaultReal(fid);
                delta.GetFunctionDefaultString(fid);
            }
            for (const Fid fid : delta.GetSetFunctionStatusFids()) delta.GetFunctionStatus(fid);
            for (const Fid fid : delta.GetSetFunctionElementStatusFids()) delta.GetFunctionElementStatus(fid);
            uint32_t mid = 0;
            // The count is asked for again on each turn, and n stays below it. What the call
            // leaves in mid is not read.
            for (size_t n = 0; n < delta.GetAddProhibitCount(); ++n) delta.GetAddProhibit(n, mid);
            for (size_t n = 0; n < delta.GetDeleteProhibitCount(); ++n) delta.GetDeleteProhibit(n);
            for (const Fid fid : delta.GetSetFunctionAttributeFids()) delta.GetFunctionAttribute(fid);
            // An entry here is found by function and element together, so each key carries both
            // numbers.
            for (const auto& key : delta.GetFunctionElementAttributeFids())
                delta.GetFunctionElementAttribute(key.fid, key.eid);
        }};
}

// Each target is given its setup function, not the result of calling it. Form::kText is the value
// that turns on the mutator's markup edits; the binary targets get byte changes alone.
const Target kModelXml("model-xml", Kind::kParser, Form::kText, ModelXml);
const Target kStyleXml("style-xml", Kind::kParser, Form::kText, StyleXml);
const Target kModelBinary("model-binary", Kind::kParser, Form::kBinary, ModelBinary);
const Target kStyleBinary("style-binary", Kind::kParser, Form::kBinary, StyleBinary);
const Target kDelta("delta", Kind::kParser, Form::kText, Delta);

}  // namespace
}  // namespace fuzz
