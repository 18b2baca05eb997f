/*
 * Makes changed inputs out of sample ones. Next copies a seed or a recent result, applies one to
 * eight random changes to it, limits its length and remembers it, so later inputs can build on
 * earlier ones. Mutate changes bytes without regard to their meaning, while MutateText looks for
 * digits, tags and quotes and is used for text forms alone. Every choice is drawn from one
 * generator state, so adding, removing or moving a draw changes all the inputs that follow for the
 * same seed.
 */
#include "fuzz/mutator.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {
namespace {

constexpr uint8_t kEdgeBytes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
constexpr uint32_t kEdgeWords[] = {0, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF, 0x8000, 0x10000, 1};
constexpr std::string_view kEdgeNumbers[] = {
    "0",     "-1",  "2147483647", "-2147483648", "4294967296", "99999999999999999999", "-99999",
    "1e308", "NaN", "",           "65535",       "0x7FFFFFFF"};
constexpr size_t kRecentInputs = 32;

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The seeds are kept by reference, so the caller's vector must outlive the mutator and stay
// unchanged. It needs at least one entry, since Next picks from it. The longest seed is measured
// once, here, for the length limit in Next.
Mutator::Mutator(uint64_t seed, Form form, const std::vector<Bytes>& seeds)
    : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull), form_(form), seeds_(seeds) {
    for (const Bytes& s : seeds_) longest_ = std::max(longest_, s.size());
}

// splitmix64: small, and the same everywhere.
uint64_t Mutator::Random() {
    // Just the addition is stored; the mixing works on a copy. The increment is odd, so the state
    // takes all 2^64 values before it repeats.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Bytes Mutator::Next() {
    // About one input in four starts from a recent result, once there is one, and the others from
    // a seed.
    Bytes input = !recent_.empty() && Below(4) == 0 ? recent_[Below(recent_.size())] : seeds_[Below(seeds_.size())];
    // Counts the low zero bits of a random number, so half the inputs get one change, a quarter
    // two, and so on. Low bits 1000 give 3 zeros and thus 4 changes. Setting bit 7 stops the count
    // at 7, so 8 is the most.
    const size_t changes = 1 + std::min<size_t>(std::countr_zero(Random() | 0x80), 7);
    for (size_t i = 0; i < changes; ++i) {
        if (form_ == Form::kText && Below(2) == 0) {
            MutateText(input);
        } else {
            Mutate(input);
        }
    }
    // Inserted and doubled chunks would otherwise add up from input to input through recent_. With
    // a longest seed of 3000 bytes the limit is 10096.
    const size_t cap = 2 * longest_ + 4096;
    if (input.size() > cap) input.resize(cap);
    if (recent_.size() < kRecentInputs) {
        recent_.push_back(input);
    } else {
        // Once 32 inputs are held, a random one gives way, so some old inputs stay for a long
        // time.
        recent_[Below(kRecentInputs)] = input;
    }
    return input;
}

void Mutator::Mutate(Bytes& input) {
    const size_t size = input.size();
    // An empty input has nothing to flip, cut or copy, so it can take just case 0, the insertion.
    switch (Below(size ? 9 : 1)) {
        case 0: {  // insert a chunk of random or edge bytes
            const size_t at = Below(size + 1), length = 1 + Below(Below(2) ? 8 : 256);
            Bytes chunk(length);
            const uint8_t edge = kEdgeBytes[Below(std::size(kEdgeBytes))];
            for (auto& b : chunk) b = Below(2) ? static_cast<uint8_t>(Random()) : edge;
            input.insert(input.begin() + static_cast<ptrdiff_t>(at), chunk.begin(), chunk.end());
            break;
        }
        case 1:
        case 2:  // flip a bit
            input[Below(size)] ^= static_cast<uint8_t>(1u << Below(8));
            break;
        case 3:  // set a byte to an edge value
            input[Below(size)] = kEdgeBytes[Below(std::size(kEdgeBytes))];
            break;
        case 4: {  // set a 16- or 32-bit number to an edge value, where counts and offsets live
            const uint32_t word = kEdgeWords[Below(std::size(kEdgeWords))];
            const size_t width = Below(2) ? 4 : 2;
            if (size < width) break;
            size_t at = Below(size - width + 1);
            // Half the time the offset is rounded down to a multiple of the width, where aligned
            // fields lie: 7 becomes 4 for a width of 4. Rounding down keeps the write inside the
            // input.
            if (Below(2)) at &= ~(width - 1);
            std::memcpy(input.data() + at, &word, width);
            break;
        }
        case 5:  // cut the end off
            // Below(size) is less than size, so at least one byte goes, and the input may end up
            // empty.
            input.resize(Below(size));
            break;
        case 6: {  // remove a chunk
            // The length is bounded by what is left after the start: with 10 bytes and a start of
            // 7, it is 1 to 3.
            const size_t at = Below(size), length = 1 + Below(std::min<size_t>(size - at, Below(2) ? 16 : 4096));
            input.erase(input.begin() + static_cast<ptrdiff_t>(at),
                        input.begin() + static_cast<ptrdiff_t>(at + length));
            break;
        }
        case 7: {  // duplicate a chunk in place
            const size_t at = Below(size), length = 1 + Below(std::min<size_t>(size - at, 512));
            // Copied out first, because a vector can't take a range of its own elements as the
            // source of an insert.
            const Bytes chunk(input.begin() + static_cast<ptrdiff_t>(at),
                              input.begin() + static_cast<ptrdiff_t>(at + length));
            input.insert(input.begin() + static_cast<ptrdiff_t>(at + length), chunk.begin(), chunk.end());
            break;
        }
        case 8: {  // copy a chunk over another place
            const size_t from = Below(size), to = Below(size);
            const size_t length = 1 + Below(std::min({size - from, size - to, size_t{64}}));
            // The two ranges may overlap, which memmove allows and memcpy doesn't.
            std::memmove(input.data() + to, input.data() + from, length);
            break;
        }
    }
}

void Mutator::MutateText(Bytes& input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    // Some token of the kind wanted, from a random place on; none there is no change.
    auto find = [&](auto&& isStart) -> std::optional<size_t> {
        // Starts anywhere, the very end included, then wraps round to the front, so tokens late in
        // the text get their turn as well.
        const size_t from = Below(text.size() + 1);
        for (size_t i = from; i < text.size(); ++i) {
            if (isStart(i)) return i;
        }
        for (size_t i = 0; i < from && i < text.size(); ++i) {
            if (isStart(i)) return i;
        }
        return std::nullopt;
    };
    // The assignment replaces the buffer that text looks into, so text is stale afterwards. Each
    // case therefore makes one replacement at most and doesn't read text again.
    auto replace = [&](size_t at, size_t length, std::string_view with) {
        Bytes changed(input.begin(), input.begin() + static_cast<ptrdiff_t>(at));
        changed.insert(changed.end(), with.begin(), with.end());
        changed.insert(changed.end(), input.begin() + static_cast<ptrdiff_t>(at + length), input.end());
        input = std::move(changed);
    };
    switch (Below(6)) {
        case 0: {  // a number becomes a huge, negative or empty one
            const auto at = find([&](size_t i) { return IsDigit(text[i]) && (i == 0 || !IsDigit(text[i - 1])); });
            if (!at) break;
            size_t end = *at;
            while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
            // Takes a leading minus along, so no second sign is left in front of the new number.
            // In "-12.5" the digit is found at 1, begin becomes 0 and end 5, and the whole number
            // is replaced.
            const size_t begin = *at > 0 && text[*at - 1] == '-' ? *at - 1 : *at;
            replace(begin, end - begin, kEdgeNumbers[Below(std::size(kEdgeNumbers))]);
            break;
        }
        case 1: {  // a closing tag goes
            const auto at = find([&](size_t i) { return text.substr(i, 2) == "</"; });
            if (!at) break;
            const size_t end = text.find('>', *at);
            replace(*at, (end == std::string_view::npos ? text.size() : end + 1) - *at, "");
            break;
        }
        case 2: {  // an element, or the text between two tags, goes or comes twice
            const auto at = find([&](size_t i) { return text[i] == '<'; });
            if (!at) break;
            // Skips up to 63 characters before looking for the next tag, so the piece may span
            // several tags. In "<a><b>" a skip of 0 takes "<a>", and a skip of 5 finds no further
            // tag and takes everything.
            const size_t end = text.find('<', *at + 1 + Below(64));
            const size_t length = (end == std::string_view::npos ? text.size() : end) - *at;
            if (Below(2)) {
                replace(*at, length, "");
            } else {
                const std::string twice(text.substr(*at, length));
                replace(*at, 0, twice);
            }
            break;
        }
        case 3: {  // a quote goes, or a name loses its end
            const auto at = find([&](size_t i) { return text[i] == '"' || text[i] == '=' || text[i] == ':'; });
            if (at) replace(*at, 1, "");
            break;
        }
        case 4: {  // deep nesting, or an odd entity
            constexpr std::string_view kInserts[] = {"&#0;", "&bogus;", "&#xFFFFFFFF;", "<![CDATA[", "<?x?>", "]]>"};
            const size_t at = Below(text.size() + 1);
            if (Below(2)) {
                std::string deep;
                // Adds 16 to 215 opening tags with no closing ones.
                for (size_t i = 0, n = 16 + Below(200); i < n; ++i) deep += "<n>";
                replace(at, 0, deep);
            } else {
                replace(at, 0, kInserts[Below(std::size(kInserts))]);
            }
            break;
        }
        case 5: {  // a long text
            const auto at = find([&](size_t i) { return text[i] == '>' || text[i] == '"'; });
            // One to 5000 copies of one letter go in after the character found, so they can land
            // in an element's text or inside an attribute's value.
            if (at) replace(*at + 1, 0, std::string(1 + Below(5000), static_cast<char>('A' + Below(26))));
            break;
        }
    }
}

}  // namespace fuzz
