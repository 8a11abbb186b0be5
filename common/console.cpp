#include "common/console.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "common/encoding.h"

namespace vp {
namespace {

std::string ForDisplay(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return EncodeFrom1252(text, FileEncoding::Utf8);
}

void Print(const std::string& text) {
  const std::string bytes = EncodeFrom1252(text, FileEncoding::Utf8);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

}  // namespace

bool ConsoleQuestions::Ask(const std::string& text) {
  std::fflush(stdout);
  std::cerr << ForDisplay(text) << " [OK/Cancel] " << std::flush;
  bool ok = false;
  if (policy_ == AnswerPolicy::AlwaysOk) {
    ok = true;
  } else if (policy_ == AnswerPolicy::Terminal && ::isatty(STDIN_FILENO)) {
    std::string reply;
    std::getline(std::cin, reply);
    ok = !reply.empty() && (reply[0] == 'o' || reply[0] == 'O' || reply[0] == 'y' || reply[0] == 'Y');
    std::cerr << (ok ? "OK" : "Cancel") << "\n";
    if (!ok) cancelled_ = true;
    return ok;
  }
  std::cerr << (ok ? "OK" : "Cancel") << "\n";
  if (!ok) cancelled_ = true;
  return ok;
}

void ConsoleQuestions::Tell(const std::string& text) {
  std::fflush(stdout);
  std::cerr << ForDisplay(text) << "\n" << std::flush;
}

void ProgressPrinter::NewLine(const std::string& text) {
  if (open_) std::fputc('\n', stdout);
  Print(text);
  open_ = true;
}

void ProgressPrinter::Continue(const std::string& more) {
  Print(more);
  open_ = true;
}

void ProgressPrinter::Finish() {
  if (open_) std::fputc('\n', stdout);
  open_ = false;
  std::fflush(stdout);
}

}  // namespace vp
