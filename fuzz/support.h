// What the harnesses share: an archive made in memory and opened through the
// library reader, and the way an input becomes one archive entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzEntry {
  std::string name;    // as stored in the directory (upper case)
  uint8_t packed = 0;  // 1: data is an LZSS stream
  uint16_t unpackedSize = 0;
  std::vector<uint8_t> data;
};

// The bytes of an archive holding the entries in order.
std::vector<uint8_t> makeArchive(const std::vector<FuzzEntry>& entries);

// Opens bytes as the program's archive (through a file in memory, since the
// reader opens a path). Returns openLibrary's result.
int openArchiveBytes(const uint8_t* data, size_t size);
int openArchiveBytes(const std::vector<uint8_t>& bytes);

// One entry of the given name from a fuzz input: the first byte's low bit says
// packed; a packed entry takes its unpacked size from the next two bytes
// (little-endian); the rest, up to 65535 bytes, is the stored data.
FuzzEntry entryFromInput(const char* name, const uint8_t* data, size_t size);

// The same input opened as an archive holding just that entry.
int openEntryArchive(const char* name, const uint8_t* data, size_t size);

// A stream can read the decoder window's last 18 positions before writing
// them, and those keep what the previous decoding left. Zeros written there
// first make every decoding of one stream start alike.
void primeLzssWindow();

// The editor as far as its file readers need it, set up on the first call: the
// screen, the editor state, the cell field, the screen block, and a backend on
// the virtual clock that presses Enter whenever the program waits for a key,
// so that a message screen or description window closes at once. A small
// archive holds the pictures those windows load.
void startProgramForFuzzing();

// A path under which the bytes can be opened as a file (a second file in
// memory, apart from the archive's).
const char* bytesAsFile(const uint8_t* data, size_t size);
// The bytes as a real file named "IN" + extension in a folder of the
// harness's own, for readers that go by the name; its path.
const char* bytesAsNamedFile(const char* extension, const uint8_t* data, size_t size);

// Bytes past the end of a destination that a reader must not touch.
inline constexpr size_t GUARD_BYTES = 64;
inline constexpr uint8_t GUARD_VALUE = 0xA5;
bool guardIntact(const uint8_t* guard);
