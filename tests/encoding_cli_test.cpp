// One typographic text and its lists stored in each encoding give the same
// profile, marked text, rewritten lists and word counts once decoded. The
// Unicode outputs are decoded by iconv, independently of the programs' reader.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>

#include "common/encoding.h"
#include "tests/support/testutil.h"

using testutil::MaskVolatile;
using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WithDirMarked;
using testutil::WriteFile;
using vp::FileEncoding;

namespace {

// Windows-1252: curly quotes and apostrophes, dashes, accents, the euro sign.
const std::string kText =
    "\x93The caf\xE9 doesn\x92t close,\x94 she said \x97 it\x92s open\x85\n"
    "Cr\xE8me br\xFBl\xE9\x65 costs \x80\x35; the na\xEFve man\x92s r\xE9sum\xE9 is long \x96 very long.\n"
    "The caf\xE9 is open and the man is na\xEFve.\n";
const std::string kList1 = "THE\nIS\nOPEN\n\tOPENS\nCAF\xC9\n\tCAF\xC9S\n";
const std::string kList2 = "MAN\n\tMEN\nLONG\nCR\xC8ME\n";
const std::string kList3 = "NA\xCFVE\nR\xC9SUM\xC9\n";

std::string Stored(const std::string& text1252, FileEncoding e) {
  return std::string(vp::ByteOrderMark(e)) + vp::EncodeFrom1252(text1252, e);
}

// `bytes` in `from` as Windows-1252, by iconv.
std::string Iconv(const std::string& bytes, const char* from) {
  iconv_t cd = iconv_open("WINDOWS-1252", from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = bytes, out(bytes.size() + 16, '\0');
  char* inp = in.data();
  char* outp = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  EXPECT_NE(rc, static_cast<std::size_t>(-1)) << "not valid " << from;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

std::string DecodedFile(const std::string& path, FileEncoding e) {
  std::string bytes = ReadFile(path);
  const std::string_view bom = vp::ByteOrderMark(e);
  EXPECT_EQ(bytes.compare(0, bom.size(), bom), 0) << path << " lost its byte-order mark";
  bytes.erase(0, bom.size());
  switch (e) {
    case FileEncoding::Windows1252:
      return bytes;
    case FileEncoding::Utf8:
    case FileEncoding::Utf8Bom:
      return Iconv(bytes, "UTF-8");
    case FileEncoding::Utf16Le:
      return Iconv(bytes, "UTF-16LE");
    case FileEncoding::Utf16Be:
      return Iconv(bytes, "UTF-16BE");
  }
  return {};
}

struct Outputs {
  std::string profile, marked, list1, list2, list3, counts;
};

// Runs both programs in a fresh folder on the text and lists stored as given.
Outputs RunBoth(FileEncoding textEncoding, FileEncoding listEncoding, FileEncoding resultsEncoding) {
  TempDir dir;
  WriteFile(dir / "story.txt", Stored(kText, textEncoding));
  WriteFile(dir / "BASEWRD1.txt", Stored(kList1, listEncoding));
  WriteFile(dir / "BASEWRD2.txt", Stored(kList2, listEncoding));
  WriteFile(dir / "BASEWRD3.txt", Stored(kList3, listEncoding));
  const auto durad = RunIn(dir.path(), DURAD_CLI,
                           {"run", "--yes", "--mark-texts", "--update-basewords", "--sort", "freq", "-o", "p",
                            "story.txt"});
  EXPECT_EQ(durad.status, 0) << durad.err;
  const auto words = RunIn(dir.path(), WORDS_CLI, {"--yes", "--alpha", "-o", "c.txt", "story.txt"});
  EXPECT_EQ(words.status, 0) << words.err;
  const FileEncoding countsEncoding =
      textEncoding == FileEncoding::Windows1252 ? FileEncoding::Windows1252 : FileEncoding::Utf8;
  Outputs o;
  o.profile = MaskVolatile(WithDirMarked(DecodedFile(dir / "p_durad.txt", resultsEncoding), dir.path()));
  o.marked = DecodedFile(dir / "story.mrk", textEncoding);
  o.list1 = DecodedFile(dir / "BASEWRD1.txt", listEncoding);
  o.list2 = DecodedFile(dir / "BASEWRD2.txt", listEncoding);
  o.list3 = DecodedFile(dir / "BASEWRD3.txt", listEncoding);
  o.counts = DecodedFile(dir / "c_result.txt", countsEncoding);
  return o;
}

void ExpectSame(const Outputs& got, const Outputs& want, const std::string& what) {
  EXPECT_EQ(got.profile, want.profile) << what;
  EXPECT_EQ(got.marked, want.marked) << what;
  EXPECT_EQ(got.list1, want.list1) << what;
  EXPECT_EQ(got.list2, want.list2) << what;
  EXPECT_EQ(got.list3, want.list3) << what;
  EXPECT_EQ(got.counts, want.counts) << what;
}

}  // namespace

TEST(EncodingDifferential, EveryEncodingGivesTheWindows1252Profile) {
  const Outputs base = RunBoth(FileEncoding::Windows1252, FileEncoding::Windows1252, FileEncoding::Windows1252);
  // The twin's profile is a real one: the accented words were found in their lists.
  EXPECT_NE(base.profile.find("NA\xCFVE "), std::string::npos);
  EXPECT_NE(base.list1.find("CAF\xC9 2"), std::string::npos);
  EXPECT_NE(base.marked.find("{3}NA\xCFVE"), std::string::npos);
  EXPECT_NE(base.counts.find("CR\xC8ME"), std::string::npos);  // words upper-cases as durad does
  for (FileEncoding text : {FileEncoding::Utf8, FileEncoding::Utf8Bom, FileEncoding::Utf16Le}) {
    ExpectSame(RunBoth(text, FileEncoding::Windows1252, FileEncoding::Utf8), base,
               std::string("text in ") + vp::EncodingName(text));
  }
  // Lists stored in UTF-8 are rewritten in UTF-8, with or without their mark.
  ExpectSame(RunBoth(FileEncoding::Windows1252, FileEncoding::Utf8, FileEncoding::Utf8), base, "lists in UTF-8");
  ExpectSame(RunBoth(FileEncoding::Utf8, FileEncoding::Utf8Bom, FileEncoding::Utf8), base,
             "text in UTF-8, lists in UTF-8 with a mark");
}

TEST(EncodingDifferential, FileNamesInResultsAndUnmappableCharacters) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "THE\n");
  WriteFile(dir / "BASEWRD2.txt", "A\n");
  WriteFile(dir / "BASEWRD3.txt", "AN\n");
  const std::string name = "caf\xC3\xA9.txt";  // UTF-8, as the system keeps it
  WriteFile(dir / name, "the plain text\n");
  // An ASCII run writes Windows-1252: the name in its 8-bit form.
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "p", name}).status, 0);
  EXPECT_NE(ReadFile(dir / "p_durad.txt").find("Processing file: caf\xE9.txt\r\n"), std::string::npos);
  // A Unicode text makes the results UTF-8, the name too; characters Windows-1252
  // lacks are read as what they are (here a run of letters).
  WriteFile(dir / name, "the \xE6\x97\xA5\xE6\x9C\xAC text\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "p", name});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string utf8 = ReadFile(dir / "p_durad.txt");
  EXPECT_NE(utf8.find("Processing file: caf\xC3\xA9.txt\r\n"), std::string::npos);
  EXPECT_NE(utf8.find("\r\n\xE6\x97\xA5\xE6\x9C\xAC" + std::string(28, ' ') + "\t"), std::string::npos);
  EXPECT_NE(r.out.find("Processing file: caf\xC3\xA9.txt"), std::string::npos);  // the terminal gets UTF-8
  // --output-encoding overrides the choice.
  const auto forced = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--output-encoding", "windows-1252", "-o", "p", name});
  ASSERT_EQ(forced.status, 0);
  EXPECT_NE(ReadFile(dir / "p_durad.txt").find("Processing file: caf\xE9.txt\r\n"), std::string::npos);
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--encoding", "ebcdic", "-o", "c", name}).status, 2);
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--output-encoding", "utf-16", name}).status, 2);
}

// A UTF-16 text without a byte-order mark, LE or BE, reads as its UTF-8 twin
// (and says how it was read); --encoding is for the texts only, so forcing
// UTF-16 leaves the Windows-1252 lists read as they are.
TEST(EncodingDifferential, Utf16WithoutAMarkAndForcedTextEncoding) {
  auto profileOf = [](const std::string& text, const std::vector<std::string>& options, std::string& log) {
    TempDir dir;
    WriteFile(dir / "story.txt", text);
    WriteFile(dir / "BASEWRD1.txt", kList1);
    WriteFile(dir / "BASEWRD2.txt", kList2);
    WriteFile(dir / "BASEWRD3.txt", kList3);
    std::vector<std::string> args = {"run", "--yes", "--csv", "-o", "p"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("story.txt");
    const auto durad = RunIn(dir.path(), DURAD_CLI, args);
    EXPECT_EQ(durad.status, 0) << durad.err;
    const auto words = RunIn(dir.path(), WORDS_CLI, {"--yes", "--alpha", "--csv", "-o", "c.txt", "story.txt"});
    EXPECT_EQ(words.status, 0) << words.err;
    log = durad.out + words.out;
    return ReadFile(dir / "p_durad.csv") + ReadFile(dir / "c_result.csv");
  };
  std::string log;
  const std::string twin = profileOf(Stored(kText, FileEncoding::Utf8), {}, log);
  ASSERT_NE(twin.find("CAF\xC3\x89,CAF\xC3\x89,1,1,2"), std::string::npos) << twin;
  for (const FileEncoding e : {FileEncoding::Utf16Le, FileEncoding::Utf16Be}) {
    EXPECT_EQ(profileOf(vp::EncodeFrom1252(kText, e), {}, log), twin) << vp::EncodingName(e);
    EXPECT_NE(log.find("story.txt has no byte-order mark but reads as " + std::string(vp::EncodingName(e))),
              std::string::npos)
        << log;
  }
  EXPECT_EQ(profileOf(Stored(kText, FileEncoding::Utf16Le), {"--encoding", "utf-16"}, log), twin);
  // Plain Windows-1252 is not taken for UTF-16.
  EXPECT_EQ(profileOf(kText, {}, log).find("no byte-order mark"), std::string::npos);
}

// A list, stop list or class file that reads as nothing in the encoding it is
// read in (forced, or recognised from its bytes) stops the run before any text
// is read, naming the file and the encoding; one that reads as something, if
// imperfectly, does not.
TEST(EncodingCli, AFileThatReadsAsNothingStopsTheRun) {
  const std::string lists1252 = kList1;  // accented, 8-bit
  const std::string stop = "THE\nIS\n";
  const std::string classes = "A 2\nE 2\nG 2\nH 2\nL 2\nM 2\nN 2\nO 2\nT 2\n";  // the letters of the lists
  struct Case {
    std::string file, bytes;          // the file stored so, the others as plain lists
    std::vector<std::string> options;
    std::string err;                  // a part of standard error; "" when the run goes on
  } cases[] = {
      {"BASEWRD1.txt", "THE\nIS\nOPEN\n", {"--list-encoding", "utf-16"},
       "ERROR <DIR>/BASEWRD1.txt reads as nothing: in UTF-16LE its 3 lines run into one, cannot run\n"},
      {"BASEWRD2.txt", "\xFF\xFE" "MAN\r\nMEN\r\n", {}, "<DIR>/BASEWRD2.txt reads as nothing: in UTF-16LE its 2 lines run into one"},
      {"BASEWRD3.txt", vp::EncodeFrom1252(kList3, FileEncoding::Utf16Le), {"--list-encoding", "windows-1252"},
       "<DIR>/BASEWRD3.txt reads as nothing: in Windows-1252 a third or more of it is NUL, control characters or bytes that form none"},
      {"BASEWRD3.txt", vp::EncodeFrom1252(kList3, FileEncoding::Utf16Be), {"--list-encoding", "utf-8"},
       "<DIR>/BASEWRD3.txt reads as nothing: in UTF-8 a third or more of it is NUL, control characters or bytes that form none"},
      // Cyrillic in UTF-16LE (МИР, ДОМ) read byte by byte: control characters, hardly a NUL.
      {"BASEWRD3.txt", std::string("\x1C\x04\x18\x04\x20\x04\n\0\x14\x04\x1E\x04\x1C\x04\n\0", 16),
       {"--list-encoding", "windows-1252"},
       "<DIR>/BASEWRD3.txt reads as nothing: in Windows-1252 a third or more of it is NUL, control characters or bytes that form none"},
      {"BASEWRD1.txt", "\xE9\xE8\xE0\xF9\n\xE9\xE8\n", {"--list-encoding", "utf-8"},
       "<DIR>/BASEWRD1.txt reads as nothing: in UTF-8 a third or more of it is NUL, control characters or bytes that form none"},
      {"BASEWRD1.txt", "123\n---\n", {}, "<DIR>/BASEWRD1.txt reads as nothing: in Windows-1252 no line of it is an entry"},
      {"stop.txt", stop, {"--list-encoding", "utf-16", "--stop-list", "stop.txt"},
       "ERROR stop.txt reads as nothing: in UTF-16LE its 2 lines run into one, cannot run\n"},
      {"durad.txt", classes, {"--list-encoding", "utf-16"},
       "ERROR <DIR>/durad.txt reads as nothing: in UTF-16LE its 9 lines run into one, cannot run\n"},
      {"durad.txt", "x y\n% %\n", {}, "<DIR>/durad.txt reads as nothing: in Windows-1252 no line of it is an entry"},
      // Read as something: UTF-16 lists read as UTF-16, with or without a mark; an empty
      // list; a list of comments; one accented byte in four read as UTF-8.
      {"BASEWRD1.txt", vp::EncodeFrom1252(lists1252, FileEncoding::Utf16Le), {"--list-encoding", "utf-16"}, ""},
      {"BASEWRD1.txt", Stored(lists1252, FileEncoding::Utf16Be), {}, ""},
      {"BASEWRD2.txt", "", {"--list-encoding", "utf-16"}, ""},
      {"BASEWRD2.txt", " \r\n\t\r\n", {"--list-encoding", "utf-16"}, ""},
      {"BASEWRD2.txt", "# 2024\n#\n", {}, ""},
      {"BASEWRD2.txt", std::string(300000, '\n') + "MAN\n", {}, ""},  // its first entry long after the beginning
      {"BASEWRD2.txt", "CAF\xC9S\n\tCAF\xC9\n", {"--list-encoding", "utf-8"}, ""},
      {"BASEWRD1.txt", "ONE\n", {"--list-encoding", "utf-16"}, ""},  // one line: nothing runs together
      {"stop.txt", stop, {"--stop-list", "stop.txt"}, ""},
      {"durad.txt", classes, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " " + (c.options.empty() ? "" : c.options.back()));
    TempDir dir;
    WriteFile(dir / "story.txt", kText);
    // The other lists read as something in the encoding forced.
    const bool utf16 = std::find(c.options.begin(), c.options.end(), "utf-16") != c.options.end();
    auto list = [&](const std::string& text) { return utf16 ? vp::EncodeFrom1252(text, FileEncoding::Utf16Le) : text; };
    WriteFile(dir / "BASEWRD1.txt", list("THE\n"));
    WriteFile(dir / "BASEWRD2.txt", list("MAN\n"));
    WriteFile(dir / "BASEWRD3.txt", list("LONG\n"));
    WriteFile(dir / c.file, c.bytes);
    std::vector<std::string> args = {"run", "--yes", "-o", "p"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("story.txt");
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    if (c.err.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err.find("reads as nothing"), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(WithDirMarked(r.err, dir.path()).find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Processing file"), std::string::npos) << r.out;  // before any text is read
    EXPECT_FALSE(testutil::FileExists(dir / "p_durad.txt"));
  }
}
