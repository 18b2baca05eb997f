// The settings model: loading and one settled change, on a small model and on one ten times its size.
#include <stdexcept>

#include "bench/bench.h"
#include "harness/model_folder.h"
#include "uicore/files/load_mode.h"
#include "uicore/validator.h"

namespace {

using namespace UICore;
using std::to_string;

constexpr unsigned kElements = 10;
constexpr Fid kChanged = 3;  // has no dependent rules of its own

std::string Entry(Fid fid, Eid eid) {
    return "<E f='" + to_string(fid) + "' e='" + to_string(eid) + "'/>";
}

/// Every element of the changed function recommends the same element of the next one, which in turn prohibits one
/// of the function after it: so each change recommends, and makes a function yield.
std::string GenerateModel(unsigned functionCount, unsigned ruleCount) {
    std::string functions, rules, order;
    for (Fid fid = 1; fid <= functionCount; ++fid) {
        functions += "<F f='" + to_string(fid) + "' r='" + to_string(fid * 100) + "'>";
        for (Eid eid = 0; eid < kElements; ++eid) {
            functions +=
                "<E e='" + to_string(eid) + "' r='" + to_string(fid * 100 + eid) + (eid == 0 ? "' D='t'>" : "'>");
            if (fid == kChanged) functions += "<R>" + Entry(fid + 1, eid) + "</R>";
            functions += "</E>";
        }
        functions += "</F>";
        order += "<F f='" + to_string(fid) + "'/>";
    }
    for (Eid eid = 0; eid < kElements; ++eid)
        rules += "<P>" + Entry(kChanged + 1, eid) + Entry(kChanged + 2, eid) + "</P>";
    constexpr Fid kFirstOther = kChanged + 3;
    const unsigned others = functionCount - kFirstOther + 1;
    for (unsigned rule = kElements; rule < ruleCount; ++rule) {
        const unsigned round = rule / others;
        rules += "<P>" + Entry(kFirstOther + rule % others, (rule + round) % kElements) +
                 Entry(kFirstOther + (rule + round + 1) % others, 1 + rule % (kElements - 1)) + "</P>";
    }
    return "<f>" + functions + "</f><p>" + rules + "</p><y>" + order + "</y>";
}

void Load(CUICore& model, harness::ModelFolder& folder, uint32_t mode) {
    if (model.Initialize({.locator = &folder, .loadMode = mode}) != S_OK) throw std::runtime_error("no model");
}

double TimeLoad(harness::ModelFolder& folder, uint32_t mode) {
    return bench::Time([&] {
        CUICoreDataValidater model;
        Load(model, folder, mode);
    });
}

struct Times {
    double fromXml, fromCache, change;
};

Times Measure(unsigned functionCount, unsigned ruleCount) {
    harness::ModelFolder folder(GenerateModel(functionCount, ruleCount));
    Times times{};
    times.fromXml = TimeLoad(folder, load_mode::kKeepCache);

    CUICoreDataValidater model;
    Load(model, folder, 0);  // writes the cache
    times.fromCache = TimeLoad(folder, 0);

    constexpr unsigned kChangesPerCall = 100;  // one alone is too short for the clock
    times.change = bench::Time([&] {
                       for (unsigned change = 0; change < kChangesPerCall; ++change) {
                           model.SetCurrentElement(kChanged, change % 2,
                                                   {.applyRecommendations = true, .checkAndPropagate = true});
                       }
                   }) /
                   kChangesPerCall;
    if (model.CurrentElement(kChanged + 1) != 1U || model.CurrentElement(kChanged + 2) != 0U) {
        throw std::runtime_error("the change did not propagate");
    }
    return times;
}

void MeasureModel() {
    const Times small = Measure(30, 200);
    const Times large = Measure(300, 2000);
    bench::Report("Ten times the model: loading from XML", large.fromXml, small.fromXml, 12);
    bench::Report("Ten times the model: loading from the cache", large.fromCache, small.fromCache, 12);
    bench::Report("Ten times the model: one settled change", large.change, small.change, 12);
    bench::Report("Loading from the cache, against XML", large.fromCache, large.fromXml, 0.2);
    bench::Report("One settled change, against a cached load", large.change, large.fromCache, 0.1);
}

const bench::Group kModel("model", MeasureModel);

}  // namespace
