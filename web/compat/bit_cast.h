// Read before every source file of the web build: the C++ library of
// Debian's Emscripten predates std::bit_cast, though its compiler has the
// builtin the function stands for.
#pragma once

#include <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
