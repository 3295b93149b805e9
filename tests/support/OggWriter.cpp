/*
 * Builds Ogg Vorbis test data in memory and decodes it back. Encode feeds interleaved samples to
 * libvorbisenc in chunks of at most 1024 frames and appends every finished Ogg page to one byte
 * vector. Sweep makes a signal to feed it. DecodeStereo reads such bytes through libvorbisfile,
 * using read, seek and tell callbacks over a Memory cursor, so no file is needed.
 */
#include "support/OggWriter.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace OggWriter {
namespace {
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};
// Copies whatever remains, up to size*n bytes, and returns the number of whole elements read, as
// fread does; at the end it returns 0, which libvorbisfile takes as the end of the stream.
size_t MemRead(void* p, size_t size, size_t n, void* u) {
  Memory& m = *static_cast<Memory*>(u);
  size_t want = std::min(size * n, m.bytes->size() - m.pos);
  if (want == 0) return 0;
  memcpy(p, m.bytes->data() + m.pos, want);
  m.pos += want;
  return size ? want / size : 0;
}
int MemSeek(void* u, ogg_int64_t off, int whence) {
  Memory& m = *static_cast<Memory*>(u);
  // A target past either end is refused, so pos never exceeds the vector's size and the
  // subtraction in MemRead cannot wrap.
  int64_t t = whence == SEEK_SET ? off : whence == SEEK_CUR ? int64_t(m.pos) + off : int64_t(m.bytes->size()) + off;
  if (t < 0 || t > int64_t(m.bytes->size())) return -1;
  m.pos = size_t(t);
  return 0;
}
long MemTell(void* u) { return long(static_cast<Memory*>(u)->pos); }
}  // namespace

std::vector<uint8_t> Encode(const std::vector<float>& interleaved, int channels, int rate) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 12345);
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  // The three header packets are flushed onto pages of their own before any audio goes in.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) Append(out, page);

  const size_t frames = interleaved.size() / size_t(channels);
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    // For example, 2500 frames go in as 1024, 1024 and 452; the next pass gets 0, and that
    // zero-length write tells the encoder the input has ended.
    const size_t n = std::min<size_t>(1024, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = interleaved[(done + i) * size_t(channels) + size_t(c)];
      vorbis_analysis_wrote(&vd, int(n));
      done += n;
    }
    // Each ready block is analysed and its packets paged out; the page flagged end-of-stream ends
    // the outer loop.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &page)) {
          Append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    // If the end-of-input pass produced no end-of-stream page, what is left in the stream is
    // flushed and encoding stops anyway.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &page)) Append(out, page);
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<float> Sweep(int frames, int channels) {
  std::vector<float> s(size_t(frames) * size_t(channels));
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    // For example, at frame frames/2 the frequency is 1700 Hz; phase accumulates rather than being
    // recomputed, so the waveform stays continuous, and each channel is offset by a further 0.7
    // rad.
    const double freq = 200.0 + 3000.0 * i / frames;  // rises all the way through
    phase += 2 * M_PI * freq / 44100.0;
    for (int c = 0; c < channels; ++c)
      s[size_t(i) * size_t(channels) + size_t(c)] = float(0.5 * std::sin(phase + c * 0.7));
  }
  return s;
}

std::vector<float> DecodeStereo(const std::vector<uint8_t>& bytes) {
  std::vector<float> out;
  Memory m{&bytes, 0};
  OggVorbis_File vf;
  if (ov_open_callbacks(&m, &vf, nullptr, 0, ov_callbacks{MemRead, MemSeek, nullptr, MemTell}) != 0) return out;
  for (;;) {
    float** pcm;
    int link;
    long n = ov_read_float(&vf, &pcm, 4096, &link);
    // OV_HOLE reports a gap in the data and reading goes on past it; zero or any other negative
    // value ends the loop.
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    const int ch = ov_info(&vf, link)->channels;
    for (long i = 0; i < n; ++i) {
      out.push_back(pcm[0][i]);
      // A mono link has ch == 1, so channel 0 is written twice.
      out.push_back(pcm[ch > 1 ? 1 : 0][i]);
    }
  }
  ov_clear(&vf);
  return out;
}
}  // namespace OggWriter
