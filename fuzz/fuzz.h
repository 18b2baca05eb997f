#pragma once

// A seeded mutation run: each target takes the bytes of one outside input, as a caller or a file would give them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"

namespace fuzz {

enum class Kind {
    kParser,  ///< many inputs: the parser is called directly
    kRoad,    ///< fewer: the input travels through the exports of the built DLL, as the spooler or a program hands it
};

enum class Form {
    kBinary,
    kText,  ///< also mutated by tokens: numbers, tags, quotes
};

/// Takes one input. It may throw only what the product throws to its own boundary; anything else fails the run.
using Feed = std::function<void(ByteView input)>;

/// What a target needs to run: its seeds, and its feed, which owns whatever the target set up.
struct Setup {
    std::vector<Bytes> seeds;
    Feed feed;
    /// Makes a mutant keep what every caller keeps, such as a DEVMODE that is as long as it says; may be empty.
    std::function<void(Bytes& input)> fit = {};
    /// Where the feed takes the input for a record of a type, its start is aligned for that type, which can leave
    /// fewer than this many bytes between its end and the guard page.
    size_t alignment = 1;
};

/// Cuts or pads a DEVMODE to the dmSize + dmDriverExtra bytes that it says it has.
void FitDevmode(Bytes& devmode);

/// A target. Define one as a global: `const fuzz::Target kStatus("status-reply", Kind::kParser, Form::kBinary, Set);`.
struct Target {
    Target(const char* name, Kind kind, Form form, Setup (*prepare)());

    const char* name;
    Kind kind;
    Form form;
    Setup (*prepare)();
};

const std::vector<const Target*>& Targets();

/// The bytes of a file of the built package, for seeds; throws when it is missing.
Bytes PackageFile(const wchar_t* name);

/// The start of an XML file, some `limit` bytes, closed so that it stays well formed: a seed that parses fast.
Bytes TrimmedXml(const Bytes& xml, size_t limit);

template <size_t N>
Bytes TextBytes(const char (&text)[N]) {
    return Bytes(text, text + N - 1);
}

}  // namespace fuzz
