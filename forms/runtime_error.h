// Run-time errors of the forms run time: a failing statement throws one; the
// program traps it (resumeNext, onError) or lets it end the program.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/kernel/dos_error.h"

namespace forms {

namespace rt {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = kernel::rt::OutOfMemory;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int ControlArrayElementMissing = 340;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPropertyArrayIndex = 381;
constexpr int FormAlreadyShown = 400;
constexpr int InvalidPicture = 481;
}  // namespace rt

// The system's text for a run-time error number (CP932); a generic text for unknown numbers.
std::string errorText(int number);

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number);
  RuntimeError(int number, std::string text);
  int number() const { return number_; }
  const std::string& text() const { return text_; }

 private:
  int number_;
  std::string text_;
};

[[noreturn]] void raise(int number);
// Throws the run-time error a failing file or directory statement raises; does nothing for None.
void raiseIfFailed(kernel::DosError e);

// The program's view of the last trapped error.
struct ErrObject {
  int Number = 0;
  std::string Description;
  void Clear() {
    Number = 0;
    Description.clear();
  }
};
ErrObject& Err();

// On Error Resume Next for one statement: a run-time error is recorded in Err()
// and execution goes on. Returns true when the statement succeeded.
bool resumeNext(const std::function<void()>& statement);

// On Error GoTo: runs `body`; a run-time error stops it, is recorded in Err()
// and `handler` runs with it. Returns true when the body finished without error.
bool onError(const std::function<void()>& body, const std::function<void(const RuntimeError&)>& handler);

}  // namespace forms
