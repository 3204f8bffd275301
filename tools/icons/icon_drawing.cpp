#include "icon_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace quill::icons {
namespace {

// Everything is laid out on a unit square, y downwards.
struct Point {
  double x, y;
};
struct Colour {
  double r, g, b, a;  // premultiplied, 0-1
};

Colour Rgb(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0 * alpha, ((rgb >> 8) & 0xFF) / 255.0 * alpha,
          (rgb & 0xFF) / 255.0 * alpha, alpha};
}

Colour Over(Colour top, Colour under) {
  const double k = 1.0 - top.a;
  return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

constexpr double kMargin = 0.03;
constexpr double kCorner = 0.14;
constexpr std::uint32_t kTileTop = 0x2A3D5E;
constexpr std::uint32_t kTileBottom = 0x17233A;
constexpr std::uint32_t kVane = 0xF0E8D0;
constexpr std::uint32_t kVaneShade = 0xD9CFB4;  // the vane's far side
constexpr std::uint32_t kRachis = 0xA89C7E;

// The feather's spine: a quadratic curve from the tip to the nib; the vane covers its first
// kVaneEnd, the bare shaft the rest.
constexpr Point kTip{0.86, 0.09};
constexpr Point kBend{0.58, 0.50};
constexpr Point kNib{0.12, 0.90};
constexpr double kVaneEnd = 0.74;
constexpr double kVaneNear = 0.135;  // half-widths: the upper-left side is the wider
constexpr double kVaneFar = 0.085;
constexpr int kSpineSteps = 160;

Point SpineAt(double t) {
  const double u = 1.0 - t;
  return {u * u * kTip.x + 2 * u * t * kBend.x + t * t * kNib.x,
          u * u * kTip.y + 2 * u * t * kBend.y + t * t * kNib.y};
}

const std::array<Point, kSpineSteps + 1>& Spine() {
  static const std::array<Point, kSpineSteps + 1> spine = [] {
    std::array<Point, kSpineSteps + 1> s{};
    for (int i = 0; i <= kSpineSteps; ++i)
      s[i] = SpineAt(static_cast<double>(i) / kSpineSteps);
    return s;
  }();
  return spine;
}

// Where p lies against the spine: the nearest point's parameter, the distance, and the side
// (positive towards the upper left).
struct SpinePlace {
  double t, distance, side;
};

SpinePlace Nearest(Point p) {
  const auto& s = Spine();
  SpinePlace best{0, 1e9, 1};
  for (int i = 0; i < kSpineSteps; ++i) {
    const double dx = s[i + 1].x - s[i].x, dy = s[i + 1].y - s[i].y;
    const double len2 = dx * dx + dy * dy;
    const double f = std::clamp(((p.x - s[i].x) * dx + (p.y - s[i].y) * dy) / len2, 0.0, 1.0);
    const double ex = p.x - (s[i].x + f * dx), ey = p.y - (s[i].y + f * dy);
    const double d = std::sqrt(ex * ex + ey * ey);
    if (d < best.distance)
      best = {(i + f) / kSpineSteps, d, dx * ey - dy * ex > 0 ? 1.0 : -1.0};
  }
  return best;
}

bool InsideTile(Point p) {
  const double lo = kMargin + kCorner, hi = 1.0 - kMargin - kCorner;
  const double cx = std::clamp(p.x, lo, hi), cy = std::clamp(p.y, lo, hi);
  const double dx = p.x - cx, dy = p.y - cy;
  return p.x >= kMargin && p.x <= 1 - kMargin && p.y >= kMargin && p.y <= 1 - kMargin &&
         dx * dx + dy * dy <= kCorner * kCorner;
}

// The vane's half-width on a side at t: a leaf, round at the tip, narrowing into the shaft.
double VaneWidth(double t, double side) {
  if (t >= kVaneEnd)
    return 0;
  const double u = t / kVaneEnd;
  return (side > 0 ? kVaneNear : kVaneFar) * std::pow(std::sin(M_PI * u), 0.7) * (1.0 - 0.35 * u);
}

// Barbs parted near the edge: thin slits slanting back towards the nib.
bool InSlit(double t, double across) {
  constexpr double kSlits[] = {0.22, 0.38, 0.55};
  if (across < 0.45)
    return false;
  for (const double t0 : kSlits) {
    if (std::abs(t - (t0 + 0.10 * (across - 0.45))) < 0.006)
      return true;
  }
  return false;
}

Colour Sample(Point p) {
  if (!InsideTile(p))
    return {0, 0, 0, 0};
  const double g = std::clamp((p.y - kMargin) / (1 - 2 * kMargin), 0.0, 1.0);
  const Colour top = Rgb(kTileTop), bottom = Rgb(kTileBottom);
  Colour c{top.r + (bottom.r - top.r) * g, top.g + (bottom.g - top.g) * g,
           top.b + (bottom.b - top.b) * g, 1.0};
  const SpinePlace at = Nearest(p);
  const double width = VaneWidth(at.t, at.side);
  if (width > 0 && at.distance <= width && !InSlit(at.t, at.distance / width))
    c = Over(Rgb(at.side > 0 ? kVane : kVaneShade), c);
  // The shaft: through the vane as a darker line, then bare and tapering to the nib.
  const double shaft = at.t < kVaneEnd ? 0.007 : 0.013 * (1.0 - at.t) / (1.0 - kVaneEnd) + 0.004;
  if (at.distance <= shaft && at.t < 0.995)
    c = Over(Rgb(at.t < kVaneEnd ? kRachis : kVane), c);
  return c;
}

}  // namespace

kit::RgbaImage DrawIcon(int size) {
  kit::RgbaImage image{size, size, {}};
  image.rgba.reserve(static_cast<std::size_t>(size) * size * 4);
  // Each pixel is the mean of a grid of samples, so edges fall off smoothly at every size.
  const int n = size < 64 ? 8 : 4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Colour sum{0, 0, 0, 0};
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          const Colour s = Sample({(x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size});
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      }
      const double a = sum.a / (n * n);
      auto channel = [&](double premultiplied) {
        return static_cast<std::uint8_t>(
            a <= 0 ? 0 : std::lround(std::clamp(premultiplied / (n * n) / a, 0.0, 1.0) * 255));
      };
      image.rgba.insert(image.rgba.end(), {channel(sum.r), channel(sum.g), channel(sum.b),
                                           static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return image;
}

}  // namespace quill::icons
