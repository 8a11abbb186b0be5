#include "durad/report/report.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "common/filesystem.h"
#include "common/heap.h"
#include "common/text.h"
#include "common/unicode.h"
#include "durad/report/htmlreport.h"
#include "durad/report/listwriters.h"
#include "durad/report/needs.h"
#include "durad/report/profiledata.h"
#include "durad/report/marktexts.h"
#include "durad/report/sort.h"
#include "durad/report/teach.h"
#include "durad/report/reportrun.h"

namespace durad {
namespace {

// Indexed by list number less one, so it serves lists 1 to 10 only; callers use digits above that.
const char* const kNames[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};

std::string Capitalised(int list) {
  std::string name = kNames[list - 1];
  // In ASCII a small letter lies 32 above its capital: 'o' is 111 and 'O' is 79. It holds because
  // every name starts with a small letter.
  name[0] = static_cast<char>(name[0] - 32);
  return name;
}


void WriteSummaryTable(const ReportRun& run, ReportFiles& files) {
  vp::ReplacementFile& out = files.results;
  RunTotals& t = run.totals;
  for (int l = 1; l <= run.place.listCount; ++l) {
    const auto i = static_cast<std::size_t>(l);
    out.Line(SummaryRowLabel(l) + vp::RightAlign(t.listTokens[i], 8) + "/" + WritePercent(t.listTokens[i], t.totalTokens) +
             std::string(8, ' ') + vp::RightAlign(t.listTypes[i], 8) + "/" + WritePercent(t.listTypes[i], t.totalTypes) +
             std::string(8, ' ') + vp::RightAlign(t.listFamilies[i], 8));
  }
  out.Line("not in the lists" + std::string(7, ' ') + vp::RightAlign(t.tokensNotInLists, 8) + "/" +
           WritePercent(t.tokensNotInLists, t.totalTokens) + std::string(8, ' ') +
           vp::RightAlign(run.words.typesNotInLists, 8) + "/" + WritePercent(run.words.typesNotInLists, t.totalTypes) +
           std::string(10, ' ') + "?????");
  out.Line();
  out.Line("Total" + std::string(18, ' ') + vp::RightAlign(t.totalTokens, 8) + std::string(13, ' ') +
           vp::RightAlign(t.totalTypes, 8) + std::string(13, ' ') + vp::RightAlign(t.totalFamilies, 8));
}

void DeriveTotals(ReportRun& run) {
  RunTotals& t = run.totals;
  long long families = 0, types = 0, tokens = 0;
  for (int l = 1; l <= run.place.listCount; ++l) {
    const auto i = static_cast<std::size_t>(l);
    families += t.listFamilies[i];
    types += t.listTypes[i];
    tokens += t.listTokens[i];
  }
  t.totalFamilies = families;
  t.totalTypes = types + run.words.typesNotInLists;
  t.tokensNotInLists = t.totalTokens - tokens - t.listTokens[StopListNumber];
  t.totalTokens -= t.listTokens[StopListNumber];
}

void WriteListSections(ReportRun& run, ReportFiles& files) {
  const RunSettings& s = run.settings;
  vp::TextWriter& out = files.listFile;
  const bool forms = run.settings.forms;
  ForestEntries types, families;
  if (s.anyBaseOn) {
    for (int l = 1; l <= 3; ++l) {
      if (s.ListOn(l) && forms) {
        out.Line(TypeSectionTitle(l));
        WriteTypeList(run, out, l, types);
      }
    }
    if (forms) {
      for (int l = 4; l <= run.place.listCount; ++l) {
        out.Line(TypeSectionTitle(l));
        WriteTypeList(run, out, l, types);
      }
    }
    out.Line();
    out.Line("LIST OF FAMILY GROUPS");
    out.Line();
    for (int l = 1; l <= std::max(3, run.place.listCount); ++l) {
      if (!s.ListOn(l)) continue;
      out.Write(vp::PadRight(FamilySectionTitle(l), 30));
      WriteFamilyList(run, out, l * 100, families);
    }
  }
  if (s.listOthers) {
    out.Line();
    out.Line("Types Not Found In Any List");
    WriteTypeList(run, out, NoListNumber, types);
    out.Line();
  }
}

void WriteRangeRows(const ReportRun& run, ReportFiles& files, const std::vector<std::int64_t>& table) {
  const int last = std::min(run.place.fileNumber, static_cast<int>(table.size()) - 1);
  for (int r = 1; r <= last; ++r) {
    const auto count = table[static_cast<std::size_t>(r)];
    if (count == 0) continue;
    files.results.Line(vp::RightAlign(count, 6) + "\tWords appear in " + vp::RightAlign(r, 2) + " input files");
  }
}

// The work file holds whole lines of UTF-8, so its bytes go over as they are,
// cut after a line end so that no character is split between two writes.
void CopyListSections(ReportFiles& files) {
  files.listFile.Close();
  const int fd = ::dup(files.listFd);
  if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    if (fd >= 0) vp::Files().Close(fd);
    throw vp::IoErrorFromErrno("Cannot read", kListWorkFile);
  }
  std::string block, rest;
  std::vector<char> buffer(1 << 18);
  for (;;) {
    const ssize_t n = vp::Files().Read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      vp::Files().Close(fd);
      errno = error;
      throw vp::IoErrorFromErrno("Cannot read", kListWorkFile);
    }
    if (n == 0) break;
    block.assign(rest);
    block.append(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t cut = block.rfind('\n') + 1;  // 0 when no line ends here
    rest.assign(block, cut, std::string::npos);
    block.resize(cut);
    files.results.Write(block);
  }
  vp::Files().Close(fd);  // read whole: what the close says changes nothing of it
  if (!rest.empty()) files.results.Line(rest);
}

void WriteStatistics(const ReportRun& run, ReportFiles& files, std::int32_t elapsedSeconds) {
  const NodeStore& store = run.words.store;
  const long long secs = elapsedSeconds;
  const long long unique = run.words.uniqueWords;
  auto stat = [&](const char* label, const std::string& value) { files.results.Line(vp::PadRight(label, 38) + value); };
  auto w12 = [](long long v) { return vp::RightAlign(v, 12); };
  stat("Number of cache nodes read: ", w12(store.accesses.CacheReads));
  stat("Number of cache nodes written: ", w12(store.accesses.CacheWrites));
  stat("Number of disk nodes read: ", w12(store.accesses.DiskReads));
  stat("Number of disk nodes written: ", w12(store.accesses.DiskWrites));
  stat("Number of nodes per second, ", w12((store.accesses.DiskReads + store.accesses.DiskWrites) / secs));
  stat("Total Number of words, ", w12(run.totals.totalTokens));
  stat("Number of words per second, ", w12(run.totals.totalTokens / secs));
  stat("Number of unique words in tree, ", w12(unique));
  stat("Number of unique words per second, ", w12(unique / secs));
  stat("Memory used, ", vp::Fixed(static_cast<double>(vp::HeapInUse()) / 1048576.0, 12, 2) + " MB");
  stat("Size of node, ", w12(static_cast<long long>(kNodeSizeInResults)) + " bytes");
  stat("Memory used by nodes, ", vp::Fixed(static_cast<double>(unique) * static_cast<double>(kNodeSizeInResults) / 1048576.0, 12, 2) + " MB");
}

}  // namespace

std::vector<std::string> RunInputs(const ReportRun& run, const std::vector<std::string>& all) {
  const auto done = static_cast<std::size_t>(std::max(run.place.fileNumber, 0));
  if (run.settings.batchFiles) return {all.at(done - 1)};
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(done, all.size()))};
}

namespace {

// The vocabulary the texts need, in the log only: the results file's lines
// stay as they are. At a learners' level, what to teach goes into the results
// file's log too.
void LogVocabularyNeeded(const ReportRun& run, const ProfileData& p, const TeachPlans* plans, ReportFiles& files) {
  for (const std::string& problem : p.listsProblems) logline(run.log, problem, "WARNING", 0);
  if (p.totalTokens <= 0) return;
  logline(run.log, "Vocabulary needed: " + NeededText(NeededFor(CoverageOfAll(p), p)), "", 0);
  if (p.files.size() > 1) {
    for (std::size_t f = 0; f < p.files.size(); ++f) {
      logline(run.log, "  " + p.files[f] + ": " + NeededText(NeededFor(CoverageOfFile(p, f), p)), "", 0);
    }
  }
  if (p.knownLists <= 0) return;
  run.log.CopyTo(&files.results);
  auto level = [&](const std::string& name, std::size_t file) {
    TeachPlan scratch;
    const TeachPlan& plan = PlanOf(p, file, plans, scratch);
    std::string line = "Learners know lists 1 to " + std::to_string(p.knownLists) + ": " + name + ": " +
                       LevelText(p, plan, p.knownLists) + "; " + TeachText(plan);
    if (!plan.nameWords.empty()) line += "; names in the text: " + std::to_string(plan.nameWords.size());
    if (!plan.checkWords.empty()) {
      line += "; words to check: " + std::to_string(plan.checkWords.size()) + (p.teachAll ? " (taught)" : "");
    }
    logline(run.log, line, "", 0);
  };
  if (p.files.size() > 1) level("all texts", kAllTexts);
  for (std::size_t f = 0; f < p.files.size(); ++f) level(p.files[f], f);
  if (p.dictionaryWanted.empty()) {
    logline(run.log, "Words to check: none set apart, the lists name no dictionary (lists.txt)", "", 0);
  } else if (p.dictionary.empty()) {
    logline(run.log, "Words to check: none set apart, no dictionary at hand (" + p.dictionaryWanted + ")", "", 0);
  }
  run.log.CopyTo(nullptr);
}

// The tables of ranges and the list sections, in the encoding the texts
// asked for: every text has been read, so the encoding is known, and the bulk
// of the file is written in it, not converted afterwards.
void WriteResultsBody(ReportRun& run, ReportFiles& files) {
  files.results.Reencode(vp::ResultsFileEncoding(run.settings.resultsEncoding, run.place.unicodeRead));
  if (run.settings.listOthers || run.settings.forms) {
    files.results.Line("Table of Ranges: Types");
    files.results.Line();
    WriteRangeRows(run, files, run.totals.TypeDuradTab);
    files.results.Line();
  }
  files.results.Line("Table of Ranges: Families");
  files.results.Line();
  WriteRangeRows(run, files, run.totals.FamDuradTab);
  files.results.Line();
  files.results.Line();
  CopyListSections(files);
}

// How long the run took, then the store's statistics; the seconds (at least 1) are returned.
std::int32_t WriteTimeAndStatistics(const ReportRun& run, ReportFiles& files) {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - run.place.startTime);
  const auto seconds = static_cast<std::int32_t>(elapsed.count() < 1 ? 1 : elapsed.count());
  files.results.Line();
  std::string text = "time taken was : ";
  timetext(seconds, text);
  logline(run.log, text, "", 0);
  files.results.Line();
  WriteStatistics(run, files, seconds);
  return seconds;
}

// The reports beside the results file, each complete on disk. They only read
// the profile: each is made on a thread of its own, and written in this order
// once made.
std::vector<std::unique_ptr<vp::ReplacementFile>> MakeReports(const ReportRun& run, const ProfileData& profile,
                                                              const TeachPlans* plans) {
  std::vector<std::pair<std::string, std::future<std::string>>> bodies;
  auto make = [&](const char* suffix, auto body) { bodies.emplace_back(suffix, std::async(std::launch::async, body)); };
  if (run.settings.htmlReport) make(".html", [&] { return HtmlReport(profile, run.classes, plans); });
  if (run.settings.csvTable) {
    make(".csv", [&] { return TidyTable(profile); });
    make("_texts.csv", [&] { return TextsTable(profile, plans); });
  }
  if (run.settings.knownLists > 0) make("_preteach.csv", [&] { return PreteachTable(profile, plans); });
  // Every thread is waited for before anything it reads goes, a failure's included.
  for (auto& body : bodies) body.second.wait();
  std::vector<std::unique_ptr<vp::ReplacementFile>> reports;
  for (auto& [suffix, body] : bodies) {
    auto file = std::make_unique<vp::ReplacementFile>();
    file->Begin(ReportName(run.place.resultsFileName, suffix), vp::FileEncoding::Utf8);
    file->Write(body.get());
    file->Finish();
    reports.push_back(std::move(file));
  }
  return reports;
}

void CloseResults(ReportRun& run, ReportFiles& files, const std::vector<std::string>& all, ProfileData* keep,
                  ReportOutput& out) {
  WriteResultsBody(run, files);
  out.elapsedSeconds = WriteTimeAndStatistics(run, files);
  const bool preteaches = run.settings.knownLists > 0;
  std::optional<ProfileData> collected;
  if (run.settings.keepFamilies && (run.settings.htmlReport || run.settings.csvTable || preteaches || keep)) {
    collected = CollectProfile(run, RunInputs(run, all));
  }
  // The words to teach, worked out once for the log and every file.
  std::optional<TeachPlans> plans;
  if (collected && preteaches) plans = PlanEveryText(*collected);
  const TeachPlans* const plansOf = plans ? &*plans : nullptr;
  // Every run with lists says what its texts need, reports or not: without
  // them only the tokens by list are counted, which costs one pass over the store.
  if (collected || run.settings.anyBaseOn) {
    // Shown in the log, not written into the results file, whose lines stay as they are.
    run.log.CopyTo(nullptr);
    // The profile itself when there is one: `collected ? *collected : CollectCoverage(...)` would copy it.
    if (collected) {
      LogVocabularyNeeded(run, *collected, plansOf, files);
    } else {
      LogVocabularyNeeded(run, CollectCoverage(run, RunInputs(run, all)), plansOf, files);
    }
    run.log.CopyTo(&files.results);
  }
  logline(run.log, "", "", 1);
  logline(run.log, "...Finished", "", 0);
  run.log.CopyTo(nullptr);
  // The report and the tables are complete on disk before anything replaces an earlier file.
  if (collected) {
    out.reports = MakeReports(run, *collected, plansOf);
    plans.reset();  // they point into the profile
    if (keep) *keep = std::move(*collected);
  }
  files.results.Finish(vp::ResultsFileEncoding(run.settings.resultsEncoding, run.place.unicodeRead));
}

}  // namespace

// Appends to `text` without clearing it. 3725 gives "3725 Seconds or 1 Hour 2 Minutes 5 Seconds ".
// The comparisons are strict: 60 stays "60 Seconds", and 3600 is broken down as 60 minutes, not 1
// hour.
void timetext(std::int64_t n, std::string& text) {
  text += std::to_string(n) + " Seconds";
  if (n <= 60) return;
  text += " or ";
  if (n > 86400) {
    text += std::to_string(n / 86400) + " Days ";
    n %= 86400;
  }
  if (n > 3600) {
    const auto hours = n / 3600;
    text += std::to_string(hours) + (hours > 1 ? " Hours " : " Hour ");
    n %= 3600;
  }
  if (n > 60) {
    const auto minutes = n / 60;
    text += std::to_string(minutes) + (minutes > 1 ? " Minutes " : " Minute ");
    n %= 60;
  }
  text += std::to_string(n) + " Seconds ";
}

std::string SummaryRowLabel(int list) {
  // 23 columns is also the width of the other rows' labels, such as "not in the lists" with its 7
  // blanks.
  if (list <= 10) return vp::PadRight(kNames[list - 1], 23);
  return std::to_string(list) + std::string(18, ' ');
}

// List 3 gives "Types Found In Base List Three", list 12 gives "Types Found In Base List 12".
std::string TypeSectionTitle(int list) {
  return "Types Found In Base List " + (list <= 10 ? Capitalised(list) : std::to_string(list));
}

std::string FamilySectionTitle(int list) {
  // "BASE 11FAMILIES", without the blank, is how the title has always read: kept so that results compare.
  if (list > 10) return "BASE " + std::to_string(list) + "FAMILIES";
  return "BASE " + vp::Upper(kNames[list - 1]) + " FAMILIES";
}

ReportOutput writereport(ReportRun& run, ReportFiles& files, const std::vector<std::string>& inputs,
                         ProfileData* keep) {
  if (run.settings.sortByFreq || run.settings.sortByRange) SortStore(run);
  files.results.Line();
  files.results.Line();
  files.results.Line("WORD LIST" + std::string(16, ' ') + "TOKENS/%" + std::string(13, ' ') + "TYPES/%" +
                   std::string(13, ' ') + "FAMILIES");
  files.results.Line();
  if (run.settings.useStopList) run.totals.totalTokens -= ProcessStopWords(run.words, run.stopList.words);
  DeriveTotals(run);
  WriteSummaryTable(run, files);
  files.results.Line();
  files.results.Line();
  files.results.Line();
  logline(run.log, "", "", 0);
  for (int l = 1; l <= run.place.listCount; ++l) {
    const std::string file = "Number of BASEWRD" + std::to_string(l) + ".txt";
    const auto i = static_cast<std::size_t>(l);
    logline(run.log,
            file + " types: " + std::to_string(run.totals.listMembers[i] + run.totals.listHeadwords[i]) + "  " + file +
                " families: " + std::to_string(run.totals.listHeadwords[i]),
            "", 0);
  }
  files.results.Line();
  WriteListSections(run, files);
  ReportOutput out;
  CloseResults(run, files, inputs, keep, out);
  return out;
}

}  // namespace durad
