// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A review sheet: paint-box images laid out in rows under headings, each with
// a caption, composed into one image.
#include <QImage>
#include <QString>
#include <vector>

class PaintBox;

class Blatt {
 public:
  /// breite: width of the sheet in pixels; rows wrap there.
  explicit Blatt(int breite = 1100);

  /// Starts a new section under a heading.
  void Ueberschrift(const QString& text);
  /// Places a copy of what box shows as the next tile of the current row.
  void Kachel(PaintBox& box, const QString& beschriftung);
  /// The composed sheet.
  QImage Bild() const;

 private:
  struct Element {
    int x, y;
    QImage bild;  ///< empty for a heading
    QString text;
  };
  void neueZeile();

  int breite_;
  int x_ = 0;
  int y_ = 0;
  int zeilenHoehe_ = 0;
  std::vector<Element> elemente_;
};
