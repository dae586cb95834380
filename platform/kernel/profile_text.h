// The text of a profile file, read and edited line by line: lines that an
// edit does not touch stay exactly as they were, comments and order included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

class ProfileText {
 public:
  // CR LF or LF lines; a Ctrl+Z ends the text, as DOS editors leave it.
  static ProfileText parse(std::string_view bytes);
  // Every line ended by CR LF, then the bytes from the Ctrl+Z on as they were:
  // a rewrite keeps what another program appended behind the end mark.
  std::string serialize() const;

  // Sections and keys compare without regard to ASCII case; the first match
  // counts. The value is trimmed, and loses a pair of enclosing double quotes.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // Key names of a section, in file order.
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<std::string> sections() const;

  // False for a section or key name that its line could not give back: one
  // that ends in half a character takes the "]" or "=" after it for its trail byte.
  static bool canHoldName(std::string_view name);

  // Replaces the key's value, or adds the key at the end of its section,
  // adding the section at the end of the text when needed.
  void set(std::string_view section, std::string_view key, std::string_view value);
  // False when there was nothing to remove.
  bool removeKey(std::string_view section, std::string_view key);
  bool removeSection(std::string_view section);

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct Range {
    std::size_t header;  // index of the "[section]" line
    std::size_t end;     // one past its last line
  };
  std::optional<Range> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;
  std::string afterEnd_;
};

}  // namespace kernel
