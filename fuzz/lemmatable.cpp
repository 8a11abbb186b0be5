// make-lists' lemma table, as any bytes: the families planned from it always
// end their chains, so every list made loads (no word in two families).
#include <string>
#include <unordered_map>

#include "common/charclass.h"
#include "durad/basewords/families.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/targets.h"

int vpfuzz::FuzzLemmaTable(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const durad::LemmaTable table = durad::ReadLemmaTable(file.path(), vp::ReadEncoding::Auto, classes);
  // The corpus: every form and lemma the table names, each counted by its length.
  std::unordered_map<std::string, long long> counts;
  for (const auto& [form, lemmas] : table.lemmasOf) {
    counts[form] += static_cast<long long>(form.size());
    for (const std::string& l : lemmas) counts[l] += static_cast<long long>(l.size());
  }
  const durad::FamilyPlan plan = durad::PlanFamilies(counts, table, nullptr, classes);
  for (const auto& [type, count] : counts) {
    const auto head = plan.headOf.find(type);
    FUZZ_CHECK(head != plan.headOf.end());
    FUZZ_CHECK(plan.headwords.count(head->second) == 1);
    // A headword heads its own family: the chain ends there.
    const auto again = plan.headOf.find(head->second);
    FUZZ_CHECK(again == plan.headOf.end() || again->second == head->second);
  }
  return 0;
}

FUZZ_TARGET(vpfuzz::FuzzLemmaTable)
