#include "files/file_list.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "state/fatal.h"

namespace {

char emptyEntry[2] = {0, 0};

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

char* storeEntry(const std::string& stem, const std::string& extension) {
  size_t bytes = stem.size() + 1 + extension.size() + 1;
  char* entry = static_cast<char*>(std::malloc(bytes));
  if (!entry) outOfMemory();
  std::memcpy(entry, stem.c_str(), stem.size() + 1);
  std::memcpy(entry + stem.size() + 1, extension.c_str(), extension.size() + 1);
  return entry;
}

struct EmptyTable {
  EmptyTable() {
    for (char*& entry : fileNames) entry = emptyEntry;
  }
};

}  // namespace

char* fileNames[FILE_TABLE_SIZE];
int fileCount = 0;
static EmptyTable emptyTable;

// Names used to be copied up to their first "." without a look at their length;
// now a name that the name entry could not type back, or that would not fit
// the current name's 14 bytes, is not listed at all.
bool splitPatternFileName(const std::string& fileName, std::string* stem, std::string* extension) {
  size_t dot = fileName.find('.');
  if (dot == std::string::npos || dot == 0 || dot > FILE_STEM_MAX) return false;
  if (fileName.size() != dot + 3) return false;
  char l = fileName[dot + 1], f = fileName[dot + 2];
  if ((l != 'l' && l != 'L') || (f != 'f' && f != 'F')) return false;
  for (size_t i = 0; i < dot; ++i)
    if (!nameCharacter(fileName[i])) return false;
  *stem = fileName.substr(0, dot);
  *extension = fileName.substr(dot + 1);
  return true;
}

const char* fileExtensionOf(const char* entry) { return entry + std::strlen(entry) + 1; }

void releaseFileNames() {
  for (char*& entry : fileNames) {
    if (entry != emptyEntry) std::free(entry);
    entry = emptyEntry;
  }
  fileCount = 0;
}

int listPatternFiles() {
  releaseFileNames();
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(".", error), end;
  for (; !error && it != end && fileCount < FILE_TABLE_SIZE; it.increment(error)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    std::string stem, extension;
    if (!splitPatternFileName(it->path().filename().string(), &stem, &extension)) continue;
    fileNames[fileCount++] = storeEntry(stem, extension);
  }
  sortNames(fileNames, fileCount);
  return fileCount;
}

void sortNames(char** table, int count) {
  for (int pass = 0; pass < count - 1; ++pass)
    for (int i = 0; i + 1 < count - pass; ++i)
      if (std::strcmp(table[i], table[i + 1]) > 0) std::swap(table[i], table[i + 1]);
}
