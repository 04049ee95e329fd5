// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercises/katalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/exercises/generator.h"

namespace {

// Checks the catalogue of task kinds against itself and against the generator. The first test
// looks each entry up again by its code and matches entries to menus; the second has one task made
// per kind and compares the outcome with what the catalogue says about pictures.
TEST(Katalog, CodesAndItemNamesAreUniqueAndEveryMenuHasEntries) {
  std::set<std::int32_t> codes;
  std::set<std::string_view> namen;
  for (const Aufgabenart& art : Aufgabenarten()) {
    EXPECT_TRUE(codes.insert(art.Code).second) << art.Code;
    EXPECT_TRUE(namen.insert(art.Name).second) << art.Name;
    EXPECT_NE(art.Eintrag.find('&'), std::string_view::npos) << art.Code << " has no accelerator";
    EXPECT_FALSE(art.Caption.empty()) << art.Code;
    // Compares addresses: the lookup must hand out the catalogue's own entry, not an equal copy.
    EXPECT_EQ(ArtZuCode(art.Code), &art);
  }
  for (const Menuetitel& m : Menues()) {
    int eintraege = 0;
    for (const Aufgabenart& art : Aufgabenarten()) eintraege += art.menue == m.menue;
    EXPECT_GT(eintraege, 0) << m.Name;
  }
  EXPECT_EQ(ArtZuCode(0), nullptr);
  EXPECT_EQ(ArtZuCode(205), nullptr);
}

TEST(Katalog, EveryKindHasAGeneratorAndPicturesExactlyWherePicturesAreMade) {
  Zufall zufall(7);
  for (const Aufgabenart& art : Aufgabenarten()) {
    // Starts false for each kind, so a picture made for one kind cannot count for the next.
    bool bildErzeugt = false;
    const ErzeugerUmgebung umgebung{zufall, false, bildErzeugt};
    TBruch ergebnis;
    BruchSetzen(ergebnis, 0, 0, 0);
    TBrAufgabe aufgabe;
    TBruchBild bild;
    AufgabeErzeugen(art.Code, {}, ergebnis, aufgabe, bild, umgebung);
    // The generator answers (0, 0, 0) only for a code it does not know.
    EXPECT_TRUE(ergebnis.Ganze != 0 || ergebnis.Zaehler != 0) << art.Code;
    EXPECT_EQ(bildErzeugt, art.IstBildart()) << art.Code;
    EXPECT_EQ(IstBildart(art.Code), art.IstBildart());
  }
}

}  // namespace
