// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/kontext.h"

#include "core/log/sqlitespeicher.h"
#include "gui/platform/dialoge.h"
#include "gui/platform/takt.h"
#include "gui/platform/zeiger.h"

// Replaces null services with the platform's real ones, so the accessors can dereference them
// unchecked.
Kontext::Kontext(Dienste dienste) : dienste_(dienste) {
  if (!dienste_.dialoge) dienste_.dialoge = &EchterDialogdienst();
  if (!dienste_.takt) dienste_.takt = &EchterTaktgeber();
  if (!dienste_.zeiger) dienste_.zeiger = &EchterMauszeiger();
  // Seeded directly, not through Saat: replacing Saat later leaves the colours' seed unchanged.
  Farbzufall.Seed(SaatAusUhrOderUmgebung());
}

// The log's store writes what is still queued before it goes.
Kontext::~Kontext() = default;
