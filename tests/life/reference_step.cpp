#include "reference_step.h"

#include <cstring>

void referenceStep(CellField& field, const uint8_t* birth, const uint8_t* survival,
                   const uint8_t* neighbours, int words, int rows, int col, int row) {
  int survivalList[9], birthList[9];
  int survivalCount = 0, birthCount = 0;
  for (int n = 0; n <= 8; ++n) {
    if (survival[n] != 0) survivalList[survivalCount++] = n;
    if (birth[n] != 0) birthList[birthCount++] = n;
  }

  uint16_t(*cur)[16] = field.current;
  uint16_t(*next)[16] = field.previous;
  std::memcpy(next, cur, sizeof field.a);
  for (int r = row + 1; r <= row + rows; ++r) {
    for (int c = col; c < col + words; ++c) next[r][c] = 0;
  }
  for (int c = col; c < col + words; ++c) {
    cur[row][c] = cur[row + rows][c];
    cur[row + rows + 1][c] = cur[row + 1][c];
  }

  for (int r = row + 1; r <= row + rows; ++r) {
    for (int i = 0; i < words; ++i) {
      const int c = col + i;
      const int left = col + (i == 0 ? words - 1 : i - 1);
      const int right = col + (i == words - 1 ? 0 : i + 1);
      uint16_t nb[8];
      const int rowOf[3] = {r - 1, r + 1, r};
      for (int g = 0; g < 3; ++g) {
        const uint16_t l = cur[rowOf[g]][left], m = cur[rowOf[g]][c], rr = cur[rowOf[g]][right];
        const uint16_t leftWord = static_cast<uint16_t>((m >> 1) | ((l & 1) << 15));
        const uint16_t rightWord = static_cast<uint16_t>((m << 1) | (rr >> 15));
        nb[3 * g] = leftWord;
        if (g < 2) {
          nb[3 * g + 1] = rightWord;
          nb[3 * g + 2] = m;
        } else {
          nb[7] = rightWord;
        }
      }
      uint16_t b[4] = {0, 0, 0, 0};
      for (int p = 0; p < 8; ++p) {
        if (neighbours[p] == 0) continue;
        uint16_t carry = nb[p];
        for (int k = 0; k < 4; ++k) {
          const uint16_t t = b[k] & carry;
          b[k] ^= carry;
          carry = t;
        }
      }
      auto match = [&](int n) {
        uint16_t m = 0xFFFF;
        for (int k = 0; k < 4; ++k) m &= (n >> k & 1) ? b[k] : static_cast<uint16_t>(~b[k]);
        return m;
      };
      const uint16_t centre = cur[r][c];
      uint16_t out = 0;
      for (int s = 0; s < survivalCount; ++s) out |= centre & match(survivalList[s]);
      for (int s = 0; s < birthCount; ++s)
        out |= static_cast<uint16_t>(~centre) & match(birthList[s]);
      next[r][c] = out;
    }
  }

  field.current = next;
  field.previous = cur;
}
