/*
 * Prints what the driver offers and what a DEVMODE selects, as text. Capabilities opens the queue,
 * loads its interface DLL and asks the driver through DriverCalls, then marks the entries that
 * match the default DEVMODE. PrintSettings turns the ids in a DEVMODE back into names through the
 * same driver lists. Ids and names come from separate queries and are paired by index.
 */
#include <cstdio>

#include "harness/driver_calls.h"
#include "harness/host/verbs.h"

namespace host {
namespace {

using harness::DriverCalls;
using harness::Utf8;

char Mark(bool isDefault) {
    return isDefault ? '*' : ' ';
}

// Sizes are in tenths of a millimetre, so 2100 by 2970 prints as 210.0 x 297.0 mm. The ids set the
// number of rows; at() throws if the names or sizes are fewer.
void PrintPapers(const DriverCalls& driver, const DEVMODEW& defaults) {
    const auto ids = driver.List<WORD>(DC_PAPERS);
    const auto names = driver.Names(DC_PAPERNAMES);
    const auto sizes = driver.List<POINT>(DC_PAPERSIZE);
    std::puts("\nPapers");
    for (size_t i = 0; i < ids.size(); ++i) {
        std::printf(" %c %5d  %-26s %5.1f x %5.1f mm\n", Mark(ids[i] == defaults.dmPaperSize), ids[i],
                    Utf8(names.at(i)).c_str(), sizes.at(i).x / 10.0, sizes.at(i).y / 10.0);
    }
}

// Id is WORD for paper sources and DWORD for media types, matching the element size of each driver
// list; a wrong width would misread the list.
template <class Id>
void PrintChoices(const char* title, const std::vector<Id>& ids, const std::vector<std::wstring>& names, DWORD chosen) {
    std::printf("\n%s\n", title);
    for (size_t i = 0; i < ids.size(); ++i) {
        std::printf(" %c %5d  %s\n", Mark(ids[i] == chosen), static_cast<int>(ids[i]), Utf8(names.at(i)).c_str());
    }
}

void PrintFeatures(const DriverCalls& driver) {
    // Only exactly 1 counts as yes, so the -1 of an unsupported query prints "no".
    const auto yesOrNo = [&](WORD index) { return driver.Capability(index) == 1 ? "yes" : "no"; };
    std::printf("\nFeatures\n   color %s, duplex %s, collate %s, up to %d copies, %d pages a minute, language %s\n",
                yesOrNo(DC_COLORDEVICE), yesOrNo(DC_DUPLEX), yesOrNo(DC_COLLATE), driver.Capability(DC_COPIES),
                driver.Capability(DC_PRINTRATEPPM), Utf8(driver.Names(DC_PERSONALITY).at(0)).c_str());
}

// Falls back to the number when the driver does not list the id: a paper id of 300 missing from
// the list prints "300". Otherwise the position in the id list selects the name.
template <class Id>
std::string NameOf(const DriverCalls& driver, WORD idList, WORD nameList, DWORD id) {
    const auto ids = driver.List<Id>(idList);
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? std::to_string(id) : Utf8(driver.Names(nameList).at(found - ids.begin()));
}

}  // namespace

void PrintSettings(const DriverCalls& driver, const ConvDev::DriverDevmode& devmode) {
    const DEVMODEW& pub = devmode.pub;
    std::printf("   %s, %s, %s\n", NameOf<WORD>(driver, DC_PAPERS, DC_PAPERNAMES, pub.dmPaperSize).c_str(),
                NameOf<DWORD>(driver, DC_MEDIATYPES, DC_MEDIATYPENAMES, pub.dmMediaType).c_str(),
                NameOf<WORD>(driver, DC_BINS, DC_BINNAMES, pub.dmDefaultSource).c_str());
    // Each choice tests one value and gives the second word to all others, so both ways of
    // duplexing print "two-sided". The resolution comes from the driver's private part, and the
    // byte count is the public part plus the private.
    std::printf("   %s, %s, %s, %d x %d dpi, copies: %d (a DEVMODE of %d bytes)\n",
                pub.dmOrientation == DMORIENT_PORTRAIT ? "portrait" : "landscape",
                pub.dmColor == DMCOLOR_COLOR ? "color" : "grayscale",
                pub.dmDuplex == DMDUP_SIMPLEX ? "one-sided" : "two-sided", devmode.common.resolutionX,
                devmode.common.resolutionY, pub.dmCopies, pub.dmSize + pub.dmDriverExtra);
}

int Capabilities(const Invocation& call) {
    if (call.arguments.size() == 1 && call.arguments[0] == L"--xml") return PrintCapabilitiesXml(call);
    if (!call.arguments.empty()) throw UsageError();
    const auto printer = OpenInstalledQueue(call);
    const auto dll = harness::LoadInterfaceDll(printer.get());
    // Works with the raw handles of dll and printer, so both must be declared before it and
    // outlive it.
    const DriverCalls driver(dll.get(), printer.get(), call.printerName);
    const auto defaults = driver.Default();

    std::printf("%s (* marks the default)\n", Utf8(call.printerName).c_str());
    PrintPapers(driver, defaults.pub);
    PrintChoices("Media types", driver.List<DWORD>(DC_MEDIATYPES), driver.Names(DC_MEDIATYPENAMES),
                 defaults.pub.dmMediaType);
    PrintChoices("Paper sources", driver.List<WORD>(DC_BINS), driver.Names(DC_BINNAMES), defaults.pub.dmDefaultSource);
    PrintFeatures(driver);
    std::puts("\nDefault settings");
    PrintSettings(driver, defaults);
    return 0;
}

}  // namespace host
