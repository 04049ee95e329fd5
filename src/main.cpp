// SPDX-License-Identifier: GPL-3.0-or-later
// Telvarin: the program entry stays thin; start-up lives in the app library.
#include "gui/windows/start.h"

int main(int argc, char** argv) { return ProgrammStarten(argc, argv); }
