/*
 * Turns script text into a list of typed steps, or into one error that names the line at fault.
 * parseScript walks the source line by line, splitArguments cuts a line into words, the first word
 * is looked up in kSteps, and readArguments checks the rest against that entry's Args shape.
 * Parsing stops at the first mistake, before a single step has run, so ScriptRunner can index a
 * step's numbers and texts without checking their counts.
 */
#include "platform/boot/script.h"

#include <charconv>

#include "platform/robot/keys.h"
#include "platform/text/cp932.h"

namespace boot {

namespace {

enum class Args { None, Ms, Point, TwoPoints, Keys, Text, Drop, File };

struct StepSpec {
  std::string_view name;
  StepKind kind;
  Args args;
};

// One row ties a script word to its kind and to the shape of its arguments. A new StepKind needs a
// row here, or no script can name it and stepName answers "?".
constexpr StepSpec kSteps[] = {
    {"idle", StepKind::Idle, Args::None},
    {"wait", StepKind::Wait, Args::Ms},
    {"pause", StepKind::Pause, Args::Ms},
    {"move", StepKind::Move, Args::Point},
    {"click", StepKind::Click, Args::Point},
    {"rclick", StepKind::RightClick, Args::Point},
    {"dblclick", StepKind::DoubleClick, Args::Point},
    {"drag", StepKind::Drag, Args::TwoPoints},
    {"key", StepKind::Key, Args::Keys},
    {"type", StepKind::Type, Args::Text},
    {"drop", StepKind::Drop, Args::Drop},
    {"menu", StepKind::Menu, Args::Text},
    {"sysmenu", StepKind::SysMenu, Args::Text},
    {"press", StepKind::Press, Args::Text},
    {"pick", StepKind::Pick, Args::Text},
    {"dblpick", StepKind::DoublePick, Args::Text},
    {"expect-box", StepKind::ExpectBox, Args::Text},
    {"start", StepKind::Start, Args::None},
    {"screenshot", StepKind::Screenshot, Args::File},
    {"dump", StepKind::Dump, Args::File},
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// from_chars skips no blanks and takes no plus sign. It must also stop at the very end, so "12x"
// fails, as do an empty string and a number too large for int.
bool parseInt(const std::string& s, int min, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= min;
}

// Fills `step` from the arguments after the step's name; returns an error text.
std::string readArguments(const StepSpec& desc, const std::vector<std::string>& a, Step& step) {
  std::string name(desc.name);
  auto count = [&](std::size_t n, const char* what) -> std::string {
    if (a.size() == n) return {};
    return name + " wants " + what + ", got " + std::to_string(a.size()) + " argument" + (a.size() == 1 ? "" : "s");
  };
  auto numbers = [&](std::size_t n, int min, const char* what) -> std::string {
    for (std::size_t i = 0; i < n; ++i) {
      int v = 0;
      if (!parseInt(a[i], min, v)) return name + ": \"" + a[i] + "\" is not " + what;
      step.numbers.push_back(v);
    }
    return {};
  };
  std::string err;
  switch (desc.args) {
    case Args::None: return count(0, "no arguments");
    case Args::Ms:
      if (!(err = count(1, "milliseconds")).empty()) return err;
      return numbers(1, 0, "a number of milliseconds");
    case Args::Point:
      if (!(err = count(2, "X Y")).empty()) return err;
      return numbers(2, 0, "a screen coordinate");
    case Args::TwoPoints:
      if (!(err = count(4, "X1 Y1 X2 Y2")).empty()) return err;
      return numbers(4, 0, "a screen coordinate");
    case Args::Keys:
      if (a.empty()) return name + " wants at least one key";
      for (const std::string& k : a) {
        // Checked while parsing, so a mistyped key is reported before the script starts; the
        // spelling is kept, as the runner hands it to robot::key.
        if (!robot::parseKeyChord(k)) return name + ": unknown key \"" + k + "\"";
        step.texts.push_back(k);
      }
      return {};
    case Args::Text:
      if (!(err = count(1, "one text (quote it when it holds blanks)")).empty()) return err;
      if (!text::fitsCp932(a[0])) return name + ": \"" + a[0] + "\" has characters the system cannot hold";
      // Stored in CP932 because the runner compares it with text the system shows, as in
      // expect-box.
      step.texts.push_back(text::fromUtf8(a[0]));
      return {};
    case Args::Drop:
      // "drop 10 20 a.txt b.txt" gives the numbers {10, 20} and the texts {a.txt, b.txt}.
      if (a.size() < 3) return name + " wants X Y and at least one path";
      if (!(err = numbers(2, 0, "a screen coordinate")).empty()) return err;
      step.texts.assign(a.begin() + 2, a.end());
      return {};
    case Args::File:
      if (!(err = count(1, "a file name")).empty()) return err;
      step.texts.push_back(a[0]);
      return {};
  }
  return {};
}

}  // namespace

const char* stepName(StepKind kind) {
  // The pointer can serve as a C string because the names are views of whole string literals.
  for (const StepSpec& s : kSteps)
    if (s.kind == kind) return s.name.data();
  return "?";
}

bool splitArguments(std::string_view line, std::vector<std::string>& args, std::string& error) {
  args.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string arg;
    if (line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) {
          error = "a quote is not closed";
          return false;
        }
        if (line[i] == '"') {
          // A doubled quote stands for one: "a""b" in a script becomes a"b.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            arg += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        arg += line[i++];
      }
      // A "#" may touch the closing quote, since it starts a comment; other characters may not.
      if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        error = "a blank must follow the closing quote";
        return false;
      }
    } else {
      // A "#" ends an unquoted word even in its middle: "wait 5#0" reads as wait 5.
      while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          error = "a quote inside an argument; quote the whole argument";
          return false;
        }
        arg += line[i++];
      }
    }
    // An empty pair of quotes gets here too and counts as an argument, so a text step can be given
    // an empty text.
    args.push_back(std::move(arg));
  }
  return true;
}

ParsedScript parseScript(std::string_view source, std::string_view name) {
  ParsedScript result;
  if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
  // Blank and comment lines are counted too, so the number matches the line in the file.
  int lineNo = 0;
  std::vector<std::string> args;
  while (!source.empty() || lineNo == 0) {
    ++lineNo;
    auto nl = source.find('\n');
    std::string_view line = source.substr(0, nl);
    source = nl == std::string_view::npos ? std::string_view{} : source.substr(nl + 1);
    std::string error;
    auto fail = [&](const std::string& what) {
      // Steps already read are dropped, so a caller that sees an error has no half script to run.
      result.steps.clear();
      result.error = std::string(name) + ":" + std::to_string(lineNo) + ": " + what;
      return result;
    };
    if (!splitArguments(line, args, error)) return fail(error);
    if (args.empty()) continue;
    const StepSpec* desc = nullptr;
    for (const StepSpec& s : kSteps)
      if (s.name == args[0]) desc = &s;
    if (!desc) return fail("unknown step \"" + args[0] + "\"");
    Step step;
    step.kind = desc->kind;
    step.line = lineNo;
    args.erase(args.begin());
    if (!(error = readArguments(*desc, args, step)).empty()) return fail(error);
    result.steps.push_back(std::move(step));
  }
  return result;
}

}  // namespace boot
