// The readings of the forms a worker met last: the few contractions,
// possessives and numbers with endings of a text come again and again, and a
// reading by the rules costs far more than finding it here. A reading depends
// on the form alone, so a remembered one is the reading itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/hash.h"
#include "common/wordrules.h"

namespace durad {

class RecentReadings {
 public:
  // Slots, each the last form whose hash falls on it: a power of two.
  static constexpr std::size_t kSlots = 1024;

  explicit RecentReadings(const vp::WordReader& rules) : rules_(rules), slots_(kSlots) {}

  // The words `form` (not empty) reads as, valid until the next call.
  const vp::ReadWords& Of(std::string_view form) {
    const std::uint64_t hash = vp::HashWord(form);
    Slot& slot = slots_[hash & (kSlots - 1)];
    // A slot not used yet holds the empty form, which no form is.
    if (slot.hash != hash || slot.form != form) {
      slot.hash = hash;
      slot.form.assign(form);
      slot.words.clear();
      rules_.Read(form, slot.words);
    }
    return slot.words;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::string form;
    vp::ReadWords words;
  };
  const vp::WordReader& rules_;
  std::vector<Slot> slots_;
};

}  // namespace durad
