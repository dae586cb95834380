// A help file: topics with titles, headings, paragraphs and jumps, and the
// keywords that lead to them. The text format is described in docs/help-format.md.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

// A stretch of a block's text; a jump names the topic it leads to.
struct Span {
  std::string text;
  int jump = -1;  // topic index, -1 for plain text
};

struct Block {
  enum class Kind { Paragraph, Heading, Item };
  Kind kind = Kind::Paragraph;
  std::vector<Span> spans;
};

struct Topic {
  std::string id;
  std::optional<std::int32_t> context;
  std::string title;
  std::vector<std::string> keywords;
  std::vector<Block> blocks;
};

struct HelpFile {
  std::string title;
  int contents = 0;  // the topic HELP_INDEX shows
  std::vector<Topic> topics;
  // Each keyword with the topics that list it, in file order; CP932 byte order.
  std::map<std::string, std::vector<int>> keywords;

  int topicOfContext(std::int32_t context) const;  // -1 when none
};

// Larger files are refused before they are read.
constexpr std::size_t kMaxHelpFileBytes = 1024 * 1024;

struct ParseResult {
  std::optional<HelpFile> file;
  std::string error;  // CP932, with the line number where there is one
};

// Parses CP932 source text; CR LF and LF line ends alike.
ParseResult parseHelpFile(std::string_view source);

}  // namespace help
