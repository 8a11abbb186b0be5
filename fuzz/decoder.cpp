// The decoder of the reading layer: detection, UTF-8 with the Windows-1252
// fallback, UTF-16 of any byte count, byte-order marks. The first byte picks
// the reading and the chunk size.
#include <algorithm>
#include <string>

#include "common/encoding.h"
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
    std::string buf(size + 8, '\0');
    std::size_t n = decoder.TakeHeldBack(buf.data());
    const std::size_t take = std::min(size, bytes.size() - at);
    bytes.copy(buf.data() + n, take, at);
    at += take;
    n += take;
    const bool last = at == bytes.size();
    const std::size_t decoded = decoder.Decode(buf.data(), n, last);
    FUZZ_CHECK(decoded <= n);
    out.append(buf.data(), decoded);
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
  FUZZ_CHECK(a.size() <= bytes.size());
  if (how == vp::ReadEncoding::Windows1252) FUZZ_CHECK(a == bytes);  // byte for byte
  // Decoding and re-encoding a Windows-1252 result is the identity.
  for (vp::FileEncoding e : {vp::FileEncoding::Utf8Bom, vp::FileEncoding::Utf16Le, vp::FileEncoding::Utf16Be}) {
    vp::StreamDecoder again(vp::ReadEncoding::Auto);
    const std::string encoded = std::string(vp::ByteOrderMark(e)) + vp::EncodeFrom1252(a, e);
    FUZZ_CHECK(Decode(encoded, chunk, again) == a);
    FUZZ_CHECK(again.unmappable() == 0);
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzDecoder)
