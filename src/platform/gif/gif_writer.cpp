#include "platform/gif/gif_writer.h"

#include "platform/core/host_files.h"
#include "platform/core/host_path.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <algorithm>

namespace platform {

struct GifWriter {
  GifFileType* file = nullptr;
  int width = 0, height = 0;
  bool failed = false;
};

namespace {

// The NETSCAPE2.0 application block with a loop count of 0: for ever.
bool putLoopForever(GifFileType* file) {
  static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                            'P', 'E', '2', '.', '0', '1'};
  static const GifByteType loop[] = {1, 0, 0};
  return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(file, 11, application) == GIF_OK &&
         EGifPutExtensionBlock(file, 3, loop) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
}

}  // namespace

namespace {

GifWriter* startFile(GifFileType* file, int width, int height) {
  int error = 0;
  EGifSetGifVersion(file, true);
  // No global colour table: every frame brings its own.
  if (EGifPutScreenDesc(file, width, height, 8, 0, nullptr) != GIF_OK || !putLoopForever(file)) {
    EGifCloseFile(file, &error);
    return nullptr;
  }
  return new GifWriter{file, width, height, false};
}

int appendToBuffer(GifFileType* file, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

}  // namespace

GifWriter* gifCreateInMemory(std::vector<uint8_t>* bytes, int width, int height) {
  int error = 0;
  bytes->clear();
  GifFileType* file = EGifOpen(bytes, appendToBuffer, &error);
  return file ? startFile(file, width, height) : nullptr;
}

GifWriter* gifCreate(const char* path, int width, int height) {
  int error = 0;
  // A new file only, readable as the user's umask allows (giflib's own open
  // makes it owner-only and would truncate a file that appeared meanwhile).
#ifdef _WIN32
  const int fd = _wopen(hostPath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                        _S_IREAD | _S_IWRITE);
#else
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
#endif
  if (fd < 0) return nullptr;
  GifFileType* file = EGifOpenFileHandle(fd, &error);
  if (file == nullptr) {
    ::close(fd);
    removeNow(path);
    return nullptr;
  }
  return startFile(file, width, height);
}

bool gifAddFrame(GifWriter* w, const uint8_t* pixels, const uint8_t colours[256][3], int left,
                 int top, int width, int height, int delayCentiseconds) {
  if (w->failed) return false;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
  control.DelayTime = std::clamp(delayCentiseconds, 1, 65535);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  if (map == nullptr) return !(w->failed = true);
  for (int i = 0; i < 256; ++i) map->Colors[i] = {colours[i][0], colours[i][1], colours[i][2]};
  bool ok = EGifPutExtension(w->file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                             extension) == GIF_OK &&
            EGifPutImageDesc(w->file, left, top, width, height, false, map) == GIF_OK;
  for (int y = top; ok && y < top + height; ++y)
    ok = EGifPutLine(w->file,
                     const_cast<GifPixelType*>(pixels + static_cast<size_t>(y) * w->width + left),
                     width) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) w->failed = true;
  return ok;
}

bool gifClose(GifWriter* w) {
  int error = 0;
  const bool ok = EGifCloseFile(w->file, &error) == GIF_OK && !w->failed;
  delete w;
  return ok;
}

}  // namespace platform
