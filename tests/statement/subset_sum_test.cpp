#include "statement/subset_sum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace radid {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Later() { return Clock::now() + std::chrono::hours(1); }

// Every subset, counted by trying them all (up to two).
SubsetSearch ByTryingAll(const std::vector<std::int64_t>& values, std::int64_t target) {
  SubsetSearch out{SubsetCount::kNone, {}};
  int found = 0;
  const std::uint32_t n = static_cast<std::uint32_t>(values.size());
  for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
    std::int64_t sum = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (mask & (1u << i)) sum += values[i];
    }
    if (sum != target) continue;
    if (++found == 1) {
      for (std::uint32_t i = 0; i < n; ++i) {
        if (mask & (1u << i)) out.chosen.push_back(i);
      }
    }
  }
  out.count = found == 0   ? SubsetCount::kNone
              : found == 1 ? SubsetCount::kOne
                           : SubsetCount::kSeveral;
  if (found != 1) out.chosen.clear();
  return out;
}

std::int64_t SumOf(const std::vector<std::int64_t>& values,
                   const std::vector<std::size_t>& chosen) {
  std::int64_t s = 0;
  for (std::size_t i : chosen) s += values[i];
  return s;
}

struct SubsetCase {
  const char* name;
  std::vector<std::int64_t> values;
  std::int64_t target;
  SubsetCount count;
  std::vector<std::size_t> chosen;
};

TEST(SubsetSum, Cases) {
  const std::vector<SubsetCase> cases = {
      {"one check", {-1250, -3000, 5000}, -3000, SubsetCount::kOne, {1}},
      {"check and deposit", {-1250, -3000, 5000}, 2000, SubsetCount::kOne, {1, 2}},
      {"everything", {-1250, -3000, 5000}, 750, SubsetCount::kOne, {0, 1, 2}},
      {"nothing fits", {-1250, -3000, 5000}, -100, SubsetCount::kNone, {}},
      {"beyond every sum", {-1250, -3000, 5000}, 6000, SubsetCount::kNone, {}},
      {"below every sum", {-1250, -3000, 5000}, -4251, SubsetCount::kNone, {}},
      {"two equal checks", {-1000, -1000, -2500}, -1000, SubsetCount::kSeveral, {}},
      {"two ways to the sum", {-100, -200, -300}, -300, SubsetCount::kSeveral, {}},
      {"a zero amount doubles every set", {-1250, 0, -3000}, -3000, SubsetCount::kSeveral, {}},
      {"a zero amount and no set", {-1250, 0}, -100, SubsetCount::kNone, {}},
      {"no items", {}, -100, SubsetCount::kNone, {}},
      {"whole dollars", {-10000, -20000, -30000, 70000}, -30000, SubsetCount::kSeveral, {}},
      {"whole dollars and a deposit",
       {-10000, -20000, -40000, 70000},
       -30000,
       SubsetCount::kOne,
       {0, 1}},
      {"whole dollars, one way", {-10000, -20000, -40000}, -30000, SubsetCount::kOne, {0, 1}},
      {"not a multiple of the dollars", {-10000, -20000, -40000}, -30001, SubsetCount::kNone, {}},
      {"largest amounts",
       {-2147483647, -2147483646, 2147483640},
       -2147483646,
       SubsetCount::kOne,
       {1}},
      {"largest amounts, two ways",
       {-2147483647, -2147483646, 2147483647},
       -2147483646,
       SubsetCount::kSeveral,
       {}},
  };
  for (const SubsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SubsetSearch got = FindSubsetWithSum(c.values, c.target, Later());
    EXPECT_EQ(got.count, c.count);
    EXPECT_EQ(got.chosen, c.chosen);
  }
}

// Random small lists against trying every subset, over amounts small (bit planes) and
// large (sorted lists), with zeros and both signs.
TEST(SubsetSum, AgreesWithTryingEverySubset) {
  std::mt19937_64 rng(14);
  for (const std::int64_t range : {5, 40, 1000, 100000, 2000000000}) {
    for (int round = 0; round < 300; ++round) {
      const int n = static_cast<int>(rng() % 15);
      std::vector<std::int64_t> values;
      for (int i = 0; i < n; ++i) {
        std::int64_t v = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(range + 1));
        if (rng() % 3 != 0) v = -v;
        values.push_back(v);
      }
      // Half the time a sum that is known to be reachable.
      std::int64_t target =
          static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(range * 3 + 1)) - range * 2;
      if (rng() % 2 == 0 && n > 0) {
        target = 0;
        for (auto v : values) {
          if (rng() % 2) target += v;
        }
      }
      SCOPED_TRACE(::testing::Message()
                   << "range " << range << " round " << round << " target " << target);
      const SubsetSearch want = ByTryingAll(values, target);
      const SubsetSearch got = FindSubsetWithSum(values, target, Later());
      ASSERT_EQ(got.count, want.count);
      ASSERT_EQ(got.chosen, want.chosen);
    }
  }
}

// 240 items, as full registers hold them. The planted checks alone have amounts that are
// not whole tens of dollars, and their odd cents (1, 2, 4, ...) add up differently in every
// combination, so the planted set is the only one that makes the target.
TEST(SubsetSum, FullRegisters) {
  std::mt19937_64 rng(7);
  std::vector<std::int64_t> values;
  for (int i = 0; i < 240; ++i)
    values.push_back(-1000 * static_cast<std::int64_t>(1 + rng() % 500));
  const std::vector<std::size_t> planted = {5, 17, 60, 61, 120, 201, 239};
  std::int64_t odd = 1;
  for (std::size_t i : planted) {
    values[i] -= odd;
    odd *= 2;
  }
  const std::int64_t target = SumOf(values, planted);
  SubsetSearch got = FindSubsetWithSum(values, target, Later());
  EXPECT_EQ(got.count, SubsetCount::kOne);
  EXPECT_EQ(got.chosen, planted);

  // The same amounts, a target no set reaches: the cents do not fit.
  got = FindSubsetWithSum(values, target - 128, Later());
  EXPECT_EQ(got.count, SubsetCount::kNone);

  // 240 checks of 10.00: 20.00 is any two of them.
  const std::vector<std::int64_t> equal(240, -1000);
  EXPECT_EQ(FindSubsetWithSum(equal, -2000, Later()).count, SubsetCount::kSeveral);
  EXPECT_EQ(FindSubsetWithSum(equal, -2001, Later()).count, SubsetCount::kNone);
  EXPECT_EQ(FindSubsetWithSum(equal, -240000, Later()).count, SubsetCount::kOne);
}

// At the time limit: a deadline already passed, or a short one on amounts that take long,
// gives "could not decide" or a correct answer, never a wrong one.
TEST(SubsetSum, DeadlineGivesUndecidedOrACorrectAnswer) {
  std::mt19937_64 rng(3);
  for (const auto budget : {std::chrono::microseconds(0), std::chrono::microseconds(2000)}) {
    for (int round = 0; round < 6; ++round) {
      std::vector<std::int64_t> values;
      for (int i = 0; i < 240; ++i)
        values.push_back(-static_cast<std::int64_t>(1 + rng() % 9999999));
      std::vector<std::size_t> planted = {3, 50, 199};
      const std::int64_t target = SumOf(values, planted);
      const SubsetSearch got = FindSubsetWithSum(values, target, Clock::now() + budget);
      if (got.count == SubsetCount::kOne) {
        EXPECT_EQ(SumOf(values, got.chosen), target);
      } else {
        EXPECT_TRUE(got.count == SubsetCount::kUndecided || got.count == SubsetCount::kSeveral);
      }
    }
  }
}

}  // namespace
}  // namespace radid
