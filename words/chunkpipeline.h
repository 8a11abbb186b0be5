// One pipeline over the chunks of many texts, text after text, so that the
// threads work on the chunks of small texts as they do on those of a large
// one: work(worker, chunk) on any thread, take(chunk) on this one, the chunks
// in order. A chunk knows its text and its number among all the chunks;
// finished(text, stream) is told of each text read to its end, on the thread
// that reads.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "common/pipeline.h"
#include "words/reading.h"
#include "words/wordstream.h"

namespace words {

template <typename Extra>
struct TextsChunk {
  TextChunk text;
  std::size_t file = 0;      // the text it is of
  std::size_t sequence = 0;  // its number among all the chunks, from 0
  Extra extra;               // what work leaves for take
};

template <typename Extra, typename Work, typename Take, typename Finished = void (*)(std::size_t, const WordStream&)>
void EachChunkOfTexts(const std::vector<std::string>& files, const Reading& reading, vp::ReadEncoding how, int threads,
                      const Work& work, const Take& take, const Finished& finished = [](std::size_t, const WordStream&) {},
                      std::size_t chunkBytes = WordStream::kChunkBytes) {
  const int workers = threads <= 1 ? 0 : threads - 1;
  std::unique_ptr<WordStream> stream;
  std::size_t next = 0, sequence = 0;
  vp::OrderedPipeline<TextsChunk<Extra>>::Run(
      workers,
      [&](TextsChunk<Extra>& c) {
        for (;;) {
          if (!stream) {
            if (next == files.size()) return false;
            stream = std::make_unique<WordStream>(files[next++], how, chunkBytes);
          }
          if (stream->NextChunk(reading.bytes(), c.text)) break;
          finished(next - 1, *stream);
          stream.reset();
        }
        c.file = next - 1;
        c.sequence = sequence++;
        return true;
      },
      work, take);
}

}  // namespace words
