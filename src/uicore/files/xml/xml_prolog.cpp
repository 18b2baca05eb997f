#include "uicore/files/xml/xml_prolog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UICore {
namespace {

enum class UnitForm { kByte, kLittleEndian16, kBigEndian16 };

/// The document as a row of code units, of which only those in the ASCII range are ever compared.
class Units {
public:
    Units(ByteView bytes, UnitForm form) : bytes_(bytes), form_(form) {}

    size_t size() const { return bytes_.size() / Width(); }
    char32_t operator[](size_t index) const {
        if (form_ == UnitForm::kByte) return bytes_[index];
        const uint8_t first = bytes_[2 * index], second = bytes_[2 * index + 1];
        return form_ == UnitForm::kLittleEndian16 ? first | second << 8 : first << 8 | second;
    }
    bool IsWide() const { return form_ != UnitForm::kByte; }

    bool HasAt(size_t index, std::string_view ascii) const {
        if (index + ascii.size() > size()) return false;
        for (size_t i = 0; i < ascii.size(); ++i) {
            if ((*this)[index + i] != static_cast<unsigned char>(ascii[i])) return false;
        }
        return true;
    }
    std::optional<size_t> Find(size_t from, size_t to, std::string_view ascii) const {
        for (size_t index = from; index + ascii.size() <= to; ++index) {
            if (HasAt(index, ascii)) return index;
        }
        return std::nullopt;
    }
    bool IsSpace(size_t index) const {
        const char32_t unit = (*this)[index];
        return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
    }

private:
    size_t Width() const { return form_ == UnitForm::kByte ? 1 : 2; }

    ByteView bytes_;
    UnitForm form_;
};

bool StartsWith(ByteView bytes, std::initializer_list<uint8_t> start) {
    return bytes.size() >= start.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

/// The form of the units after any byte order mark; nothing for the four-byte forms and the EBCDIC ones, which the
/// model files never use.
std::optional<Units> ReadUnits(ByteView bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return Units(bytes.subspan(3), UnitForm::kByte);
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}) || StartsWith(bytes, {0x00, 0x00}) ||
        StartsWith(bytes, {0x3C, 0x00, 0x00, 0x00}) || StartsWith(bytes, {0x4C, 0x6F, 0xA7, 0x94})) {
        return std::nullopt;
    }
    if (StartsWith(bytes, {0xFF, 0xFE})) return Units(bytes.subspan(2), UnitForm::kLittleEndian16);
    if (StartsWith(bytes, {0xFE, 0xFF})) return Units(bytes.subspan(2), UnitForm::kBigEndian16);
    if (StartsWith(bytes, {0x3C, 0x00})) return Units(bytes, UnitForm::kLittleEndian16);
    if (StartsWith(bytes, {0x00, 0x3C})) return Units(bytes, UnitForm::kBigEndian16);
    return Units(bytes, UnitForm::kByte);
}

/// Encodings in which the markup characters are the units that this check compares.
bool IsReadableEncoding(const std::string& name, bool wide) {
    if (wide) {
        for (const char* known : {"utf-16", "utf-16le", "utf-16be", "ucs-2", "iso-10646-ucs-2", "unicode"}) {
            if (name == known) return true;
        }
        return false;
    }
    for (const char* known :
         {"utf-8", "us-ascii", "ascii", "latin1", "shift_jis", "euc-jp", "euc-kr", "gb2312", "gbk", "big5"}) {
        if (name == known) return true;
    }
    return name.starts_with("iso-8859-") || name.starts_with("windows-125");
}

/// The encoding that the declaration between `from` and `to` names, lower case; empty for none, and nothing for one
/// that cannot be read.
std::optional<std::string> DeclaredEncoding(const Units& units, size_t from, size_t to) {
    auto at = units.Find(from, to, "encoding");
    if (!at) return std::string();  // the encoding of the units themselves
    size_t index = *at + 8;
    const auto skipSpace = [&] {
        while (index < to && units.IsSpace(index)) ++index;
    };
    skipSpace();
    if (index >= to || units[index] != '=') return std::nullopt;
    ++index;
    skipSpace();
    if (index >= to || (units[index] != '"' && units[index] != '\'')) return std::nullopt;
    const char32_t quote = units[index++];
    std::string name;
    for (; index < to && units[index] != quote; ++index) {
        if (units[index] >= 0x80) return std::nullopt;
        name += static_cast<char>(units[index]);
    }
    if (index >= to) return std::nullopt;
    std::ranges::transform(name, name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return name;
}

bool DeclaresReadableEncoding(const Units& units, size_t from, size_t to) {
    if (!units.Find(from, to, "encoding")) return true;
    const auto name = DeclaredEncoding(units, from, to);
    return name && IsReadableEncoding(*name, units.IsWide());
}

/// Whether a character of the encoding may hold a byte below 0x80 after its first, which could pass for markup.
bool HasAsciiTrailBytes(const std::string& encoding) {
    return encoding == "shift_jis" || encoding == "gbk" || encoding == "big5";
}

/// Where the markup that starts at `index` ends (just past it), and what it is.
struct Markup {
    enum class Kind { kOther, kStartTag, kEmptyElement, kEndTag };
    size_t end;
    Kind kind;
};

std::optional<Markup> ReadMarkup(const Units& units, size_t index) {
    const size_t end = units.size();
    const auto pastClose = [&](size_t from, std::string_view close) -> std::optional<Markup> {
        const auto at = units.Find(from, end, close);
        return at ? std::optional(Markup{*at + close.size(), Markup::Kind::kOther}) : std::nullopt;
    };
    if (units.HasAt(index, "<?")) return pastClose(index + 2, "?>");
    if (units.HasAt(index, "<!--")) return pastClose(index + 4, "-->");
    if (units.HasAt(index, "<![CDATA[")) return pastClose(index + 9, "]]>");
    if (units.HasAt(index, "<!")) return std::nullopt;  // a document type, which the prolog check refuses
    if (units.HasAt(index, "</")) {
        const auto close = pastClose(index + 2, ">");
        return close ? std::optional(Markup{close->end, Markup::Kind::kEndTag}) : std::nullopt;
    }
    // A start tag, whose quoted attribute values may hold a '>' or a '/'.
    for (size_t at = index + 1; at < end; ++at) {
        const char32_t unit = units[at];
        if (unit == '"' || unit == '\'') {
            const auto close = units.Find(at + 1, end, unit == '"' ? "\"" : "'");
            if (!close) return std::nullopt;
            at = *close;
        } else if (unit == '>') {
            return Markup{at + 1, units[at - 1] == '/' ? Markup::Kind::kEmptyElement : Markup::Kind::kStartTag};
        }
    }
    return std::nullopt;
}

}  // namespace

bool HasPlainProlog(ByteView document) {
    const auto read = ReadUnits(document);
    if (!read) return false;
    const Units& units = *read;
    const size_t end = units.size();
    for (size_t index = 0;;) {
        while (index < end && units.IsSpace(index)) ++index;
        if (index >= end || !units.HasAt(index, "<")) return false;
        if (units.HasAt(index, "<?")) {
            const auto close = units.Find(index + 2, end, "?>");
            if (!close) return false;
            const bool declaration = units.HasAt(index, "<?xml") && index + 5 < end && units.IsSpace(index + 5);
            if (declaration && !DeclaresReadableEncoding(units, index + 5, *close)) return false;
            index = *close + 2;
        } else if (units.HasAt(index, "<!--")) {
            const auto close = units.Find(index + 4, end, "-->");
            if (!close) return false;
            index = *close + 3;
        } else {
            // "<!" starts a document type (or something that may not stand here); anything else is the root.
            return !units.HasAt(index, "<!");
        }
    }
}

namespace {

/// The units of a document whose markup this reading can follow, with its element tags: nothing for an encoding whose
/// second bytes may look like markup.
std::optional<Units> ReadableMarkup(ByteView document) {
    auto read = ReadUnits(document);
    if (!read) return std::nullopt;
    const Units& units = *read;
    if (!units.IsWide() && units.HasAt(0, "<?xml")) {
        const auto close = units.Find(5, units.size(), "?>");
        const auto encoding = close ? DeclaredEncoding(units, 5, *close) : std::nullopt;
        if (!encoding || HasAsciiTrailBytes(*encoding)) return std::nullopt;
    }
    return read;
}

/// Calls `visit(markup, index)` for each piece of markup, which starts at `index`, until it answers false. False when
/// the markup cannot be followed, or its end tags do not close what was opened.
template <class Visit>
bool WalkMarkup(const Units& units, Visit&& visit) {
    const size_t end = units.size();
    size_t depth = 0;
    for (size_t index = 0; index < end;) {
        if (units[index] != '<') {
            ++index;
            continue;
        }
        const auto markup = ReadMarkup(units, index);
        if (!markup) return false;
        if (markup->kind == Markup::Kind::kStartTag) ++depth;
        if (markup->kind == Markup::Kind::kEndTag && depth-- == 0) return false;
        if (!visit(*markup, index)) return true;
        index = markup->end;
    }
    return depth == 0;
}

/// Whether the tag that starts at `index` names the element `name`, exactly as it is written.
bool TagNames(const Units& units, size_t index, std::wstring_view name) {
    const size_t start = index + 1;
    for (size_t i = 0; i < name.size(); ++i) {
        if (start + i >= units.size() || units[start + i] != static_cast<char32_t>(name[i])) return false;
    }
    const size_t after = start + name.size();
    return after < units.size() && (units.IsSpace(after) || units[after] == '/' || units[after] == '>');
}

}  // namespace

std::optional<size_t> DeepestElement(ByteView document) {
    const auto units = ReadableMarkup(document);
    if (!units) return std::nullopt;
    size_t depth = 0;
    size_t deepest = 0;
    const bool followed = WalkMarkup(*units, [&](const Markup& markup, size_t) {
        switch (markup.kind) {
            case Markup::Kind::kStartTag: deepest = std::max(deepest, ++depth); break;
            case Markup::Kind::kEmptyElement: deepest = std::max(deepest, depth + 1); break;
            case Markup::Kind::kEndTag: --depth; break;
            case Markup::Kind::kOther: break;
        }
        return true;
    });
    return followed ? std::optional(deepest) : std::nullopt;
}

std::optional<ElementPlace> FindFirstElement(ByteView document, std::wstring_view name) {
    const auto units = ReadableMarkup(document);
    if (!units || name.empty()) return std::nullopt;
    // The place of the open elements, and how many elements each of them holds so far; the first is the document's.
    std::vector<size_t> place, held{0};
    std::optional<ElementPlace> found;
    const bool followed = WalkMarkup(*units, [&](const Markup& markup, size_t index) {
        if (markup.kind == Markup::Kind::kEndTag) {
            place.pop_back();
            held.pop_back();
            return true;
        }
        if (markup.kind == Markup::Kind::kOther) return true;
        place.push_back(held.back()++);
        if (TagNames(*units, index, name)) {
            found = ElementPlace{.present = true, .path = {place.begin() + 1, place.end()}};
            return false;
        }
        if (markup.kind == Markup::Kind::kEmptyElement) {
            place.pop_back();
        } else {
            held.push_back(0);
        }
        return true;
    });
    if (!followed) return std::nullopt;
    return found ? found : ElementPlace{};
}

}  // namespace UICore
