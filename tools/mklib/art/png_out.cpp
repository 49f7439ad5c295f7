#include "art/png_out.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace art {

bool writePngPixels(const std::string& path, const uint8_t* pixels, int width, int height,
                    int channels) {
  if (width < 1 || height < 1 || (channels != 3 && channels != 4)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::remove(path.c_str());
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {  // libpng's errors come back here
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::remove(path.c_str());
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * channels;
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + y * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

bool writePng(const std::string& path, const Canvas& c, const Palette& palette) {
  if (c.width < 1 || c.height < 1 || palette.size() != 768) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(c.width) * c.height * 3);
  for (size_t i = 0; i < rgb.size() / 3; ++i)
    for (int k = 0; k < 3; ++k) rgb[3 * i + k] = widenComponent(palette[3 * c.pixels[i] + k]);
  return writePngPixels(path, rgb.data(), c.width, c.height, 3);
}

}  // namespace art
