// Changes an input the way coverage-guided fuzzers do: flipped bits, bytes
// and numbers at the edges of their range, pieces inserted, removed, copied,
// words the format knows, and a splice with another input of the corpus.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Buffer = std::vector<std::uint8_t>;

class Mutator {
 public:
  Mutator(std::uint64_t seed, std::vector<std::string> tokens, std::size_t maxLength);
  // A few changes stacked on a copy of `input`; `other` is for splicing.
  Buffer mutate(const Buffer& input, const Buffer& other);
  std::size_t pick(std::size_t count) {
    return count ? std::uniform_int_distribution<std::size_t>(0, count - 1)(random_) : 0;
  }

 private:
  void mutateOnce(Buffer& data, const Buffer& other);

  std::mt19937_64 random_;
  std::vector<std::string> tokens_;
  std::size_t maxLength_;
};

}  // namespace fuzz
