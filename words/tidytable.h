// The tidy tables of words: one header row, then one row per type (or per
// n-gram, or per keyword); UTF-8 without a byte-order mark, RFC 4180 (a field
// is quoted only when it holds a comma, a quote or a line break), no padding,
// each line ending in CR LF, numbers with '.' for the decimal point, a figure
// that does not exist (the dispersion of a corpus of one unit) an empty field.
// They load as they are with R's read.csv and pandas.read_csv.
#pragma once

#include <string>
#include <vector>

#include "common/replacement.h"
#include "words/keyness.h"
#include "words/unitcounts.h"

namespace words {

// type,frequency,rank,per_million,range,dp,dp_norm,juilland_d and a count
// per unit headed by its name. Rows by descending frequency, equal
// frequencies in word order; the rank is that of the first of equal
// frequencies (1, 2, 2, 4: "min" ranking). Rows below `minFreq` or `minRange`
// are left out (the ranks stay those among all rows). Throws vp::IoError.
void WriteTypeTable(UnitCounts& units, vp::ReplacementFile& out, long long minFreq = 1, int minRange = 1);

// The same for n-grams: ngram,n,frequency,... with the rows of each n
// together, from the shortest, and ranks among the n-grams of that n.
void WriteNgramTable(UnitCounts& units, vp::ReplacementFile& out, long long minFreq, int minRange);

// type,target_frequency,reference_frequency,target_per_million,
// reference_per_million,g2,p,log_ratio,sign: the keywords by descending G2.
void WriteKeywordTable(const Keywords& keywords, vp::ReplacementFile& out);

// The types and frequencies of a table WriteTypeTable wrote (its first two
// columns, type and frequency), in ascending word order. False with
// `problem` set when it cannot be read or is not such a table.
struct TableRow {
  std::string key;
  long long count = 0;
};
bool ReadTypeTable(const std::string& path, std::vector<TableRow>& rows, std::string& problem);
// Whether `path` is such a table: a name ending in .csv whose first line
// begins "type,frequency,".
bool IsTypeTable(const std::string& path);

// A number with `decimals` decimals; "" when there is none.
std::string Figure(double value, int decimals);

}  // namespace words
