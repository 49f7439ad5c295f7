// What one generation does to the editor, for the run and the single step:
// the field's window moves on under the editor's rule and both counts of
// generations (since start, and the pattern's, which the title shows) go up; while the colours
// cycle, the cells of the next generation take the next colour of the ring.
#pragma once

void computeGeneration();
// The same, returning whether any cell of the window changed (what a draw of
// the generation would tell), which costs the step a few percent.
bool computeGenerationChanged();
// Nothing while colour cycling is off. With turnPalette the ring also turns by
// one place, which waits for a retrace.
void turnColours(bool turnPalette);
