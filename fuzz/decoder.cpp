// The decoder of the reading layer: detection, UTF-8 with the Windows-1252
// fallback, UTF-16 of any byte count, byte-order marks, NFC across chunks. The first byte picks
// the reading and the chunk size.
#include <algorithm>
#include <string>

#include "common/encoding.h"
#include "common/unicode.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

namespace {

// Decodes `bytes` in chunks of `chunk`, the first (as the decoder requires)
// with at least the bytes it looks ahead at.
std::string Decode(const std::string& bytes, std::size_t chunk, vp::StreamDecoder& decoder) {
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t size = at == 0 ? std::max(chunk, vp::StreamDecoder::kLookAhead) : chunk;
    const std::size_t take = std::min(size, bytes.size() - at);
    const bool last = at + take == bytes.size();
    decoder.Decode(bytes.data() + at, take, last, out);
    at += take;
    if (last) return out;
  }
}

}  // namespace

int vpfuzz::FuzzDecoder(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto how = static_cast<vp::ReadEncoding>(data[0] % 4);
  const std::size_t chunk = 1 + data[0] / 4 % 16;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  vp::StreamDecoder whole(how), pieces(how);
  const std::string a = Decode(bytes, bytes.size() + 1, whole);
  const std::string b = Decode(bytes, chunk, pieces);
  // Where the chunks fall changes nothing.
  FUZZ_CHECK(a == b);
  FUZZ_CHECK(whole.encoding() == pieces.encoding());
  FUZZ_CHECK(whole.unmappable() == pieces.unmappable());
  // Valid UTF-8, in NFC however the chunks cut it.
  FUZZ_CHECK(vp::ValidUtf8(a) == a);
  std::string normal = a;
  vp::NormalizeNfc(normal);
  FUZZ_CHECK(normal == a);
  // Windows-1252 reads byte for byte, and writes back so.
  if (how == vp::ReadEncoding::Windows1252) {
    FUZZ_CHECK(a == vp::EncodeFrom1252(bytes, vp::FileEncoding::Utf8));
    FUZZ_CHECK(vp::EncodeFromUtf8(a, vp::FileEncoding::Windows1252) == bytes);
  }
  // Decoding and re-encoding the result is the identity.
  for (vp::FileEncoding e : {vp::FileEncoding::Utf8Bom, vp::FileEncoding::Utf16Le, vp::FileEncoding::Utf16Be}) {
    vp::StreamDecoder again(vp::ReadEncoding::Auto);
    const std::string encoded = std::string(vp::ByteOrderMark(e)) + vp::EncodeFromUtf8(a, e);
    FUZZ_CHECK(Decode(encoded, chunk, again) == a);
    FUZZ_CHECK(again.unmappable() == 0);
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzDecoder)
