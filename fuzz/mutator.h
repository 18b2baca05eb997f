#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/fuzz.h"

namespace fuzz {

/// The same seed and seeds give the same inputs, on every machine.
class Mutator {
public:
    Mutator(uint64_t seed, Form form, const std::vector<Bytes>& seeds);

    Bytes Next();

private:
    uint64_t Random();
    size_t Below(size_t bound) { return bound ? static_cast<size_t>(Random() % bound) : 0; }
    void Mutate(Bytes& input);
    void MutateText(Bytes& input);

    uint64_t state_;
    Form form_;
    const std::vector<Bytes>& seeds_;
    std::vector<Bytes> recent_;  ///< earlier inputs, so that changes pile up
    size_t longest_ = 0;
};

}  // namespace fuzz
