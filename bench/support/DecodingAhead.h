#pragma once
// The benchmarks' switch for the figures before and after decoding pictures ahead: on or off for
// one run, and on again after it however the run ends.
#include "platform/CTexture.h"

struct DecodingAhead {
  explicit DecodingAhead(bool on) { CTexture::EnableDecodeAhead(on); }
  ~DecodingAhead() { CTexture::EnableDecodeAhead(true); }
  DecodingAhead(const DecodingAhead&) = delete;
  DecodingAhead& operator=(const DecodingAhead&) = delete;
};
