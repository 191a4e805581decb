// Scene store throughput: building spheres, Ctrl-Home of clones and compaction.
#include <benchmark/benchmark.h>

#include "platform/memory.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"

namespace volmar {
namespace {

// Times three store operations, each on a store recreated in every iteration so that no run sees
// the items of the one before. For sphere creation that reset is inside the timed part; the
// compaction and clone benchmarks pause the clock while they build their scene and time a single
// call.
void FreshStore() {
  DestroyStore();
  ResetMemory();
  CreateStore();
}

// Spheres 1 to 4; the time per point shows whether creation grows linearly with the points.
void BM_CreateSphere(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FreshStore();
    benchmark::DoNotOptimize(CreateSphere(level));
  }
  // Points in one sphere: level 1 gives 16 + 2 = 18, level 4 gives 1024 + 2 = 1026.
  state.SetItemsProcessed(state.iterations() * ((4 << (2 * level)) + 2));
  state.SetLabel("points");
}
BENCHMARK(BM_CreateSphere)->DenseRange(1, 4);

void BM_CubesThenCompact(benchmark::State& state) {
  const int cubes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    FreshStore();
    for (int i = 0; i < cubes; ++i) CreateCube();
    for (int id = 4; id < ItemCount(); id += 3) if (KindOf(id) == kPolygon) MarkDeleted(id);
    state.ResumeTiming();
    CompactStore();
  }
}
BENCHMARK(BM_CubesThenCompact)->Arg(100)->Arg(1000);

void BM_UnshareSphereClone(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshStore();
    CreateSphere(4);
    int b = LastItemId();
    AppendObjectRecord();
    // The new record is linked to the sphere's own polygon list, so both objects share it when
    // HomeObject runs.
    SetRecordLink(LastItemId(), static_cast<std::int16_t>(ObjectList(b)));
    AppendObjectRecord();
    AddToScene(LastItemId());
    int clone = LastItemId();
    state.ResumeTiming();
    benchmark::DoNotOptimize(HomeObject(clone));
  }
}
BENCHMARK(BM_UnshareSphereClone);

}  // namespace
}  // namespace volmar
