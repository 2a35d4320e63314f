// The generator exactly as its algorithm reads, kept as the baseline: its own
// random source, count and ring loop, sharing nothing with the generator it
// checks but the GalaxyCloud record.
#include "tests/reference/reference_generate.h"

#include <cmath>
#include <cstdint>

#include "galaxy/galaxy_cloud.h"

namespace {

constexpr double kReferencePi = 3.141592653589793;

// The 15-bit linear congruential source: seeded, one value discarded.
struct Lcg {
  uint32_t state = 1;
  Lcg() { next(); }
  int next() {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
  double unit() { return next() * (1.0 / 32767.0) * 2.0 - 1.0; }
};

double* scatterCluster(Lcg& random, double* out, int n, double size, double cx, double cy, int falloff) {
  for (int p = 0; p < n; ++p) {
    double u, v, w, d;
    do {
      u = random.unit();
      v = random.unit();
      w = random.unit();
      d = u * u + v * v + w * w;
    } while (d > 1.0);
    const double s = std::sqrt(d);
    for (int f = 0; f < falloff; ++f) {
      u *= s;
      v *= s;
      w *= s;
    }
    *out++ = w * size;
    *out++ = v * size + cy;
    *out++ = u * size + cx;
  }
  return out;
}

}  // namespace

uint32_t referenceGenerate(GalaxyCloud& g) {
  Lcg random;
  const int64_t requested = int64_t{g.arms} * ((int64_t{g.rings} + 1) * g.rings / 2);
  if (requested > 1'000'000) {
    g.count = 0;
    return random.state;
  }
  g.count = static_cast<int32_t>(requested);
  double* out = g.points;
  for (int i = 0; i < g.rings; ++i) {
    const double r = (std::cos((g.rings - i) * kReferencePi / g.rings) + 1.0) * 0.5;
    double theta = r * g.twist;
    for (int j = 0; j < g.arms; ++j) {
      const double cx = std::sin(theta) * r;
      const double cy = std::cos(theta) * r;
      out = scatterCluster(random, out, i, (g.spread - r) * 0.2, cx, cy, g.falloff);
      theta += 2.0 * kReferencePi / g.arms;
    }
  }
  return random.state;
}
