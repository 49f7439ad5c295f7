#include "commands.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "file_io.h"
#include "gif_render.h"
#include "life/field_convert.h"
#include "life/identify.h"
#include "life/lf_codec.h"
#include "life/pattern_names.h"
#include "life/pattern_text.h"
#include "life/plaintext.h"
#include "life/rle.h"
#include "life/rule_text.h"
#include "platform/core/gunzip.h"
#include "platform/core/host_files.h"
#include "platform/core/host_path.h"
#include "platform/library_path.h"

namespace {

constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_NOT_WRITTEN = 1;
constexpr int EXIT_INTERRUPTED = 130;

const char USAGE[] =
    "usage: lftool info FILE\n"
    "       lftool step FILE N -o OUT.lf\n"
    "       lftool identify FILE [--json]\n"
    "       lftool to-rle FILE [-o OUT.rle]\n"
    "       lftool to-cells FILE [-o OUT.cells]\n"
    "       lftool gif FILE N -o OUT.gif [--scale K] [--delay MS]\n"
    "       lftool from-rle FILE.rle -o OUT.lf [--size large|medium|small] [--scheme 0-15]\n"
    "       lftool from-mc FILE.mc -o OUT.lf [--size ...] [--scheme 0-15]\n"
    "       lftool from-lif FILE.lif -o OUT.lf [--size ...] [--scheme 0-15]\n"
    "       lftool from-cells FILE.cells -o OUT.lf [--size ...] [--rule RULE] [--scheme 0-15]\n"
    "       lftool --help | --version\n"
    "FILE is a pattern in any format lftool reads: .lf, RLE, plaintext, macrocell,\n"
    "Life 1.05/1.06, each also gzip-compressed (.rle.gz ...). OUT may be - for\n"
    "standard output. A long step or identify shows its progress on a terminal;\n"
    "Ctrl+C ends it without writing anything.\n";

struct Invocation {
  std::string command;
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // "-o", "--size", "--rule", "--scheme"
  std::set<std::string> flags;                 // "--json"
};

constexpr int DEFAULT_SCHEME = 11;  // the editor's own start scheme

int usageError(const std::string& reason) {
  std::fprintf(stderr, "lftool: %s\n%s", reason.c_str(), USAGE);
  return EXIT_BAD_INPUT;
}

int refuse(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "lftool: %s: %s\n", file.c_str(), reason.c_str());
  return EXIT_BAD_INPUT;
}

void note(const std::string& file, const std::string& text) {
  std::fprintf(stderr, "lftool: %s: note: %s\n", file.c_str(), text.c_str());
}

// Standard output, checked: a full disk or a closed pipe behind it is a failure.
int writeStandardOutput(const std::string& contents) {
  const bool written = std::fwrite(contents.data(), 1, contents.size(), stdout) == contents.size();
  if (written && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "lftool: standard output: %s\n", std::strerror(errno));
  return EXIT_NOT_WRITTEN;
}

// A name the editor's file selector would not show: 1 to 8 letters, digits,
// "_" or "-", then .lf, .rle or .cells.
void noteUnlistedName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string stem, extension;
  if (!splitPatternFileName(base, &stem, &extension))
    note(path,
         "Colony's file selector will not list this name (it lists NAME.lf, NAME.rle and "
         "NAME.cells, NAME being 1 to 8 letters, digits, _ or -)");
}

// "-" is standard output; any other name is written whole or not at all (a
// character device such as /dev/null straight through). A pattern's name that
// the selector would not list gets a note.
int writeOutput(const std::string& path, const std::string& contents, bool pattern = true) {
  if (path == "-") return writeStandardOutput(contents);
  std::string reason;
  if (!writeFileAtomically(path, contents, &reason)) {
    std::fprintf(stderr, "lftool: %s: %s\n", path.c_str(), reason.c_str());
    return EXIT_NOT_WRITTEN;
  }
  // A device such as /dev/null is no file that a selector lists.
  std::error_code error;
  if (pattern && std::filesystem::is_regular_file(path, error)) noteUnlistedName(path);
  return 0;
}

// Text goes to -o when given, else to standard output.
int emitText(const Invocation& inv, const std::string& text) {
  const auto out = inv.options.find("-o");
  return writeOutput(out != inv.options.end() ? out->second : "-", text);
}

// A gzip file's content is what it holds inflated.
constexpr size_t MAX_INFLATED_BYTES = 64u << 20;

bool readPatternBytes(const std::string& path, std::string* bytes, std::string* reason) {
  if (!readWholeFile(path, bytes, reason)) return false;
  if (isGzip(*bytes)) {
    std::string inflated;
    if (!gunzip(*bytes, MAX_INFLATED_BYTES, &inflated, reason)) return false;
    *bytes = std::move(inflated);
  }
  return true;
}

// The kind the name says, from the dot before its extension ("gun.rle.gz").
PatternFileKind kindOfName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t first = base.find('.'), last = base.rfind('.');
  if (first == std::string::npos) return PatternFileKind::None;
  const PatternFileKind kind = patternFileKind(base.c_str() + first + 1);
  if (kind != PatternFileKind::None) return kind;
  // "lf.gz" is no kind a save may replace, but lftool reads it all the same.
  if (base.compare(first, std::string::npos, ".lf.gz") == 0 ||
      base.compare(first, std::string::npos, ".LF.gz") == 0)
    return PatternFileKind::Lf;
  return patternFileKind(base.c_str() + last + 1);
}

struct TextChoices {
  int requestedSize = -1;
  std::string plainRule;
  int scheme = DEFAULT_SCHEME;
};

// A text pattern as a new .lf, at the field's top-left, the notes on stderr.
bool textToLf(const std::string& path, const std::string& text, PatternFileKind kind,
              const TextChoices& choices, LfPattern* pattern) {
  TextPattern t;
  TextOptions options;
  options.requestedSize = choices.requestedSize;
  options.plainRule = choices.plainRule;
  if (readTextPattern(text, kind, &t, options) != TextRefusal::None) {
    refuse(path, t.reason);
    return false;
  }
  std::vector<std::string> notes = t.notes;
  LfPattern p = cornerPattern(t, &notes);
  p.colourScheme = static_cast<int16_t>(choices.scheme);
  p.colourCycling = 1;
  p.hasTrailer = true;
  for (const std::string& n : notes) note(path, n);
  *pattern = std::move(p);
  return true;
}

// Any pattern file: .lf by its name (or, for a name of no known kind, by its
// layout), else the text formats, each perhaps gzip-compressed. A text
// pattern goes on its field as from-rle puts it there.
bool loadLf(const std::string& path, LfPattern* pattern) {
  std::string bytes, reason;
  if (!readPatternBytes(path, &bytes, &reason)) {
    refuse(path, reason);
    return false;
  }
  const PatternFileKind kind = kindOfName(path);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (kind == PatternFileKind::Lf) {
    // As in the editor: a file longer than the whole grid with its trailer is no pattern file.
    const size_t largest = lfFileBytes(SmallCells, true);
    if (bytes.size() > largest) {
      refuse(path, "file is " + std::to_string(bytes.size()) +
                       " bytes, longer than any pattern file (" + std::to_string(largest) + ")");
      return false;
    }
    if (decodeLf(data, bytes.size(), pattern, &reason)) return true;
    refuse(path, reason);
    return false;
  }
  if (kind == PatternFileKind::None && decodeLf(data, bytes.size(), pattern, &reason)) return true;
  return textToLf(path, bytes, kind, TextChoices{}, pattern);
}

std::string lfBytes(const LfPattern& pattern) {
  const std::vector<uint8_t> bytes = encodeLf(pattern);
  return std::string(bytes.begin(), bytes.end());
}

std::string countList(const uint8_t* flags, int n) {
  std::string s;
  for (int k = 0; k < n; ++k)
    if (flags[k] != 0) s += static_cast<char>('0' + k);
  return s.empty() ? "none" : s;
}

int runInfo(const Invocation& inv) {
  const std::string& file = inv.positional[0];
  LfPattern p;
  if (!loadLf(file, &p)) return EXIT_BAD_INPUT;
  const LifeRule rule = p.rule;
  std::string out;
  out += "field: " + fieldSizeName(p.fieldSize) + ", " + fieldDimensions(p.fieldSize) + " cells\n";
  out += "rule: " + ruleName(rule) + "\n";
  out += "neighbours: " + neighbourNames(rule) + "\n";
  out += "birth: " + countList(p.rule.birth, 9) + "\n";
  out += "survival: " + countList(p.rule.survival, 9) + "\n";
  out += "population: " + std::to_string(livePopulation(p)) + "\n";
  const std::vector<std::string> lines = descriptionComments(p);
  if (lines.empty()) {
    out += "description: none\n";
  } else {
    out += "description:\n";
    for (int n = 0; n < LF_DESCRIPTION_LINES; ++n) out += "  " + descriptionLine(p, n) + "\n";
  }
  out += std::string("password: ") + (p.password[0] != '\0' ? "set" : "none") + "\n";
  out += "colour step: " + std::to_string(p.colourStep) + "\n";
  if (p.hasTrailer) {
    out += "colour cycling: " +
           std::string(p.colourCycling == 1   ? "on"
                       : p.colourCycling == 0 ? "off"
                                              : std::to_string(p.colourCycling)) +
           "\n";
    out += "colour scheme: " + std::to_string(p.colourScheme) + "\n";
    out += "palette rotation: " + std::to_string(p.paletteRotation) + "\n";
  } else {
    out += "colour settings: none (no trailer; loading keeps the editor's own)\n";
  }
  return writeStandardOutput(out);
}

// A count of generations, 0 to 2^63.
bool parseGenerations(const std::string& text, uint64_t* n) {
  constexpr uint64_t MOST = uint64_t{1} << 63;
  if (text.empty() || text.size() > 19) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (v > (MOST - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *n = v;
  return true;
}

volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

// Progress on standard error, when a person watches it: the generations done
// in tenths of a per cent at most (or, with no end known, the count alone).
struct Progress {
  const char* what = "step";
  bool shown = false;
  uint64_t total = 0;  // 0: not known
  int lastTenth = -1;
  uint64_t lastDone = 0;
  void operator()(uint64_t done) {
    if (total == 0) {
      if (done - lastDone < 65536) return;
      lastDone = done;
      std::fprintf(stderr, "\rlftool: %s: %llu generations", what,
                   static_cast<unsigned long long>(done));
    } else {
      const uint64_t perMille = total >= 1000 ? total / 1000 : 0;
      const int tenth = static_cast<int>(
          std::min<uint64_t>(1000, perMille > 0 ? done / perMille : done * 1000 / total));
      if (tenth == lastTenth) return;
      lastTenth = tenth;
      std::fprintf(stderr, "\rlftool: %s: %llu of %llu generations (%d.%d%%)", what,
                   static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                   tenth / 10, tenth % 10);
    }
    std::fflush(stderr);
    shown = true;
  }
  void clear() {
    if (shown) std::fputs("\r\033[K", stderr);
    shown = false;
  }
};

constexpr uint64_t PROGRESS_FROM = 100000;  // generations; shorter runs end before anyone waits

// Ctrl+C (or a termination) sets `interrupted` while the work runs; the
// handlers before are back afterwards.
struct InterruptWatch {
  void (*oldInt)(int) = SIG_DFL;
  void (*oldTerm)(int) = SIG_DFL;
  InterruptWatch() {
    interrupted = 0;
    oldInt = std::signal(SIGINT, onInterrupt);
    oldTerm = std::signal(SIGTERM, onInterrupt);
  }
  ~InterruptWatch() {
    std::signal(SIGINT, oldInt == SIG_ERR ? SIG_DFL : oldInt);
    std::signal(SIGTERM, oldTerm == SIG_ERR ? SIG_DFL : oldTerm);
  }
};

int reportInterrupted(const std::string& file, uint64_t reached) {
  std::fprintf(stderr, "lftool: %s: interrupted after %llu generations; nothing written\n",
               file.c_str(), static_cast<unsigned long long>(reached));
  return EXIT_INTERRUPTED;
}

int runStep(const Invocation& inv) {
  const std::string& file = inv.positional[0];
  uint64_t generations = 0;
  if (!parseGenerations(inv.positional[1], &generations))
    return usageError("\"" + inv.positional[1] + "\" is not a number of generations (0 to 2^63)");
  LfPattern p;
  if (!loadLf(file, &p)) return EXIT_BAD_INPUT;
  // The run ends between two generations, before anything is written; once
  // the writing has begun it is finished.
  InterruptWatch watch;
  Progress progress;
  progress.total = generations;
  const bool watched = generations >= PROGRESS_FROM && isTerminal(stderr);
  uint64_t reached = 0;
  // Once the field repeats, the rest of the way is the cycle's arithmetic.
  const bool finished = advancePattern(&p, generations, [&](uint64_t done) {
    reached = done;
    if (watched) progress(done);
    return interrupted == 0;
  });
  progress.clear();
  if (!finished) return reportInterrupted(file, reached);
  return writeOutput(inv.options.at("-o"), lfBytes(p));
}

int runIdentify(const Invocation& inv) {
  const std::string& file = inv.positional[0];
  LfPattern p;
  if (!loadLf(file, &p)) return EXIT_BAD_INPUT;
  InterruptWatch watch;
  Progress progress;
  progress.what = "identify";
  const bool watched = isTerminal(stderr);
  const CycleFacts facts = findCycle(p, CYCLE_SEARCH_LIMIT, [&](uint64_t done) {
    if (watched) progress(done);
    return interrupted == 0;
  });
  progress.clear();
  if (facts.outcome == CycleFacts::Outcome::Stopped)
    return reportInterrupted(file, facts.generation);
  return writeStandardOutput((inv.flags.count("--json") ? cycleJson(facts) : cycleLine(facts)) +
                             "\n");
}

int runToText(const Invocation& inv, bool rle) {
  LfPattern p;
  if (!loadLf(inv.positional[0], &p)) return EXIT_BAD_INPUT;
  const CellPattern cells = fieldCells(p);
  if (rle) return emitText(inv, writeRle(cells, rleRuleText(p.rule, p.fieldSize)));
  if (!sameRule(p.rule, conwayRule()))
    note(inv.positional[0],
         "the plaintext format holds no rule; " + ruleName(p.rule) + " is left out");
  return emitText(inv, writeCells(cells));
}

int runFromText(const Invocation& inv, PatternFileKind kind) {
  const std::string& file = inv.positional[0];
  TextChoices choices;
  if (const auto s = inv.options.find("--size"); s != inv.options.end()) {
    choices.requestedSize = fieldSizeFromName(s->second);
    if (choices.requestedSize < 0)
      return usageError("--size is large, medium or small, not \"" + s->second + "\"");
  }
  if (const auto s = inv.options.find("--scheme"); s != inv.options.end()) {
    const std::string& v = s->second;
    if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(v) > 15)
      return usageError("--scheme is a colour scheme 0 to 15, not \"" + v + "\"");
    choices.scheme = std::stoi(v);
  }
  if (const auto r = inv.options.find("--rule"); r != inv.options.end())
    choices.plainRule = r->second;
  std::string text, reason;
  if (!readPatternBytes(file, &text, &reason)) return refuse(file, reason);
  LfPattern p;
  if (!textToLf(file, text, kind, choices, &p)) return EXIT_BAD_INPUT;
  return writeOutput(inv.options.at("-o"), lfBytes(p));
}

// A whole number from lo to hi, or false.
bool parseBounded(const std::string& text, long lo, long hi, long* out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *out = std::stol(text);
  return *out >= lo && *out <= hi;
}

int runGif(const Invocation& inv) {
  const std::string& file = inv.positional[0];
  GifOptions options;
  if (!parseGenerations(inv.positional[1], &options.generations) || options.generations > 100000)
    return usageError("\"" + inv.positional[1] + "\" is not a number of generations (0 to 100000)");
  long v = 0;
  if (const auto s = inv.options.find("--scale"); s != inv.options.end()) {
    if (!parseBounded(s->second, 1, 8, &v))
      return usageError("--scale is 1 to 8, not \"" + s->second + "\"");
    options.scale = static_cast<int>(v);
  }
  if (const auto d = inv.options.find("--delay"); d != inv.options.end()) {
    if (!parseBounded(d->second, 20, 60000, &v))
      return usageError("--delay is 20 to 60000 milliseconds, not \"" + d->second + "\"");
    options.delayMillis = static_cast<int>(v);
  }
  LfPattern p;
  if (!loadLf(file, &p)) return EXIT_BAD_INPUT;
  SchemeColours colours;
  std::string reason;
  const int scheme =
      p.hasTrailer && p.colourScheme >= 0 && p.colourScheme < 16 ? p.colourScheme : 11;
  if (!loadSchemeColours(platform::findLibraryPath(), scheme, &colours, &reason))
    return refuse(file, reason);
  int frames = 0;
  const std::string& out = inv.options.at("-o");
  std::string gif;
  if (!renderGenerationsGif(p, colours, options, &gif, &frames, &reason)) {
    std::fprintf(stderr, "lftool: %s: %s\n", out.c_str(), reason.c_str());
    return EXIT_NOT_WRITTEN;
  }
  return writeOutput(out, gif, false);
}

struct CommandShape {
  size_t positional;
  std::set<std::string> options;
  bool needsOutput;
  std::set<std::string> flags = {};  // options without a value
};

const std::map<std::string, CommandShape>& commandShapes() {
  static const std::map<std::string, CommandShape> shapes = {
      {"info", {1, {}, false}},
      {"step", {2, {"-o"}, true}},
      {"to-rle", {1, {"-o"}, false}},
      {"from-rle", {1, {"-o", "--size", "--scheme"}, true}},
      {"to-cells", {1, {"-o"}, false}},
      {"from-cells", {1, {"-o", "--size", "--rule", "--scheme"}, true}},
      {"from-mc", {1, {"-o", "--size", "--scheme"}, true}},
      {"from-lif", {1, {"-o", "--size", "--scheme"}, true}},
      {"gif", {2, {"-o", "--scale", "--delay"}, true}},
      {"identify", {1, {}, false, {"--json"}}},
  };
  return shapes;
}

}  // namespace

int lftoolMain(int argc, char** argv) {
  ignoreFileSizeSignal();  // standard output on a file past the size limit fails as a full disk
  useBinaryMode(stdout);
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("lftool " COLONY_VERSION "\n");
    return 0;
  }
  if (argc < 2) return usageError("no command");
  Invocation inv;
  inv.command = argv[1];
  const auto shape = commandShapes().find(inv.command);
  if (shape == commandShapes().end()) return usageError("unknown command \"" + inv.command + "\"");
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
      if (shape->second.flags.count(arg) != 0) {
        inv.flags.insert(arg);
        continue;
      }
      if (shape->second.options.count(arg) == 0)
        return usageError("option " + arg + " does not belong to " + inv.command);
      if (i + 1 >= argc) return usageError("option " + arg + " needs a value");
      inv.options[arg] = argv[++i];
    } else {
      inv.positional.push_back(arg);
    }
  }
  if (inv.positional.size() != shape->second.positional)
    return usageError(inv.command + " takes " + std::to_string(shape->second.positional) +
                      (shape->second.positional == 1 ? " file" : " arguments"));
  if (shape->second.needsOutput && inv.options.count("-o") == 0)
    return usageError(inv.command + " needs -o OUT");
  if (inv.command == "info") return runInfo(inv);
  if (inv.command == "step") return runStep(inv);
  if (inv.command == "identify") return runIdentify(inv);
  if (inv.command == "to-rle") return runToText(inv, true);
  if (inv.command == "to-cells") return runToText(inv, false);
  if (inv.command == "gif") return runGif(inv);
  if (inv.command == "from-rle") return runFromText(inv, PatternFileKind::Rle);
  if (inv.command == "from-mc") return runFromText(inv, PatternFileKind::Macrocell);
  if (inv.command == "from-lif") return runFromText(inv, PatternFileKind::Life);
  return runFromText(inv, PatternFileKind::Cells);
}
