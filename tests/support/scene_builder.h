// Hand-built scene objects for tests: points, polygons, title, list and records, and clones
// (further record pairs on the same polygon list).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/transform.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

using Poly = std::vector<std::int16_t>;

// Polygons give point indices relative to the object's first point. Returns record B.
inline int BuildObject(const std::vector<Vec3>& points, const std::vector<Poly>& polygons, const std::string& title) {
  int first = PointCount();
  for (const Vec3& p : points) EXPECT_EQ(AppendPoint(p), 0);
  std::vector<std::int16_t> ids;
  for (Poly p : polygons) {
    for (std::int16_t& v : p) v = static_cast<std::int16_t>(v + first);
    EXPECT_EQ(AppendPolygon(p.data(), static_cast<std::uint32_t>(2 * p.size())), 0);
    ids.push_back(static_cast<std::int16_t>(LastItemId()));
  }
  EXPECT_EQ(AppendText(title), 0);
  EXPECT_EQ(AppendList(ids.data(), static_cast<std::uint32_t>(2 * ids.size()), kPolygonList,
                       static_cast<std::int16_t>(first), static_cast<std::int16_t>(PointCount() - 1)),
            0);
  EXPECT_EQ(AppendObjectRecord(), 0);
  EXPECT_EQ(AppendObjectRecord(), 0);
  EXPECT_EQ(AddToScene(LastItemId()), 0);
  return LastItemId();
}

// A further record pair on the object's polygon list, record A moved by `shift` along x.
// Returns its record B.
inline int BuildClone(int objectId, std::int16_t shift = 0) {
  int list = ObjectList(objectId);
  EXPECT_EQ(AppendObjectRecord(), 0);
  SetRecordLink(LastItemId(), static_cast<std::int16_t>(list));
  Transform t;
  t.t[0] = shift;
  SetRecordTransform(LastItemId(), t);
  EXPECT_EQ(AppendObjectRecord(), 0);
  EXPECT_EQ(AddToScene(LastItemId()), 0);
  return LastItemId();
}

}  // namespace volmar
