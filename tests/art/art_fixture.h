// The archive's pictures and palettes as addArtEntries makes them, read back
// with a decoder of the tests' own, and the places where the program shows
// them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/art.h"

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline const std::vector<LibEntry>& artEntries() {
  static const std::vector<LibEntry> entries = [] {
    std::vector<LibEntry> e;
    addArtEntries(e, COLONY_SOURCE_DIR "/assets");
    return e;
  }();
  return entries;
}

inline std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

inline const LibEntry* entry(const std::string& name) {
  for (const LibEntry& e : artEntries())
    if (lower(e.name) == lower(name)) return &e;
  return nullptr;
}

// Reads one record at `at`; returns its length, or 0 when it does not fit.
inline size_t readRecord(const std::vector<uint8_t>& data, size_t at, Picture& out) {
  if (data.size() < at + 4) return 0;
  const int w = (data[at] | (data[at + 1] << 8)) + 1;
  const int h = (data[at + 2] | (data[at + 3] << 8)) + 1;
  const size_t n = 4 + static_cast<size_t>(w) * h;
  if (data.size() < at + n) return 0;
  out.width = w;
  out.height = h;
  out.pixels.assign(data.begin() + static_cast<long>(at) + 4,
                    data.begin() + static_cast<long>(at + n));
  return n;
}

inline Picture picture(const std::string& name) {
  const LibEntry* e = entry(name);
  Picture p;
  if (e == nullptr) {
    ADD_FAILURE() << "no entry " << name;
    return p;
  }
  if (readRecord(e->data, 0, p) != e->data.size())
    ADD_FAILURE() << name << ": header does not match its length";
  return p;
}

inline std::vector<Picture> pictureSet(const std::string& name) {
  std::vector<Picture> set;
  const LibEntry* e = entry(name);
  if (e == nullptr) return set;
  size_t at = 0;
  while (at < e->data.size()) {
    Picture p;
    const size_t n = readRecord(e->data, at, p);
    if (n == 0) {
      ADD_FAILURE() << name << ": a record runs past the end";
      break;
    }
    set.push_back(p);
    at += n;
  }
  return set;
}

inline std::vector<uint8_t> palette(const std::string& name) {
  const LibEntry* e = entry(name);
  return e == nullptr ? std::vector<uint8_t>() : e->data;
}

// WCAG 2 relative luminance of a colour as the display shows it: each 6-bit
// value widened as the video output widens it, then linearised.
inline double luminance(int r, int g, int b) {
  auto linear = [](int six) {
    const double v = ((six << 2) | (six >> 4)) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast ratio of colours a and b of a palette, 1 to 21.
inline double contrast(const std::vector<uint8_t>& p, int a, int b) {
  const double la = luminance(p[3 * a], p[3 * a + 1], p[3 * a + 2]);
  const double lb = luminance(p[3 * b], p[3 * b + 1], p[3 * b + 2]);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline std::string schemeName(int k) {
  return (k + 1 < 10 ? "0" : "") + std::to_string(k + 1) + ".pal";
}

// A hit area as the program tests it: both edges included.
struct Area {
  std::string what;
  int left, top, right, bottom;
};

inline bool overlap(const Area& a, const Area& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

inline Area pictureArea(const std::string& what, const std::string& name, int x, int y) {
  const Picture p = picture(name);
  return {what, x, y, x + p.width, y + p.height};
}
