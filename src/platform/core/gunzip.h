// gzip-compressed data inflated through zlib, for pattern files kept
// compressed (".rle.gz" and the like). Below the Life core's readers, which
// see only the inflated text.
#pragma once

#include <cstddef>
#include <string>

// True when the bytes begin as a gzip stream does (1f 8b).
bool isGzip(const std::string& bytes);

// The inflated contents of every gzip member in the bytes, at most `limit`
// bytes of them. False with the reason for damaged data or contents longer
// than the limit.
bool gunzip(const std::string& bytes, size_t limit, std::string* out, std::string* reason);
