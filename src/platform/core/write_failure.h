// How the atomic writers of both systems report a file not written: the
// reason in the user's terms and its kind, either of them left out.
#pragma once

#include <string>

#include "platform/core/replace_file.h"

struct WriteFailure {
  std::string* why;
  WriteProblem* problem;
  // Always 0, what replaceFile returns for a file not written.
  int operator()(WriteProblem kind, const std::string& text) const {
    if (why) *why = text;
    if (problem) *problem = kind;
    return 0;
  }
};
