#include "editor/status_title.h"

#include <cstdint>
#include <cstdio>

#include "life/field.h"
#include "platform/platform.h"
#include "state/state.h"

namespace {

constexpr uint64_t SAVED_SHOWN_MICROS = 2000000;
constexpr uint64_t REFRESH_MICROS = 250000;
constexpr const char* DASH = " \u2014 ";  // an em dash between spaces

bool savedShown = false;
std::string shownStatus;
uint64_t savedAt = 0;
bool refreshed = false;
uint64_t refreshedAt = 0;

std::string patternName() {
  std::string name;
  for (int i = 0; i < FILE_NAME_BYTES && currentFileName[i] && currentFileName[i] != '.'; ++i)
    name += currentFileName[i];
  return name.empty() ? "untitled" : name;
}

}  // namespace

int fieldPopulation() {
  return countLiveCells(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows);
}

std::string statusTitle() {
  std::string title = "Colony";
  title += DASH;
  title += patternName();
  if (patternModified) title += '*';
  if (savedShown && platform::nowMicros() - savedAt < SAVED_SHOWN_MICROS) {
    title += DASH;
    title += shownStatus;
  }
  char numbers[80];
  std::snprintf(numbers, sizeof numbers, "%sgeneration %lld%spopulation %d", DASH,
                static_cast<long long>(patternGeneration), DASH, fieldPopulation());
  return title + numbers;
}

void noteStatus(const char* text) {
  shownStatus = text ? text : "";
  savedShown = true;
  savedAt = platform::nowMicros();
}

void refreshWindowTitle() {
  const uint64_t now = platform::nowMicros();
  if (refreshed && now - refreshedAt < REFRESH_MICROS) return;
  refreshed = true;
  refreshedAt = now;
  platform::setWindowTitle(statusTitle());
}

void resetStatusTitle() {
  savedShown = false;
  refreshed = false;
}
