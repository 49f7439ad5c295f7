// lftool's command line: info, step, identify, to-rle, to-cells, gif, and from-rle,
// from-mc, from-lif, from-cells.
// Exit status 0 on success, 2 with "lftool: FILE: reason" on stderr for bad
// input or a bad command line (nothing is written then), 1 when an output
// cannot be written.
#pragma once

int lftoolMain(int argc, char** argv);
