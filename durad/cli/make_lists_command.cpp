// durad-cli make-lists: lists made from a corpus, in a folder of their own.
#include <iostream>
#include <stdexcept>
#include <string>

#include "common/charclass.h"
#include "common/encoding.h"
#include "common/files.h"
#include "common/text.h"
#include "common/textio.h"
#include "durad/basewords/languagerules.h"
#include "durad/basewords/makelists.h"
#include "durad/cli/command.h"
#include "durad/lemmas/dictionary.h"

namespace durad::cli {

// Makes word lists from a corpus and reports what was written. The loop collects the options into
// a MakeListsRequest, ranges are checked before any work starts, and MakeListsFromCorpus then
// counts the texts, asking through request.confirm before a change. Its result drives the report
// on standard output, and exceptions of the three caught types become a message on standard error
// and kFailed. A wrong command line ends in Usage instead, before any file is opened.
int MakeListsCommand(Args& args) {
  MakeListsRequest request;
  std::string classFile, dictionary, language;
  // Looks at the next argument before taking it, so on false nothing is consumed and the target
  // keeps its value. IsCount comes first because std::stoi throws on text that is no number.
  auto number = [&](int& into) {
    if (!args.more() || !IsCount(args.items[args.at])) return false;
    into = std::stoi(args.next());
    return true;
  };
  while (args.more()) {
    const std::string a = args.next();
    if (TakeAnswerFlag(a)) continue;
    // Takes every argument up to the next one that starts with "--": "--from a.txt b.txt --to out"
    // adds two texts. A name with a single dash is taken as a text, and a second --from adds to
    // the first.
    if (a == "--from") {
      while (args.more() && args.items[args.at].rfind("--", 0) != 0) request.from.push_back(args.next());
    } else if (a == "--size") {
      if (!number(request.size)) return Usage("--size needs a number of families");
    } else if (a == "--bands") {
      if (!number(request.bands)) return Usage("--bands needs a number of lists");
    } else if (a == "--min-range") {
      if (!number(request.minRange)) return Usage("--min-range needs a number of texts");
    } else if (a == "--lemmas" && args.more()) {
      request.lemmas = args.next();
    } else if (a == "--dictionary" && args.more()) {
      dictionary = args.next();
    } else if (a == "--language" && args.more()) {
      language = args.next();
      if (language != "none" && language != "auto" && !IsLanguageCode(language)) {
        return Usage("make-lists: --language takes a language's code, as fr or de (durad has word rules for " +
                     KnownLanguageCodes() + "), auto or none");
      }
    } else if (a == "--to" && args.more()) {
      request.to = args.next();
    } else if (a == "--classes" && args.more()) {
      classFile = args.next();
    } else if (a == "--encoding" && args.more()) {
      const auto e = vp::ParseReadEncoding(args.next());
      if (!e) return Usage("unknown encoding");
      request.encoding = *e;
    } else {
      return Usage("make-lists: unknown option " + a);
    }
  }
  if (request.from.empty()) return Usage("make-lists needs --from and the corpus");
  // Checked before anything is read or asked.
  if (request.size < 1 || request.minRange < 1) return Usage("make-lists: --size and --min-range must be at least 1");
  if (request.bands < 1 || request.bands > 64) return Usage("make-lists: --bands must be 1 to 64");
  // Settled after the loop because it depends on both --language and --dictionary, which may come
  // in either order.
  request.language = ListsLanguage(language, dictionary);
  ConsoleView window(Answers());
  // The callback holds window by reference, so window must outlive the call to
  // MakeListsFromCorpus.
  request.confirm = [&](const std::string& question) { return window.ConfirmChange(question, true); };
  try {
    const vp::CharClassTable classes = vp::LoadCharClassFile(classFile, vp::DefaultClasses::Durad);
    if (!dictionary.empty()) request.dictionary = OpenDictionary(dictionary);
    const MakeListsResult made = MakeListsFromCorpus(
        request, classes, [](const std::string& text) { std::cout << "Counting " << vp::DisplayName(text) << "\n"; });
    // Must come before the report, which calls made.written.back(): that is undefined on an empty
    // vector.
    if (made.cancelled) {
      std::cout << "Nothing was written\n";
      return kFailed;
    }
    std::cout << made.texts << " texts, " << made.tokens << " tokens, " << made.types << " types, " << made.families
              << " families\n";
    // perList[i] is the family count of the file written[i], so written needs at least as many
    // entries as perList.
    for (std::size_t i = 0; i < made.perList.size(); ++i) {
      std::cout << "Wrote " << vp::DisplayName(made.written[i]) << ": " << made.perList[i] << " families\n";
    }
    for (const std::string& removed : made.removed) {
      std::cout << "Removed " << vp::DisplayName(removed) << ", a list of the earlier set\n";
    }
    // Three cases: rules were written; a language was settled but no rules came of it; or no
    // language was settled, and nothing is said.
    if (!made.rules.empty()) {
      std::cout << "Wrote " << vp::DisplayName(made.rules) << ": the word rules of " << request.language
                << ", by which the corpus was counted\n";
    } else if (!request.language.empty()) {
      std::cout << "No word rules for " << request.language << " (durad has them for " << KnownLanguageCodes()
                << "): the texts are read by the character classes alone\n";
    }
    if (!made.rulesRemoved.empty()) {
      std::cout << "Removed " << vp::DisplayName(made.rulesRemoved) << ", the word rules of the earlier set\n";
    }
    // Either source can give lemmas, but the count of types without a stem is told only when a
    // dictionary was used.
    if (!request.lemmas.empty() || request.dictionary) {
      std::cout << made.typesWithLemma << " types (" << made.tokensWithLemma << " tokens) found a lemma";
      if (request.dictionary) {
        std::cout << "; " << made.typesUnknown << " types (" << made.tokensUnknown << " tokens) had no stem";
      }
      std::cout << "; " << made.unseen << " forms the corpus lacked were added with the count 0\n";
    }
    std::cout << "The lists cover " << vp::Fixed(made.coverage, 0, 2) << " % of the corpus's tokens; "
              << vp::DisplayName(made.written.back()) << " says how they were made\n";
    return kDone;
  } catch (const vp::IoError& e) {
    std::cerr << "durad-cli: " << vp::DisplayName(e.what()) << "\n";
    return kFailed;
  } catch (const std::invalid_argument& e) {
    // std::invalid_argument is a std::logic_error, so the std::runtime_error handler below would
    // not catch it, and without this one it would leave the command and end the program.
    std::cerr << "durad-cli: " << e.what() << "\n";  // a corpus that makes no lists: nothing was written
    return kFailed;
  } catch (const std::runtime_error& e) {
    std::cerr << "durad-cli: " << e.what() << "\n";  // a build without hunspell
    return kFailed;
  }
}

}  // namespace durad::cli
