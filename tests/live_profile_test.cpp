// The live profile of a text being written against the profile a real run
// gives the same text saved to a file: every figure of the summary table and
// every type of the profile, for the default lists (word rules, compounds,
// names, a dictionary) and for lists made to hold every hard case of loading
// (a headword twice, a word in two families, a stop list, switches off).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "durad/report/needs.h"
#include "durad/report/teach.h"
#include "durad/run/liveprofile.h"
#include "durad/run/run.h"
#include "durad/scan/textpass.h"
#include "durad/store/nodestore.h"
#include "tests/support/fake_view.h"
#include "tests/support/testutil.h"

using durad::LiveProfile;
using durad::LiveProfiler;
using durad::ProfileData;
using durad::ProfileType;
using durad::RunRequest;
using durad::RunResult;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

const std::string kSource = SOURCE_DIR;

// What the window hands a run, for lists in `folder`.
RunRequest WindowRequest(const std::string& folder, int lists, int known) {
  RunRequest r;
  r.settings.showsProfile = true;
  r.settings.knownLists = known;
  r.settings.threads = 3;
  durad::SettleSettings(r.settings);
  r.listsFolder = folder + "/";
  r.listCount = lists;
  return r;
}

// A run of `text` saved as the pane saves it, as Process Files makes it.
RunResult RunOfSaved(RunRequest request, const std::string& text, const TempDir& dir) {
  const std::string file = dir / "typed.txt";
  WriteFile(file, durad::LiveFileBytes(text, durad::LiveFileEncoding(request.settings.textEncoding)));
  request.inputs = {file};
  request.resultsFile = dir / "typed_durad.txt";
  testutil::FakeView view;
  RunResult result = durad::RunProfile(request, view);
  EXPECT_TRUE(result.outcome.ok()) << result.outcome.message;
  return result;
}

void ExpectSameTypes(const ProfileData& run, const ProfileData& live) {
  std::string onlyRun, onlyLive;
  for (const ProfileType& t : run.types) onlyRun += live.typeIndex.count(t.word) ? "" : " " + t.word;
  for (const ProfileType& t : live.types) onlyLive += run.typeIndex.count(t.word) ? "" : " " + t.word;
  ASSERT_EQ(run.types.size(), live.types.size()) << "run only:" << onlyRun << "; live only:" << onlyLive;
  for (std::size_t i = 0; i < run.types.size(); ++i) {
    const ProfileType& a = run.types[i];
    const ProfileType& b = live.types[i];
    SCOPED_TRACE(a.word);
    EXPECT_EQ(a.word, b.word);
    EXPECT_EQ(a.family, b.family);
    EXPECT_EQ(a.list, b.list);
    EXPECT_EQ(a.freq, b.freq);
    EXPECT_EQ(a.range, b.range);
    EXPECT_EQ(a.counts, b.counts);
    EXPECT_EQ(!a.nameIn.empty() && a.nameIn[0], !b.nameIn.empty() && b.nameIn[0]);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.unknown, b.unknown);
  }
}

// Everything the results file's summary and the window's Results show.
void ExpectSameProfile(const RunResult& run, const LiveProfile& live) {
  ASSERT_TRUE(live.ok()) << (live.problems.empty() ? "" : live.problems[0]);
  ASSERT_TRUE(run.profile);
  const durad::RunTotals& a = run.figures.totals;
  const durad::RunTotals& b = live.totals;
  EXPECT_EQ(a.totalTokens, b.totalTokens);
  EXPECT_EQ(a.tokensNotInLists, b.tokensNotInLists);
  EXPECT_EQ(a.totalTypes, b.totalTypes);
  EXPECT_EQ(a.totalFamilies, b.totalFamilies);
  EXPECT_EQ(run.figures.typesNotInLists, live.typesNotInLists);
  for (std::size_t l = 1; l <= durad::StopListNumber; ++l) {
    SCOPED_TRACE("list " + std::to_string(l));
    EXPECT_EQ(a.listTokens[l], b.listTokens[l]);
    EXPECT_EQ(a.listTypes[l], b.listTypes[l]);
    EXPECT_EQ(a.listFamilies[l], b.listFamilies[l]);
    EXPECT_EQ(a.listHeadwords[l], b.listHeadwords[l]);
    EXPECT_EQ(a.listMembers[l], b.listMembers[l]);
  }
  const ProfileData& p = *run.profile;
  const ProfileData& q = *live.profile;
  EXPECT_EQ(p.totalTokens, q.totalTokens);
  ASSERT_EQ(p.lists.size(), q.lists.size());
  for (std::size_t l = 1; l < p.lists.size(); ++l) {
    SCOPED_TRACE("profile list " + std::to_string(l));
    EXPECT_EQ(p.lists[l].tokens, q.lists[l].tokens);
    EXPECT_EQ(p.lists[l].types, q.lists[l].types);
    EXPECT_EQ(p.lists[l].families, q.lists[l].families);
  }
  EXPECT_EQ(p.offList.tokens, q.offList.tokens);
  EXPECT_EQ(p.offList.types, q.offList.types);
  EXPECT_EQ(p.stopList.tokens, q.stopList.tokens);
  EXPECT_EQ(p.stopList.types, q.stopList.types);
  EXPECT_EQ(p.listFamilies, q.listFamilies);
  EXPECT_EQ(p.fileTokens, q.fileTokens);
  EXPECT_EQ(p.fileTotals, q.fileTotals);
  EXPECT_EQ(p.nameLists, q.nameLists);
  EXPECT_EQ(p.marginalLists, q.marginalLists);
  EXPECT_EQ(p.dictionary, q.dictionary);
  EXPECT_EQ(p.dictionaryWanted, q.dictionaryWanted);
  EXPECT_EQ(p.heads[0].text, q.heads[0].text);
  EXPECT_EQ(p.heads[0].cut, q.heads[0].cut);
  ASSERT_EQ(p.diversity[0].has_value(), q.diversity[0].has_value());
  if (p.diversity[0]) {
    EXPECT_EQ(p.diversity[0]->mtld, q.diversity[0]->mtld);
    EXPECT_EQ(p.diversity[0]->mattr, q.diversity[0]->mattr);
  }
  ExpectSameTypes(p, q);
  // And so the same decisions: the coverage at the level and the words to teach.
  if (p.knownLists > 0) {
    ASSERT_TRUE(live.plan);
    const durad::TeachPlan plan = durad::PlanTeaching(p, 0, p.knownLists, p.teachAll);
    EXPECT_EQ(durad::TeachText(plan), durad::TeachText(*live.plan));
    EXPECT_EQ(durad::LevelText(p, plan, p.knownLists), durad::LevelText(q, *live.plan, q.knownLists));
    ASSERT_EQ(plan.families.size(), live.plan->families.size());
    for (std::size_t i = 0; i < plan.families.size(); ++i) EXPECT_EQ(plan.families[i].headword, live.plan->families[i].headword);
  }
}

std::string Head(const std::string& text, std::size_t bytes) { return text.substr(0, text.find('\n', bytes)); }

// Texts a teacher might type: every rule of the reading at work.
const char* const kTypedTexts[] = {
    "",
    "   \n\n",
    "The cat sat on the mat",
    "It's John's 21st-century X-ray: don't say goin' or nothin'. I-I-I won't!\n"
    "We'll meet Mr Smith at 3pm; smith works iron, Smith writes books.\n",
    "# a line the reader takes for a comment\n  #and this one\nWords after # stay words.\n",
    "<b>Tagged</b> words and a Supercalifragilisticexpialidociousnessity of thirty and more\n",
    "Naïve café owners in Zürich and Москва wrote “curly quotes” — and dashes – too.\n",
    "low-carbon father-to-be T-shirt well-known wage-worker zorblax-quux\n",
    "Line one\r\nLine two\rstill two\nLine three without an end",
};

TEST(LiveProfile, TypedTextsGiveTheProfileOfTheirSavedFile) {
  TempDir dir;
  const RunRequest request = WindowRequest(kSource + "/lists", 12, 3);
  LiveProfiler live;
  live.Follow(request);
  for (const char* text : kTypedTexts) {
    SCOPED_TRACE(text);
    ExpectSameProfile(RunOfSaved(request, text, dir), live.Profile(text));
  }
}

TEST(LiveProfile, ExampleTextsGiveTheProfileOfTheirSavedFile) {
  TempDir dir;
  const RunRequest request = WindowRequest(kSource + "/lists", 12, 2);
  LiveProfiler live;
  live.Follow(request);
  for (const auto& entry : std::filesystem::directory_iterator(kSource + "/examples/texts")) {
    SCOPED_TRACE(entry.path().string());
    const std::string text = Head(ReadFile(entry.path().string()), 40000);
    ExpectSameProfile(RunOfSaved(request, text, dir), live.Profile(text));
  }
  const std::string russian = Head(ReadFile(kSource + "/examples/russian/texts/love.txt"), 20000);
  ExpectSameProfile(RunOfSaved(request, russian, dir), live.Profile(russian));
}

// Lists with every case loading decides: FOUR is a headword of lists 1 and
// 2; SEVEN a member of two families; EIGHT both a member of list 1 and a
// headword of list 3; CAT a headword twice in one list; THE a stop word and
// a headword; the word rules count compounds.
void WriteHardLists(const TempDir& dir) {
  WriteFile(dir / "BASEWRD1.txt", testutil::Crlf({"THE", "\tTHEY", "ONE 5", "\tONES", "\tSEVEN", "\tEIGHT", "FOUR",
                                                  "\tFOURS", "CAT", "\tCATS", "CAT", "\tKITTEN", "SAT", "# a comment",
                                                  "\tSITS"}));
  WriteFile(dir / "BASEWRD2.txt", testutil::Crlf({"FOUR", "\tFOURTH", "TWO", "\tSEVEN", "\tTWOS", "CARBON", "\tCARBONS", "MAT"}));
  WriteFile(dir / "BASEWRD3.txt", testutil::Crlf({"EIGHT", "\tEIGHTS", "\tNINE", "LOW", "\tLOWER", "FATHER", "TIGER"}));
  WriteFile(dir / "BASEWRD4.txt", testutil::Crlf({"ZEBRA", "\tZEBRAS", "ALPHA", "\tTHEY"}));
  WriteFile(dir / "wordrules.txt", "compounds\nfunction-words THE OF TO BE\n");
  WriteFile(dir / "stop.txt", testutil::Crlf({"the", "of", "zorblax"}));
}

const char* const kHardText =
    "The cat sat on the mat. Four cats, four kittens and one tiger sat; the fourth sits.\n"
    "Seven eight nine eights ones twos. They sat with Zorblax of the low-carbon father-to-be.\n"
    "Zebras and an alpha zebra met Quentin, and Quentin met zebras.\n";

TEST(LiveProfile, EveryCaseOfLoadingGivesTheProfileOfARun) {
  TempDir dir;
  WriteHardLists(dir);
  struct Case {
    const char* what;
    bool stop, base2, ignoreAngle;
    int known;
    vp::ReadEncoding texts;
  } cases[] = {
      {"plain", false, true, false, 0, vp::ReadEncoding::Auto},
      {"a stop list", true, true, false, 2, vp::ReadEncoding::Auto},
      {"list 2 off", false, false, false, 1, vp::ReadEncoding::Auto},
      {"list 2 off with a stop list", true, false, true, 1, vp::ReadEncoding::Utf8},
      {"texts in Windows-1252", true, true, false, 4, vp::ReadEncoding::Windows1252},
      {"texts in UTF-16", false, true, false, 3, vp::ReadEncoding::Utf16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRequest request = WindowRequest(dir.path(), 4, c.known);
    request.settings.useStopList = c.stop;
    request.stopList = dir / "stop.txt";
    request.settings.base2On = c.base2;
    request.settings.ignoreAngle = c.ignoreAngle;
    request.settings.textEncoding = c.texts;
    durad::SettleSettings(request.settings);
    LiveProfiler live;
    live.Follow(request);
    for (const std::string& text : {std::string(kHardText), std::string(kHardText) + "Façade <b>naïve</b> Ünïcödé\n"}) {
      const LiveProfile profile = live.Profile(text);
      ExpectSameProfile(RunOfSaved(request, text, dir), profile);
    }
    // Saved in the encoding the texts are read in, the text reads as it was typed.
    const LiveProfile accents = live.Profile("Façade naïve Ünïcödé");
    ASSERT_TRUE(accents.ok());
    EXPECT_EQ(accents.profile->types.size(), 3u);
    EXPECT_EQ(accents.profile->typeIndex.count("NAÏVE"), 1u);
  }
}

// A text longer than a pass's batch: where a batch begins, a capital tells
// nothing, so ZORBLAX, written with one only there, is no name; a line later
// it is one.
TEST(LiveProfile, ALongTextIsReadInTheBatchesOfARun) {
  TempDir dir;
  const std::string line = "and then " + std::string(89, 'a') + "\n";  // 98 bytes trimmed
  std::string filler;
  for (std::size_t bytes = 0; bytes < durad::kTextBatchBytes; bytes += line.size() - 1) filler += line;
  const RunRequest request = WindowRequest(kSource + "/lists", 12, 3);
  LiveProfiler live;
  live.Follow(request);
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "a line after the batch's start" : "at the batch's start");
    const std::string text = filler + (later ? line : "") + "Zorblax came and went\n";
    const LiveProfile profile = live.Profile(text);
    ExpectSameProfile(RunOfSaved(request, text, dir), profile);
    const auto at = profile.profile->typeIndex.find("ZORBLAX");
    ASSERT_NE(at, profile.profile->typeIndex.end());
    EXPECT_EQ(profile.profile->types[at->second].name, later);
    EXPECT_TRUE(profile.profile->heads[0].cut);
  }
}

TEST(LiveProfile, ListsAreReadAgainOnlyWhenTheyChange) {
  TempDir dir;
  WriteHardLists(dir);
  RunRequest request = WindowRequest(dir.path(), 4, 0);
  LiveProfiler live;
  EXPECT_TRUE(live.Follow(request));
  EXPECT_FALSE(live.Follow(request));
  request.settings.knownLists = 2;  // a level is no other list
  EXPECT_FALSE(live.Follow(request));
  EXPECT_EQ(live.Profile("cat").profile->knownLists, 2);
  // A list written anew (a newer time or another size), a file that appears,
  // another count of lists: each is read.
  WriteFile(dir / "BASEWRD4.txt", testutil::Crlf({"ZEBRA", "\tZEBRAS", "QUENTIN", "ALPHA", "\tTHEY"}));
  EXPECT_TRUE(live.Follow(request));
  EXPECT_FALSE(live.Follow(request));
  ExpectSameProfile(RunOfSaved(request, kHardText, dir), live.Profile(kHardText));
  WriteFile(dir / "durad.txt", "A 2\nB 2\n");
  EXPECT_TRUE(live.Follow(request));
  request.listCount = 3;
  EXPECT_TRUE(live.Follow(request));
  EXPECT_FALSE(live.Follow(request));
  request.settings.listEncoding = vp::ReadEncoding::Windows1252;
  EXPECT_TRUE(live.Follow(request));
}

TEST(LiveProfile, WhatARunRefusesIsSaidInItsWords) {
  TempDir dir;
  WriteHardLists(dir);
  struct Case {
    const char* what;
    int lists, known;
  } cases[] = {{"a list missing", 5, 0}, {"a level beyond the lists", 4, 6}, {"more than 64 lists", 65, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunRequest request = WindowRequest(dir.path(), c.lists, c.known);
    LiveProfiler live;
    live.Follow(request);
    const LiveProfile profile = live.Profile(kHardText);
    EXPECT_FALSE(profile.ok());
    ASSERT_FALSE(profile.problems.empty());
    const std::string file = dir / "typed.txt";
    WriteFile(file, kHardText);
    request.inputs = {file};
    request.resultsFile = dir / "typed_durad.txt";
    testutil::FakeView view;
    const RunResult run = durad::RunProfile(request, view);
    EXPECT_EQ(run.outcome.kind, durad::RunOutcome::Kind::Refused);
    EXPECT_EQ(profile.problems[0], run.outcome.message);
  }
}

// A mark and Latin-1 text as UTF-16LE.
std::string Utf16(const std::string& mark, const std::string& latin1) {
  std::string out = mark;
  for (const char c : latin1) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(LiveProfile, SavingWritesTheFileTheProfileReads) {
  TempDir dir;
  const std::string text = "Naïve line one\nline two\n";  // "ï" decomposed below: the file is in NFC
  const std::string decomposed = "Nai\xCC\x88ve line one\nline two\n";
  struct Case {
    vp::FileEncoding encoding;
    std::string bytes;
  } cases[] = {
      {vp::FileEncoding::Utf8, "Na\xC3\xAFve line one\r\nline two\r\n"},
      {vp::FileEncoding::Windows1252, "Na\xEFve line one\r\nline two\r\n"},
      {vp::FileEncoding::Utf16Le, Utf16("\xFF\xFE", "Na\xEFve line one\r\nline two\r\n")},
  };
  for (const Case& c : cases) {
    const std::string file = dir / "saved.txt";
    EXPECT_EQ(durad::SaveLiveText(file, decomposed, c.encoding), "");
    EXPECT_EQ(ReadFile(file), c.bytes);
    EXPECT_EQ(durad::LiveFileBytes(text, c.encoding), c.bytes);
  }
  EXPECT_EQ(durad::LostCharacters("Москва café", vp::FileEncoding::Windows1252), 6u);
  EXPECT_EQ(durad::LostCharacters("Москва café", vp::FileEncoding::Utf8), 0u);
  // Never into a folder, nor over a file of several names.
  EXPECT_NE(durad::SaveLiveText(dir.path(), text, vp::FileEncoding::Utf8), "");
  WriteFile(dir / "a.txt", "kept");
  ASSERT_EQ(::link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
  EXPECT_NE(durad::SaveLiveText(dir / "b.txt", text, vp::FileEncoding::Utf8), "");
  EXPECT_EQ(ReadFile(dir / "a.txt"), "kept");
}

// Profiling writes nothing: no scratch or store file in the lists' folder,
// the texts' folder or the current one.
TEST(LiveProfile, ProfilingWritesNoFile) {
  TempDir lists, here;
  WriteHardLists(lists);
  const std::vector<std::string> before = testutil::ListDir(lists.path());
  const testutil::InDir in(here.path());
  LiveProfiler live;
  live.Follow(WindowRequest(lists.path(), 4, 2));
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "word" + std::to_string(i) + " the cat sat\n";
  EXPECT_TRUE(live.Profile(text).ok());
  EXPECT_EQ(testutil::ListDir(lists.path()), before);
  EXPECT_TRUE(testutil::ListDir(here.path()).empty());
}

// The pane's store holds records past the cache in memory: a text of more
// types than the cache holds is still counted without a file in any folder.
TEST(LiveProfile, TheStoreInMemorySpillsIntoNoFolder) {
  TempDir here;
  const testutil::InDir in(here.path());
  durad::NodeStore store;
  store.OpenStoreInMemory();
  durad::WordNode node = durad::BlankNode();
  node.setWord("PAST");
  node.freq = 7;
  const std::int32_t past = durad::CACHE_LIMIT + 5;
  store.nodecount = past;
  store.WriteNode(past, node);
  EXPECT_EQ(store.Node(past, "test").freq, 7);
  EXPECT_EQ(store.accesses.DiskWrites, 1);
  char target[256] = {};
  const std::string fd = "/proc/self/fd/" + std::to_string(store.descriptor());
  ASSERT_GT(::readlink(fd.c_str(), target, sizeof target - 1), 0);
  EXPECT_EQ(std::string(target).rfind("/memfd:", 0), 0u) << target;
  EXPECT_TRUE(testutil::ListDir(here.path()).empty());
}

TEST(LiveProfile, EasierWordsAreOfferedForEachFamilyToTeach) {
  TempDir dir;
  WriteHardLists(dir);
  LiveProfiler live;
  live.Follow(WindowRequest(dir.path(), 4, 1));
  live.SetEasierWords([](const std::string& headword, int known) {
    return headword == "ZEBRA" && known == 1 ? std::vector<std::string>{"CAT"} : std::vector<std::string>{};
  });
  const LiveProfile profile = live.Profile(kHardText);
  ASSERT_TRUE(profile.plan);
  ASSERT_EQ(profile.easier.size(), profile.plan->families.size());
  bool offered = false;
  for (std::size_t i = 0; i < profile.easier.size(); ++i) {
    const bool zebra = profile.plan->families[i].headword == "ZEBRA";
    EXPECT_EQ(profile.easier[i], zebra ? std::vector<std::string>{"CAT"} : std::vector<std::string>{});
    offered |= zebra;
  }
  EXPECT_TRUE(offered);
}

}  // namespace
