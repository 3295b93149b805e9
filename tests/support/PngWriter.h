#pragma once
// Small PNG files for fixtures, written with libpng.
#include <cstdint>
#include <string>
#include <vector>

// An RGBA PNG of `argb` pixels (row-major, 0xAARRGGBB). `interlaced` writes Adam7.
std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint32_t>& argb, bool interlaced = false);
// A width x height image of one colour.
std::vector<uint8_t> MakeSolidPng(int width, int height, uint32_t argb);
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
