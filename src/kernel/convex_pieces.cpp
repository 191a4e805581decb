// Convex pieces of plane polygons: the convexity tests, ear clipping on a linked ring and
// the joining of neighbouring pieces through a table of their edges.
#include "kernel/convex_pieces.h"

#include <algorithm>
#include <unordered_map>

namespace volmar {
namespace {

int Sign(std::int64_t x) { return (x > 0) - (x < 0); }

std::uint64_t EdgeKey(std::uint32_t from, std::uint32_t to) { return (std::uint64_t{from} << 32) | to; }

// Whether y runs from q straight to p somewhere; its position of q, or y.size().
std::size_t FindEdge(const CornerRing& y, std::uint32_t q, std::uint32_t p) {
  for (std::size_t k = 0; k < y.size(); ++k)
    if (y[k] == q && y[(k + 1) % y.size()] == p) return k;
  return y.size();
}

// Ear clipping: each ear has a corner that turns strictly and no other point of the ring
// inside or on it (points at its own corners, as along a cut to a hole, do not count).
bool Triangulate(const std::vector<PlanePoint>& at, const CornerRing& ring, std::vector<CornerRing>& out) {
  const std::size_t n = ring.size();
  if (n < 3) return false;
  std::vector<std::size_t> prev(n), next(n);
  for (std::size_t k = 0; k < n; ++k) prev[k] = (k + n - 1) % n, next[k] = (k + 1) % n;
  auto P = [&](std::size_t k) -> const PlanePoint& { return at[ring[k]]; };
  auto isEar = [&](std::size_t a, std::size_t b, std::size_t c) {
    if (TurnArea2(P(a), P(b), P(c)) <= 0) return false;
    for (std::size_t k = next[c]; k != a; k = next[k]) {
      const PlanePoint& p = P(k);
      if (p == P(a) || p == P(b) || p == P(c)) continue;
      if (TurnArea2(P(a), P(b), p) >= 0 && TurnArea2(P(b), P(c), p) >= 0 && TurnArea2(P(c), P(a), p) >= 0)
        return false;
    }
    return true;
  };
  std::size_t remaining = n, i = 0, tried = 0;
  while (remaining > 3) {
    const std::size_t a = prev[i], c = next[i];
    if (isEar(a, i, c)) {
      out.push_back({ring[a], ring[i], ring[c]});
      next[a] = c;
      prev[c] = a;
      --remaining;
      i = a;
      tried = 0;
    } else {
      i = c;
      if (++tried > remaining) return false;
    }
  }
  if (TurnArea2(P(prev[i]), P(i), P(next[i])) <= 0) return false;
  out.push_back({ring[prev[i]], ring[i], ring[next[i]]});
  return true;
}

// Joins pieces across shared edges (x ... p q ... and y ... q p ...) while the result stays
// strictly convex and within the limit.
void JoinConvex(const std::vector<PlanePoint>& at, std::vector<CornerRing>& pieces, std::size_t maxCorners) {
  std::unordered_map<std::uint64_t, std::size_t> owner;
  auto own = [&](std::size_t a) {
    const CornerRing& r = pieces[a];
    for (std::size_t i = 0; i < r.size(); ++i) owner[EdgeKey(r[i], r[(i + 1) % r.size()])] = a;
  };
  for (std::size_t a = 0; a < pieces.size(); ++a) own(a);
  std::vector<bool> alive(pieces.size(), true);
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t a = 0; a < pieces.size(); ++a) {
      for (std::size_t i = 0; alive[a] && i < pieces[a].size(); ++i) {
        const CornerRing& x = pieces[a];
        const std::uint32_t p = x[i], q = x[(i + 1) % x.size()];
        auto found = owner.find(EdgeKey(q, p));
        if (found == owner.end() || found->second == a || !alive[found->second]) continue;
        const std::size_t b = found->second;
        const CornerRing& y = pieces[b];
        const std::size_t k = FindEdge(y, q, p);
        if (k == y.size() || x.size() + y.size() - 2 > maxCorners) continue;
        // x with y's other points between p and q.
        CornerRing merged(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        for (std::size_t m = 2; m < y.size(); ++m) merged.push_back(y[(k + m) % y.size()]);
        merged.insert(merged.end(), x.begin() + static_cast<std::ptrdiff_t>(i) + 1, x.end());
        if (!IsStrictlyConvex(at, merged)) continue;
        pieces[a] = std::move(merged);
        alive[b] = false;
        own(a);
        joined = true;
        i = static_cast<std::size_t>(-1);  // the joined piece's edges from its first again
      }
    }
  }
  std::vector<CornerRing> kept;
  for (std::size_t a = 0; a < pieces.size(); ++a)
    if (alive[a]) kept.push_back(std::move(pieces[a]));
  pieces = std::move(kept);
}

}  // namespace

std::int64_t TurnArea2(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
  return (std::int64_t{b.u} - a.u) * (std::int64_t{c.v} - a.v) - (std::int64_t{c.u} - a.u) * (std::int64_t{b.v} - a.v);
}

bool IsStrictlyConvex(const std::vector<PlanePoint>& at, const CornerRing& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (TurnArea2(at[ring[i]], at[ring[(i + 1) % ring.size()]], at[ring[(i + 2) % ring.size()]]) <= 0) return false;
  return true;
}

bool IsConvexOnce(const std::vector<PlanePoint>& at, const CornerRing& ring) {
  const std::size_t n = ring.size();
  if (n < 3) return false;
  int changes = 0, lastSign = 0, firstSign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint &a = at[ring[i]], &b = at[ring[(i + 1) % n]], &c = at[ring[(i + 2) % n]];
    const std::int64_t du = std::int64_t{b.u} - a.u, dv = std::int64_t{b.v} - a.v;
    const std::int64_t turn = TurnArea2(a, b, c);
    if (b == a || turn < 0) return false;
    if (turn == 0 && du * (std::int64_t{c.u} - b.u) + dv * (std::int64_t{c.v} - b.v) <= 0) return false;
    // Going once round, the direction's u part changes sign twice.
    if (const int s = Sign(du); s != 0) {
      if (lastSign != 0 && s != lastSign) ++changes;
      if (firstSign == 0) firstSign = s;
      lastSign = s;
    }
  }
  if (lastSign != firstSign) ++changes;
  return changes == 2;
}

void StartAtTurn(const std::vector<PlanePoint>& at, CornerRing& ring) {
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i)
    if (TurnArea2(at[ring[i]], at[ring[(i + 1) % n]], at[ring[(i + 2) % n]]) > 0) {
      std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(i), ring.end());
      return;
    }
}

bool CutIntoConvexPieces(const std::vector<PlanePoint>& at, const CornerRing& ring, std::size_t maxCorners,
                         std::vector<CornerRing>& out) {
  out.clear();
  if (!Triangulate(at, ring, out)) {
    out.clear();
    return false;
  }
  JoinConvex(at, out, maxCorners);
  return true;
}

}  // namespace volmar
