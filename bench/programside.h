// SPDX-License-Identifier: MIT
#pragma once

// The program side of the whole-program benchmarks: the station as its entry point makes
// it (the main window with every child window), started again from a benchmark
// executable in a process of its own, which the measuring side watches from /proc.

namespace ProgramSide {

// With --program: the main window at 1280 x 1024 with the diagram in front; prints
// "running" once it is shown and then takes commands on its standard input, one a
// line: "show NAME" triggers the view action of that object name ("ActionGraphGC_params")
// and answers "showing NAME". With --startup: prints "shown MS" at the first paint of
// the main window (milliseconds since the process started) and ends. With --floor: a
// bare window of the same size that repaints a 60 x 60 box ten times a second and
// nothing else, the least any animated window costs; prints "running" once shown.
bool Wanted(int argc, char *argv[]);
int Run(int argc, char *argv[]);

// The entry point of a whole-program benchmark: the program side when Wanted, else
// `measure` in a core application.
int Main(int argc, char *argv[], int (*measure)());

}   // namespace ProgramSide
