/*
 * Turns failures into thrown RuntimeErrors and records trapped ones in Err(). raise() looks its
 * text up by number, while raiseIfFailed takes number and text together from the kernel.
 * resumeNext and onError catch only RuntimeError, so the EndProgram thrown by End() passes through
 * them to runProgram. Neither clears Err() on success, so an earlier error stays there until
 * Clear() or the next trapped one.
 */
#include "forms/runtime_error.h"

#include <array>
#include <utility>

namespace forms {
namespace {

struct Text {
  int number;
  const char* text;
};

// The file statements' texts (Out of memory among them) come from the kernel.
constexpr std::array<Text, 10> kTexts{{
    {rt::InvalidProcedureCall, "プロシージャの呼び出しが不正です。"},
    {rt::Overflow, "オーバーフローしました。"},
    {rt::SubscriptOutOfRange, "インデックスが有効範囲にありません。"},
    {rt::DivisionByZero, "0 で除算しました。"},
    {rt::TypeMismatch, "型が一致しません。"},
    {rt::ControlArrayElementMissing, "コントロール配列の要素が存在しません。"},
    {rt::InvalidPropertyValue, "プロパティの値が不正です。"},
    {rt::InvalidPropertyArrayIndex, "プロパティ配列のインデックスが不正です。"},
    {rt::FormAlreadyShown, "フォームは既に表示されています。モーダル表示はできません。"},
    {rt::InvalidPicture, "ピクチャが不正です。"},
}};

}  // namespace

std::string errorText(int number) {
  for (const Text& t : kTexts) {
    if (t.number == number) return t.text;
  }
  std::string_view fileText = kernel::runtimeErrorText(number);
  if (!fileText.empty()) return std::string(fileText);
  return "アプリケーション定義またはオブジェクト定義のエラーです。";
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorText(number)) {}

// The base class is initialised first and copies the text, so moving it into text_ afterwards
// leaves what() intact.
RuntimeError::RuntimeError(int number, std::string text)
    : std::runtime_error(text), number_(number), text_(std::move(text)) {}

void raise(int number) { throw RuntimeError(number); }

void raiseIfFailed(kernel::DosError e) {
  if (e == kernel::DosError::None) return;
  kernel::RuntimeError r = kernel::runtimeErrorFor(e);
  throw RuntimeError(r.number, std::string(r.text));
}

ErrObject& Err() {
  static ErrObject err;
  return err;
}

bool resumeNext(const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (const RuntimeError& e) {
    Err().Number = e.number();
    Err().Description = e.text();
    return false;
  }
}

bool onError(const std::function<void()>& body, const std::function<void(const RuntimeError&)>& handler) {
  try {
    body();
    return true;
  } catch (const RuntimeError& e) {
    // Err() is filled before the handler runs, so the handler can read it; a run-time error the
    // handler raises goes on to the caller.
    Err().Number = e.number();
    Err().Description = e.text();
    handler(e);
    return false;
  }
}

}  // namespace forms
