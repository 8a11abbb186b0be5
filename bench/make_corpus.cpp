// Writes a reproducible corpus of English-like running text:
//   make_corpus OUT MEGABYTES [VOCABULARY] [SEED]
// Word frequencies follow Zipf's law; word lengths 1 to 14 letters; lines of
// about 70 characters with a little punctuation. VOCABULARY 0 makes nearly
// every word a new one: random words of 5 to 9 letters.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_corpus OUT MEGABYTES [VOCABULARY] [SEED]\n");
    return 2;
  }
  const double megabytes = std::atof(argv[2]);
  std::size_t vocabulary = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 50000;
  if (vocabulary == 0) vocabulary = 1;  // one placeholder; every word is made afresh
  const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 2026;
  std::mt19937_64 rng(seed);
  // Distinct words: a rank's letters spell its number in base 26 after a random stem.
  std::vector<std::string> words(vocabulary);
  const char* vowels = "aeiou";
  for (std::size_t r = 0; r < vocabulary; ++r) {
    std::string w;
    const int len = 1 + static_cast<int>(std::min<double>(13, std::abs(std::normal_distribution<>(4.5, 2.2)(rng))));
    for (int k = 0; k < len; ++k) {
      w.push_back(k % 2 ? vowels[rng() % 5] : static_cast<char>('a' + rng() % 26));
    }
    for (std::size_t x = r; x > 0; x /= 26) w.push_back(static_cast<char>('a' + x % 26));
    words[r] = w;
  }
  // Zipf by inverse transform over the cumulative weights 1/r.
  std::vector<double> cumulative(vocabulary);
  double sum = 0;
  for (std::size_t r = 0; r < vocabulary; ++r) cumulative[r] = (sum += 1.0 / static_cast<double>(r + 1));
  std::uniform_real_distribution<> uniform(0, sum);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const auto target = static_cast<long long>(megabytes * 1048576);
  long long written = 0;
  std::string line;
  std::size_t next = 0;  // make sure every word of the vocabulary occurs at least once
  while (written < target) {
    line.clear();
    while (line.size() < 70) {
      std::size_t r;
      if (next < vocabulary && rng() % 4 == 0) {
        r = next++;
      } else {
        r = static_cast<std::size_t>(std::lower_bound(cumulative.begin(), cumulative.end(), uniform(rng)) -
                                     cumulative.begin());
        if (r >= vocabulary) r = vocabulary - 1;
      }
      std::string w = words[r];
      if (vocabulary == 1) {  // (set below for VOCABULARY 0)
        w.clear();
        for (int k = 5 + static_cast<int>(rng() % 5); k > 0; --k) w.push_back(static_cast<char>('a' + rng() % 26));
      }
      if (line.empty()) w[0] = static_cast<char>(w[0] - 32);
      line += w;
      const auto p = rng() % 20;
      line += p == 0 ? ", " : p == 1 ? ". " : " ";
    }
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
    written += static_cast<long long>(line.size());
  }
  std::fclose(out);
  return 0;
}
