// Saving and loading a scene near the 65535-point limit: one object of 65000 points in
// 1016 polygons of 64 vertices, written to memory and to a file, and read back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "files/loaded_store.h"
#include "files/solid_file.h"
#include "files/stream.h"
#include "platform/memory.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {
namespace {

// Times saving and loading one very large object. BuildBigScene fills a new store; the two save
// benchmarks write that store again and again, to memory or to disk, while the load benchmark
// first turns it into a file image, then reads and merges that image into a store recreated
// outside the timed part. Each rate is bytes per iteration times iterations, so it is throughput
// in file bytes.
constexpr int kPoints = 65000;
constexpr int kVertices = 64;

void FreshStore() {
  DestroyStore();
  ResetMemory();
  CreateStore();
}

void BuildBigScene() {
  FreshStore();
  // Room is asked for up front: 1015 * 138 + 1000 + 8125 = 149195 for the items, at 128 vertex
  // bytes and 10 more per polygon, and 390100 for the points at 6 bytes each.
  ReserveSpace(kPoints / kVertices * (2 * kVertices + 10) + 1000 + 8 * kPoints / kVertices, 6 * kPoints + 100);
  for (int i = 0; i < kPoints; ++i)
    AppendPoint({static_cast<std::int16_t>(i % 250 * 40 - 5000), static_cast<std::int16_t>(i / 250 * 40 - 5000),
                 static_cast<std::int16_t>(i % 7 * 100)});
  int first = LastItemId() + 1;
  std::vector<std::int16_t> v(kVertices);
  // Makes whole polygons only: 1015 * 64 = 64960, so the last 40 points belong to none. Indices
  // above 32767 wrap in the 16-bit cast, as 40000 becomes -25536.
  for (int p = 0; p + kVertices <= kPoints; p += kVertices) {
    for (int k = 0; k < kVertices; ++k) v[k] = static_cast<std::int16_t>(p + k);
    AppendPolygon(v.data(), 2 * kVertices);
  }
  std::vector<std::int16_t> ids;
  // Must run before the text is appended, or the text's id would join the polygon ids.
  for (int id = first; id <= LastItemId(); ++id) ids.push_back(static_cast<std::int16_t>(id));
  AppendText("Big");
  AppendList(ids.data(), static_cast<std::uint32_t>(2 * ids.size()), kPolygonList, 0, static_cast<std::int16_t>(kPoints - 1));
  SortPolygonOrders(LastItemId());
  AppendObjectRecord();
  AppendObjectRecord();
  AddToScene(LastItemId());
  UpdateCentres(LastItemId());
}

void BM_SaveToMemory(benchmark::State& state) {
  BuildBigScene();
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemoryStream out;
    WriteSolidFile(out);
    bytes = out.Bytes().size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["points"] = PointCount();
}
BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFromMemory(benchmark::State& state) {
  BuildBigScene();
  MemoryStream out;
  WriteSolidFile(out);
  std::vector<std::uint8_t> file = out.Bytes();
  for (auto _ : state) {
    state.PauseTiming();
    FreshStore();
    MemoryStream in(file);
    state.ResumeTiming();
    ReadSolidFile(in, IncludeMode::kBoth);
    MergeLoadedStore(1);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
  state.counters["points"] = PointCount();
}
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMillisecond);

int WriteScene(ByteStream& file) { return WriteSolidFile(file); }

void BM_SafeSaveToDisk(benchmark::State& state) {
  BuildBigScene();
  std::string path = "/tmp/volmar-bench-big.SOL";
  for (auto _ : state) WriteFileSafely(path, WriteScene);
  // The size is taken from the finished file, so this has to come before the removal.
  FileStream f;
  f.OpenForReading(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.Size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_SafeSaveToDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace volmar
