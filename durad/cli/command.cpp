/*
 * Holds what durad-cli commands share: the answer policy, argument checks, and the frame that runs
 * a job on a lists folder and turns its outcome into an exit code. Answer flags must be taken
 * before WithLists, which builds its ConsoleView from the policy set by then.
 */
#include "durad/cli/command.h"

#include <climits>
#include <iostream>

#include "common/files.h"
#include "durad/run/run.h"

namespace durad::cli {

namespace {
vp::AnswerPolicy answers = vp::AnswerPolicy::Terminal;
}  // namespace

int Usage(const std::string& problem) {
  // The problem stays in sight: the whole usage is one --help away.
  std::cerr << "durad-cli: " << problem << "\n"
            << "Try 'durad-cli --help' for the options, or 'man durad-cli'.\n";
  return kUsageError;
}

bool TakeAnswerFlag(const std::string& argument) {
  if (argument == "--yes") {
    SetAnswers(vp::AnswerPolicy::AlwaysOk);
    return true;
  }
  if (argument == "--no") {
    SetAnswers(vp::AnswerPolicy::AlwaysCancel);
    return true;
  }
  return false;
}

void SetAnswers(vp::AnswerPolicy policy) { answers = policy; }

vp::AnswerPolicy Answers() { return answers; }

bool IsCount(const std::string& text) {
  std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
  // Ten digits at most keep std::stoll from overflowing; the range test below then refuses values
  // such as 2147483648. Empty text and a lone sign fail here too.
  if (text.size() == i || text.size() - i > 10 || text.find_first_not_of("0123456789", i) != std::string::npos) return false;
  const long long v = std::stoll(text);
  return v >= INT32_MIN && v <= INT32_MAX;
}

int WithLists(const std::string& listDir, const ListsJob& job) {
  if (!listDir.empty() && !vp::IsDirectory(listDir)) return Usage("--list-dir " + listDir + " is not a folder");
  ConsoleView window(answers);
  ListsFolder lists(window, vp::WithTrailingSlash(listDir.empty() ? vp::CurrentDirWithSlash() : listDir));
  bool done = false;
  try {
    done = job(window, lists.access());
  } catch (const vp::IoError& e) {
    // Ends the view's output before the error goes to stderr.
    window.FinishOutput();
    std::cerr << "durad-cli: " << e.what() << "\n";
    return kFailed;
  }
  window.FinishOutput();
  // Failure outranks omissions: kLeftOut is returned only for a job that succeeded.
  if (!done) return kFailed;
  return lists.leftOut() ? kLeftOut : kDone;
}

}  // namespace durad::cli
