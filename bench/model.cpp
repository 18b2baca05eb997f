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
        if (model.CurrentElement(kChanged + 1) != 1U || model.CurrentElement(kChanged + 2) != 0U) {
            throw std::runtime_error("the change did not propagate");
        }
    }

    static constexpr unsigned kChangesPerCall = 100;  // one alone is too short for the clock
    harness::ModelFolder xmlOnly, folder;
    CUICoreDataValidater model;
};

void MeasureModel() {
    Sized small(30, 200), large(300, 2000);
    const auto inTurns = [](auto work, auto base) { return bench::TimeInTurns(work, base); };
    constexpr double kPerChange = 1.0 / Sized::kChangesPerCall;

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
}

const bench::Group kModel("model", MeasureModel);

}  // namespace
