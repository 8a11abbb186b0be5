// A type's count in each input file, as a profile holds it: read like a
// vector of counts, one per file, but kept as the files the type occurs in,
// so that a profile of many texts grows with the (type, text) pairs that
// occur, not with texts x types.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace durad {

class TextCounts {
 public:
  TextCounts() = default;
  TextCounts(std::initializer_list<std::int32_t> counts) {
    for (const std::int32_t c : counts) push_back(c);
  }
  TextCounts(const std::vector<std::int32_t>& counts) {  // NOLINT: reads as the vector it stands for
    for (const std::int32_t c : counts) push_back(c);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The count of file `file` (from 0); 0 where the type does not occur.
  std::int32_t operator[](std::size_t file) const {
    const auto at = std::lower_bound(kept_.begin(), kept_.end(), file,
                                     [](const Kept& k, std::size_t f) { return k.file < f; });
    return at != kept_.end() && at->file == file ? at->count : 0;
  }
  // The next file's count.
  void push_back(std::int32_t count) {
    if (count != 0) kept_.push_back({static_cast<std::uint32_t>(size_), count});
    ++size_;
  }
  void assign(std::size_t files, std::int32_t count) {
    kept_.clear();
    size_ = 0;
    for (std::size_t f = 0; f < files; ++f) push_back(count);
  }
  // The files it occurs in: what it costs, 8 bytes each.
  std::size_t occurrences() const { return kept_.size(); }

  // Every file's count in turn, 0 included.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::int32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::int32_t*;
    using reference = std::int32_t;
    const_iterator() = default;
    const_iterator(const TextCounts* of, std::size_t file, std::size_t next) : of_(of), file_(file), next_(next) {}
    std::int32_t operator*() const {
      return next_ < of_->kept_.size() && of_->kept_[next_].file == file_ ? of_->kept_[next_].count : 0;
    }
    const_iterator& operator++() {
      if (next_ < of_->kept_.size() && of_->kept_[next_].file == file_) ++next_;
      ++file_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return file_ == other.file_; }
    bool operator!=(const const_iterator& other) const { return file_ != other.file_; }

   private:
    const TextCounts* of_ = nullptr;
    std::size_t file_ = 0, next_ = 0;
  };
  using iterator = const_iterator;
  const_iterator begin() const { return {this, 0, 0}; }
  const_iterator end() const { return {this, size_, kept_.size()}; }

  bool operator==(const TextCounts& other) const {
    return size_ == other.size_ && std::equal(kept_.begin(), kept_.end(), other.kept_.begin(), other.kept_.end(),
                                              [](const Kept& a, const Kept& b) { return a.file == b.file && a.count == b.count; });
  }

 private:
  struct Kept {
    std::uint32_t file;
    std::int32_t count;
  };
  std::vector<Kept> kept_;  // in file order
  std::size_t size_ = 0;
};

}  // namespace durad
