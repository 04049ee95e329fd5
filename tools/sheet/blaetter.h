// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheets telvarin-sheet renders, one routine each. argumente: the words
// after the sheet's switch (the output file not included).
#include <QImage>
#include <QStringList>

/// Typeset fractions, task lines, every picture kind and the looks of a cell.
QImage ZeichnungenBlatt(const QStringList& argumente);
/// The game window of exercise kind argumente[0] in the middle of a seeded game.
QImage SpielBlatt(const QStringList& argumente);
/// The help window for the task on show in a seeded game of exercise kind
/// argumente[0]; further words: "--loesung" (the solution shown), "--kuerzen"
/// (the game reduces its answers), "--klein" (the smallest font heights).
QImage HilfeBlatt(const QStringList& argumente);
/// The same with "&Lösung zeigen" pressed once.
QImage HilfeLoesungBlatt(const QStringList& argumente);
