#include "gunzip.h"

#include <zlib.h>

bool isGzip(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

bool gunzip(const std::string& bytes, size_t limit, std::string* out, std::string* reason) {
  z_stream z{};
  // 16 + the largest window: a gzip header and trailer around the deflate data.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    *reason = "cannot inflate: out of memory";
    return false;
  }
  std::string result;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  char chunk[65536];
  int status = Z_OK;
  while (true) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    result.append(chunk, sizeof chunk - z.avail_out);
    if (result.size() > limit) {
      inflateEnd(&z);
      *reason = "its contents are larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    if (status == Z_STREAM_END) {
      // Another member may follow, as `cat a.gz b.gz` makes.
      if (z.avail_in == 0 || !isGzip(std::string(reinterpret_cast<const char*>(z.next_in),
                                                 z.avail_in < 2 ? z.avail_in : 2)))
        break;
      inflateReset(&z);
      continue;
    }
    if (status != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) break;
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) {
    *reason = "damaged gzip data" + std::string(z.msg ? std::string(" (") + z.msg + ")" : "");
    return false;
  }
  *out = std::move(result);
  return true;
}
