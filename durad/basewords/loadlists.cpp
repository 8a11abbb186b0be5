/*
 * Claims the words of the texts for the baseword lists and adds up types, tokens and families by
 * list. Lists are loaded one at a time as they are read, or, when compounds count, after all have
 * been read. Either way they go in ascending order, because a word belongs to the first entry that
 * claims it. The claim is the list number written into the word's node, and checklist finds it
 * there when a later entry names the word.
 */
#include "common/textio.h"
#include "durad/basewords/compounds.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/listfiles.h"
#include "durad/store/forest.h"

namespace durad {
void loadlists(ListRun& run) {
  const vp::WordReader* rules = run.syntax.rules;
  if (rules && rules->rules().compounds) {
    LoadListsWithCompounds(run);
    return;
  }
  for (int n = 1; n <= run.lists.listCount; ++n) {
    if (!run.settings.ListOn(n)) continue;
    const std::string shown = BasewordFileName(run.lists.dir, n);
    logline(run.lists.log, " Reading: " + vp::DisplayName(shown), "", 0);
    const std::string found = FindBasewordFile(run.lists.dir, n);
    // With no file found, the reader is given the name the log has just shown.
    loadlist(run, n, ReadRunFile(run.lists.log, run.lists.encoding, run.unicodeRead, found.empty() ? shown : found).lines);
  }
}

void LoadListsWithCompounds(ListRun& run) {
  // Every list is read before any is loaded: a compound's family may lie in
  // a later list than one of its parts.
  std::vector<std::pair<int, std::vector<std::string>>> lists;
  for (int n = 1; n <= run.lists.listCount; ++n) {
    if (!run.settings.ListOn(n)) continue;
    const std::string shown = BasewordFileName(run.lists.dir, n);
    logline(run.lists.log, " Reading: " + vp::DisplayName(shown), "", 0);
    const std::string found = FindBasewordFile(run.lists.dir, n);
    lists.emplace_back(n, ReadRunFile(run.lists.log, run.lists.encoding, run.unicodeRead, found.empty() ? shown : found).lines);
  }
  // Only the hyphenated words of the texts and their parts are looked for in the lists.
  const std::vector<std::string> hyphenated = HyphenatedWords(run.words);
  CompoundMembers compounds;
  if (!hyphenated.empty()) {
    compounds = FindCompounds(hyphenated, run.syntax.rules->rules(),
                              IndexLists(run.syntax, lists, WordsAndParts(hyphenated)));
  }
  for (const auto& [n, lines] : lists) loadlist(run, n, lines, compounds.empty() ? nullptr : &compounds);
}

void loadlist(ListRun& run, int n, const std::vector<std::string>& lines, const CompoundMembers* compounds) {
  RunTotals& t = run.totals;
  run.words.store.depth = 0;
  std::size_t cursor = 0;
  BasewordEntry head, member;
  while (nextheadword(run.syntax, lines, cursor, head)) {
    // A headword in the stop list moves its whole family to StopListNumber, since the members
    // below are booked under L as well.
    const int L = run.settings.useStopList && run.stopList.words.Contains(head.word) ? StopListNumber : n;
    bool inlist = false;
    WordNode node;
    checklist(run.words, WordRootFor(run.words, head.word), head.word, inlist, node);
    if (inlist) {
      logline(run.lists.log,
              "The headword " + head.word + " at " + std::to_string(cursor) + " has already been used in basewrd" +
                  std::to_string(node.list),
              "ERROR", 1);
      run.lists.leftOut = true;  // its tokens are counted in the list that has it first, once
      // The members are passed over too, so this entry claims none of them.
      skipfamily(lines, cursor);
      continue;
    }
    ++t.listHeadwords[L];
    WordNode family;
    // The words whose counts past the nodes' slots the family's add up, when there are such counts.
    const bool moreFiles = !run.words.moreFiles.empty();
    std::vector<std::int32_t> parts;
    if (moreFiles && node.number != -1) parts.push_back(node.number);
    // A number of -1 means the texts lack the headword. The family is still set up, with no count,
    // because its members may occur.
    if (node.number != -1) {
      node.list = L;
      run.words.store.WriteNode(node.number, node);
      if (run.settings.keepFamilies) run.familyHeads[head.word] = head.word;
      --run.words.typesNotInLists;
      ++t.listTypes[L];
      // The copy brings the headword's counts by file along, and the members' counts are added to
      // them below.
      family = node;
      family.famfreq = node.freq;
      // The factor tells a family's record from a word's: in list 2 a word has 2 and its family
      // 200.
      family.list = L * 100;
      t.listTokens[L] += node.freq;
    } else {
      family = WordNode{};
      family.number = -1;
      family.setWord(head.word);
      family.list = L * 100;
      family.left = family.right = -1;
    }
    // The family's members from the list, then the compounds counted in it.
    const std::vector<std::string>* joined = nullptr;
    if (compounds) {
      // The key takes n and not L, because compounds were placed by the lists' own numbers,
      // without regard to the stop list.
      const auto found = compounds->find({n, head.word});
      if (found != compounds->end()) joined = &found->second;
    }
    std::size_t nextJoined = 0;
    for (;;) {
      // Testing nextJoined first keeps nextmember from being called again once the compounds have
      // begun, so the cursor stays where the family's lines ended.
      const bool fromList = nextJoined == 0 && nextmember(run.syntax, lines, cursor, member);
      if (!fromList) {
        if (!joined || nextJoined == joined->size()) break;
        member = BasewordEntry{(*joined)[nextJoined++], 0, true};
      }
      // Counted before the texts are asked, so a member they lack counts too. A word already
      // claimed is taken off again below, and compounds are not counted as members.
      if (fromList) ++t.listMembers[L];
      bool claimed = false;
      WordNode word;
      checklist(run.words, WordRootFor(run.words, member.word), member.word, claimed, word);
      if (word.number == -1) continue;
      if (claimed) {
        logline(run.lists.log,
                "The word " + member.word + " at " + std::to_string(cursor) + " has already been used in basewrd" +
                    std::to_string(word.list),
                "ERROR", 1);
        run.lists.leftOut = true;
        if (fromList) --t.listMembers[L];
        continue;
      }
      word.list = L;
      run.words.store.WriteNode(word.number, word);
      if (run.settings.keepFamilies) run.familyHeads[member.word] = head.word;
      ++t.listTypes[L];
      --run.words.typesNotInLists;
      bool whole = AddToCount(family.famfreq, word.freq);
      // The &= has no short cut, unlike &&, so the remaining slots are still added after one has
      // failed to take its full sum.
      for (int slot = 1; slot <= MAX_FILES; ++slot) whole &= AddToCount(family.filecount(slot), word.filecount(slot));
      if (!whole) run.words.countsSaturated = true;
      if (moreFiles) parts.push_back(word.number);
      t.listTokens[L] += word.freq;
    }
    // A family with no word in the texts gets no record. A headword found 5 times with members
    // found 3 and 2 times gives a famfreq of 10 and one family more for the list.
    if (family.famfreq > 0) {
      if (!addtofamlist(run.words, FamilyRootFor(run.words, head.word), family, run.words.forests.famGrew)) {
        logline(run.lists.log, "Serious Error in Add to Fam List!", "ERROR", 1);
      } else if (moreFiles && !run.words.moreFiles.AddSum(run.words.store.nodecount, parts)) {
        run.words.countsSaturated = true;  // the family record is the node just made
      }
      ++t.listFamilies[L];
    }
  }
}

}  // namespace durad
