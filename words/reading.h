// How a run reads its texts into words, for the passes beyond its counting
// (the reference, equal parts, n-grams, the concordance): the class table,
// and the word rules when the run has a rules file, exactly as the counting
// pass reads them (see rulesscan.h).
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/charclass.h"
#include "common/wordrules.h"
#include "words/wordstream.h"

namespace words {

class Reading {
 public:
  Reading(const vp::CharClassTable& classes, const vp::WordRules* rules)
      : classes_(classes),
        reader_(rules ? std::optional<vp::WordReader>(std::in_place, *rules, classes, kMaxKey) : std::nullopt),
        bytes_(reader_ ? reader_->scanClasses() : classes_) {}
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  const WordBytes& bytes() const { return bytes_; }
  const vp::CharClassTable& classes() const { return reader_ ? reader_->scanClasses() : classes_; }

  // Calls take(word, begin, end) for every word of `chunk`, [begin, end) the
  // place in the chunk (as it is after the call) of the form it was read
  // from: several words may come from one form.
  template <typename F>
  void Scan(TextChunk& chunk, const F& take) const {
    if (!reader_) {
      ScanChunk(bytes_, chunk, [&](std::string_view w, std::size_t b, std::size_t e) { take(w, b, e); });
      return;
    }
    if (reader_->ChangesBeforeUpper()) {
      const std::string mapped = reader_->BeforeUpper(std::string_view(chunk.text.data(), chunk.text.size()));
      chunk.text.resize(mapped.size());
      if (!mapped.empty()) std::memcpy(chunk.text.data(), mapped.data(), mapped.size());
    }
    vp::ReadWords read;
    ScanChunk(bytes_, chunk, [&](std::string_view form, std::size_t b, std::size_t e) {
      if (reader_->Plain(form)) {
        take(form, b, e);
        return;
      }
      read.clear();
      reader_->Read(form, read);
      for (std::size_t i = 0; i < read.size(); ++i) take(read[i], b, e);
    });
  }

 private:
  vp::CharClassTable classes_;
  std::optional<vp::WordReader> reader_;
  WordBytes bytes_;
};

}  // namespace words
