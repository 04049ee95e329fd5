// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading xprop's reports, for the session's view of the window manager.
#include <QString>
#include <QStringList>
#include <vector>

// The line of an xprop report that describes this property; empty when it is not set.
inline QString XpropZeile(const QString& bericht, const QString& name) {
  for (const QString& zeile : bericht.split('\n')) {
    if (zeile.startsWith(name + "(") || zeile.startsWith(name + ":")) {
      return zeile.contains("not found") ? QString() : zeile;
    }
  }
  return {};
}

// The values after " = " of a one-line property, split at commas.
inline QStringList Werte(const QString& zeile) {
  const qsizetype gleich = zeile.indexOf(" = ");
  if (gleich < 0) return {};
  QStringList werte = zeile.mid(gleich + 3).split(',', Qt::SkipEmptyParts);
  for (QString& w : werte) w = w.trimmed();
  return werte;
}

// Atom names without the prefix they share ("_NET_WM_ACTION_CLOSE" -> "CLOSE").
inline QStringList OhnePraefix(const QStringList& atome, const QString& praefix) {
  QStringList kurz;
  for (const QString& a : atome) kurz << (a.startsWith(praefix) ? a.mid(praefix.size()) : a);
  return kurz;
}

// Window ids of a property of type WINDOW ("window id # 0x400006, 0x40001d").
inline std::vector<quint32> FensterIds(const QString& zeile) {
  std::vector<quint32> ids;
  const qsizetype raute = zeile.indexOf('#');
  if (raute < 0) return ids;
  for (const QString& teil : zeile.mid(raute + 1).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const quint32 id = teil.trimmed().toUInt(&ok, 16);
    if (ok) ids.push_back(id);
  }
  return ids;
}
