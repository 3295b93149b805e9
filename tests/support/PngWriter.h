#pragma once
// Small PNG files for fixtures, written with libpng.
#include <cstdint>
#include <string>
#include <vector>

// An RGBA PNG of `argb` pixels (row-major, 0xAARRGGBB). `interlaced` writes Adam7.
std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint32_t>& argb, bool interlaced = false);
// Any layout PNG allows: the rows as stored (packed samples, big-endian 16-bit ones), a
// palette of RGB triplets, and a transparency chunk (a palette's alphas, or a grey or RGB key
// as big-endian 16-bit samples).
struct PngLayout {
  int width = 0, height = 0;
  int colorType = 6;  // PNG_COLOR_TYPE_RGB_ALPHA
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<uint8_t> palette, transparency;
};
std::vector<uint8_t> MakeStoredPng(const PngLayout& layout, const std::vector<uint8_t>& stored);
// A width x height image of one colour.
std::vector<uint8_t> MakeSolidPng(int width, int height, uint32_t argb);
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
