/*
 * Turns the command line into an Invocation and runs the verb it names. Run takes an optional
 * model, finds the verb in kVerbs and reads the printer's name from the model's INI file. The
 * verb's result becomes the exit code, and wmain turns exceptions into messages and codes of their
 * own.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "harness/host/verbs.h"
#include "harness/print_system.h"
#include "harness/wine_gaps.h"

namespace {

// The one list of verbs: Run searches it by name and wmain prints its usage texts, so a new verb
// needs only an entry here.
constexpr struct {
    std::wstring_view name;
    int (*run)(const host::Invocation&);
    const char* usage;
} kVerbs[] = {
    {L"install", host::Install, "install                   install the package and add its queue"},
    {L"preferences", host::Preferences, "preferences [--pictures FOLDER]  open Printing Preferences"},
    {L"properties", host::Properties, "properties [--pictures FOLDER]   open Printer Properties"},
    {L"remove", host::Remove, "remove                    delete the queue and the driver"},
    {L"capabilities", host::Capabilities,
     "capabilities [--xml]      print the papers, media, bins and default settings, or the Print Capabilities"},
    {L"stamp", host::DrawStamp, "stamp FILE [NUMBER|TEXT]  draw a built-in stamp, or a text, into a bitmap file"},
    {L"ticket", host::PrintTicket,
     "ticket [FILE]             validate a Print Ticket (or make one of the defaults), convert it to a DEVMODE and "
     "back"},
    {L"print", host::Print, "print                     print an empty job with the document events of Windows"},
    {L"notepad", host::NotepadCheck,
     "notepad [--pictures FOLDER]  check that notepad lists the papers and opens the sheet from its Print dialog"},
};

/// The models of the package, by the names of their INI data files: "kx100|kx200".
std::string ModelNames() {
    std::vector<std::string> models;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((harness::PackageFolder() + L"\\*.ini").c_str(), &found);
    // With no INI file to list, the usage line shows a placeholder word.
    if (search == INVALID_HANDLE_VALUE) return "MODEL";
    do {
        const std::wstring file = found.cFileName;
        // Drops the four characters of ".ini", so "kx100.ini" becomes "kx100".
        models.push_back(harness::Utf8(file.substr(0, file.size() - 4)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The search returns names in the file system's order, so sorting keeps the usage line stable.
    std::ranges::sort(models);
    std::string names;
    for (const auto& model : models) names += (names.empty() ? "" : "|") + model;
    return names;
}

int Run(std::span<const std::wstring> arguments) {
    host::Invocation call;
    // Needs a value after the option; a lone "--model" falls through, matches no verb and ends in
    // UsageError. Without the option, dataFile keeps the default of Invocation.
    if (arguments.size() >= 2 && arguments[0] == L"--model") {
        call.dataFile = arguments[1] + L".ini";
        arguments = arguments.subspan(2);
    }
    for (const auto& verb : kVerbs) {
        // With no arguments each verb is skipped, which leads to the throw below.
        if (arguments.empty() || arguments[0] != verb.name) continue;
        wchar_t name[MAX_PATH];
        const std::wstring ini = harness::PackageFolder() + L"\\" + call.dataFile;
        // The call returns the number of characters copied, so zero counts as failure.
        harness::Require(
            GetPrivateProfileStringW(L"CommonDrvInfo", L"DriverNameForInstall", L"", name, MAX_PATH, ini.c_str()),
            "read " + harness::Utf8(ini));
        call.printerName = name;
        call.arguments = arguments.subspan(1);
        return verb.run(call);
    }
    throw host::UsageError();
}

}  // namespace

int wmain(int count, wchar_t** words) {
    harness::FillWineGaps();
    try {
        // Run holds a span over this temporary vector, which lives until Run has returned.
        return Run(std::vector<std::wstring>(words + 1, words + count));
    } catch (const host::UsageError&) {
        // Wrong usage exits with 2, and other failures with 1.
        std::fprintf(stderr, "usage: kxhost [--model %s] VERB\n", ModelNames().c_str());
        for (const auto& verb : kVerbs) std::fprintf(stderr, "  %s\n", verb.usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kxhost: %s\n", error.what());
        return 1;
    }
}
