// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the program's turn log (TELVARIN_PROTOKOLL) and checks from outside
// that the game kept its order: turns alternate, a person's press or pass
// only on that person's own turn, never during a message, the help window or
// the computer's move, one message at a time, no turn during a message or a
// move, nothing after the end but a new game; the help of a mistake's
// message only right after that mistake, and the turn passing after it.
#include <QString>
#include <QStringList>

struct Zugfolge {
  QStringList fehler;    ///< what went wrong, with the line number in the log
  int spiele = 0;        ///< games started
  int zuege = 0;         ///< turns ended (press, pass, computer's move, time-out)
  int meldungen = 0;     ///< game messages shown
  int ende = 0;          ///< games won
  int loesungswege = 0;  ///< helps opened from a mistake's message
};

/// Checks the lines of a turn log.
Zugfolge ZugfolgePruefen(const QStringList& zeilen);
/// Reads the turn log at this path and checks it; a missing file is an empty log.
Zugfolge ZugfolgeAusDatei(const QString& pfad);
