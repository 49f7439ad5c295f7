// Shift+F12: the screen recorded to colony-NNN.gif beside the screenshots.
// A frame is taken at each frame boundary when the picture changed, at most
// one every 20 ms (GIF counts time in hundredths and players slow anything
// faster), each with the colour table of its moment; a recording stops by
// itself after 60 seconds.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr uint64_t RECORDING_LIMIT_MICROS = 60000000;

// Starts or stops. The recording is kept in memory and written whole when it
// ends, under the first free name colony-000.gif to colony-999.gif in the
// current directory, through a hidden new file renamed into place: a signal
// or a full disk never leaves a broken GIF. A recording that cannot be
// written is told through reportHostProblem.
void toggleScreenRecording();
bool screenRecording();
// The file being (or last) recorded.
const std::string& recordingPath();

// The backend's call at each frame boundary, after the frame was presented.
void recordScreenFrame();
// Writes the last frame and closes the file (nothing when not recording).
void stopScreenRecording();

}  // namespace platform
