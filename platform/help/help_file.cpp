/*
 * Parses the CP932 source of a help file into topics with their blocks, jumps and keywords.
 * parseHelpFile cuts the source into lines and feeds them to Parser::line, which checks the bytes,
 * then runs a directive or starts or continues a block of the current topic. Blocks stay raw text
 * until finish, which runs after the last line because a jump may name a topic further down. The
 * first error is thrown by fail as a ParseError and ends up as the error text of the result.
 */
#include "platform/help/help_file.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/text/cp932.h"

namespace help {

// A linear search, -1 when nothing matches. The parser asks it before accepting a number, which
// keeps the numbers given in a file unique.
int HelpFile::topicOfContext(std::int32_t context) const {
  for (std::size_t i = 0; i < topics.size(); ++i)
    if (topics[i].context == context) return static_cast<int>(i);
  return -1;
}

namespace {

struct ParseError {
  std::string text;
};

[[noreturn]] void fail(int line, const std::string& what) {
  throw ParseError{"行 " + std::to_string(line) + ": " + what};
}

// Trail bytes from 0x40 to 0x7E overlap ASCII, so '[', ']' and '|' can be the second half of a
// character. Space, ';' and the newline lie below 0x40 and cannot, so plain byte searches are
// enough for them.
bool isTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Printable CP932 only: binary junk and broken double-byte characters are refused.
void checkCharacters(std::string_view line, int number) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    if (text::isLeadByte(c)) {
      if (i + 1 >= line.size() || !isTrailByte(static_cast<unsigned char>(line[i + 1])))
        fail(number, "文字として読めないバイトがあります。");
      // Steps over the trail byte, which must not be judged as a character of its own: 0x80 is
      // valid there but refused alone.
      ++i;
    } else if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xA0 || c > 0xDF) {
      fail(number, "文字として読めないバイトがあります。");
    }
  }
}

bool isIdCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isId(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isIdCharacter); }

bool isAscii(unsigned char c) { return c > 0x20 && c < 0x7F; }

// A jump names a topic by id; ids are resolved once every topic is known.
struct PendingSpan {
  std::string text;
  std::string target;  // empty for plain text
  int line = 0;
};

struct PendingBlock {
  Block::Kind kind = Block::Kind::Paragraph;
  std::string text;
  int line = 0;
};

// Works on the joined text of a block, so a jump may run across source lines, and errors name the
// line where the block began. "See [[setup|the guide]] now" gives "See ", "the guide" with target
// setup, and " now"; "[[setup]]" leaves the text empty for finish to fill in.
std::vector<PendingSpan> splitJumps(const PendingBlock& block) {
  std::vector<PendingSpan> spans;
  std::string_view rest = block.text;
  while (!rest.empty()) {
    std::size_t open = text::find(rest, "[[");
    if (open == text::npos) {
      spans.push_back({std::string(rest), {}, block.line});
      break;
    }
    if (open > 0) spans.push_back({std::string(rest.substr(0, open)), {}, block.line});
    std::size_t close = text::find(rest, "]]", open + 2);
    if (close == text::npos) fail(block.line, "ジャンプが「]]」で閉じられていません。");
    std::string_view inside = rest.substr(open + 2, close - open - 2);
    std::size_t bar = text::findChar(inside, '|');
    std::string target(text::trim(bar == text::npos ? inside : inside.substr(0, bar)));
    if (!isId(target)) fail(block.line, "ジャンプ先のトピック名がありません。");
    std::string shown = bar == text::npos ? std::string() : text::trim(inside.substr(bar + 1));
    spans.push_back({shown, target, block.line});
    rest = rest.substr(close + 2);
  }
  return spans;
}

struct Parser {
  HelpFile file;
  bool haveHeader = false;
  std::string contentsId;
  int contentsLine = 0;
  std::vector<int> topicLines;                    // the line of each topic's @topic
  std::vector<std::vector<PendingBlock>> blocks;  // per topic
  PendingBlock* open = nullptr;                   // the block that further lines continue
  std::set<std::string> ids;

  Topic& current(int line) {
    if (file.topics.empty()) fail(line, "「@topic」より前に本文があります。");
    return file.topics.back();
  }

  void startBlock(Block::Kind kind, std::string_view text, int line) {
    // Called for its check alone: blocks gains one entry per topic, so before the first topic
    // blocks.back() would have nothing to refer to.
    current(line);
    blocks.back().push_back({kind, std::string(text), line});
    // A heading is one line, so the text after it starts a paragraph. The pointer is set anew
    // after each push_back, which may move the blocks.
    open = kind == Block::Kind::Heading ? nullptr : &blocks.back().back();
  }

  // Lines of one paragraph join; a space stands between two ASCII words.
  void continueBlock(std::string_view text) {
    std::string& joined = open->text;
    if (!joined.empty() && isAscii(static_cast<unsigned char>(joined.back())) &&
        isAscii(static_cast<unsigned char>(text.front())))
      joined += ' ';
    joined += text;
  }

  void directive(std::string_view name, std::string_view value, int line) {
    // A directive ends the open block; otherwise the first text after "@topic" would be joined to
    // the last paragraph of the topic before.
    open = nullptr;
    if (name == "help") {
      if (haveHeader) fail(line, "「@help」が2回あります。");
      if (!file.topics.empty()) fail(line, "「@help」はトピックより前に書きます。");
      if (value.empty()) fail(line, "ヘルプ ファイルの題名がありません。");
      file.title = value;
      haveHeader = true;
    } else if (name == "contents") {
      if (!isId(value)) fail(line, "目次のトピック名が正しくありません。");
      // Kept as a name, since the topic may come later; finish looks it up. A second "@contents"
      // replaces the first.
      contentsId = value;
      contentsLine = line;
    } else if (name == "topic") {
      if (!haveHeader) fail(line, "最初に「@help」で題名を書きます。");
      std::string_view id = value.substr(0, std::min(value.find(' '), value.size()));
      std::string number = text::trim(value.substr(id.size()));
      if (!isId(id)) fail(line, "トピック名が正しくありません。");
      if (!ids.insert(std::string(id)).second) fail(line, "トピック " + std::string(id) + " が2回あります。");
      Topic topic;
      topic.id = id;
      if (!number.empty()) {
        std::int32_t context = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), context);
        // from_chars stops at the first character it cannot use, so "12x" and "1 2" leave end
        // short; a number too large sets ec, and "-5" parses but is refused as negative.
        if (ec != std::errc() || end != number.data() + number.size() || context < 0)
          fail(line, "コンテキスト番号が正しくありません。");
        if (file.topicOfContext(context) >= 0) fail(line, "コンテキスト番号 " + number + " が2回あります。");
        topic.context = context;
      }
      file.topics.push_back(std::move(topic));
      topicLines.push_back(line);
      blocks.emplace_back();
    } else if (name == "title") {
      if (value.empty()) fail(line, "トピックの題名がありません。");
      current(line).title = value;
    } else if (name == "keywords") {
      for (const std::string& part : text::split(value, ';'))
        if (std::string keyword = text::trim(part); !keyword.empty()) current(line).keywords.push_back(keyword);
    } else {
      fail(line, "「@" + std::string(name) + "」は知らない指定です。");
    }
  }

  void line(std::string_view raw, int number) {
    std::string spaced(raw);
    std::replace(spaced.begin(), spaced.end(), '\t', ' ');  // a tab is a blank like any other
    // Must follow the tab replacement, because a tab is below 0x20 and would be refused.
    checkCharacters(spaced, number);
    std::string textLine = text::trimRight(spaced);
    std::string_view s = textLine;
    if (s.empty()) {
      open = nullptr;
      return;
    }
    // Returns without touching open, so a paragraph goes on after a comment line. Markers count
    // only in the first column: an indented ';' or '@' is ordinary text.
    if (s.front() == ';') return;
    if (s.front() == '@') {
      std::size_t space = std::min(s.find(' '), s.size());
      directive(s.substr(1, space - 1), text::trim(s.substr(space)), number);
    } else if (s.starts_with("## ")) {
      startBlock(Block::Kind::Heading, text::trim(s.substr(3)), number);
    } else if (s.starts_with("* ")) {
      startBlock(Block::Kind::Item, text::trim(s.substr(2)), number);
    } else if (open) {
      continueBlock(text::trimLeft(s));
    } else {
      startBlock(Block::Kind::Paragraph, text::trimLeft(s), number);
    }
  }

  int topicIndex(const std::string& id) const {
    for (std::size_t i = 0; i < file.topics.size(); ++i)
      if (file.topics[i].id == id) return static_cast<int>(i);
    return -1;
  }

  void finish(int lastLine) {
    if (!haveHeader) fail(lastLine, "「@help」で始まるヘルプ ファイルではありません。");
    if (file.topics.empty()) fail(lastLine, "トピックが1つもありません。");
    for (std::size_t t = 0; t < file.topics.size(); ++t) {
      Topic& topic = file.topics[t];
      if (topic.title.empty()) fail(topicLines[t], "トピック " + topic.id + " に「@title」がありません。");
      for (const PendingBlock& pending : blocks[t]) {
        Block block{pending.kind, {}};
        for (PendingSpan& span : splitJumps(pending)) {
          int target = -1;
          if (!span.target.empty()) {
            target = topicIndex(span.target);
            if (target < 0) fail(span.line, "ジャンプ先のトピック " + span.target + " がありません。");
            // The target may stand further down with its title still unchecked; if that title is
            // empty, the loop fails on reaching that topic, so no jump without text gets out.
            if (span.text.empty()) span.text = file.topics[static_cast<std::size_t>(target)].title;
          }
          block.spans.push_back({std::move(span.text), target});
        }
        topic.blocks.push_back(std::move(block));
      }
      for (const std::string& keyword : topic.keywords) {
        // Topics are visited in file order, so each list is ascending; the search keeps a topic
        // that repeats a keyword from being listed twice.
        std::vector<int>& topics = file.keywords[keyword];
        if (std::find(topics.begin(), topics.end(), static_cast<int>(t)) == topics.end())
          topics.push_back(static_cast<int>(t));
      }
    }
    if (!contentsId.empty()) {
      file.contents = topicIndex(contentsId);
      if (file.contents < 0) fail(contentsLine, "目次のトピック " + contentsId + " がありません。");
    }
  }
};

}  // namespace

ParseResult parseHelpFile(std::string_view source) {
  ParseResult result;
  if (source.size() > kMaxHelpFileBytes) {
    result.error = "ファイルが大きすぎます。";
    return result;
  }
  Parser parser;
  int number = 0;
  try {
    std::size_t at = 0;
    while (at < source.size()) {
      // Without a final newline the last line ends at the source's end; with one, no extra empty
      // line follows, as at then equals the size.
      std::size_t end = std::min(source.find('\n', at), source.size());
      std::string_view raw = source.substr(at, end - at);
      // Drops the CR of a CRLF ending, which checkCharacters would refuse.
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      parser.line(raw, ++number);
      at = end + 1;
    }
    parser.finish(std::max(number, 1));  // an empty file is told at its first line
    // Reached only when nothing failed, so a result with an error carries no half-read file.
    result.file = std::move(parser.file);
  } catch (const ParseError& e) {
    result.error = e.text;
  }
  return result;
}

}  // namespace help
