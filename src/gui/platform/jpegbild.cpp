// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/jpegbild.h"

#include <QFile>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process. This one jumps back into
// LeseJpeg instead; a warning (corrupt or missing data, which libjpeg would
// otherwise paper over with grey) is treated as an error.
struct JpegFehler {
  jpeg_error_mgr mgr;  // first member: libjpeg only knows this part
  std::jmp_buf sprung;
};

[[noreturn]] void FehlerAbbruch(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegFehler*>(info->err)->sprung, 1);
}

void MeldungAuswerten(j_common_ptr info, int stufe) {
  if (stufe < 0) FehlerAbbruch(info);  // below 0: a corrupt-data warning
}

void MeldungVerwerfen(j_common_ptr) {}

// The setjmp/longjmp part. Only trivially destructible objects live in this frame
// and in the libjpeg frames a jump leaves, so no destructor is skipped; the image
// lives in the caller's frame, which the jump never crosses. Returns false on any
// error; *bild is then unspecified.
bool LeseJpeg(const unsigned char* daten, unsigned long laenge, QImage* bild) {
  jpeg_decompress_struct info{};  // zeroed: destroying it is harmless even before creation
  JpegFehler fehler{};
  info.err = jpeg_std_error(&fehler.mgr);
  fehler.mgr.error_exit = FehlerAbbruch;
  fehler.mgr.emit_message = MeldungAuswerten;
  fehler.mgr.output_message = MeldungVerwerfen;
  if (setjmp(fehler.sprung)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, daten, laenge);
  jpeg_read_header(&info, TRUE);
  if (info.image_width > static_cast<JDIMENSION>(kJpegMaxSeite) ||
      info.image_height > static_cast<JDIMENSION>(kJpegMaxSeite)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;  // grey pictures are widened to RGB as well
  jpeg_start_decompress(&info);
  *bild = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
  if (bild->isNull()) {  // out of memory
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW zeile = bild->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &zeile, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage JpegDekodieren(const QByteArray& daten) {
  if (daten.isEmpty()) return {};
  QImage bild;
  if (!LeseJpeg(reinterpret_cast<const unsigned char*>(daten.constData()),
                static_cast<unsigned long>(daten.size()), &bild)) {
    return {};
  }
  return bild;
}

QImage Titelbild() {
  static const QImage bild = [] {
    QFile datei(QStringLiteral(":/titelbild.jpg"));
    return datei.open(QIODevice::ReadOnly) ? JpegDekodieren(datei.readAll()) : QImage();
  }();
  return bild;
}
