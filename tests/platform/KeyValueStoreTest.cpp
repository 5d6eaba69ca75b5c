// The contract of every key/value store, run against the memory store and the SQLite store.
// For the SQLite store, Reopen() closes the file and opens it again, so the values read after
// it have made the trip through the file.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace vt {
namespace {

// One store under test. onDisk tells Reopen() whether a newly opened store can find the old values
// again; a new memory store starts empty.
struct StoreKind {
  const char* name;
  bool onDisk;
  std::function<std::unique_ptr<KeyValueStore>(const std::string& dir)> open;
};

// A failed open is recorded here with its error text, and the null result then stops the caller at
// its ASSERT_TRUE.
std::unique_ptr<KeyValueStore> OpenSqlite(const std::string& dir) {
  std::string error;
  auto store = SqliteStore::Open(dir, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

class StoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = GetParam().open(dir_.Path());
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use store_
    // without a null check.
    ASSERT_TRUE(store_);
  }

  void Reopen() {
    // The commit is checked for both kinds. The memory store then stays as it is, since replacing
    // it would lose the values the test is about to read.
    ASSERT_TRUE(store_->Commit());
    if (!GetParam().onDisk) return;
    // The old store must be closed first. The assignment below calls open() before it drops the
    // old pointer, so without this line two stores would hold the same file at once.
    store_.reset();
    store_ = GetParam().open(dir_.Path());
    ASSERT_TRUE(store_);
  }

  // Declared before store_ and so destroyed after it: the store can still commit and close its
  // file while the directory object lives.
  test::TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

// Compares floats by bit pattern, because == calls 0.0f and -0.0f equal and calls a NaN unequal
// even to itself.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST_P(StoreTest, EveryTypeRoundTripsExactly) {
  const std::vector<std::int32_t> ints = {0,
                                          1,
                                          -1,
                                          42,
                                          std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  const std::vector<float> floats = {
      0.0f,
      -0.0f,
      0.5f,
      0.1f,
      -7.25f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::bit_cast<float>(0x7fc12345u),  // NaN with a payload
      std::bit_cast<float>(0xffc00000u),  // negative NaN
  };
  // The explicit length 10 covers "nul", the zero byte and "inside"; without it the string would
  // end at the zero byte. The strings with quotes and SQL would break or change a statement that
  // had them pasted into its text.
  const std::vector<std::string> strings = {"",
                                            "0;0",
                                            "with 'quotes' and \"double quotes\"",
                                            "'); DROP TABLE entries; --",
                                            "p\xc3\xa4iv\xc3\xa4\xc3\xa4 \xe6\x97\xa5\xe6\x9c\xac",
                                            std::string("nul\0inside", 10),
                                            "\xff\xfe not utf-8",
                                            std::string(100000, 'x')};
  // The empty prefix gives bare keys such as "i0", and the last one checks that SQL inside a key
  // is stored as plain text.
  const std::vector<std::string> keyPrefixes = {"vantrel_k", "", "key with spaces ",
                                                "k'); DELETE FROM entries; --"};

  auto key = [](const std::string& prefix, char type, std::size_t i) {
    // The type letter keeps the three lists apart: index 0 gives "i0", "f0" and "s0" after the
    // prefix, so no value overwrites another.
    return prefix + type + std::to_string(i);
  };
  // All the values are written before the single Reopen(), so an entry that damages another one
  // shows up in the reads below.
  for (const std::string& prefix : keyPrefixes) {
    for (std::size_t i = 0; i < ints.size(); ++i) store_->SetInt(key(prefix, 'i', i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
      store_->SetFloat(key(prefix, 'f', i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) {
      store_->SetString(key(prefix, 's', i), strings[i]);
    }
  }
  Reopen();

  for (const std::string& prefix : keyPrefixes) {
    SCOPED_TRACE("key prefix '" + prefix + "'");
    for (std::size_t i = 0; i < ints.size(); ++i) {
      EXPECT_EQ(store_->GetInt(key(prefix, 'i', i)), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
      EXPECT_EQ(Bits(store_->GetFloat(key(prefix, 'f', i))), Bits(floats[i])) << "float " << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
      EXPECT_EQ(store_->GetString(key(prefix, 's', i)), strings[i]) << "string " << i;
    }
  }
  // 6 ints, 12 floats and 8 strings make 26 entries per prefix, 104 for the four prefixes. A lost,
  // merged or extra key changes the total.
  const std::size_t perPrefix = ints.size() + floats.size() + strings.size();
  EXPECT_EQ(store_->List().size(), keyPrefixes.size() * perPrefix);
}

TEST_P(StoreTest, MissingKeysReadAsDefaults) {
  // One stored key makes sure the defaults come from a lookup that misses, not just from an empty
  // store.
  store_->SetInt("present", 3);
  Reopen();
  EXPECT_FALSE(store_->HasKey("vantrel_missing"));
  EXPECT_EQ(store_->GetInt("vantrel_missing"), 0);
  EXPECT_EQ(Bits(store_->GetFloat("vantrel_missing")), Bits(0.0f));
  EXPECT_EQ(store_->GetString("vantrel_missing"), "");
  // The typed getters cannot tell a missing key from a stored default such as 0; Get() and
  // HasKey() can.
  EXPECT_FALSE(store_->Get("vantrel_missing").has_value());
  EXPECT_TRUE(store_->HasKey("present"));
}

// A key read with another type than it holds reads like a missing key: no reinterpretation,
// no parsing of a string that happens to hold a number.
TEST_P(StoreTest, WrongTypeReadsGiveTheDefaultAndALogLine) {
  store_->SetInt("int", 7);
  store_->SetFloat("float", 2.5f);
  store_->SetString("string", "12");
  Reopen();
  // Starts after Reopen(), so the count below covers just the reads that follow.
  test::LogCapture log;

  EXPECT_EQ(Bits(store_->GetFloat("int")), Bits(0.0f));
  EXPECT_EQ(store_->GetString("int"), "");
  EXPECT_EQ(store_->GetInt("float"), 0);
  EXPECT_EQ(store_->GetString("float"), "");
  EXPECT_EQ(store_->GetInt("string"), 0);
  EXPECT_EQ(Bits(store_->GetFloat("string")), Bits(0.0f));
  // Six mismatched reads, one line for each.
  EXPECT_EQ(log.Count("store: "), 6);

  // A mismatched read must leave the entry in place, with its value still readable under its own
  // type.
  EXPECT_TRUE(store_->HasKey("string"));
  EXPECT_EQ(store_->GetInt("int"), 7);
  EXPECT_EQ(store_->GetFloat("float"), 2.5f);
  EXPECT_EQ(store_->GetString("string"), "12");
}

TEST_P(StoreTest, AWriteReplacesValueAndType) {
  store_->SetString("k", "text");
  // Both writes to the key are still uncommitted here, so the later one has to win within a single
  // commit.
  store_->SetInt("k", 3);
  EXPECT_EQ(store_->GetInt("k"), 3);
  Reopen();
  EXPECT_EQ(store_->GetInt("k"), 3);
  EXPECT_EQ(store_->GetString("k"), "");
  // This time the replaced value has already been committed, so the write must change the type of
  // an entry that is already saved.
  store_->SetFloat("k", 1.25f);
  Reopen();
  EXPECT_EQ(store_->Get("k"), StoreValue::OfFloat(1.25f));
}

TEST_P(StoreTest, DeletedKeysStayDeleted) {
  store_->SetInt("a", 1);
  store_->SetInt("b", 2);
  Reopen();
  // The key was committed by Reopen(), so the deletion must hide it at once and also remove it
  // from the file at the next commit. Deleting an unknown key has no effect.
  store_->DeleteKey("a");
  store_->DeleteKey("never-there");
  EXPECT_FALSE(store_->HasKey("a"));
  Reopen();
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("b"), 2);
}

TEST_P(StoreTest, ListHoldsEveryKeySortedWithItsType) {
  // Written in reverse key order, so the sorted result cannot come from insertion order.
  store_->SetString("vantrel_levelcodex", "15;8,73");
  store_->SetInt("vantrel_coin", 250);
  Reopen();
  store_->SetFloat("vantrel_revivepoint2", 0.5f);  // not committed yet: listed all the same
  const std::vector<StoreEntry> expected = {
      {"vantrel_coin", StoreValue::OfInt(250)},
      {"vantrel_levelcodex", StoreValue::OfString("15;8,73")},
      {"vantrel_revivepoint2", StoreValue::OfFloat(0.5f)},
  };
  // Two entries are committed and one is pending here; after the next Reopen() all three are
  // committed. The list must be the same both times.
  EXPECT_EQ(store_->List(), expected);
  Reopen();
  EXPECT_EQ(store_->List(), expected);
}

// The last argument names the instances, so a failure reads like
// Stores/StoreTest.DeletedKeysStayDeleted/Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoreTest,
    ::testing::Values(StoreKind{"Memory", false,
                                [](const std::string&) -> std::unique_ptr<KeyValueStore> {
                                  return std::make_unique<MemoryStore>();
                                }},
                      StoreKind{"Sqlite", true, OpenSqlite}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vt
