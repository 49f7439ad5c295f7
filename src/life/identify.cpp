#include "life/identify.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "life/field.h"
#include "life/field_sizes.h"
#include "life/step.h"

namespace {

// Generations between two calls of `going`.
constexpr uint64_t CHUNK = 1024;

// A generation as rows of 64-bit words, cell x of a row at bit x % 64 of its
// word x / 64 (the field's widths are all multiples of 64).
struct Torus {
  int width, height, words, rows, n64;
};

using Rows = std::vector<uint64_t>;

uint16_t reverse16(uint16_t v) {
  v = static_cast<uint16_t>(((v >> 1) & 0x5555) | ((v & 0x5555) << 1));
  v = static_cast<uint16_t>(((v >> 2) & 0x3333) | ((v & 0x3333) << 2));
  v = static_cast<uint16_t>(((v >> 4) & 0x0F0F) | ((v & 0x0F0F) << 4));
  return static_cast<uint16_t>((v >> 8) | (v << 8));
}

// The engine's current grid holds the generation being stepped: the field at
// word column 0, grid rows 1 to rows.
Rows engineRows(const Torus& t) {
  Rows out(static_cast<size_t>(t.height) * t.n64, 0);
  for (int y = 0; y < t.rows; ++y)
    for (int c = 0; c < t.words; ++c)
      out[static_cast<size_t>(y) * t.n64 + c / 4] |=
          uint64_t{reverse16(cellField.current[y + 1][c])} << (16 * (c % 4));
  return out;
}

void loadEngine(const Torus& t, const Rows& rows) {
  for (int y = 0; y < t.rows; ++y)
    for (int c = 0; c < t.words; ++c)
      cellField.current[y + 1][c] = reverse16(
          static_cast<uint16_t>(rows[static_cast<size_t>(y) * t.n64 + c / 4] >> (16 * (c % 4))));
}

int enginePopulation(const Torus& t) {
  int n = 0;
  for (int y = 1; y <= t.rows; ++y)
    for (int c = 0; c < t.words; ++c) n += __builtin_popcount(cellField.current[y][c]);
  return n;
}

int population(const Torus& t, const Rows& r) {
  int n = 0;
  for (size_t i = 0; i < static_cast<size_t>(t.height) * t.n64; ++i)
    n += __builtin_popcountll(r[i]);
  return n;
}

// The row turned k cells to the right, round the torus.
void rotate(const Torus& t, const uint64_t* in, int k, uint64_t* out) {
  const int q = k / 64, s = k % 64, n = t.n64;
  for (int i = 0; i < n; ++i) {
    const uint64_t here = in[((i - q) % n + n) % n], before = in[((i - q - 1) % n + n) % n];
    out[i] = s == 0 ? here : (here << s) | (before >> (64 - s));
  }
}

int andCount(const Torus& t, const uint64_t* a, const uint64_t* b) {
  int n = 0;
  for (int i = 0; i < t.n64; ++i) n += __builtin_popcountll(a[i] & b[i]);
  return n;
}

uint64_t mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// A hash that no translation of the torus changes: each row's counts of live
// cells that also have a live cell a few places along it and in the two rows
// below, summed over the rows.
uint64_t invariantHash(const Torus& t, const Rows& r) {
  uint64_t sum = 0;
  uint64_t turned[4];
  const int offsets[] = {1, 2, 3, t.width - 1, t.width - 2};
  for (int y = 0; y < t.height; ++y) {
    const uint64_t* row = &r[static_cast<size_t>(y) * t.n64];
    const uint64_t* below = &r[static_cast<size_t>((y + 1) % t.height) * t.n64];
    const uint64_t* further = &r[static_cast<size_t>((y + 2) % t.height) * t.n64];
    uint64_t h = mix(static_cast<uint64_t>(andCount(t, row, row)) + 1);
    h = mix(h + static_cast<uint64_t>(andCount(t, row, below)));
    h = mix(h + static_cast<uint64_t>(andCount(t, row, further)));
    for (int k : offsets) {
      rotate(t, row, k, turned);
      h = mix(h + static_cast<uint64_t>(andCount(t, row, turned)));
      rotate(t, below, k, turned);
      h = mix(h + static_cast<uint64_t>(andCount(t, row, turned)));
    }
    sum += h;
  }
  return sum;
}

int shortest(int d, int size) { return d > size / 2 ? d - size : d; }

// Whether b is a moved by some (dx, dy) round the torus; the shortest such
// move when there are several (none at all first).
bool findShift(const Torus& t, const Rows& a, const Rows& b, int* dx, int* dy) {
  std::vector<int> popA(static_cast<size_t>(t.height)), popB(static_cast<size_t>(t.height));
  int firstLive = -1;
  for (int y = 0; y < t.height; ++y) {
    popA[y] = andCount(t, &a[static_cast<size_t>(y) * t.n64], &a[static_cast<size_t>(y) * t.n64]);
    popB[y] = andCount(t, &b[static_cast<size_t>(y) * t.n64], &b[static_cast<size_t>(y) * t.n64]);
    if (firstLive < 0 && popA[y] > 0) firstLive = y;
  }
  if (firstLive < 0) {
    *dx = *dy = 0;
    return population(t, b) == 0;
  }
  bool found = false;
  int best = 0;
  uint64_t turned[4];
  for (int sy = 0; sy < t.height; ++sy) {
    bool rowsFit = true;
    for (int y = 0; y < t.height && rowsFit; ++y) rowsFit = popA[y] == popB[(y + sy) % t.height];
    if (!rowsFit) continue;
    const uint64_t* target = &b[static_cast<size_t>((firstLive + sy) % t.height) * t.n64];
    for (int sx = 0; sx < t.width; ++sx) {
      rotate(t, &a[static_cast<size_t>(firstLive) * t.n64], sx, turned);
      bool same = true;
      for (int i = 0; i < t.n64 && same; ++i) same = turned[i] == target[i];
      for (int y = 0; y < t.height && same; ++y) {
        rotate(t, &a[static_cast<size_t>(y) * t.n64], sx, turned);
        const uint64_t* to = &b[static_cast<size_t>((y + sy) % t.height) * t.n64];
        for (int i = 0; i < t.n64 && same; ++i) same = turned[i] == to[i];
      }
      if (!same) continue;
      const int nx = shortest(sx, t.width), ny = shortest(sy, t.height);
      const int length = std::abs(nx) + std::abs(ny);
      if (!found || length < best) {
        found = true;
        best = length;
        *dx = nx;
        *dy = ny;
      }
    }
  }
  return found;
}

// The rows moved (dx, dy) round the torus.
Rows shifted(const Torus& t, const Rows& r, int dx, int dy) {
  Rows out(r.size(), 0);
  const int sx = ((dx % t.width) + t.width) % t.width, sy = ((dy % t.height) + t.height) % t.height;
  for (int y = 0; y < t.height; ++y)
    rotate(t, &r[static_cast<size_t>(y) * t.n64], sx,
           &out[static_cast<size_t>((y + sy) % t.height) * t.n64]);
  return out;
}

struct Kept {
  Rows rows;
  int population = 0;
  uint64_t hash = 0;
  uint64_t generation = 0;
};

Kept keep(const Torus& t, Rows rows, uint64_t generation) {
  Kept k;
  k.population = population(t, rows);
  k.hash = invariantHash(t, rows);
  k.rows = std::move(rows);
  k.generation = generation;
  return k;
}

// The engine's generation compared with the kept one, cheapest test first.
bool sameUpToShift(const Torus& t, const Kept& kept, const Rows* candidate, int candidatePopulation,
                   int* dx, int* dy) {
  if (candidatePopulation != kept.population) return false;
  const Rows rows = candidate ? *candidate : engineRows(t);
  return invariantHash(t, rows) == kept.hash && findShift(t, kept.rows, rows, dx, dy);
}

// The engine's own cell field, put back as it was however the search ends,
// and while `going` runs: whatever the caller does then (a poll that saves
// the pattern, say) meets its own field, never the one under search.
struct EngineGuard {
  std::unique_ptr<CellField> saved = std::make_unique<CellField>(cellField);
  std::unique_ptr<CellField> search = std::make_unique<CellField>();
  ~EngineGuard() { cellField = *saved; }
  bool report(const CycleProgress& going, uint64_t done) {
    if (!going) return true;
    *search = cellField;
    cellField = *saved;
    const bool on = going(done);
    *saved = cellField;
    cellField = *search;
    return on;
  }
};

Torus torusOf(const LfPattern& p) {
  const FieldSizeInfo& s = *fieldSizeInfo(p.fieldSize);
  return {s.width, s.height, s.words, s.rows, s.width / 64};
}

void loadPattern(const LfPattern& p, const Torus& t) {
  std::vector<uint8_t> cells(p.cells);
  cells.resize(2 * static_cast<size_t>(t.words) * t.rows, 0);
  clearCellRect(0, 0, GRID_WORDS, LARGEST_FIELD.rows);
  copyCellsIn(cells.data(), t.words, t.rows, 0, 0);
}

// Brent's first phase on the engine's field (generation 0 loaded): stepped
// until a generation is a moved copy of the kept one, which is then a whole
// number of periods back, or until `until` generations. Returns the
// generation reached; *period is 0 when no repeat showed.
struct Repeat {
  uint64_t generation = 0;  // of the engine's field
  uint64_t period = 0;      // 0: none found
  int dx = 0, dy = 0;
  bool died = false, stopped = false;
};

Repeat firstRepeat(const LfPattern& p, const Torus& t, uint64_t until, const CycleProgress& going,
                   EngineGuard& guard) {
  Repeat r;
  if (enginePopulation(t) == 0) {
    r.died = true;
    return r;
  }
  Kept kept = keep(t, engineRows(t), 0);
  uint64_t power = 1, lambda = 1;
  while (r.generation < until) {
    stepGeneration(p.rule, t.words, t.rows, 0, 0);
    ++r.generation;
    const int pop = enginePopulation(t);
    if (pop == 0) {
      r.died = true;
      return r;
    }
    if (sameUpToShift(t, kept, nullptr, pop, &r.dx, &r.dy)) {
      r.period = lambda;
      return r;
    }
    if (power == lambda) {
      kept = keep(t, engineRows(t), r.generation);
      power *= 2;
      lambda = 0;
    }
    ++lambda;
    if (r.generation % CHUNK == 0 && !guard.report(going, r.generation)) {
      r.stopped = true;
      return r;
    }
  }
  return r;
}

// A generation in the grid's own words, row after row: what the second phase
// steps, turned into rows only when two generations are compared.
using Words = std::vector<uint16_t>;

Words engineWords(const Torus& t) {
  Words out(static_cast<size_t>(t.rows) * t.words);
  for (int y = 0; y < t.rows; ++y)
    std::copy_n(cellField.current[y + 1], t.words, &out[static_cast<size_t>(y) * t.words]);
  return out;
}

int wordsPopulation(const Words& w) {
  int n = 0;
  for (uint16_t v : w) n += __builtin_popcount(v);
  return n;
}

// One generation of the words, through the engine.
void stepWords(const LfPattern& p, const Torus& t, Words* words) {
  for (int y = 0; y < t.rows; ++y)
    std::copy_n(&(*words)[static_cast<size_t>(y) * t.words], t.words, cellField.current[y + 1]);
  stepGeneration(p.rule, t.words, t.rows, 0, 0);
  *words = engineWords(t);
}

Rows rowsOf(const Torus& t, const Words& words) {
  for (int y = 0; y < t.rows; ++y)
    std::copy_n(&words[static_cast<size_t>(y) * t.words], t.words, cellField.current[y + 1]);
  return engineRows(t);
}

}  // namespace

CycleFacts findCycle(const LfPattern& pattern, uint64_t limit, const CycleProgress& going) {
  CycleFacts facts;
  if (!fieldSizeInfo(pattern.fieldSize)) return facts;
  EngineGuard guard;
  const Torus t = torusOf(pattern);
  loadPattern(pattern, t);
  const Words start = engineWords(t);
  const Repeat r = firstRepeat(pattern, t, limit, going, guard);
  if (r.died) {
    facts.outcome = CycleFacts::Outcome::Dies;
    facts.generation = r.generation;
    return facts;
  }
  if (r.period == 0) {
    facts.outcome = r.stopped ? CycleFacts::Outcome::Stopped : CycleFacts::Outcome::Undecided;
    facts.generation = r.generation;
    return facts;
  }
  // Brent's second phase: two generations a period apart stepped together
  // until they match; the first is where the cycle begins.
  Words early = start, late = start;
  uint64_t done = r.generation;
  for (uint64_t i = 0; i < r.period; ++i) stepWords(pattern, t, &late);
  uint64_t mu = 0;
  int dx = 0, dy = 0;
  while (true) {
    const int pop = wordsPopulation(late);
    if (pop == wordsPopulation(early)) {
      const Rows lateRows = rowsOf(t, late);
      if (sameUpToShift(t, keep(t, rowsOf(t, early), mu), &lateRows, pop, &dx, &dy)) break;
    }
    stepWords(pattern, t, &early);
    stepWords(pattern, t, &late);
    ++mu;
    done += 2;
    if (mu % CHUNK == 0 && !guard.report(going, done)) {
      facts.outcome = CycleFacts::Outcome::Stopped;
      facts.generation = done;
      return facts;
    }
  }
  facts.outcome = CycleFacts::Outcome::Cycle;
  facts.generation = mu;
  facts.period = r.period;
  facts.dx = dx;
  facts.dy = dy;
  return facts;
}

std::string cycleLine(const CycleFacts& f) {
  const std::string n = std::to_string(f.generation), p = std::to_string(f.period);
  const std::string move = "(" + std::to_string(f.dx) + "," + std::to_string(f.dy) + ")";
  const bool moves = f.dx != 0 || f.dy != 0;
  switch (f.outcome) {
    case CycleFacts::Outcome::Dies: return "dies at generation " + n;
    case CycleFacts::Outcome::Undecided: return "no cycle within " + n + " generations";
    case CycleFacts::Outcome::Stopped: return "stopped after " + n + " generations";
    case CycleFacts::Outcome::Cycle: break;
  }
  if (f.generation > 0)
    return "settles at generation " + n + " into period " + p + (moves ? ", moving " + move : "");
  if (moves) return "spaceship, period " + p + ", moves " + move;
  return f.period == 1 ? "still life" : "oscillator, period " + p;
}

std::string cycleJson(const CycleFacts& f) {
  const char* kind = "cycle";
  switch (f.outcome) {
    case CycleFacts::Outcome::Dies: kind = "dies"; break;
    case CycleFacts::Outcome::Undecided: kind = "undecided"; break;
    case CycleFacts::Outcome::Stopped: kind = "stopped"; break;
    case CycleFacts::Outcome::Cycle:
      kind = f.generation > 0         ? "settles"
             : f.dx != 0 || f.dy != 0 ? "spaceship"
             : f.period == 1          ? "still life"
                                      : "oscillator";
      break;
  }
  return std::string("{\"kind\": \"") + kind +
         "\", \"generation\": " + std::to_string(f.generation) +
         ", \"period\": " + std::to_string(f.period) + ", \"dx\": " + std::to_string(f.dx) +
         ", \"dy\": " + std::to_string(f.dy) + ", \"line\": \"" + cycleLine(f) + "\"}";
}

bool advancePattern(LfPattern* pattern, uint64_t n, const CycleProgress& going) {
  if (!fieldSizeInfo(pattern->fieldSize)) return true;
  EngineGuard guard;
  const Torus t = torusOf(*pattern);
  loadPattern(*pattern, t);
  const Repeat r = firstRepeat(*pattern, t, n, going, guard);
  if (r.stopped) return false;
  Rows rows;
  if (r.died) {
    rows.assign(static_cast<size_t>(t.height) * t.n64, 0);
  } else if (r.period == 0) {
    rows = engineRows(t);  // generation n itself
  } else {
    // Generation g + k * period is generation g moved k times (dx, dy).
    const uint64_t rest = n - r.generation, periods = rest / r.period;
    for (uint64_t i = 0; i < rest % r.period; ++i)
      stepGeneration(pattern->rule, t.words, t.rows, 0, 0);
    const auto moved = [&](int d, int size) {
      const uint64_t turns = periods % static_cast<uint64_t>(size);
      const uint64_t step = static_cast<uint64_t>(((d % size) + size) % size);
      return static_cast<int>(turns * step % static_cast<uint64_t>(size));
    };
    rows = shifted(t, engineRows(t), moved(r.dx, t.width), moved(r.dy, t.height));
  }
  if (!guard.report(going, n)) return false;
  loadEngine(t, rows);
  pattern->cells.resize(2 * static_cast<size_t>(t.words) * t.rows, 0);
  copyCellsOut(pattern->cells.data(), t.words, t.rows, 0, 0);
  return true;
}
