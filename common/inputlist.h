// The texts a command line names. Each argument is one of:
//   a file, used as it is (a missing one too: the run reports it);
//   a folder: its plain files, hidden ones left out, no subfolders, in byte
//     order of their names;
//   "@FILE": a list of names, one a line (empty lines skipped), each taken as
//     an argument of its own, as from the current folder (a folder or a
//     pattern in it is expanded, a further "@" is not);
//   a pattern with * ? or [ ] that names no file: what it matches, in byte
//     order, as a shell would expand it (for more texts than a shell's
//     command line holds); a pattern that matches nothing stays as it is.
#pragma once

#include <string>
#include <vector>

namespace vp {

// The names of the texts, in order; false with `problem` set ("cannot read
// the list FILE: ...", "cannot read the folder DIR: ...") when a list or a
// folder cannot be read.
bool ExpandInputs(const std::vector<std::string>& args, std::vector<std::string>& texts, std::string& problem);

}  // namespace vp
