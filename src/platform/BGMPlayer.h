#pragma once
// The music engine: Ogg Vorbis tracks read from the registered folders and PACK archives,
// decoded on a thread of its own into a small ring per track and mixed into the sound output
// through LunaSound's stream hook, with loop points exact to the sample.
#include <memory>

// Registers the mix hook and starts the decoder thread. The argument stands for the sound
// device the game hands over; our mixer is LunaSound's, so it is not used. False when the
// decoder thread could not be started (logged): then there is no music, and BGM_CreateFromFile
// makes no objects, until BGM_Uninitialize and a BGM_Initialize that can start it.
bool BGM_Initialize(void* soundDevice = nullptr);
// Root `index` (0 to 15; searched in rising order): a folder of loose files and a PACK archive.
bool BGM_SetRootPath(int index, const char* folder, const char* archive);
class BGMObject;
// One music object per call, stopped, at the start of the track; null when the file is found in
// no root or is not a readable Ogg Vorbis stream, or the engine has no decoder thread. The second
// argument is accepted and not used.
BGMObject* BGM_CreateFromFile(const char* path, int streaming = 1);
// Stops the decoder thread and removes the mix hook; call after the last object is released.
void BGM_Uninitialize();

class BGMObject {
 public:
  void Release(int flag = 1);  // destroys the object
  bool IsPlaying() const;      // false before Play, after Stop, and once a track without a loop ends
  void Play();                 // from the start (a playing object goes on as it is)
  void Stop();
  void SetVolume(float volume);  // 0 to 100, on LunaSound's curve
  // Loop points in samples: at start + length the track goes on from start. A length of 0 or
  // less loops at the end of the file; so does a loop end past the end of the file.
  void SetLoop(int loopStart, int loopLength);
  void SetLoopTime(double loopStart, double loopLength);  // the same in seconds

  int SampleRate() const;
  int Channels() const;

  struct Track;

 private:
  explicit BGMObject(std::shared_ptr<Track> track);
  ~BGMObject() = default;
  friend BGMObject* BGM_CreateFromFile(const char*, int);
  std::shared_ptr<Track> track_;
};

// The hook body: adds every playing track, resampled to LunaSound::OutputRate(), into `stereo`.
void BGM_Mix(float* stereo, int frames, void* user = nullptr);
// Tests and benchmarks. In headless mode BGM_Initialize neither registers the hook nor starts the
// thread, so only BGM_RenderForTest pulls samples: it clears `stereo`, decodes what the frames
// need on the calling thread and mixes, so a run gives the same samples every time.
void BGM_SetHeadlessForTest(bool on);
void BGM_RenderForTest(float* stereo, int frames);
int BGM_LiveObjectCount();
