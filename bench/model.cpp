// The settings model: loading and one settled change, on a small model and on one ten times its size, and the large
// one against the peer engine's load and change of the same model, and against MSXML's own load of its document.
#include <msxml.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "bench/bench.h"
#include "bench/synthetic_model.h"
#include "harness/model_folder.h"
#include "platform/com.h"
#include "uicore/files/load_mode.h"
#include "uicore/validation/validator.h"

namespace {

using namespace UICore;
using std::to_string;

using bench::synthetic::kChanged;
using bench::synthetic::kChangesPerCall;
using bench::synthetic::kElements;

std::string Entry(bench::synthetic::Choice choice) {
    return "<E f='" + to_string(choice.fid) + "' e='" + to_string(choice.eid) + "'/>";
}

/// The synthetic model in the driver's own language.
std::string GenerateModel(unsigned functionCount, unsigned ruleCount) {
    std::string functions, rules, order;
    for (Fid fid = 1; fid <= functionCount; ++fid) {
        functions += "<F f='" + to_string(fid) + "' r='" + to_string(fid * 100) + "'>";
        for (Eid eid = 0; eid < kElements; ++eid) {
            functions +=
                "<E e='" + to_string(eid) + "' r='" + to_string(fid * 100 + eid) + (eid == 0 ? "' D='t'>" : "'>");
            if (fid == kChanged) functions += "<R>" + Entry({fid + 1, eid}) + "</R>";
            functions += "</E>";
        }
        functions += "</F>";
        order += "<F f='" + to_string(fid) + "'/>";
    }
    for (const auto& rule : bench::synthetic::Rules(functionCount, ruleCount)) {
        rules += "<P>" + Entry(rule.first) + Entry(rule.second) + "</P>";
    }
    return "<f>" + functions + "</f><p>" + rules + "</p><y>" + order + "</y>";
}

void Load(CUICore& model, harness::ModelFolder& folder, uint32_t mode) {
    if (model.Initialize({.locator = &folder, .loadMode = mode}) != S_OK) throw std::runtime_error("no model");
}

/// One model in two folders: one that never gets a cache, and one with its cache written, from which a model is
/// loaded on which changes are made.
struct Sized {
    Sized(unsigned functionCount, unsigned ruleCount)
        : xmlOnly(GenerateModel(functionCount, ruleCount)), folder(GenerateModel(functionCount, ruleCount)) {
        Load(model, folder, 0);  // writes the cache
    }
    void LoadFromXml() {
        CUICoreDataValidater fresh;
        Load(fresh, xmlOnly, load_mode::kKeepCache);
    }
    void LoadFromCache() {
        CUICoreDataValidater fresh;
        Load(fresh, folder, 0);
    }
    void Change() {
        for (unsigned change = 0; change < kChangesPerCall; ++change) {
            model.SetCurrentElement(kChanged, change % 2, {.applyRecommendations = true, .checkAndPropagate = true});
        }
    }
    void CheckPropagated() const {
        if (model.GetCurrentElement(kChanged + 1) != 1U || model.GetCurrentElement(kChanged + 2) != 0U) {
            throw std::runtime_error("the change did not propagate");
        }
    }

    harness::ModelFolder xmlOnly, folder;
    CUICoreDataValidater model;
};

constexpr GUID MsxmlGuid(unsigned long first) {
    return {first, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
}

/// MSXML's own load of a document from its file, by the class and with the settings of the driver's load.
void LoadWithMsxml(const std::wstring& path) {
    ComPtr<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(MsxmlGuid(0x2933BF90), nullptr, CLSCTX_INPROC_SERVER, MsxmlGuid(0x2933BF81),
                                document.put_void()))) {
        throw std::runtime_error("no XML document");
    }
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    VARIANT source{};
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(path.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const HRESULT result = document->load(source, &loaded);
    VariantClear(&source);
    if (FAILED(result) || !loaded) throw std::runtime_error("MSXML did not load the model");
}

/// The peer engine's times of the same model, in seconds, which `./dev bench` measures natively just before this
/// program and hands over as "load change" in KXBENCH_PEER.
struct PeerTimes {
    double load = 0, change = 0;
};

PeerTimes ReadPeerTimes() {
    const char* text = std::getenv("KXBENCH_PEER");
    PeerTimes times;
    if (!text || !(std::istringstream(text) >> times.load >> times.change) || times.load <= 0 || times.change <= 0) {
        throw std::runtime_error("the peer engine's times are missing: run the model group through ./dev bench");
    }
    return times;
}

void MeasureModel() {
    using namespace bench::synthetic;
    const PeerTimes peer = ReadPeerTimes();
    Sized small(kSmallFunctions, kSmallRules), large(kLargeFunctions, kLargeRules);
    const auto inTurns = [](auto work, auto base) { return bench::TimeInTurns(work, base); };
    constexpr double kPerChange = 1.0 / kChangesPerCall;

    auto times = inTurns([&] { large.LoadFromXml(); }, [&] { small.LoadFromXml(); });
    bench::Report("Ten times the model: loading from XML", times.work, times.base, 12);
    times = inTurns([&] { large.LoadFromCache(); }, [&] { small.LoadFromCache(); });
    bench::Report("Ten times the model: loading from the cache", times.work, times.base, 12);
    times = inTurns([&] { large.Change(); }, [&] { small.Change(); });
    large.CheckPropagated();
    small.CheckPropagated();
    bench::Report("Ten times the model: one settled change", times.work * kPerChange, times.base * kPerChange, 12);
    times = inTurns([&] { large.LoadFromCache(); }, [&] { large.LoadFromXml(); });
    bench::Report("Loading from the cache, against XML", times.work, times.base, 0.2);
    times = inTurns([&] { large.Change(); }, [&] { large.LoadFromCache(); });
    bench::Report("One settled change, against a cached load", times.work * kPerChange, times.base, 0.1);

    times = inTurns([&] { large.LoadFromCache(); }, [] {});
    bench::Report("Synthetic model from our cache / libcups' load", times.work, peer.load, 0.25);
    times = inTurns([&] { large.Change(); }, [] {});
    bench::Report("One settled change / libcups' mark and conflicts", times.work * kPerChange, peer.change, 0.02);
    const std::wstring document = large.xmlOnly.PathOf(DriverFileId::kPackageCfgxFile);
    times = inTurns([&] { large.LoadFromXml(); }, [&] { LoadWithMsxml(document); });
    bench::Report("Synthetic model from XML / MSXML's own load", times.work, times.base, 2.0);
}

const bench::Group kModel("model", MeasureModel);

}  // namespace
