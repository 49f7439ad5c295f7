// The song hand-over: any MUS song and SND bank given to the renderer, then a
// bounded number of samples played, once to its end (and on into its ring-out),
// once more after a rewind and once with looping on.
#include <algorithm>
#include <memory>
#include <vector>

#include "harness.h"
#include "platform/adlib/render.h"

namespace {

constexpr int RATE = 11025;
constexpr size_t CHUNK = 512;
constexpr int CHUNKS = 8;

struct SongCloser {
  void operator()(AdlibSong* s) const { adlibClose(s); }
};

}  // namespace

// Input: the song's length (16 bits, little-endian), the song, then the bank.
int fuzzMusic(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t songSize = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
  const uint8_t* song = data + 2;
  const uint8_t* bank = song + songSize;
  const size_t bankSize = size - 2 - songSize;

  std::unique_ptr<AdlibSong, SongCloser> s(adlibOpen(song, songSize, bank, bankSize, RATE));
  if (s == nullptr) return 0;
  FUZZ_CHECK(adlibInstrumentCount(s.get()) >= 0);

  std::vector<int16_t> samples(CHUNK);
  bool ended = false;
  for (int k = 0; k < CHUNKS && !ended; ++k) ended = !adlibRender(s.get(), samples.data(), CHUNK);
  if (ended) {
    // An ended song stays ended. What it plays then is its voices ringing out
    // from where the song left them (a note still held sounds on), so the
    // samples are whatever the chip makes, not silence.
    for (int k = 0; k < CHUNKS; ++k) FUZZ_CHECK(!adlibRender(s.get(), samples.data(), CHUNK));
  }

  adlibRewind(s.get());
  adlibRender(s.get(), samples.data(), CHUNK);

  adlibRewind(s.get());
  adlibSetLooping(s.get(), true);
  for (int k = 0; k < CHUNKS; ++k) FUZZ_CHECK(adlibRender(s.get(), samples.data(), CHUNK));
  return 0;
}
