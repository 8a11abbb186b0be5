#include "common/console.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace vp {
namespace {

std::string ForDisplay(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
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
  std::fwrite(text.data(), 1, text.size(), stdout);
  open_ = true;
}

void ProgressPrinter::Continue(const std::string& more) {
  std::fwrite(more.data(), 1, more.size(), stdout);
  open_ = true;
}

void ProgressPrinter::Finish() {
  if (open_) std::fputc('\n', stdout);
  open_ = false;
  std::fflush(stdout);
}

}  // namespace vp
