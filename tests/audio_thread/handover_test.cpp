// The audio thread's side of the AdLib driver: while the main thread hands
// songs over, starts, stops and loops them, a second thread pulls samples as
// the sound output's callback does, inside the backend's audio lock. Nothing it
// renders allocates, and (in the build under ThreadSanitizer, tsan.*) nothing
// they share is touched outside the lock.
#include <gtest/gtest.h>

// The replaced operator new below hands out malloc's memory, which its
// operator delete frees; g++ cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "../platform/tiny_song.h"
#include "platform/adlib/driver.h"
#include "platform/adlib/output.h"
#include "platform/core/backend.h"
#include "platform/platform.h"

namespace {

thread_local bool inAudioCallback = false;
std::atomic<long> callbackAllocations{0};

std::mutex audioMutex;
void lockAudio() { audioMutex.lock(); }
void unlockAudio() { audioMutex.unlock(); }
void nothing() {}
void noWarp(int, int) {}
void noShutdown(int) {}
void noSleep(uint64_t deadline) { platform::virtualClock::advanceTo(deadline); }

const platform::Backend threadedBackend = {platform::virtualClock::now,
                                           noSleep,
                                           nothing,
                                           nothing,
                                           nothing,
                                           noWarp,
                                           lockAudio,
                                           unlockAudio,
                                           noShutdown,
                                           nullptr,
                                           nullptr};

// What the sound output's callback does for one block.
void audioCallback(int16_t* block, size_t frames) {
  std::lock_guard<std::mutex> held(audioMutex);
  inAudioCallback = true;
  platform::adlib::renderSamples(block, frames);
  inAudioCallback = false;
}

// Under every emulator; an emulator that sizes its buffers by the blocks it is
// asked for grows them in a song's first updates, and again at the largest
// block of its ring.
class AudioThread : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { setenv("COLONY_OPL", GetParam(), 1); }
  void TearDown() override { unsetenv("COLONY_OPL"); }
};

TEST_P(AudioThread, SongsHandedOverWhileTheCallbackRendersAndNothingItRendersAllocates) {
  callbackAllocations = 0;
  platform::setBackend(&threadedBackend);
  platform::adlib::resetDriver();
  platform::adlib::setCardPresent(true);
  const TinySong first = makeTinySong({60, 64, 67, 72}, 480);
  const TinySong second = makeTinySong({48, 55, 52}, 600);

  std::atomic<bool> done{false};
  std::atomic<long> blocks{0}, sounding{0};
  std::thread audio([&] {
    std::vector<int16_t> block(512);
    while (!done.load()) {
      audioCallback(block.data(), block.size());
      ++blocks;
      for (int16_t s : block)
        if (s != 0) {
          ++sounding;
          break;
        }
    }
  });

  platform::adlib::installTimer();
  for (int round = 0; round < 24; ++round) {
    const TinySong& song = round % 2 ? second : first;
    platform::adlib::setSong(song.song.data(), song.song.size(), song.bank.data(),
                             song.bank.size());
    platform::adlib::start();
    if (round % 3 == 0) platform::adlib::setLooping();
    // Let the callback render some of it.
    for (long seen = blocks.load(); blocks.load() < seen + 4;) std::this_thread::yield();
    (void)platform::adlib::isPlaying();
    if (round % 4 == 0) platform::adlib::stop();
    if (round % 10 == 9) {
      platform::adlib::restoreTimer();
      platform::adlib::installTimer();
    }
  }
  platform::adlib::stop();
  done.store(true);
  audio.join();

  EXPECT_GT(sounding.load(), 0) << "the songs were heard";
  EXPECT_EQ(callbackAllocations.load(), 0) << "the audio callback allocated";
  platform::adlib::resetDriver();
  platform::adlib::setCardPresent(false);
  platform::setBackend(nullptr);
}

// A song from its first event to the end of its ring, in the blocks the sound
// output asks for on the desktop and in the browser.
TEST_P(AudioThread, ASongFromItsFirstEventToTheEndOfItsRingAllocatesNothing) {
  platform::setBackend(&threadedBackend);
  const TinySong song = makeTinySong({48, 60, 64, 67, 72}, 150);
  for (size_t frames : {size_t{1024}, size_t{4096}}) {
    callbackAllocations = 0;
    platform::adlib::resetDriver();
    platform::adlib::setCardPresent(true);
    platform::adlib::setSong(song.song.data(), song.song.size(), song.bank.data(),
                             song.bank.size());
    platform::adlib::installTimer();
    platform::adlib::start();
    std::vector<int16_t> block(frames);
    const double seconds = song.seconds + platform::adlib::RING_MILLIS / 1000.0 + 1;
    long sounding = 0;
    for (size_t done = 0; done < static_cast<size_t>(seconds * platform::adlib::SAMPLE_RATE);
         done += frames) {
      audioCallback(block.data(), frames);
      sounding += std::count_if(block.begin(), block.end(), [](int16_t s) { return s != 0; });
    }
    EXPECT_GT(sounding, platform::adlib::SAMPLE_RATE) << frames << " frames: the song was heard";
    EXPECT_EQ(platform::adlib::isPlaying(), 0) << frames << " frames: the song ended";
    EXPECT_EQ(callbackAllocations.load(), 0) << frames << " frames: the audio callback allocated";
  }
  platform::adlib::resetDriver();
  platform::adlib::setCardPresent(false);
  platform::setBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Emulators, AudioThread, ::testing::Values("woody", "mame", "nuked"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace

// Every allocation of the process goes through here; those made inside the
// audio callback are counted.
void* operator new(std::size_t size) {
  if (inAudioCallback) ++callbackAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
