/*
 * Remembers the last list of talk pictures asked for, so the texture cache is asked again only
 * when that list changes or a decode is forced.
 */
#include "stage/TalkAhead.h"

#include "platform/CTexture.h"

namespace {
std::vector<std::string> g_asked;  // what was asked for last
}

void DecodeTalkPicturesAhead(bool now) {
  std::vector<std::string> paths;
  NextTalkPictures(paths);
  if (!now && paths == g_asked) return;
  g_asked = paths;
  CTexture::DecodeAhead(paths, now);
}

void DropTalkPicturesAhead() {
  g_asked.clear();
  CTexture::DropAhead();
}
