// Scripts: one step a line, run against the system as a person would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boot {

enum class StepKind {
  Idle,
  Wait,
  Pause,
  Move,
  Click,
  RightClick,
  DoubleClick,
  Drag,
  Key,
  Type,
  Drop,
  Menu,
  SysMenu,
  Press,
  Pick,
  DoublePick,
  ExpectBox,
  Start,
  Screenshot,
  Dump,
};

struct Step {
  StepKind kind = StepKind::Idle;
  int line = 0;
  std::vector<int> numbers;        // coordinates and milliseconds, in order
  std::vector<std::string> texts;  // system text in CP932; key names; host paths in UTF-8
};

struct ParsedScript {
  std::vector<Step> steps;
  std::string error;  // "NAME:LINE: what is wrong", empty on success
};

// The step's name as scripts write it.
const char* stepName(StepKind kind);

// `source` is UTF-8; `name` is used in error messages.
ParsedScript parseScript(std::string_view source, std::string_view name);

// Splits a line into arguments: blanks separate them, double quotes hold blanks
// ("" inside quotes is one quote), an unquoted "#" starts a comment.
// Returns false (with `error` set) on an unterminated quote.
bool splitArguments(std::string_view line, std::vector<std::string>& args, std::string& error);

}  // namespace boot
