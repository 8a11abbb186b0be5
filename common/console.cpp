#include "common/console.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "common/encoding.h"
#include "common/textio.h"
#include "common/unicode.h"

namespace vp {
namespace {

// Control characters (a file name may hold any) are shown as \xNN, so that
// nothing a text brings can steer the terminal; tabs and line ends stay.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    int length;
    const std::uint32_t c = DecodeUtf8At(p, end, length);
    const bool control = (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c < 0xA0);  // C0, DEL and C1
    if (!control) {
      if (length > 1 || static_cast<unsigned char>(*p) < 0x80) {
        out.append(p, static_cast<std::size_t>(length));
      } else {
        AppendUtf8(c, out);  // a byte of no sequence, as its Windows-1252 character
      }
      p += length;
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[(c >> 4) & 15];
    out += kHex[c & 15];
    p += length;
  }
  return out;
}

std::string ForDisplay(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return Escaped(text);
}

// Standard output may be a pipe whose reader has gone, or a full disk: the
// first failure ends the command as an input/output error, later ones are quiet.
bool outputFailed = false;

void Print(const std::string& text, bool endLine) {
  if (outputFailed) return;
  std::string bytes = Escaped(text);
  if (endLine) bytes += '\n';
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    outputFailed = true;
    throw IoErrorFromErrno("Cannot write", "the progress to standard output");
  }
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
  const bool wasOpen = open_;
  open_ = true;
  Print(wasOpen ? "\n" + text : text, false);
}

void ProgressPrinter::Continue(const std::string& more) {
  open_ = true;
  Print(more, false);
}

void ProgressPrinter::Finish() {
  const bool wasOpen = open_;
  open_ = false;
  try {
    Print("", wasOpen);
  } catch (const IoError&) {
    // Finishing follows the command's end, whose status already tells.
  }
}

}  // namespace vp
