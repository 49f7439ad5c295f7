#include "files/file_list.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <queue>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/host_path.h"
#include "state/report.h"

namespace {

char emptyEntry[2] = {0, 0};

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
  // The 600 names that sort first, whatever the directory's own order and
  // however many files it holds: the largest kept name goes when a smaller
  // one comes.
  using Name = std::pair<std::string, std::string>;  // stem, extension
  std::priority_queue<Name> kept;
  std::error_code error;
  fs::directory_iterator it(".", error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    Name name;
    if (!splitPatternFileName(pathText(it->path().filename()), &name.first, &name.second)) continue;
    if (kept.size() == FILE_TABLE_SIZE && !(name < kept.top())) continue;
    kept.push(std::move(name));
    if (kept.size() > FILE_TABLE_SIZE) kept.pop();
  }
  while (!kept.empty()) {
    fileNames[fileCount++] = storeEntry(kept.top().first, kept.top().second);
    kept.pop();
  }
  // One name in two formats: the .lf first, whatever order the directory
  // gave (sortNames keeps the order of equal names).
  std::stable_sort(fileNames, fileNames + fileCount, [](const char* a, const char* b) {
    return patternFileKind(fileExtensionOf(a)) < patternFileKind(fileExtensionOf(b));
  });
  sortNames(fileNames, fileCount);
  return fileCount;
}

const char* listedLfEntry(const char* stem) {
  for (int i = 0; i < fileCount; ++i)
    if (patternFileKind(fileExtensionOf(fileNames[i])) == PatternFileKind::Lf &&
        strcasecmp(fileNames[i], stem) == 0)
      return fileNames[i];
  return nullptr;
}

bool findPatternFile(const char* stem, std::string* fileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string exact = std::string(stem) + ".lf";
  if (fs::is_regular_file(exact, error)) {
    *fileName = exact;
    return true;
  }
  fs::directory_iterator it(".", error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    std::string name = pathText(it->path().filename()), found, extension;
    // Only a .lf file: a save never writes over an RLE or plaintext file.
    if (splitPatternFileName(name, &found, &extension) &&
        patternFileKind(extension.c_str()) == PatternFileKind::Lf &&
        strcasecmp(found.c_str(), stem) == 0) {
      *fileName = name;
      return true;
    }
  }
  return false;
}

bool otherPatternFile(const char* stem, const char* opened) {
  std::string found;
  if (!findPatternFile(stem, &found)) return false;
  std::error_code error;
  return !std::filesystem::equivalent(hostPath(found), hostPath(opened), error) || error;
}

void sortNames(char** table, int count) {
  for (int pass = 0; pass < count - 1; ++pass)
    for (int i = 0; i + 1 < count - pass; ++i)
      if (std::strcmp(table[i], table[i + 1]) > 0) std::swap(table[i], table[i + 1]);
}
