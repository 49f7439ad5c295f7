// Pattern and step files: a save read back, the trailer's presence, the
// refusal of files that are not whole patterns (which changes nothing), a save
// that fails without touching the file it would replace, and the step files
// kept in the program's own folder.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "files/pattern_files.h"
#include "files/step_history.h"
#include "files_fixture.h"
#include "life/lf_codec.h"
#include "platform/core/replace_file.h"
#include "res/library.h"
#include "shell/dump.h"

namespace {

class PatternFilesTest : public FilesTest {
 protected:
  // Everything a load may change: the state dump (every variable and the
  // window's cells) and both whole grids.
  static std::string everything() {
    std::string s = stateJson();
    s.append(reinterpret_cast<const char*>(&cellField.a), sizeof cellField.a);
    s.append(reinterpret_cast<const char*>(&cellField.b), sizeof cellField.b);
    return s;
  }
  static void someState() {
    for (int p = 0; p < 8; ++p) neighbourFlags[p] = 1;
    birthFlags[3] = 1;
    survivalFlags[2] = survivalFlags[3] = 1;
    colourStep = 42;
    colourCycling = 0;
    colourScheme = 5;
    paletteRotation = 1;
    for (int c : {1, 2, 17}) toggleCell(0, 0, c / 16, 0, c % 16);
    toggleCell(0, 0, 3, 39, 15);  // the field's last cell
  }
  static LfPattern patternOfSize(int size, bool trailer) {
    LfPattern p;
    p.fieldSize = static_cast<int16_t>(size);
    p.cells.assign(lfFileBytes(size, false) - LF_HEADER_BYTES, 0);
    p.cells[0] = 0x80;  // field cell 8 of the first row
    p.cells.back() = 0x01;
    p.hasTrailer = trailer;
    p.colourScheme = 3;
    p.colourCycling = 0;
    p.paletteRotation = 1;
    p.colourStep = 7;
    p.rule.birth[3] = 1;
    return p;
  }
};

TEST_F(PatternFilesTest, ASavedPatternIsTheLayoutAndLoadsBackAsItWas) {
  someState();
  fieldOriginCol = 0;
  EXPECT_EQ(savePattern("SAVED.lf"), 1);
  std::vector<uint8_t> bytes = readBytes("SAVED.lf");
  ASSERT_EQ(bytes.size(), 139u + 320u + 8u);
  // The first row's only live cells 1, 2 and 17: bits 14 and 13 of word 0, bit 14 of word 1.
  const size_t firstRow = 139;
  EXPECT_EQ(bytes[firstRow + 0], 0x00);
  EXPECT_EQ(bytes[firstRow + 1], 0x60);
  EXPECT_EQ(bytes[firstRow + 2], 0x00);
  EXPECT_EQ(bytes[firstRow + 3], 0x40);
  EXPECT_EQ(std::string(bytes.end() - 8, bytes.end() - 6), "L2");
  EXPECT_EQ(bytes[111], 0) << "the field-size word";
  std::string saved = everything();

  clearCellRect(0, 0, 16, 162);
  std::memset(neighbourFlags, 0, sizeof neighbourFlags);
  colourStep = 1;
  colourScheme = 11;
  colourCycling = 1;
  paletteRotation = 0;
  backStepCount = 0;
  EXPECT_EQ(loadPattern("SAVED.lf"), 1);
  EXPECT_EQ(everything().substr(0, stateJson().size()), saved.substr(0, stateJson().size()));
  EXPECT_FALSE(diskProblemSeen);
}

TEST_F(PatternFilesTest, EachFieldSizeLoadsAtTheOriginAndWithoutTrailerKeepsTheColours) {
  for (int size : {0, 1, 2})
    for (bool trailer : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << "size " << size << (trailer ? " with" : " without") << " trailer");
      resetEditorState();
      fieldSize = LargeCells;
      fieldOriginCol = 3;
      fieldOriginRow = 20;
      colourScheme = 9;
      colourCycling = 1;
      paletteRotation = 0;
      writeBytes("P.lf", encodeLf(patternOfSize(size, trailer)));
      ASSERT_EQ(readBytes("P.lf").size(), lfFileBytes(size, trailer));
      EXPECT_EQ(loadPattern("P.lf"), 1);
      EXPECT_EQ(fieldSize, size);
      EXPECT_EQ(fieldWords, lfFieldWords(size));
      EXPECT_EQ(fieldRows, lfFieldRows(size));
      EXPECT_EQ(fieldOriginCol, 0);
      EXPECT_EQ(fieldOriginRow, 0);
      EXPECT_EQ(colourStep, 7);
      EXPECT_EQ(birthFlags[3], 1);
      EXPECT_EQ(colourScheme, trailer ? 3 : 9);
      EXPECT_EQ(colourCycling, trailer ? 0 : 1);
      EXPECT_EQ(paletteRotation, trailer ? 1 : 0);
      EXPECT_NE(cellField.current[1][0] & 0x0080, 0) << "field cell 8 of the first row";
      EXPECT_NE(cellField.current[lfFieldRows(size)][lfFieldWords(size) - 1] & 0x0100, 0)
          << "the last byte of the block";
    }
  EXPECT_FALSE(diskProblemSeen);
}

TEST_F(PatternFilesTest, AColourStepOutsideOneToNinetyNineStartsAtOne) {
  const struct {
    int16_t inFile, loaded;
  } cases[] = {{1, 1}, {99, 99}, {0, 1}, {100, 1}, {-1, 1}, {32767, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inFile);
    LfPattern p = patternOfSize(2, true);
    p.colourStep = c.inFile;
    writeBytes("P.lf", encodeLf(p));
    colourStep = 50;
    ASSERT_EQ(loadPattern("P.lf"), 1);
    EXPECT_EQ(colourStep, c.loaded) << "a pattern file";
    colourStep = 50;
    ASSERT_EQ(loadStepFile("P.lf"), 1);
    EXPECT_EQ(colourStep, c.loaded) << "a step file";
  }
}

TEST_F(PatternFilesTest, ATrailerIsTheLastEightBytesOfALongFile) {
  std::vector<uint8_t> bytes = encodeLf(patternOfSize(0, false));
  bytes.resize(bytes.size() + 900, 0x55);
  LfPattern trailer = patternOfSize(0, true);
  std::vector<uint8_t> withTrailer = encodeLf(trailer);
  bytes.insert(bytes.end(), withTrailer.end() - 8, withTrailer.end());
  writeBytes("LONG.lf", bytes);
  colourScheme = 9;
  EXPECT_EQ(loadPattern("LONG.lf"), 1);
  EXPECT_EQ(colourScheme, 3);
}

TEST_F(PatternFilesTest, FilesThatAreNotWholePatternsAreRefusedAndChangeNothing) {
  auto sized = [](int size, size_t length) {
    std::vector<uint8_t> b = encodeLf(patternOfSize(size, false));
    b.resize(length, 0);
    return b;
  };
  auto withSizeWord = [](int word) {
    std::vector<uint8_t> b = encodeLf(patternOfSize(2, true));
    b[111] = static_cast<uint8_t>(word & 0xFF);
    b[112] = static_cast<uint8_t>((word >> 8) & 0xFF);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"shorter than the header", sized(0, 100)},
      {"header only", sized(0, 139)},
      {"one byte short, large cells", sized(0, 139 + 319)},
      {"one byte short, medium cells", sized(1, 139 + 1295)},
      {"one byte short, small cells", sized(2, 139 + 5183)},
      {"field-size word 3", withSizeWord(3)},
      {"field-size word -1", withSizeWord(-1)},
      {"field-size word 256", withSizeWord(256)},
      {"one byte longer than any pattern file", sized(2, 139 + 5184 + 8 + 1)},
  };
  someState();
  fieldSize = LargeCells;
  fieldOriginCol = 2;
  fieldOriginRow = 7;
  backStepCount = 0;
  for (const Case& c : cases) {
    writeBytes("BAD.lf", c.bytes);
    std::string before = everything();
    diskProblemSeen = false;
    clickLater();
    EXPECT_EQ(loadPattern("BAD.lf"), 0) << c.what;
    EXPECT_TRUE(diskProblemSeen) << c.what;
    EXPECT_EQ(everything(), before) << c.what;
    harness::drain();
  }
  diskProblemSeen = false;
  clickLater();
  EXPECT_EQ(loadPattern("MISSING.lf"), 0);
  EXPECT_TRUE(diskProblemSeen) << "a file that cannot be opened";
  EXPECT_EQ(loadPattern(""), 0);
  EXPECT_EQ(savePattern(""), 0);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"BAD.lf"});
}

TEST_F(PatternFilesTest, AShortOrForeignStepFileIsRefusedAndChangesNothing) {
  someState();
  std::vector<uint8_t> whole = encodeLf(currentPatternRecord(2, 16, 162, 0, 0));
  std::vector<uint8_t> shortFile(whole.begin(), whole.end() - 9);
  std::vector<uint8_t> largeCells = encodeLf(patternOfSize(0, true));
  for (const auto& bytes : {shortFile, largeCells}) {
    writeBytes("stepfile", bytes);
    std::string before = everything();
    diskProblemSeen = false;
    clickLater();
    EXPECT_EQ(loadStepFile("stepfile"), 0);
    EXPECT_TRUE(diskProblemSeen);
    EXPECT_EQ(everything(), before);
    harness::drain();
  }
  writeBytes("stepfile", whole);
  EXPECT_EQ(loadStepFile("stepfile"), 1);
}

// A disk that is full: the file size limit makes the new file's writing fail.
struct FileSizeLimit {
  rlimit saved{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
};

TEST_F(PatternFilesTest, AFailedSaveLeavesTheOldFileAsItWas) {
  std::vector<uint8_t> old(467, 0xA5);
  writeBytes("KEEP.lf", old);
  fieldSize = SmallCells;  // 5331 bytes, far beyond the limit
  setFieldDimensions(SmallCells);
  someState();
  clickLater();
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(savePattern("KEEP.lf"), 0);
  }
  EXPECT_TRUE(diskProblemSeen);
  EXPECT_EQ(readBytes("KEEP.lf"), old);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"KEEP.lf"}) << "no half-written file is left";
  EXPECT_EQ(savePattern("KEEP.lf"), 1) << "with room on the disk the same save works";
  EXPECT_EQ(readBytes("KEEP.lf").size(), 5331u);
}

TEST_F(PatternFilesTest, ALockedPatternIsNotSaved) {
  ASSERT_EQ(openLibrary(COLONY_BINARY_DIR "/lib.lib"), 1) << "the build makes lib.lib";
  patternUnlocked = 0;
  clickLater();
  EXPECT_EQ(savePattern("LOCKED.lf"), 0);
  EXPECT_TRUE(folderEntries().empty());
  closeLibrary();
}

// The step buttons with the store behind them, as the shell binds them.
class StepFolderTest : public PatternFilesTest {
 protected:
  void SetUp() override {
    PatternFilesTest::SetUp();
    setStepRecords(stepFileRecords());
  }
  void TearDown() override {
    setStepRecords({});
    PatternFilesTest::TearDown();
  }
};

TEST_F(StepFolderTest, StepFilesLiveInTheProgramsOwnFolderMadeOnTheFirstStep) {
  writeBytes("step0", {'m', 'i', 'n', 'e'});
  writeBytes("step1", {'t', 'o', 'o'});
  buildStepNames();
  EXPECT_STREQ(stepFolderPath(), "") << "no folder before the first step";
  EXPECT_STREQ(stepNames[7], "step7");

  someState();
  const int64_t generationsBefore = generation;
  singleStep();
  std::string folderPath = stepFolderPath();
  ASSERT_FALSE(folderPath.empty());
  EXPECT_EQ(std::filesystem::path(folderPath).parent_path(),
            std::filesystem::temp_directory_path());
  EXPECT_EQ(std::filesystem::path(folderPath)
                .filename()
                .string()
                .rfind("colony-steps-" + std::to_string(getpid()) + "-", 0),
            0u)
      << "named after the process, so that a later run can tell it is left over: " << folderPath;
  EXPECT_EQ(std::filesystem::status(folderPath).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all)
      << "nobody else can reach the step files";
  EXPECT_EQ(std::string(stepFilePath(7)), folderPath + "/step7");
  for (int i = 1; i < 3; ++i) singleStep();
  EXPECT_EQ(backStepCount, 3);
  EXPECT_EQ(generation, generationsBefore + 3) << "every single step computes a generation";
  EXPECT_EQ(readBytes(stepFilePath(0)).size(), 139u + 5184u + 8u);
  EXPECT_EQ(readBytes(stepFilePath(2)).size(), 139u + 5184u + 8u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(backStep(), 1);
  EXPECT_EQ(backStep(), 0);
  EXPECT_FALSE(std::filesystem::exists(stepFilePath(0)));
  EXPECT_EQ(readBytes("step0"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(readBytes("step1"), (std::vector<uint8_t>{'t', 'o', 'o'}));

  singleStep();
  emptyStepHistoryAtExit();
  EXPECT_FALSE(std::filesystem::exists(folderPath));
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"step0", "step1"}));
}

// A process number that ran and has ended.
long endedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(StepFolderTest, FoldersThatKilledRunsLeftGoAtStartAndNoOtherFolder) {
  namespace fs = std::filesystem;
  fs::path tmp = fs::temp_directory_path();
  std::string gone = std::to_string(endedProcess()), running = std::to_string(getppid());
  const fs::path left = tmp / ("colony-steps-" + gone + "-a1b2c3");
  const fs::path kept[] = {tmp / ("colony-steps-" + running + "-a1b2c3"),  // its run goes on
                           tmp / "colony-steps-a1b2c3",                    // no process in the name
                           tmp / ("colony-steps-" + gone + "-a1b2c3d")};   // not a name of ours
  fs::create_directory(left);
  std::ofstream(left / "step0") << "old";
  for (const fs::path& k : kept) fs::create_directory(k);
  buildStepNames();
  EXPECT_FALSE(fs::exists(left));
  for (const fs::path& k : kept) {
    EXPECT_TRUE(fs::exists(k)) << k;
    fs::remove_all(k);
  }
}

TEST_F(StepFolderTest, AStepThatCannotBeWrittenIsNotRecordedAndAFailedDeletionGoesOn) {
  buildStepNames();
  someState();
  std::vector<uint16_t> before = grid();
  clickLater();
  {
    FileSizeLimit limit(1000);  // a step file is 5331 bytes
    singleStep();
  }
  EXPECT_TRUE(diskProblemSeen);
  EXPECT_EQ(backStepCount, 0) << "not recorded";
  EXPECT_NE(grid(), before) << "the step itself went on";
  EXPECT_EQ(backStep(), 0) << "nothing to go back to";

  // The newest file gone, the one before it made undeletable (a folder with a
  // file in it takes its place: no user, root included, can delete it as a file).
  singleStep();
  singleStep();
  ASSERT_EQ(backStepCount, 2);
  std::remove(stepFilePath(1));
  diskProblemSeen = false;
  clickLater();
  EXPECT_EQ(backStep(), 1);
  EXPECT_TRUE(diskProblemSeen) << "the missing file cannot be read";
  EXPECT_EQ(backStepCount, 1);
  std::remove(stepFilePath(0));
  std::filesystem::create_directory(stepFilePath(0));
  std::ofstream(std::string(stepFilePath(0)) + "/x") << "x";
  testing::internal::CaptureStderr();
  clickLater();
  EXPECT_EQ(backStep(), 1) << "the program goes on";
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Remove in BackStepItem():"),
            std::string::npos);
  EXPECT_EQ(backStepCount, 0);
  std::string folderPath = stepFolderPath();
  emptyStepHistoryAtExit();
  EXPECT_FALSE(std::filesystem::exists(folderPath))
      << "what could not be deleted goes with the folder";
}

void hangUpAfterAStep() {
  buildStepNames();
  singleStep();
  std::ofstream("folder.txt") << stepFolderPath();
  std::raise(SIGHUP);
}

TEST_F(StepFolderTest, AHangUpTakesTheFolderWithIt) {
  EXPECT_EXIT(hangUpAfterAStep(), ::testing::KilledBySignal(SIGHUP), "");
  std::ifstream in("folder.txt");
  std::string endedFolder;
  std::getline(in, endedFolder);
  ASSERT_FALSE(endedFolder.empty());
  EXPECT_FALSE(std::filesystem::exists(endedFolder)) << endedFolder;
}

// A hang-up while a save is being written: before any step, the hidden new
// file goes with the process.
void hangUpDuringASave() {
  buildStepNames();
  std::ofstream(".GLIDER.lf.1-1.tmp") << "half";
  noteTemporaryInProgress(".GLIDER.lf.1-1.tmp");
  std::raise(SIGHUP);
}

TEST_F(StepFolderTest, AHangUpTakesASavesHiddenFileWithIt) {
  EXPECT_EXIT(hangUpDuringASave(), ::testing::KilledBySignal(SIGHUP), "");
  EXPECT_FALSE(std::filesystem::exists(".GLIDER.lf.1-1.tmp"));
}

}  // namespace
