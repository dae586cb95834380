#include "fuzzing/driver/mutator.h"

#include <algorithm>

namespace fuzz {

namespace {

constexpr std::uint32_t kEdgeValues[] = {0,      1,      2,       0x7F,  0x80,  0xFF,       0x100,      0x7FFF,
                                         0x8000, 0xFFFF, 0x10000, 16384, 16385, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

}  // namespace

Mutator::Mutator(std::uint64_t seed, std::vector<std::string> tokens, std::size_t maxLength)
    : random_(seed), tokens_(std::move(tokens)), maxLength_(maxLength) {}

Buffer Mutator::mutate(const Buffer& input, const Buffer& other) {
  Buffer data = input;
  int changes = 1 << pick(4);  // 1, 2, 4 or 8
  for (int i = 0; i < changes; ++i) mutateOnce(data, other);
  if (data.size() > maxLength_) data.resize(maxLength_);
  return data;
}

void Mutator::mutateOnce(Buffer& data, const Buffer& other) {
  auto at = [&](std::size_t extra = 0) { return pick(data.size() + extra); };
  switch (pick(data.empty() ? 2 : 10)) {
    case 0: {  // insert random bytes
      std::size_t pos = at(1), n = 1 + pick(8);
      Buffer bytes(n);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(pick(256));
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(pos), bytes.begin(), bytes.end());
      break;
    }
    case 1: {  // insert a word of the format
      if (tokens_.empty()) break;
      const std::string& token = tokens_[pick(tokens_.size())];
      std::size_t pos = at(1);
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(pos), token.begin(), token.end());
      break;
    }
    case 2:  // flip a bit
      data[at()] ^= static_cast<std::uint8_t>(1u << pick(8));
      break;
    case 3:  // set a byte
      data[at()] = static_cast<std::uint8_t>(pick(256));
      break;
    case 4: {  // add to a byte
      std::uint8_t& b = data[at()];
      b = static_cast<std::uint8_t>(b + static_cast<int>(pick(33)) - 16);
      break;
    }
    case 5: {  // a number at an edge of its range, little-endian, 1, 2 or 4 bytes
      std::uint32_t v = kEdgeValues[pick(std::size(kEdgeValues))];
      std::size_t width = std::size_t{1} << pick(3), pos = at();
      for (std::size_t i = 0; i < width && pos + i < data.size(); ++i)
        data[pos + i] = static_cast<std::uint8_t>(v >> (8 * i));
      break;
    }
    case 6: {  // remove a piece
      std::size_t pos = at(), n = 1 + pick(std::min<std::size_t>(data.size() - pos, 16));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(pos), data.begin() + static_cast<std::ptrdiff_t>(pos + n));
      break;
    }
    case 7: {  // copy a piece elsewhere
      std::size_t from = at(), n = 1 + pick(std::min<std::size_t>(data.size() - from, 32)), to = at(1);
      Buffer piece(data.begin() + static_cast<std::ptrdiff_t>(from),
                   data.begin() + static_cast<std::ptrdiff_t>(from + n));
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(to), piece.begin(), piece.end());
      break;
    }
    case 8: {  // overwrite with a word of the format
      if (tokens_.empty()) break;
      const std::string& token = tokens_[pick(tokens_.size())];
      std::size_t pos = at();
      for (std::size_t i = 0; i < token.size() && pos + i < data.size(); ++i)
        data[pos + i] = static_cast<std::uint8_t>(token[i]);
      break;
    }
    default: {  // splice: this input's front, the other's back
      if (other.empty()) break;
      std::size_t keep = at(1), from = pick(other.size());
      data.resize(keep);
      data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      break;
    }
  }
}

}  // namespace fuzz
