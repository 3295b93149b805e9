#include "stage/TalkAhead.h"

#include "platform/CTexture.h"

void DecodeTalkPicturesAhead(bool now) {
  std::vector<std::string> paths;
  NextTalkPictures(paths);
  CTexture::DecodeAhead(paths, now);
}
