// Pixel and thin-line throughput of a context on a chart-sized surface.
#include <benchmark/benchmark.h>
#include "platform/qt_dc.h"

namespace {
constexpr int kW = 1130, kH = 600;

void BM_SetPixel(benchmark::State& state) {
  TBitmap surface(kW, kH);
  TQtDC dc(surface);
  int x = 0, y = 0;
  for (auto _ : state) {
    dc.SetPixel(x, y, RGB(x & 255, y & 255, 0));
    if (++x == kW) {
      x = 0;
      if (++y == kH) y = 0;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetPixel);

// Short segments as the charts draw them (one column of a few pixels per minute).
void BM_LineToShort(benchmark::State& state) {
  TBitmap surface(kW, kH);
  TQtDC dc(surface);
  dc.SetROP2((int)state.range(0));
  int x = 0;
  for (auto _ : state) {
    dc.MoveTo(x, 100 + (x & 63));
    dc.LineTo(x, 110 + (x & 63));
    if (++x == kW) x = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineToShort)->Arg(R2_COPYPEN)->Arg(R2_XORPEN);

// Long diagonals across the whole surface, partly clipped.
void BM_LineToLong(benchmark::State& state) {
  TBitmap surface(kW, kH);
  TQtDC dc(surface);
  dc.IntersectClipRect(10, 10, kW - 10, kH - 10);
  int i = 0;
  for (auto _ : state) {
    dc.MoveTo(0, i % kH);
    dc.LineTo(kW, kH - 1 - i % kH);
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * kW);
}
BENCHMARK(BM_LineToLong);
}  // namespace
