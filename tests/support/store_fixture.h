// A word store opened in a scratch directory, as a run opens it before its
// first text: for the tests of the store and of the layers on it that need no run.
#pragma once

#include "durad/store/wordstore.h"
#include "tests/support/testutil.h"

namespace testutil {

struct StoreFixture {
  TempDir dir;
  InDir inDir{dir.path()};
  durad::WordStore words;

  StoreFixture() { words.store.OpenStore(); }
  ~StoreFixture() { words.store.CloseStore(); }
  StoreFixture(const StoreFixture&) = delete;
  StoreFixture& operator=(const StoreFixture&) = delete;
};

}  // namespace testutil
