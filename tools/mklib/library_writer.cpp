#include "library_writer.h"

#include <cctype>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "lzss_encode.h"
#include "res/library.h"

namespace {

// Fills the header bytes the reader does not interpret.
constexpr char SIGNATURE[] = "Colony resource library";
static_assert(sizeof SIGNATURE - 1 == LIBRARY_COUNT_OFFSET);

constexpr size_t MAX_ENTRY_BYTES = 65535;
constexpr size_t MAX_ENTRIES = 32767;  // the count is a signed 16-bit number

void putU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void putU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  putU16(out, at, v & 0xFFFF);
  putU16(out, at + 2, v >> 16);
}

std::string storedName(const std::string& name) {
  if (name.empty()) throw std::runtime_error("an entry has an empty name");
  if (name.size() > LIBRARY_NAME_BYTES - 1)
    throw std::runtime_error("entry name \"" + name + "\" is longer than 12 characters");
  std::string upper;
  for (unsigned char c : name) {
    if (c <= ' ' || c >= 0x7F)
      throw std::runtime_error("entry name \"" + name +
                               "\" holds a character that is not printable");
    upper += static_cast<char>(std::toupper(c));
  }
  return upper;
}

}  // namespace

std::vector<uint8_t> buildLibrary(const std::vector<LibEntry>& entries) {
  if (entries.size() > MAX_ENTRIES) throw std::runtime_error("more than 32767 entries");

  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const LibEntry& e : entries) {
    std::string name = storedName(e.name);
    if (!seen.insert(name).second)
      throw std::runtime_error("entry name \"" + e.name + "\" is given twice");
    if (e.data.size() > MAX_ENTRY_BYTES)
      throw std::runtime_error("entry \"" + e.name + "\" is " + std::to_string(e.data.size()) +
                               " bytes, more than 65535");
    names.push_back(std::move(name));
  }

  const size_t directoryEnd = LIBRARY_HEADER_BYTES + entries.size() * LIBRARY_ENTRY_BYTES;
  std::vector<uint8_t> out(directoryEnd, 0);
  std::memcpy(out.data(), SIGNATURE, LIBRARY_COUNT_OFFSET);
  putU16(out, LIBRARY_COUNT_OFFSET, static_cast<uint32_t>(entries.size()));

  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<uint8_t>& data = entries[i].data;
    std::vector<uint8_t> packed = packLzss(data.data(), data.size());
    const bool usePacked = packed.size() < data.size();
    const std::vector<uint8_t>& stored = usePacked ? packed : data;
    if (out.size() + stored.size() > UINT32_MAX)
      throw std::runtime_error("the library grows past 4 GiB");

    const size_t at = LIBRARY_HEADER_BYTES + i * LIBRARY_ENTRY_BYTES;
    std::memcpy(out.data() + at, names[i].data(), names[i].size());  // zero-padded already
    out[at + 13] = usePacked ? 1 : 0;
    putU32(out, at + 14, static_cast<uint32_t>(out.size()));
    putU16(out, at + 18, static_cast<uint32_t>(stored.size()));
    putU16(out, at + 20, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), stored.begin(), stored.end());
  }
  return out;
}
