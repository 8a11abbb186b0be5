// Reading and writing at the file edges: detection, decoding into UTF-8 in
// NFC, encoding back, and whole-or-nothing replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "common/encoding.h"
#include "common/replacement.h"
#include "common/textio.h"
#include "common/unicode.h"
#include "tests/support/short_reads.h"
#include "tests/support/testutil.h"

using testutil::InDir;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;
using vp::FileEncoding;
using vp::ReadEncoding;

namespace {

struct Decoded {
  std::string text;
  FileEncoding encoding;
  long long unmappable;
  bool ascii;
};

// Feeds `bytes` to a decoder in chunks of `chunk` bytes, as a file read would.
Decoded DecodeInChunks(const std::string& bytes, ReadEncoding how, std::size_t chunk) {
  vp::StreamDecoder decoder(how);
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t take = std::min(chunk, bytes.size() - at);
    const bool last = at + take == bytes.size();
    decoder.Decode(bytes.data() + at, take, last, out);
    at += take;
    if (last) break;
  }
  return {out, decoder.encoding(), decoder.unmappable(), decoder.ascii()};
}

// Windows-1252 text as the programs hold it inside.
std::string U(const std::string& text1252) { return vp::EncodeFrom1252(text1252, FileEncoding::Utf8);
}

}  // namespace

TEST(Decoding, AutoDetectsAndDecodesIntoUtf8) {
  // Long runs of Cyrillic, read 16 bytes at a time, with what breaks such a
  // run in the middle: a mark that NFC composes, a byte of no character, a
  // three-byte character.
  std::string houses;  // "дом " ten times
  for (int i = 0; i < 10; ++i) houses += "\xD0\xB4\xD0\xBE\xD0\xBC ";
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // UTF-8
    FileEncoding encoding;
    long long unmappable;
  } cases[] = {
      {"ascii", "plain text\n", "plain text\n", FileEncoding::Windows1252, 0},
      {"windows-1252", "caf\xE9 \x93quoted\x94 \x80", U("caf\xE9 \x93quoted\x94 \x80"), FileEncoding::Windows1252, 0},
      {"utf-8", "caf\xC3\xA9 don\xE2\x80\x99t \xE2\x80\x9Cx\xE2\x80\x9D \xE2\x80\x94 \xE2\x82\xAC \xE2\x80\xA6",
       U("caf\xE9 don\x92t \x93x\x94 \x97 \x80 \x85"), FileEncoding::Utf8, 0},
      {"utf-8 bom before the first word", "\xEF\xBB\xBFThe end", "The end", FileEncoding::Utf8Bom, 0},
      {"utf-16le bom", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\x19\x20s\0\r\0\n\0", 18), U("caf\xE9\x92s\r\n"),
       FileEncoding::Utf16Le, 0},
      {"utf-16be bom", std::string("\xFE\xFF\0c\0\xE9\x20\xAC", 8), U("c\xE9\x80"), FileEncoding::Utf16Be, 0},
      {"mixed: a Windows-1252 byte then UTF-8", "\xE9t\xE9 caf\xC3\xA9", U("\xE9t\xE9 caf\xE9"), FileEncoding::Utf8, 0},
      {"any script", "a\xE6\x97\xA5" "b \xF0\x9F\x98\x80 \xC5\x82\xC3\xB3" "d\xC5\xBA",
       "a\xE6\x97\xA5" "b \xF0\x9F\x98\x80 \xC5\x82\xC3\xB3" "d\xC5\xBA", FileEncoding::Utf8, 0},
      {"runs of two-byte characters, one of them no character",
       "\xE6\x97\xA5 \xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0\xC0\x80\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0\xD0\xB4\xD0\xBE\xD0\xBC",
       "\xE6\x97\xA5 \xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0\xC3\x80\xE2\x82\xAC\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB0\xD0\xB4\xD0\xBE\xD0\xBC",
       FileEncoding::Utf8, 0},
      {"cyrillic runs around a decomposed letter", houses + "\xD0\xB5\xCC\x88" + houses,
       houses + "\xD1\x91" + houses, FileEncoding::Utf8, 0},
      {"cyrillic runs around a byte of no character", houses + "\xD0 " + houses, houses + "\xC3\x90 " + houses,
       FileEncoding::Utf8, 0},
      {"cyrillic runs around a curly apostrophe", houses + "\xE2\x80\x99" + houses, houses + "\xE2\x80\x99" + houses,
       FileEncoding::Utf8, 0},
      {"marks put in their canonical order", "a\xCC\xA9\xCC\xB6 b", "a\xCC\xB6\xCC\xA9 b", FileEncoding::Utf8, 0},
      {"decomposed into NFC", "e\xCC\x81t\xCC\x81 A\xCC\x8A \xE1\x84\x80\xE1\x85\xA1", "\xC3\xA9t\xCC\x81 \xC3\x85 \xEA\xB0\x80",
       FileEncoding::Utf8, 0},
      {"utf-16 surrogate pair and a lone surrogate", std::string("\xFF\xFE\x3D\xD8\x00\xDE" "a\0\x00\xDC", 10),
       "\xF0\x9F\x98\x80" "a ", FileEncoding::Utf16Le, 1},
      {"utf-16 with an odd byte count", std::string("\xFF\xFEz\0q", 5), "z ", FileEncoding::Utf16Le, 1},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1u, 2u, 3u, 5u, 4096u}) {
      const Decoded d = DecodeInChunks(c.bytes, ReadEncoding::Auto, chunk);
      EXPECT_EQ(d.text, c.text) << c.name << ", chunks of " << chunk;
      EXPECT_EQ(d.encoding, c.encoding) << c.name;
      EXPECT_EQ(d.unmappable, c.unmappable) << c.name;
    }
  }
}

TEST(Decoding, InvalidUtf8BytesReadAsWindows1252OrAsBlanksWhenForced) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string autoText;
    std::string strictText;
    long long strictBlanks;
  } cases[] = {
      {"overlong slash", "a\xC0\xAF" "b", U("a\xC0\xAF" "b"), "a  b", 2},
      {"encoded surrogate", "\xED\xA0\x80", U("\xED\xA0\x80"), "   ", 3},
      {"lead byte past U+10FFFF", "\xF5\x80\x80\x80", U("\xF5\x80\x80\x80"), "    ", 4},
      {"sequence cut by the end of the file", "ok\xE2\x80", U("ok\xE2\x80"), "ok  ", 2},
      {"lone continuation byte", "x\x80y", U("x\x80y"), "x y", 1},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {1u, 3u, 4096u}) {
      const Decoded hybrid = DecodeInChunks(c.bytes, ReadEncoding::Auto, chunk);
      EXPECT_EQ(hybrid.text, c.autoText) << c.name;
      EXPECT_EQ(hybrid.unmappable, 0) << c.name;
      const Decoded strict = DecodeInChunks(c.bytes, ReadEncoding::Utf8, chunk);
      EXPECT_EQ(strict.text, c.strictText) << c.name;
      EXPECT_EQ(strict.unmappable, c.strictBlanks) << c.name;
    }
  }
}

// Text that mixes ASCII, every Windows-1252 byte and whole and broken UTF-8
// sequences of each length reads, in chunks of any size, as a plain reading
// gives it: a valid sequence where one begins, else the byte's Windows-1252
// character, then NFC.
TEST(Decoding, MixedBytesReadAsAPlainReadingGivesThem) {
  auto sequenceAt = [](const std::string& b, std::size_t i) -> std::size_t {  // its length, 0 for none
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    const std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > b.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
      if ((at(i + k) & 0xC0) != 0x80) return 0;
    }
    const unsigned char second = at(i + 1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F)) {
      return 0;
    }
    return len;
  };
  const std::vector<std::string> pieces = {
      "a", "Word ", "the quick brown fox, ", "\n", "\xC3\xA9", "\xD0\xB4\xD0\xBE", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xE9", "\x92", "\xC3", "\xE2\x82", "\xF0\x9F", "\xED\xA0\x80", "\xC0\xAF", "\xCC\x81", "e\xCC\x81"};
  std::uint32_t seed = 2026;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    while (bytes.size() < 3000) {
      const std::uint32_t r = next();
      bytes += r % 3 == 0 ? std::string(1, static_cast<char>(0x80 + r / 3 % 128)) : pieces[r / 3 % pieces.size()];
    }
    std::string plain;
    for (std::size_t i = 0; i < bytes.size();) {
      const std::size_t len = static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : sequenceAt(bytes, i);
      if (len > 0) {
        plain.append(bytes, i, len);
        i += len;
      } else {
        vp::AppendUtf8(vp::From1252(static_cast<unsigned char>(bytes[i++])), plain);
      }
    }
    vp::NormalizeNfc(plain);
    for (std::size_t chunk : {1u, 7u, 16u, 600u, 4096u}) {
      ASSERT_EQ(DecodeInChunks(bytes, ReadEncoding::Auto, chunk).text, plain) << "round " << round << ", chunks of " << chunk;
    }
  }
}

TEST(Decoding, ForcedReadings) {
  // Windows-1252 is byte for byte, even for bytes that look like UTF-8 or a mark.
  const std::string lookalike = "\xEF\xBB\xBF" "caf\xC3\xA9";
  const Decoded raw = DecodeInChunks(lookalike, ReadEncoding::Windows1252, 2);
  EXPECT_EQ(raw.text, U(lookalike));
  EXPECT_EQ(raw.encoding, FileEncoding::Windows1252);
  // UTF-16 without a mark is little-endian; with one, the mark decides.
  EXPECT_EQ(DecodeInChunks(std::string("h\0i\0", 4), ReadEncoding::Utf16, 4096).text, "hi");
  EXPECT_EQ(DecodeInChunks(std::string("\xFE\xFF\0h", 4), ReadEncoding::Utf16, 1).encoding, FileEncoding::Utf16Be);
  // Forced UTF-8 drops a mark and calls even an ASCII file UTF-8.
  const Decoded utf8 = DecodeInChunks("\xEF\xBB\xBFok", ReadEncoding::Utf8, 1);
  EXPECT_EQ(utf8.text, "ok");
  EXPECT_EQ(utf8.encoding, FileEncoding::Utf8Bom);
  EXPECT_EQ(DecodeInChunks("ok", ReadEncoding::Utf8, 1).encoding, FileEncoding::Utf8);
  EXPECT_TRUE(DecodeInChunks("ok", ReadEncoding::Auto, 1).ascii);
  EXPECT_FALSE(DecodeInChunks("\xE9", ReadEncoding::Auto, 1).ascii);
}

TEST(Encoding, EveryWindows1252ByteRoundTripsThroughEachEncoding) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  for (FileEncoding e : {FileEncoding::Utf8, FileEncoding::Utf8Bom, FileEncoding::Utf16Le, FileEncoding::Utf16Be}) {
    const std::string bytes = std::string(vp::ByteOrderMark(e)) + vp::EncodeFrom1252(all, e);
    const Decoded d = DecodeInChunks(bytes, ReadEncoding::Auto, 7);
    EXPECT_EQ(d.text, U(all)) << vp::EncodingName(e);
    EXPECT_EQ(vp::EncodeFromUtf8(d.text, FileEncoding::Windows1252), all);
    EXPECT_EQ(d.encoding, e == FileEncoding::Utf8 ? FileEncoding::Utf8 : e);
    EXPECT_EQ(d.unmappable, 0);
  }
  EXPECT_EQ(vp::EncodeFrom1252("\x80\x92\xE9", FileEncoding::Utf8), "\xE2\x82\xAC\xE2\x80\x99\xC3\xA9");
  EXPECT_EQ(vp::EncodeFrom1252(all, FileEncoding::Windows1252), all);
}

TEST(Encoding, FileNamesAsTheProgramsShowThem) {
  EXPECT_EQ(vp::DisplayName("texts/caf\xC3\xA9.txt"), "texts/caf\xC3\xA9.txt");  // UTF-8, as the system keeps it
  EXPECT_EQ(vp::DisplayName("old/caf\xE9.txt"), "old/caf\xC3\xA9.txt");          // an 8-bit name reads as Windows-1252
  EXPECT_EQ(vp::DisplayName("\xE6\x97\xA5\xE6\x9C\xAC.txt"), "\xE6\x97\xA5\xE6\x9C\xAC.txt");
  // Written to a Windows-1252 file, a character it lacks is a question mark.
  EXPECT_EQ(vp::EncodeFromUtf8("\xC5\x82\xC3\xB3" "d\xC5\xBA", FileEncoding::Windows1252), "?\xF3" "d?");
}

TEST(Encoding, OptionNames) {
  EXPECT_EQ(vp::ParseReadEncoding("UTF-8"), ReadEncoding::Utf8);
  EXPECT_EQ(vp::ParseReadEncoding("utf-16"), ReadEncoding::Utf16);
  EXPECT_EQ(vp::ParseReadEncoding("windows-1252"), ReadEncoding::Windows1252);
  EXPECT_EQ(vp::ParseReadEncoding("auto"), ReadEncoding::Auto);
  EXPECT_FALSE(vp::ParseReadEncoding("ebcdic"));
  EXPECT_FALSE(vp::ParseOutputEncoding("utf-16"));
  EXPECT_EQ(vp::ParseOutputEncoding("utf8"), vp::OutputEncoding::Utf8);
}

TEST(TextFiles, LinesOfEachEncodingReadAlike) {
  TempDir dir;
  const std::string text = "caf\xE9 line\n\x93two\x94\r\nthree";
  const std::vector<std::string> lines = {U("caf\xE9 line"), U("\x93two\x94"), "three"};
  for (FileEncoding e : {FileEncoding::Windows1252, FileEncoding::Utf8, FileEncoding::Utf8Bom, FileEncoding::Utf16Le,
                         FileEncoding::Utf16Be}) {
    const std::string path = dir / "t.txt";
    WriteFile(path, std::string(vp::ByteOrderMark(e)) + vp::EncodeFrom1252(text, e));
    const vp::TextLines read = vp::ReadTextLines(path);
    EXPECT_EQ(read.lines, lines) << vp::EncodingName(e);
    EXPECT_EQ(read.encoding, e);
  }
}

// A file that ends inside a UTF-8 sequence keeps its last bytes, read as
// their Windows-1252 characters: the end of the file is told to the decoder.
TEST(TextFiles, ASequenceCutByTheEndOfTheFileIsKept) {
  TempDir dir;
  WriteFile(dir / "t.txt", "caf\xC3\xA9 na\xC3");
  EXPECT_EQ(vp::ReadTextLines(dir / "t.txt").lines, std::vector<std::string>{U("caf\xE9 na\xC3")});
  WriteFile(dir / "u.txt", "x\xE2\x80");
  EXPECT_EQ(vp::ReadTextLines(dir / "u.txt").lines, std::vector<std::string>{U("x\xE2\x80")});
}

// Plain ASCII read in large pieces passes by the decoder: it gives the text
// that decoding the whole file at once gives, also where a mark right after a
// piece composes with its last letter, and in every encoding.
TEST(TextFiles, LargeReadsOfAsciiGiveTheDecodedText) {
  TempDir dir;
  constexpr std::size_t kRequest = 300000;
  // The first read takes 64 KB through the decoder; the next large read then
  // ends, its last byte held back, right before the mark.
  const std::size_t markAt = (std::size_t{1} << 16) + kRequest - 1;
  std::string ascii;
  for (std::size_t i = 0; ascii.size() < markAt - 1; ++i) ascii += "word" + std::to_string(i % 997) + (i % 13 ? " " : "\n");
  ascii.resize(markAt - 1);
  const std::string text = ascii + "e\xCC\x81 caf\xC3\xA9\n" + ascii + "\n";  // e and U+0301: NFC makes one letter
  const std::string utf16 = vp::EncodeFromUtf8(text, vp::FileEncoding::Utf16Le);
  const std::string in1252 = ascii + "caf\xE9\n" + ascii;
  const struct {
    std::string bytes;
    vp::ReadEncoding how;
  } cases[] = {{text, vp::ReadEncoding::Auto}, {text, vp::ReadEncoding::Utf8}, {"\xFF\xFE" + utf16, vp::ReadEncoding::Auto},
               {in1252, vp::ReadEncoding::Windows1252}, {in1252, vp::ReadEncoding::Auto}};
  for (const auto& c : cases) {
    WriteFile(dir / "t.txt", c.bytes);
    std::string whole;
    vp::StreamDecoder decoder(c.how);
    decoder.Decode(c.bytes.data(), c.bytes.size(), true, whole);
    for (const std::size_t request : {kRequest, std::size_t{1000}}) {
      vp::TextSource source(dir / "t.txt", c.how);
      std::string read, piece(request, '\0');
      while (const std::size_t n = source.Read(piece.data(), piece.size())) read.append(piece, 0, n);
      EXPECT_EQ(read, whole) << "request " << request << ", " << c.bytes.size() << " bytes";
    }
  }
}

// Cyrillic read straight into the caller's buffer gives what decoding the whole
// file gives, wherever a read ends (reads of 256 KB and a few bytes more): in
// a letter, before a mark that composes with the letter before it, in a
// character of three bytes, at a byte of no character.
TEST(TextFiles, LargeReadsOfCyrillicGiveTheDecodedText) {
  TempDir dir;
  std::string text = "\xD0\xB4\xD0\xBE\xD0\xBC ";
  const char* odd[] = {"\xD0\xB5\xCC\x88", "\xE6\x97\xA5", "caf\xC3\xA9", "\xD0 x", "\xC3\xA9\xCC\x81", "\xCA\xB0"};
  for (std::size_t i = 0; text.size() < 3000000; ++i) {
    text += i % 7 ? "\xD0\xBC\xD0\xB8\xD1\x80 " : "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\n";
    if (i % 40009 == 0) text += odd[i / 40009 % 6];
  }
  for (const vp::ReadEncoding how : {vp::ReadEncoding::Auto, vp::ReadEncoding::Utf8}) {
    WriteFile(dir / "t.txt", text);
    std::string whole;
    vp::StreamDecoder decoder(how);
    decoder.Decode(text.data(), text.size(), true, whole);
    std::string read, piece(300000, '\0');
    {
      testutil::ShortReads uneven(std::size_t{1} << 18, 13, 5);
      vp::TextSource source(dir / "t.txt", how);
      while (const std::size_t n = source.Read(piece.data(), piece.size())) read.append(piece, 0, n);
    }
    ASSERT_EQ(read.size(), whole.size());
    EXPECT_TRUE(read == whole);
  }
}

// New files are made with the mode the umask leaves of 0666, as other programs make them.
TEST(ReplacementFile, NewFilesTakeTheUsualMode) {
  TempDir dir;
  InDir in(dir.path());
  const mode_t previous = ::umask(022);
  vp::ReplacementFile f;
  f.Begin("new.txt");
  f.Line("text");
  f.Commit();
  ::umask(previous);
  struct stat st;
  ASSERT_EQ(::stat("new.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(TextFiles, WriterEncodesTextAndLineEnds) {
  TempDir dir;
  struct Case {
    FileEncoding encoding;
    std::string bytes;
  } cases[] = {
      {FileEncoding::Windows1252, "\xE9\r\n"},
      {FileEncoding::Utf8, "\xC3\xA9\r\n"},
      {FileEncoding::Utf8Bom, "\xEF\xBB\xBF\xC3\xA9\r\n"},
      {FileEncoding::Utf16Le, std::string("\xFF\xFE\xE9\0\r\0\n\0", 8)},
      {FileEncoding::Utf16Be, std::string("\xFE\xFF\0\xE9\0\r\0\n", 8)},
  };
  for (const auto& c : cases) {
    vp::TextWriter out;
    out.Create(dir / "w.txt", c.encoding);
    out.Line("\xC3\xA9");
    out.Close();
    EXPECT_EQ(ReadFile(dir / "w.txt"), c.bytes) << vp::EncodingName(c.encoding);
    out.Append(dir / "w.txt", c.encoding);  // no second byte-order mark
    out.Line("\xC3\xA9");
    out.Close();
    const std::string body = c.bytes.substr(vp::ByteOrderMark(c.encoding).size());
    EXPECT_EQ(ReadFile(dir / "w.txt"), c.bytes + body) << vp::EncodingName(c.encoding);
  }
}

TEST(ReplacementFile, ReplacesWholeOrNotAtAll) {
  TempDir dir;
  InDir in(dir.path());
  WriteFile("list.txt", "old\r\n");
  ::chmod("list.txt", 0640);
  {
    vp::ReplacementFile f;
    f.Begin("list.txt");
    f.Line("new");
  }  // never committed
  EXPECT_EQ(ReadFile("list.txt"), "old\r\n");
  EXPECT_EQ(testutil::ListDir("."), std::vector<std::string>{"list.txt"});

  vp::ReplacementFile f;
  f.Begin("list.txt");
  f.Line("caf\xE9");
  f.Commit(FileEncoding::Utf8);  // begun in Windows-1252, written as UTF-8
  EXPECT_EQ(ReadFile("list.txt"), "caf\xC3\xA9\r\n");
  struct stat st;
  ASSERT_EQ(::stat("list.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // a private list stays private
  EXPECT_EQ(testutil::ListDir("."), std::vector<std::string>{"list.txt"});
}

// Its errors name the file asked for, never the private file written in its place.
TEST(ReplacementFile, ErrorsNameTheTarget) {
  TempDir dir;
  InDir in(dir.path());
  auto failure = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const vp::IoError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string create = failure([] {
    vp::ReplacementFile f;
    f.Begin("missing/out.txt");
  });
  EXPECT_EQ(create, "Cannot create missing/out.txt: No such file or directory");
  const std::string write = failure([] {
    testutil::FileSizeLimit limit(100);
    vp::ReplacementFile f;
    f.Begin("out.txt");
    for (int i = 0; i < 1000; ++i) f.Line("a line of text");
    f.Commit();
  });
  EXPECT_EQ(write, "Cannot write out.txt: File too large");
  ::mkdir("dir.txt", 0755);
  const std::string rename = failure([] {
    vp::ReplacementFile f;
    f.Begin("dir.txt");
    f.Commit();
  });
  EXPECT_EQ(rename, "Cannot replace dir.txt: Is a directory");
  EXPECT_EQ(testutil::ListDir("."), std::vector<std::string>{"dir.txt"});
}

TEST(ReplacementFile, ASymlinkIsReplacedWhereItPoints) {
  TempDir dir;
  InDir in(dir.path());
  ::mkdir("shared", 0755);
  WriteFile("shared/list.txt", "old\r\n");
  ASSERT_EQ(::symlink("shared/list.txt", "mine.txt"), 0);
  vp::ReplacementFile f;
  f.Begin("mine.txt");
  f.Line("new");
  f.Commit();
  EXPECT_EQ(ReadFile("shared/list.txt"), "new\r\n");
  struct stat st;
  ASSERT_EQ(::lstat("mine.txt", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(ReplacementFile, AppendingKeepsTheFilesEncoding) {
  TempDir dir;
  InDir in(dir.path());
  struct Case {
    std::string existing;
    FileEncoding from;
    FileEncoding expected;
  } cases[] = {
      {"", FileEncoding::Utf8Bom, FileEncoding::Utf8Bom},                                // new file: the source's
      {"ASCII\r\n", FileEncoding::Utf8Bom, FileEncoding::Utf8},                          // fits UTF-8, no mark
      {"ASCII\r\n", FileEncoding::Utf16Le, FileEncoding::Windows1252},                   // no UTF-16 halfway
      {"caf\xE9\r\n", FileEncoding::Utf8, FileEncoding::Windows1252},                    // its own
      {"\xEF\xBB\xBF" "caf\xC3\xA9\r\n", FileEncoding::Windows1252, FileEncoding::Utf8Bom},
      {std::string("\xFF\xFEx\0", 4), FileEncoding::Utf8, FileEncoding::Utf16Le},
  };
  for (const auto& c : cases) {
    ::unlink("dest.txt");
    if (!c.existing.empty()) WriteFile("dest.txt", c.existing);
    EXPECT_EQ(vp::EncodingForAppending("dest.txt", c.from), c.expected) << c.existing;
  }
  WriteFile("dest.txt", std::string("\xFF\xFEx\0\r\0\n\0", 8));
  vp::ReplacementFile f;
  f.BeginAppend("dest.txt", FileEncoding::Utf16Le);
  f.Line("y");
  f.Commit();
  EXPECT_EQ(ReadFile("dest.txt"), std::string("\xFF\xFEx\0\r\0\n\0y\0\r\0\n\0", 14));
}

// A CSV field: bare when nothing in it needs quoting; quoted, with quotes
// doubled, as RFC 4180 asks; and never read as a spreadsheet formula.
TEST(Encoding, CsvFieldsQuoteAndNeverStartAFormula) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=1+2", "\"'=1+2\""},
      {"+1", "\"'+1\""},
      {"-2", "\"'-2\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"a=b-c", "a=b-c"},  // only a field's start makes a formula
      {"WAGE-WORKER", "WAGE-WORKER"},
  };
  for (const auto& c : cases) EXPECT_EQ(vp::CsvField(c.in), c.out) << c.in;
}
