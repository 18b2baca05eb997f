// The peer engine's side of the speed table, built natively: the synthetic model written as a PPD, loaded with its
// defaults marked and its conflicts resolved, and one option marked with its conflicts found, timed as the driver's
// side is. It prints the two median times in seconds, "load change", for the bench to compare with.
//
//     ppd_peer FOLDER        writes FOLDER/synthetic.ppd and times it

#include <cups/ppd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/synthetic_model.h"

namespace {

using namespace bench::synthetic;
using Clock = std::chrono::steady_clock;

std::string Keyword(unsigned fid) {
    return "F" + std::to_string(fid);
}
std::string ChoiceName(unsigned eid) {
    return "E" + std::to_string(eid);
}

/// One PickOne option for each function, its first element the default, and one constraint line for each rule.
std::string GeneratePpd(unsigned functionCount, unsigned ruleCount) {
    std::string ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"SYNTH.PPD\"\n*Manufacturer: \"Bench\"\n*Product: \"(Bench)\"\n"
        "*ModelName: \"Synthetic\"\n*ShortNickName: \"Synthetic\"\n*NickName: \"Synthetic\"\n*PSVersion: \"(3010) 0\"\n"
        "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
        "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n";
    for (unsigned fid = 1; fid <= functionCount; ++fid) {
        const std::string keyword = Keyword(fid);
        ppd += "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*OrderDependency: 10 AnySetup *" + keyword +
               "\n*Default" + keyword + ": " + ChoiceName(0) + "\n";
        for (unsigned eid = 0; eid < kElements; ++eid) {
            ppd += "*" + keyword + " " + ChoiceName(eid) + "/" + ChoiceName(eid) + ": \"\"\n";
        }
        ppd += "*CloseUI: *" + keyword + "\n";
    }
    for (const auto& rule : Rules(functionCount, ruleCount)) {
        ppd += "*UIConstraints: *" + Keyword(rule.first.fid) + " " + ChoiceName(rule.first.eid) + " *" +
               Keyword(rule.second.fid) + " " + ChoiceName(rule.second.eid) + "\n";
    }
    return ppd;
}

/// The median of timing `work` for at least eleven turns and two seconds.
double MedianTime(const std::function<void()>& work) {
    std::vector<double> times;
    const auto enough = Clock::now() + std::chrono::milliseconds(2000);
    while (times.size() < 11 || Clock::now() < enough) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

ppd_file_t* Open(const std::string& path) {
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (!ppd) throw std::runtime_error("the PPD did not load: " + std::string(ppdErrorString(ppdLastError(nullptr))));
    ppdMarkDefaults(ppd);
    ppdConflicts(ppd);  // the defaults break some rules, which the driver's model settles as it loads
    return ppd;
}

}  // namespace

int main(int count, char** words) try {
    if (count != 2) throw std::runtime_error("usage: ppd_peer FOLDER");
    const std::string path = std::string(words[1]) + "/synthetic.ppd";
    std::ofstream(path) << GeneratePpd(kLargeFunctions, kLargeRules);

    const double load = MedianTime([&] { ppdClose(Open(path)); });

    ppd_file_t* ppd = Open(path);
    const std::string changed = Keyword(kChanged);
    // Both engines must have read every option and every rule.
    const std::string last = Keyword(kLargeFunctions);
    if (!ppdFindChoice(ppdFindOption(ppd, last.c_str()), ChoiceName(kElements - 1).c_str()) ||
        ppd->num_consts != static_cast<int>(kLargeRules)) {
        throw std::runtime_error("the PPD lacks options or constraints");
    }
    const double changes = MedianTime([&] {
        for (unsigned change = 0; change < kChangesPerCall; ++change) {
            ppdMarkOption(ppd, changed.c_str(), ChoiceName(change % 2).c_str());  // answers the conflicts it finds
        }
    });
    ppdClose(ppd);
    std::printf("%.9f %.9f\n", load, changes / kChangesPerCall);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "ppd_peer: %s\n", error.what());
    return 1;
}
