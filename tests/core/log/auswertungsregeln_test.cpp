// SPDX-License-Identifier: GPL-3.0-or-later
// The overview's counts from a pupil's own turns (a school without a server)
// by the rules of the server's query: what counts as a task, what is right,
// which turns the median takes and how it rounds, the days of a span.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/klassenauswertung.h"

namespace {

// 2027-01-04 12:00 UTC; a day in milliseconds.
constexpr std::int64_t kMittag = 1799064000000;
constexpr std::int64_t kTag = 24LL * 3600 * 1000;

Zugsatz Zug(const std::string& anmeldung, Handlung h, std::optional<bool> richtig, int ms,
            int tag = 0, std::int32_t art = 101, const std::string& name = "Kind") {
  Zugsatz z;
  z.anmeldename = anmeldung;
  z.anzeigename = name;
  z.art = art;
  z.handlung = h;
  z.richtig = richtig;
  z.bedenkzeitMs = ms;
  z.zeit = Zeitpunkt{kMittag + tag * kTag, 60, "CET"};
  return z;
}

using H = Handlung;

TEST(Auswertungsregeln, CellsCountTasksRightHelpsAndTheMedianOfPressedAndPassed) {
  struct Fall {
    const char* was;
    std::vector<Zugsatz> zuege;
    Auswertungszelle erwartet;
  };
  const std::vector<Fall> faelle = {
      {"time ran out: a wrong task without a median; help: no task",
       {Zug("a", H::Gedrueckt, true, 2000), Zug("a", H::Gedrueckt, false, 4001),
        Zug("a", H::Gepasst, true, 3000), Zug("a", H::Zeit, false, 30000),
        Zug("a", H::Hilfe, std::nullopt, 1000)},
       {"a", 101, 4, 2, 1, 3000}},
      {"an even number: the mean of the middle two, half up",
       {Zug("b", H::Gedrueckt, true, 1000), Zug("b", H::Gedrueckt, true, 2001)},
       {"b", 101, 2, 2, 0, 1501}},
      {"only the time ran out: no median",
       {Zug("c", H::Zeit, false, 30000)},
       {"c", 101, 1, 0, 0, std::nullopt}},
      {"a second person without a login by the name shown",
       {Zug("", H::Gedrueckt, false, 5000, 0, 101, "Gast")},
       {"Gast", 101, 1, 0, 0, 5000}},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(ZellenAus(f.zuege), std::vector<Auswertungszelle>{f.erwartet}) << f.was;
  }
}

TEST(Auswertungsregeln, CellsArePerPersonAndKindAndTheTrendPerDay) {
  const std::vector<Zugsatz> zuege = {
      Zug("b", H::Gedrueckt, true, 1000, 1, 301), Zug("a", H::Gedrueckt, false, 3000, 0, 101),
      Zug("a", H::Gedrueckt, true, 1000, 0, 301), Zug("a", H::Hilfe, std::nullopt, 500, 2, 101),
      Zug("a", H::Gedrueckt, true, 2000, 1, 101)};
  const auto zellen = ZellenAus(zuege);
  ASSERT_EQ(zellen.size(), 3u);
  EXPECT_EQ(zellen[0], (Auswertungszelle{"a", 101, 2, 1, 1, 2500}));
  EXPECT_EQ(zellen[1], (Auswertungszelle{"a", 301, 1, 1, 0, 1000}));
  EXPECT_EQ(zellen[2], (Auswertungszelle{"b", 301, 1, 1, 0, 1000}));
  // The day of help alone has nothing to show.
  EXPECT_EQ(VerlaufAus(zuege), (std::vector<Tagesverlauf>{{"2027-01-04", 2, 1, 2000},
                                                          {"2027-01-05", 2, 2, 1500}}));
}

TEST(Auswertungsregeln, ASpanHoldsItsFirstAndLastLocalDay) {
  // 23:30 UTC at +1 h is the next local day.
  Zugsatz spaet = Zug("a", H::Gedrueckt, true, 1000);
  spaet.zeit.utcMs = kMittag + 11 * 3600 * 1000 + 30 * 60 * 1000;
  EXPECT_EQ(Tag(spaet.zeit), "2027-01-05");
  EXPECT_TRUE(ImZeitraum(spaet, {"2027-01-05", "2027-01-05"}));
  EXPECT_FALSE(ImZeitraum(spaet, {"2027-01-01", "2027-01-04"}));
  EXPECT_TRUE(ImZeitraum(spaet, {"", ""}));
  EXPECT_TRUE(ImZeitraum(spaet, {"", "2027-01-05"}));
  EXPECT_FALSE(ImZeitraum(spaet, {"2027-01-06", ""}));
}

}  // namespace
