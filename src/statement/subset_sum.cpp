#include "statement/subset_sum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <utility>

namespace radid {

namespace {

using Clock = std::chrono::steady_clock;

// Counts are kept saturated at two: none, one, or two and more is all the answer needs.
constexpr int kUndecided = -1;
int Saturated(std::uint64_t n) { return n >= 2 ? 2 : static_cast<int>(n); }

// The reachable sums are held either as bit planes over 0..target (a bit per sum: "one way
// or more" and "two ways or more"), when the target is small enough, or as a sorted list
// of (sum, ways) when there are few items for the sums' range. Larger problems are left
// undecided rather than taking memory or time without bound.
constexpr std::uint64_t kMaxPlaneBits = std::uint64_t{1} << 26;  // 8 MiB a plane, four planes
constexpr std::size_t kMaxListedSums = std::size_t{1} << 20;

struct SumWays {
  std::uint64_t sum;
  int ways;  // 1 or 2 (two or more)
};

// The split of a problem into two halves: how many subsets make the target, and, when
// exactly one does, the sum that its first half contributes.
struct Split {
  int count = 0;
  std::uint64_t first_half_sum = 0;
};

std::uint64_t Sum(const std::vector<std::uint64_t>& a) {
  return std::accumulate(a.begin(), a.end(), std::uint64_t{0});
}

// Two bit planes over the sums 0..size-1: ones (reachable one way or more) and twos
// (two ways or more).
struct Planes {
  explicit Planes(std::uint64_t bits) : ones(bits / 64 + 1, 0), twos(bits / 64 + 1, 0) {}
  std::vector<std::uint64_t> ones, twos;
  std::int64_t Words() const { return static_cast<std::int64_t>(ones.size()); }
};

// Adds one item of size a to the planes over the words first..last: a sum s becomes
// reachable from s - a (upwards) or from s + a (downwards). Upwards the words are taken from
// the top so that every word is read before it changes; downwards from the bottom. A shift
// by r bits takes (x >> 1) >> (63 - r) from the neighbouring word, which is 0 when r is 0.
void AddItemUp(Planes& p, std::uint64_t a, std::int64_t first, std::int64_t last) {
  const auto q = static_cast<std::int64_t>(a >> 6);
  const auto r = static_cast<unsigned>(a & 63);
  std::uint64_t* o = p.ones.data();
  std::uint64_t* t = p.twos.data();
  first = std::max(first, q);  // nothing moves into the words below q
  std::int64_t w = last;
  for (; w > q && w >= first; --w) {
    const std::uint64_t* os = o + (w - q);
    const std::uint64_t* ts = t + (w - q);
    const std::uint64_t one = (os[0] << r) | ((os[-1] >> 1) >> (63 - r));
    const std::uint64_t two = (ts[0] << r) | ((ts[-1] >> 1) >> (63 - r));
    t[w] |= two | (o[w] & one);
    o[w] |= one;
  }
  if (w == q && w >= first) {
    const std::uint64_t one = o[0] << r, two = t[0] << r;
    t[w] |= two | (o[w] & one);
    o[w] |= one;
  }
}

void AddItemDown(Planes& p, std::uint64_t a, std::int64_t first, std::int64_t last) {
  const auto q = static_cast<std::int64_t>(a >> 6);
  const auto r = static_cast<unsigned>(a & 63);
  std::uint64_t* o = p.ones.data();
  std::uint64_t* t = p.twos.data();
  const std::int64_t top = p.Words() - 1;
  last = std::min(last, top - q);  // nothing moves into the words above top - q
  std::int64_t w = first;
  for (; w < top - q && w <= last; ++w) {
    const std::uint64_t* os = o + (w + q);
    const std::uint64_t* ts = t + (w + q);
    const std::uint64_t one = (os[0] >> r) | ((os[1] << 1) << (63 - r));
    const std::uint64_t two = (ts[0] >> r) | ((ts[1] << 1) << (63 - r));
    t[w] |= two | (o[w] & one);
    o[w] |= one;
  }
  if (w == top - q && w <= last) {
    const std::uint64_t one = o[top] >> r, two = t[top] >> r;
    t[w] |= two | (o[w] & one);
    o[w] |= one;
  }
}

class Search {
 public:
  explicit Search(Clock::time_point deadline) : deadline_(deadline) {}

  // The number of subsets of the positive amounts a (in ascending order) whose sum is
  // target (0, 1, 2 for two or more, kUndecided); when it is 1, chosen[i] tells whether
  // a[i] belongs to it.
  int Count(const std::vector<std::uint64_t>& a, std::uint64_t target, std::vector<char>& chosen);

 private:
  bool TimeUp() {
    if (!time_up_ && Clock::now() >= deadline_) time_up_ = true;
    return time_up_;
  }
  int Reduced(const std::vector<std::uint64_t>& a, std::uint64_t target, std::vector<char>& chosen);
  int Halves(const std::vector<std::uint64_t>& a, std::uint64_t target, std::vector<char>& chosen);
  Split SplitByPlanes(const std::vector<std::uint64_t>& left,
                      const std::vector<std::uint64_t>& right, std::uint64_t target,
                      std::uint64_t lo, std::uint64_t hi);
  Split SplitByLists(const std::vector<std::uint64_t>& left,
                     const std::vector<std::uint64_t>& right, std::uint64_t target,
                     std::uint64_t lo, std::uint64_t hi);
  bool ListSums(const std::vector<std::uint64_t>& a, std::uint64_t lo, std::uint64_t hi,
                std::vector<SumWays>& sums);

  Clock::time_point deadline_;
  bool time_up_ = false;
};

int Search::Count(const std::vector<std::uint64_t>& a, std::uint64_t target,
                  std::vector<char>& chosen) {
  chosen.assign(a.size(), 0);
  if (TimeUp()) return kUndecided;
  const std::uint64_t total = Sum(a);
  // All amounts are positive: only the empty set sums to 0, only the whole set to total.
  if (target > total) return 0;
  if (target == 0) return 1;
  if (target == total) {
    chosen.assign(a.size(), 1);
    return 1;
  }
  // A subset makes target exactly when the items left out make total - target: search
  // the smaller of the two, over the smaller range of sums.
  if (total - target < target) {
    const int n = Reduced(a, total - target, chosen);
    if (n == 1) {
      for (char& c : chosen) c = c ? 0 : 1;
    }
    return n;
  }
  // An item larger than the target is in no subset that makes it.
  if (a.back() > target) {
    std::vector<std::uint64_t> fitting;
    for (const std::uint64_t v : a) {
      if (v <= target) fitting.push_back(v);
    }
    std::vector<char> fitting_chosen;
    const int n = Count(fitting, target, fitting_chosen);
    std::copy(fitting_chosen.begin(), fitting_chosen.end(), chosen.begin());
    return n;
  }
  return Reduced(a, target, chosen);
}

// Amounts with a common divisor (whole dollars, say) are searched divided by it.
int Search::Reduced(const std::vector<std::uint64_t>& a, std::uint64_t target,
                    std::vector<char>& chosen) {
  std::uint64_t g = 0;
  for (const std::uint64_t v : a) g = std::gcd(g, v);
  if (g > 1) {
    if (target % g != 0) return 0;
    std::vector<std::uint64_t> divided(a);
    for (std::uint64_t& v : divided) v /= g;
    return Halves(divided, target / g, chosen);
  }
  return Halves(a, target, chosen);
}

// Meet in the middle: the sums of the first half and those of the second are matched; a
// single match gives the first half's share of the one subset, and each half is then
// searched again for its share alone, which it reaches in exactly one way.
int Search::Halves(const std::vector<std::uint64_t>& a, std::uint64_t target,
                   std::vector<char>& chosen) {
  std::vector<std::uint64_t> left, right;
  for (std::size_t i = 0; i < a.size(); ++i) (i % 2 == 0 ? left : right).push_back(a[i]);
  const std::uint64_t left_total = Sum(left), right_total = Sum(right);
  // The first half's share lies in lo..hi: the second half adds at most its total.
  const std::uint64_t lo = target > right_total ? target - right_total : 0;
  const std::uint64_t hi = std::min(target, left_total);
  if (lo > hi) return 0;

  // The cost of each way: a bit-plane step touches the window's words; a list step touches
  // each reachable sum, at most 2^k after k items and at most the window's width.
  const double width = static_cast<double>(hi - lo + 1);
  const auto list_cost = [&](std::size_t k) {
    // 2^(k+1), capped at 2^61: a shift, not ldexp, which would bring in the maths library.
    const auto power = std::uint64_t{1} << (std::min<std::size_t>(k, 60) + 1);
    return std::min(static_cast<double>(power), static_cast<double>(k) * width);
  };
  const double lists = 4 * (list_cost(left.size()) + list_cost(right.size()));
  const double planes = static_cast<double>(a.size()) * (static_cast<double>(target) / 64 + 2) * 2;
  const bool use_planes = target < kMaxPlaneBits && planes <= lists;
  const Split split = use_planes ? SplitByPlanes(left, right, target, lo, hi)
                                 : SplitByLists(left, right, target, lo, hi);
  if (split.count != 1) return split.count;

  std::vector<char> left_chosen, right_chosen;
  const int l = Count(left, split.first_half_sum, left_chosen);
  if (l != 1) return kUndecided;  // the deadline passed (a share found once is unique)
  const int r = Count(right, target - split.first_half_sum, right_chosen);
  if (r != 1) return kUndecided;
  for (std::size_t i = 0; i < a.size(); ++i) {
    chosen[i] = i % 2 == 0 ? left_chosen[i / 2] : right_chosen[i / 2];
  }
  return 1;
}

// Both halves as bit planes over 0..target: the first half's sums counted upwards from 0,
// the second half's downwards from target, so that a bit at u in both means "the first
// half makes u and the second makes target - u". Each step keeps only the sums that can
// still end inside lo..hi.
Split Search::SplitByPlanes(const std::vector<std::uint64_t>& left,
                            const std::vector<std::uint64_t>& right, std::uint64_t target,
                            std::uint64_t lo, std::uint64_t hi) {
  Planes up(target), down(target);
  up.ones[0] = 1;
  std::uint64_t done = 0, rest = Sum(left);
  for (const std::uint64_t v : left) {
    done += v;
    rest -= v;
    const std::uint64_t from = lo > rest ? lo - rest : 0, to = std::min(hi, done);
    if (from <= to)
      AddItemUp(up, v, static_cast<std::int64_t>(from / 64), static_cast<std::int64_t>(to / 64));
    if (TimeUp()) return {kUndecided, 0};
  }
  down.ones[target / 64] = std::uint64_t{1} << (target % 64);
  done = 0;
  rest = Sum(right);
  for (const std::uint64_t v : right) {
    done += v;
    rest -= v;
    const std::uint64_t from = std::max(lo, target > done ? target - done : 0);
    const std::uint64_t to = std::min(target, hi + rest);
    if (from <= to)
      AddItemDown(down, v, static_cast<std::int64_t>(from / 64),
                  static_cast<std::int64_t>(to / 64));
    if (TimeUp()) return {kUndecided, 0};
  }

  std::uint64_t ways = 0, at = 0;
  for (std::uint64_t w = lo / 64; w <= hi / 64; ++w) {
    std::uint64_t mask = ~std::uint64_t{0};
    if (w == lo / 64) mask &= ~std::uint64_t{0} << (lo % 64);
    if (w == hi / 64 && hi % 64 != 63) mask &= (std::uint64_t{1} << (hi % 64 + 1)) - 1;
    const std::uint64_t both = up.ones[w] & down.ones[w] & mask;
    if (both == 0) continue;
    if (((up.twos[w] & down.ones[w]) | (up.ones[w] & down.twos[w])) & mask) return {2, 0};
    ways += static_cast<std::uint64_t>(std::popcount(both));
    if (ways >= 2) return {2, 0};
    at = w * 64 + static_cast<std::uint64_t>(std::countr_zero(both));
  }
  return {Saturated(ways), at};
}

// The reachable sums of a, in ascending order, that can still end inside lo..hi; false
// when the deadline passes or the list grows past its bound.
bool Search::ListSums(const std::vector<std::uint64_t>& a, std::uint64_t lo, std::uint64_t hi,
                      std::vector<SumWays>& sums) {
  sums.assign(1, SumWays{0, 1});
  std::vector<SumWays> next;
  std::uint64_t done = 0, rest = Sum(a);
  for (const std::uint64_t v : a) {
    done += v;
    rest -= v;
    const std::uint64_t from = lo > rest ? lo - rest : 0, to = std::min(hi, done);
    next.clear();
    std::size_t i = 0, j = 0;
    // Merge the sums without v (i) and with v (j), both ascending.
    while (i < sums.size() || j < sums.size()) {
      SumWays s;
      if (j >= sums.size() || (i < sums.size() && sums[i].sum < sums[j].sum + v)) {
        s = sums[i++];
      } else if (i >= sums.size() || sums[j].sum + v < sums[i].sum) {
        s = {sums[j].sum + v, sums[j].ways};
        ++j;
      } else {
        s = {sums[i].sum, std::min(2, sums[i].ways + sums[j].ways)};
        ++i;
        ++j;
      }
      if (s.sum >= from && s.sum <= to) next.push_back(s);
    }
    sums.swap(next);
    if (sums.size() > kMaxListedSums || TimeUp()) return false;
  }
  return true;
}

Split Search::SplitByLists(const std::vector<std::uint64_t>& left,
                           const std::vector<std::uint64_t>& right, std::uint64_t target,
                           std::uint64_t lo, std::uint64_t hi) {
  std::vector<SumWays> first, second;
  if (!ListSums(left, lo, hi, first)) return {kUndecided, 0};
  if (!ListSums(right, target - hi, target - lo, second)) return {kUndecided, 0};
  std::uint64_t ways = 0, at = 0;
  std::size_t j = second.size();
  for (const SumWays& u : first) {
    const std::uint64_t want = target - u.sum;  // descending as u ascends
    while (j > 0 && second[j - 1].sum > want) --j;
    if (j > 0 && second[j - 1].sum == want) {
      ways += static_cast<std::uint64_t>(u.ways * second[j - 1].ways);
      at = u.sum;
      if (ways >= 2) return {2, 0};
    }
  }
  return {Saturated(ways), at};
}

}  // namespace

SubsetSearch FindSubsetWithSum(const std::vector<std::int64_t>& values, std::int64_t target,
                               Clock::time_point deadline) {
  // Each amount enters as a positive number: a negative one is counted as taken from the
  // start, and leaving it out adds its size. The subsets correspond one to one.
  struct Item {
    std::uint64_t size;
    std::size_t index;
    bool negative;
  };
  // Far beyond any register, and small enough that no sum below overflows.
  constexpr std::int64_t kLargest = std::int64_t{1} << 50;
  constexpr std::size_t kMostValues = 1024;
  if (values.size() > kMostValues) return {SubsetCount::kUndecided, {}};
  if (target > (kLargest << 11) || target < -(kLargest << 11)) return {SubsetCount::kNone, {}};
  std::vector<Item> items;
  std::size_t zeros = 0;
  std::int64_t shifted = target;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t v = values[i];
    if (v == 0) {
      ++zeros;
      continue;
    }
    if (v > kLargest || v < -kLargest) return {SubsetCount::kUndecided, {}};
    const std::uint64_t size = static_cast<std::uint64_t>(v < 0 ? -v : v);
    items.push_back({size, i, v < 0});
    total += static_cast<std::int64_t>(size);
    if (v < 0) shifted += static_cast<std::int64_t>(size);
  }
  if (shifted < 0 || shifted > total) return {SubsetCount::kNone, {}};
  // Ascending sizes keep the early steps' range of sums small.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& x, const Item& y) { return x.size < y.size; });
  std::vector<std::uint64_t> sizes;
  for (const Item& it : items) sizes.push_back(it.size);

  Search search(deadline);
  std::vector<char> chosen;
  const int n = search.Count(sizes, static_cast<std::uint64_t>(shifted), chosen);
  if (n == kUndecided) return {SubsetCount::kUndecided, {}};
  if (n == 0) return {SubsetCount::kNone, {}};
  if (n >= 2 || zeros > 0) return {SubsetCount::kSeveral, {}};
  SubsetSearch found{SubsetCount::kOne, {}};
  for (std::size_t k = 0; k < items.size(); ++k) {
    if ((chosen[k] != 0) != items[k].negative) found.chosen.push_back(items[k].index);
  }
  std::sort(found.chosen.begin(), found.chosen.end());
  return found;
}

}  // namespace radid
