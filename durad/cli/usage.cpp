// The usage --help prints and every usage error repeats.
#include <ostream>

#include "durad/cli/command.h"
#include "durad/cli/run_options.h"

namespace durad::cli {

namespace {

// One string, joined by the compiler from the adjacent literals, with line breaks and indentation
// set by hand. Unlike the run options, these commands have no table behind them, so a changed
// option or default must be changed here as well. For headwords and move the names basewrd1,
// headwords and basewrd4 repeat the starting values in Tool, whereas the test and count of move
// are what MoveCopyRequest starts with. The bars between --greater, --equal and --less reflect
// that Tool refuses two different ones together. The empty line at the end sets the run options
// apart.
constexpr const char* kCommands =
    "usage: durad-cli run [OPTIONS] INPUT...   (a text, a folder of texts, @FILE: a list of them)\n"
    "       durad-cli headwords [--from NAME] [--to NAME] [--list-dir DIR]   (defaults basewrd1, headwords)\n"
    "       durad-cli move [--from NAME] [--to NAME] [--greater|--equal|--less] [--count N]\n"
    "                      [--copy] [--headwords-only] [--family-totals] [--no-append] [--list-dir DIR]\n"
    "                      [--yes|--no]   moves the families whose count is equal to (greater than, less\n"
    "                      than) N (defaults basewrd1, basewrd4, equal to, 0); --copy and --headwords-only\n"
    "                      leave the source as it is, --family-totals tests a family's sum, --no-append\n"
    "                      replaces the destination; asks before it changes a list (--no only tells)\n"
    "       durad-cli recover [--list-dir DIR]   finishes a change of the lists a stopped run left\n"
    "       durad-cli undo [--list-dir DIR] [--yes|--no]   puts the lists back as they were before the\n"
    "                      last Update BaseWords, Move/Copy, Make Headword List or make-lists (10\n"
    "                      changes are kept); says so when a list was changed since\n"
    "       durad-cli make-lists --from DIR|FILE... [--size 1000] [--bands 10] [--lemmas FILE]\n"
    "                      [--dictionary NAME] [--language CODE|auto|none] [--min-range 1] [--to .]\n"
    "                      [--classes FILE] [--encoding E] [--yes|--no]\n"
    "                      lists made from a corpus: its families by frequency, --size a list,\n"
    "                      each family in K texts at least (README.txt says how they were made);\n"
    "                      --dictionary: a hunspell dictionary (de_DE, or a .dic file) gives the\n"
    "                      stems and the forms the corpus lacked (count 0); the table wins\n"
    "                      --language: the corpus is counted by the language's word rules,\n"
    "                      written beside the lists as wordrules.txt (default auto: the\n"
    "                      dictionary's, de of de_DE; none: the plain reading)\n"
    "                      asks before it replaces lists, and can be undone\n"
    "       durad-cli concord WORD|PATTERN|--family WORD [--width 40] [--sort text|left|right] [--tsv]\n"
    "                      [--list-dir DIR] [-n N] [--encoding E] [--list-encoding E]\n"
    "                      [--ignore-angle] [--no-rules] INPUT...\n"
    "                      each occurrence in its context: --width characters each side, the\n"
    "                      text and line; a PATTERN has * and ? (walk*); --family: every form\n"
    "                      of the word's family in lists 1 to N (default: all of --list-dir);\n"
    "                      --sort left/right: by the words before/after it; --tsv: a table\n"
    "       durad-cli --print-classes   the default character classes, as a durad.txt to start from\n"
    "\n"
    "Profiles texts against the baseword lists BASEWRD1.txt, BASEWRD2.txt, ... of the\n"
    "current directory (or of --list-dir DIR), like the Process Files button of the durad window.\n"
    "Exit status: 0 done; 3 done, but something left out; 1 refused, cancelled or an I/O error;\n"
    "2 a usage error; 128+N stopped by signal N. See man durad-cli.\n"
    "\n";

}  // namespace

// Writes the commands, then the heading, then the options from the table, so a new row in
// kRunOptions appears here without an edit. The caller chooses the stream, which lets the same
// text serve as requested help or follow an error.
void PrintUsage(std::ostream& out) {
  out << kCommands << "run options:\n";
  // Its lines are indented by two blanks, as is the one written after it, so they read as one
  // list. --help and --version are added by hand because they have no row in the table;
  // ParseRunArguments would report them as unknown options.
  PrintRunOptions(out);
  // Taken by main before any command sees its arguments.
  out << "  --help, --version\n";
}

}  // namespace durad::cli
