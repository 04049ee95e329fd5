// SPDX-License-Identifier: GPL-3.0-or-later
// telvarin-titelbild: renders the title picture, a red octahedron standing on one
// corner over a blue floor, lit from the upper left, against black.
//
//   telvarin-titelbild OUT.jpg
//
// A small ray tracer: flat faces with diffuse and specular light from an area light
// at the upper left, a glossy floor with a soft shadow and a reflection that fades
// into the black background, 8 × 8 stratified samples per pixel. The result is
// deterministic (fixed hash instead of a random generator) and written as a baseline
// colour JPEG, 586 × 440 pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

constexpr int kWidth = 586;
constexpr int kHeight = 440;
constexpr int kSamplesPerAxis = 8;  // samples per pixel = kSamplesPerAxis²
constexpr int kJpegQuality = 90;
constexpr double kPi = 3.14159265358979323846;

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec Normalized(Vec a) { return a * (1.0 / std::sqrt(Dot(a, a))); }
Vec Reflected(Vec d, Vec n) { return d - n * (2.0 * Dot(d, n)); }

struct Ray {
  Vec origin;
  Vec dir;  // unit length
};

struct Hit {
  double t;
  Vec normal;
};

// Scene. Units are arbitrary; y is up, the camera looks roughly along -z.
constexpr double kRadius = 1.25;       // centre-to-vertex distance of the octahedron
constexpr double kYaw = 0.38;          // turn about the vertical axis, radians
const Vec kCentre{0.0, kRadius, 0.0};  // the lower vertex touches the floor at the origin
const Vec kEye{0.35, 2.6, 6.3};
const Vec kLookAt{0.0, 1.08, 0.0};
constexpr double kFieldOfView = 38.0;  // vertical, degrees

const Vec kLightCentre{-4.5, 6.5, 4.0};  // upper left, somewhat in front
constexpr double kLightSize = 1.6;       // side of the square area light
const Vec kLightU = Normalized(Cross(kLightCentre, Vec{0, 1, 0}));
const Vec kLightV = Normalized(Cross(kLightU, kLightCentre));
constexpr double kLightPower = 58.0;

const Vec kRed{0.80, 0.014, 0.008};   // linear albedo of the faces
const Vec kBlue{0.015, 0.05, 0.40};   // linear albedo of the floor
constexpr double kFloorFade = 2.1;    // radius of the lit pool on the floor
constexpr double kPoolShiftZ = -0.3;  // the pool lies a little behind the lower vertex
constexpr double kTile = 0.7;         // side of the floor tiles

// Deterministic hash to [0, 1) for jitter.
double Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h =
      a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h >> 8) * (1.0 / 16777216.0);
}

Vec RotateY(Vec p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
}

// The octahedron is |x| + |y| + |z| <= kRadius in its own frame: the intersection of
// eight half-spaces, so a ray enters through the last plane it crosses inwards.
std::optional<Hit> HitOctahedron(const Ray& ray) {
  const Vec o = RotateY(ray.origin - kCentre, -kYaw);
  const Vec d = RotateY(ray.dir, -kYaw);
  const double inv = 1.0 / std::sqrt(3.0);
  const double offset = kRadius * inv;
  double tEnter = -1e30, tExit = 1e30;
  Vec enterNormal;
  for (int i = 0; i < 8; ++i) {
    const Vec n{(i & 1 ? -inv : inv), (i & 2 ? -inv : inv), (i & 4 ? -inv : inv)};
    const double denom = Dot(n, d);
    const double dist = offset - Dot(n, o);
    if (std::abs(denom) < 1e-12) {
      if (dist < 0) return std::nullopt;
      continue;
    }
    const double t = dist / denom;
    if (denom < 0) {
      if (t > tEnter) {
        tEnter = t;
        enterNormal = n;
      }
    } else {
      tExit = std::min(tExit, t);
    }
  }
  if (tEnter > tExit || tEnter < 1e-7) return std::nullopt;
  return Hit{tEnter, RotateY(enterNormal, kYaw)};
}

std::optional<Hit> HitFloor(const Ray& ray) {
  if (ray.dir.y >= -1e-9) return std::nullopt;
  const double t = -ray.origin.y / ray.dir.y;
  if (t < 1e-7) return std::nullopt;
  return Hit{t, Vec{0, 1, 0}};
}

// A point on the area light; (u, v) in [0, 1)².
Vec LightPoint(double u, double v) {
  return kLightCentre + kLightU * ((u - 0.5) * kLightSize) + kLightV * ((v - 0.5) * kLightSize);
}

double Schlick(double f0, double cosine) {
  return f0 + (1.0 - f0) * std::pow(1.0 - std::clamp(cosine, 0.0, 1.0), 5.0);
}

struct Sample {
  double lightU, lightV;  // point on the area light for shadows and highlights
};

Vec Trace(const Ray& ray, const Sample& s, int depth);

Vec ShadeOctahedron(const Ray& ray, const Hit& hit, const Sample& s, int depth) {
  const Vec p = ray.origin + ray.dir * hit.t;
  const Vec n = hit.normal;
  const Vec toLight = LightPoint(s.lightU, s.lightV) - p;
  const double dist2 = Dot(toLight, toLight);
  const Vec l = toLight * (1.0 / std::sqrt(dist2));
  const Vec v = ray.dir * -1.0;
  const double diffuse = std::max(0.0, Dot(n, l)) * kLightPower / dist2;
  const Vec h = Normalized(l + v);
  const double specular =
      Dot(n, l) > 0 ? 0.5 * std::pow(std::max(0.0, Dot(n, h)), 400.0) * kLightPower / dist2 : 0.0;
  // No sky: a faint fill light from above, and from below the red and blue that the
  // floor throws back.
  const double fillTop = 0.05 * std::max(0.0, n.y);
  const double fillFloor = std::max(0.0, -n.y);
  Vec colour = kRed * (diffuse + fillTop + 0.02 + 0.04 * fillFloor) +
               Vec{0.01, 0.02, 0.09} * (fillFloor * 0.15) + Vec{1.0, 0.92, 0.85} * specular;
  if (depth < 2) {
    const double f = 0.5 * Schlick(0.03, Dot(n, v));
    const Ray reflected{p + n * 1e-6, Normalized(Reflected(ray.dir, n))};
    colour = colour * (1.0 - f) + Trace(reflected, s, depth + 1) * f;
  }
  return colour;
}

Vec ShadeFloor(const Ray& ray, const Hit& hit, const Sample& s, int depth) {
  const Vec p = ray.origin + ray.dir * hit.t;
  const double dz = p.z - kPoolShiftZ;
  const double r2 = p.x * p.x + dz * dz;
  const double fade = std::exp(-r2 / (kFloorFade * kFloorFade));
  if (fade < 1e-4) return {};
  const Vec lightPoint = LightPoint(s.lightU, s.lightV);
  const Vec toLight = lightPoint - p;
  const double dist2 = Dot(toLight, toLight);
  const Vec l = toLight * (1.0 / std::sqrt(dist2));
  double direct = std::max(0.0, l.y) * kLightPower / dist2;
  if (HitOctahedron(Ray{p + Vec{0, 1e-6, 0}, l})) direct = 0.0;
  // Contact darkening right under the lower vertex.
  const double contact = 1.0 - 0.55 * std::exp(-r2 * 9.0);
  // Faint tile joints give the floor depth.
  const double jx = std::abs(p.x / kTile - std::round(p.x / kTile));
  const double jz = std::abs(p.z / kTile - std::round(p.z / kTile));
  const double joint = std::min(jx, jz) < 0.012 ? 0.55 : 1.0;
  Vec colour = kBlue * ((direct + 0.06) * contact * joint);
  if (depth < 2) {
    const Vec v = ray.dir * -1.0;
    const double f = 0.18 + 0.6 * Schlick(0.04, v.y);
    const Ray reflected{p + Vec{0, 1e-6, 0}, Reflected(ray.dir, hit.normal)};
    // The mirror image fades with the height of what it shows, like on a waxed floor.
    if (auto up = HitOctahedron(reflected)) {
      const double height = (reflected.origin + reflected.dir * up->t).y;
      const double strength = f * std::exp(-height * 0.6);
      colour = colour * (1.0 - strength) + ShadeOctahedron(reflected, *up, s, depth + 1) * strength;
    }
  }
  return colour * fade;
}

Vec Trace(const Ray& ray, const Sample& s, int depth) {
  const auto oct = HitOctahedron(ray);
  const auto floor = HitFloor(ray);
  if (oct && (!floor || oct->t < floor->t)) return ShadeOctahedron(ray, *oct, s, depth);
  if (floor) return ShadeFloor(ray, *floor, s, depth);
  return {};
}

// Linear light to an 8-bit sRGB-like value with a soft shoulder for highlights.
std::uint8_t ToByte(double linear) {
  const double mapped = linear / (1.0 + 0.12 * linear);
  const double g = std::pow(std::clamp(mapped * 1.08, 0.0, 1.0), 1.0 / 2.2);
  return static_cast<std::uint8_t>(std::lround(g * 255.0));
}

std::vector<std::uint8_t> Render() {
  const Vec forward = Normalized(kLookAt - kEye);
  const Vec right = Normalized(Cross(forward, Vec{0, 1, 0}));
  const Vec up = Cross(right, forward);
  const double halfH = std::tan(kFieldOfView * kPi / 360.0);
  const double halfW = halfH * kWidth / kHeight;
  constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;

  std::array<Sample, kSamples> lights;
  for (int k = 0; k < kSamples; ++k) {
    lights[k] = {(k % kSamplesPerAxis + Hash01(k, 0, 3)) / kSamplesPerAxis,
                 (k / kSamplesPerAxis + Hash01(k, 0, 4)) / kSamplesPerAxis};
  }

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Vec sum;
      for (int k = 0; k < kSamples; ++k) {
        const int i = k % kSamplesPerAxis, j = k / kSamplesPerAxis;
        const double px = x + (i + Hash01(x, y, 10 + k)) / kSamplesPerAxis;
        const double py = y + (j + Hash01(x, y, 50 + k)) / kSamplesPerAxis;
        const double sx = (2.0 * px / kWidth - 1.0) * halfW;
        const double sy = (1.0 - 2.0 * py / kHeight) * halfH;
        // Every pixel sees the same light points, so shading and the soft shadow are
        // free of grain; the pairing with the pixel strata is scrambled.
        const Sample& s = lights[(k * 7) % kSamples];
        sum = sum + Trace(Ray{kEye, Normalized(forward + right * sx + up * sy)}, s, 0);
      }
      const Vec c = sum * (1.0 / kSamples);
      const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
      rgb[at] = ToByte(c.x);
      rgb[at + 1] = ToByte(c.y);
      rgb[at + 2] = ToByte(c.z);
    }
  }
  return rgb;
}

// Baseline (sequential) colour JPEG. On an error libjpeg prints its message and ends
// the program with a failure status, which is what this tool wants.
bool WriteJpeg(const char* path, const std::vector<std::uint8_t>& rgb) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kJpegQuality, TRUE);
  info.optimize_coding = TRUE;  // optimal Huffman tables; still baseline
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the rows it is given.
    JSAMPROW row =
        const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(info.next_scanline) * kWidth * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.jpg\n", argv[0]);
    return 2;
  }
  if (!WriteJpeg(argv[1], Render())) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
