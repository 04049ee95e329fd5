// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a session: what is on the screen, what each window tells the
// window manager and what the manager made of it, and input to the windows.
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <cstring>

#include "tests/support/xprop.h"
#include "tests/support/xsitzung.h"

namespace {

// The atom of a name.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // The 0 lets the server create a name it does not know yet, so an atom that no program has used
  // still gets a number. The length goes out without the terminating zero.
  const xcb_intern_atom_cookie_t frage =
      xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name);
  // The null drops any error detail; a failed request shows only as a null reply, which becomes
  // XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(c, frage, nullptr);
  const xcb_atom_t atom = antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(antwort);
  return atom;
}

}  // namespace

// ---------------------------------------------------------------- windows

// The session reads windows, names, places and the manager's lists through a
// connection of its own: a poll costs microseconds, not a process.

quint32 XSitzung::Atom(const char* name) const {
  // Atom numbers stay fixed while the server runs, so each name costs one round trip and later
  // polls find it here. The leading :: is needed: without it the call would find this method
  // instead of the free function.
  auto it = atome_.find(name);
  if (it == atome_.end()) it = atome_.emplace(name, ::Atom(xcb_, name)).first;
  return it->second;
}

// Reads at most 4096 units of four bytes, so 16384 bytes; a longer value comes back cut off. The
// result is also empty when the window is gone, the property is missing or it has another type
// than typ: callers cannot tell these cases apart.
QByteArray XSitzung::Eigenschaft(quint32 fenster, const char* name, quint32 typ) const {
  const xcb_get_property_cookie_t frage =
      xcb_get_property(xcb_, 0, fenster, Atom(name), typ, 0, 4096);
  xcb_get_property_reply_t* antwort = xcb_get_property_reply(xcb_, frage, nullptr);
  QByteArray wert;
  if (antwort && antwort->type != XCB_ATOM_NONE) {
    wert = QByteArray(static_cast<const char*>(xcb_get_property_value(antwort)),
                      xcb_get_property_value_length(antwort));  // in bytes
  }
  free(antwort);
  return wert;
}

// Meant for properties of format 32, whose items xcb delivers as four bytes each. A remainder is
// dropped: 10 bytes give two numbers.
std::vector<quint32> XSitzung::Zahlen(quint32 fenster, const char* name, quint32 typ) const {
  const QByteArray roh = Eigenschaft(fenster, name, typ);
  std::vector<quint32> zahlen(static_cast<std::size_t>(roh.size()) / 4);
  // The copy avoids assuming that the bytes are aligned for quint32; the test keeps memcpy away
  // from the possibly null data() of an empty vector.
  if (!zahlen.empty()) std::memcpy(zahlen.data(), roh.constData(), zahlen.size() * 4);
  return zahlen;
}

// A window that has vanished or is not viewable gives a default XFenster with an empty id, which
// Sichtbare uses to leave it out. Windows can go between any two requests, so each reply may be
// null.
XFenster XSitzung::Beschreibung(quint32 id) const {
  XFenster f;
  xcb_get_window_attributes_reply_t* attribute =
      xcb_get_window_attributes_reply(xcb_, xcb_get_window_attributes(xcb_, id), nullptr);
  xcb_get_geometry_reply_t* geometrie =
      xcb_get_geometry_reply(xcb_, xcb_get_geometry(xcb_, id), nullptr);
  // The geometry's own position is relative to the parent, which under a manager may be a frame.
  // Translating the window's corner (0, 0) to the root gives the place on the screen.
  xcb_translate_coordinates_reply_t* ort = xcb_translate_coordinates_reply(
      xcb_, xcb_translate_coordinates(xcb_, id, wurzel_, 0, 0), nullptr);
  // Gone meanwhile, or not on the screen.
  if (attribute && geometrie && ort && attribute->map_state == XCB_MAP_STATE_VIEWABLE) {
    f.id = QString::number(id);
    f.menue = attribute->override_redirect;
    f.rechteck = QRect(ort->dst_x, ort->dst_y, geometrie->width, geometrie->height);
    // _NET_WM_NAME is UTF-8 and wins; the older WM_NAME is read as Latin-1 only when the first is
    // empty.
    QByteArray name = Eigenschaft(id, "_NET_WM_NAME", Atom("UTF8_STRING"));
    f.name = name.isEmpty() ? QString::fromLatin1(Eigenschaft(id, "WM_NAME", XCB_ATOM_STRING))
                            : QString::fromUtf8(name);
    f.rahmen = f.rechteck;
    const std::vector<quint32> rand = Zahlen(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // Without exactly four values the frame stays equal to the window. QMargins takes left, top,
    // right, bottom, hence the swapped indices: extents 5, 5, 24, 5 around a 200 x 150 window at
    // (100, 100) give a frame of 210 x 179 at (95, 76).
    if (rand.size() == 4) {
      // left, right, top, bottom
      f.rahmen =
          f.rechteck.marginsAdded(QMargins(static_cast<int>(rand[0]), static_cast<int>(rand[2]),
                                           static_cast<int>(rand[1]), static_cast<int>(rand[3])));
    }
  }
  free(attribute);
  free(geometrie);
  free(ort);
  return f;
}

// The order is bottom to top, with menus after all clients when a manager runs; StapelVon and
// WarteBisVorn depend on it. Given a pid, windows that do not state it in _NET_WM_PID are left
// out.
std::vector<XFenster> XSitzung::Sichtbare(std::optional<qint64> pid) const {
  // Under a manager its list of clients (bottom to top), else the top-level
  // windows; popup menus are override-redirect children of the root in both.
  std::vector<quint32> ids;
  xcb_query_tree_reply_t* baum = xcb_query_tree_reply(xcb_, xcb_query_tree(xcb_, wurzel_), nullptr);
  if (baum) {
    const xcb_window_t* kinder = xcb_query_tree_children(baum);
    for (int i = 0; i < xcb_query_tree_children_length(baum); ++i) ids.push_back(kinder[i]);
    free(baum);
  }
  if (wm_ != Fenstermanager::Keiner) {
    // Here the root's children can be the manager's frames rather than the programs' windows, so
    // the tree only contributes its override-redirect windows and the clients come from the
    // manager's list.
    std::vector<quint32> klienten = Stapel();
    for (quint32 id : ids) {
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(xcb_, xcb_get_window_attributes(xcb_, id), nullptr);
      if (a && a->override_redirect) klienten.push_back(id);
      free(a);
    }
    ids = std::move(klienten);
  }
  std::vector<XFenster> fenster;
  for (quint32 id : ids) {
    if (pid) {
      const std::vector<quint32> seine = Zahlen(id, "_NET_WM_PID", XCB_ATOM_CARDINAL);
      if (seine.empty() || seine.front() != *pid) continue;
    }
    XFenster f = Beschreibung(id);
    // Windows without a name are the manager's and the toolkit's helpers.
    if (!f.id.isEmpty() && !f.name.isEmpty()) fenster.push_back(std::move(f));
  }
  return fenster;
}

// Keeps the order of Sichtbare and drops the menus. For a process that is not running Qt gives the
// id 0, which still filters, so its former windows do not match.
std::vector<XFenster> XSitzung::FensterVon(const QProcess& p) const {
  std::vector<XFenster> fenster;
  for (XFenster& f : Sichtbare(p.processId())) {
    if (!f.menue) fenster.push_back(std::move(f));
  }
  return fenster;
}

// Sorted, so that the result does not depend on the stacking; equal names stay in the list as
// often as they occur.
QStringList XSitzung::Captions(const QProcess& p) const {
  QStringList namen;
  for (const XFenster& f : FensterVon(p)) namen << f.name;
  namen.sort();
  return namen;
}

// One look without waiting. The name must match exactly; among several windows of that name the
// lowest in the stack is returned.
std::optional<XFenster> XSitzung::Fenster(const QString& caption) const {
  for (XFenster& f : Sichtbare()) {
    if (!f.menue && f.name == caption) return std::move(f);
  }
  return std::nullopt;
}

// On a time-out this records a failure but does not end the test: the caller goes on with a
// default XFenster.
XFenster XSitzung::WarteAufFenster(const QString& caption) const {
  std::optional<XFenster> f;
  if (WarteBis([&] { return (f = Fenster(caption)).has_value(); })) return *f;
  QStringList da;
  for (const XFenster& s : Sichtbare()) da << s.name;
  ADD_FAILURE() << "no window \"" << caption.toStdString() << "\"; on screen: ["
                << da.join(" | ").toStdString() << "]";
  return {};
}

// True at the first poll that misses the caption, so a window that was renamed or hidden counts as
// gone too.
bool XSitzung::WarteBisWeg(const QString& caption) const {
  return WarteBis([&] { return !Fenster(caption); });
}

::testing::AssertionResult XSitzung::FensterWerden(const QProcess& p,
                                                   const QStringList& erwartet) const {
  // Holds the last list polled, so the failure text shows what was really compared. As Captions
  // sorts, erwartet must be sorted as well.
  QStringList zuletzt;
  if (WarteBis([&] { return (zuletzt = Captions(p)) == erwartet; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "windows: [" << zuletzt.join(" | ").toStdString()
                                       << "], running: " << (p.state() == QProcess::Running)
                                       << ", stderr: " << Fehlerausgabe(p).toStdString();
}

// The lowest menu in the stack, looked up once without waiting; with a submenu open, that one is
// usually not the answer.
std::optional<XFenster> XSitzung::Menue(const QProcess& p) const {
  for (XFenster& f : Sichtbare(p.processId())) {
    if (f.menue) return std::move(f);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- the window manager's view

WmAngaben XSitzung::Angaben(const XFenster& fenster) const {
  // One xprop run reports all properties, and the rest only parses its text. If the run fails the
  // report is empty and each field keeps its value for "not set".
  const QString bericht =
      Ausgabe("xprop", {"-id", fenster.id, "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS", "WM_TRANSIENT_FOR",
                        "_NET_WM_WINDOW_TYPE", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_STATE",
                        "_NET_FRAME_EXTENTS"});
  WmAngaben a;
  // "program specified minimum size: 640 by 480" gives QSize(640, 480). The pattern is not
  // anchored, so hints marked as the user's match as well.
  const auto groesse = [&](const char* wort) -> std::optional<QSize> {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("specified %1 size: (\\d+) by (\\d+)").arg(wort))
            .match(bericht);
    if (!m.hasMatch()) return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
  };
  a.kleinste = groesse("minimum");
  a.groesste = groesse("maximum");
  const QRegularExpressionMatch ort =
      QRegularExpression("specified location: (-?\\d+), (-?\\d+)").match(bericht);
  if (ort.hasMatch()) a.ort = QPoint(ort.captured(1).toInt(), ort.captured(2).toInt());
  const QStringList motif = Werte(XpropZeile(bericht, "_MOTIF_WM_HINTS"));
  if (motif.size() >= 3) {
    a.motif = true;
    // Base 0 reads xprop's 0x notation. A part not declared counts as 1, which in these hints
    // stands for everything: 0x2, 0x0, 0x0 gives functions 1 and decorations 0.
    const quint32 flags = motif[0].toUInt(nullptr, 0);
    // Only the parts the flags declare count (1 functions, 2 decorations).
    a.motifFunktionen = flags & 1 ? motif[1].toUInt(nullptr, 0) : 1;
    a.motifDekoration = flags & 2 ? motif[2].toUInt(nullptr, 0) : 1;
  }
  const std::vector<quint32> transient = FensterIds(XpropZeile(bericht, "WM_TRANSIENT_FOR"));
  // 0 means that the window belongs to no other.
  a.transientFuer = transient.empty() ? 0 : transient.front();
  a.typen = OhnePraefix(Werte(XpropZeile(bericht, "_NET_WM_WINDOW_TYPE")), "_NET_WM_WINDOW_TYPE_");
  a.aktionen =
      OhnePraefix(Werte(XpropZeile(bericht, "_NET_WM_ALLOWED_ACTIONS")), "_NET_WM_ACTION_");
  a.zustand = OhnePraefix(Werte(XpropZeile(bericht, "_NET_WM_STATE")), "_NET_WM_STATE_");
  const QStringList rand = Werte(XpropZeile(bericht, "_NET_FRAME_EXTENTS"));
  // xprop lists left, right, top, bottom; the indices are swapped for QMargins as in Beschreibung.
  if (rand.size() == 4) {
    a.rahmen = QMargins(rand[0].toInt(), rand[2].toInt(), rand[1].toInt(), rand[3].toInt());
  }
  return a;
}

std::vector<quint32> XSitzung::Stapel() const {
  // xfwm4 leaves the stacking list out while it manages a single window.
  std::vector<quint32> stapel = Zahlen(wurzel_, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
  // EWMH orders _NET_CLIENT_LIST by age, not by stacking; for a single window both are the same.
  return stapel.empty() ? Zahlen(wurzel_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW) : stapel;
}

// The last element is the topmost window, since FensterVon keeps the bottom-to-top order.
std::vector<XFenster> XSitzung::StapelVon(const QProcess& p) const { return FensterVon(p); }

quint32 XSitzung::AktivesFenster() const {
  const std::vector<quint32> aktiv = Zahlen(wurzel_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
  return aktiv.empty() ? 0 : aktiv.front();
}

::testing::AssertionResult XSitzung::WarteBisAktiv(const XFenster& fenster, int ms) const {
  // Kept outside the lambda for the failure text. If no window is active it is 0, and the name in
  // the message is empty.
  quint32 aktiv = 0;
  if (WarteBis([&] { return (aktiv = AktivesFenster()) == fenster.Nummer(); }, ms)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << fenster.name.toStdString() << "\" is not active; the active window is \""
         << Beschreibung(aktiv).name.toStdString() << "\"";
}

::testing::AssertionResult XSitzung::WarteBisVorn(const QProcess& p, const XFenster& fenster,
                                                  int ms) const {
  std::vector<XFenster> stapel;
  // The stack is read anew at each poll, and the last reading serves the failure text.
  const bool vorn = WarteBis(
      [&] {
        stapel = StapelVon(p);
        return !stapel.empty() && stapel.back().Nummer() == fenster.Nummer();
      },
      ms);
  if (!vorn) {
    QStringList namen;
    for (const XFenster& f : stapel) namen << f.name;
    return ::testing::AssertionFailure()
           << "\"" << fenster.name.toStdString() << "\" is not in front; from bottom to top: ["
           << namen.join(" | ").toStdString() << "]";
  }
  // Being on top does not imply having the focus, so that is awaited separately; the whole call
  // can take about twice ms.
  return WarteBisAktiv(fenster, ms);
}

// With a manager, true means the window was seen active; without one, the focus is set and true
// returned unchecked.
bool XSitzung::Aktivieren(const XFenster& fenster) const {
  if (wm_ == Fenstermanager::Keiner) {
    // Without a window manager nothing gives the focus: the test does.
    Ausgabe("xdotool", {"windowfocus", "--sync", fenster.id});
    return true;
  }
  if (AktivesFenster() == fenster.Nummer()) return true;
  // Sent without --sync: the poll below does the waiting and ends after five seconds.
  Ausgabe("xdotool", {"windowactivate", fenster.id});
  return WarteBis([&] { return AktivesFenster() == fenster.Nummer(); }, 5000);
}

// EWMH requests go to the root window with both substructure masks, which is how the manager
// receives them. The window concerned is only named inside the event.
void XSitzung::AnDieWurzel(quint32 fenster, const char* nachricht,
                           std::array<quint32, 5> daten) const {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = fenster;
  e.type = Atom(nachricht);
  for (std::size_t i = 0; i < daten.size(); ++i) e.data.data32[i] = daten[i];
  xcb_send_event(xcb_, 0, wurzel_,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  // xcb buffers requests; without the flush this one could wait until some later call sends it.
  xcb_flush(xcb_);
}

// Only asks: unlike Aktivieren it neither waits nor tells whether the manager agreed.
void XSitzung::AktivierenAnfordern(const XFenster& fenster) const {
  Ausgabe("xdotool", {"windowactivate", fenster.id});
}

void XSitzung::Minimieren(const XFenster& fenster) const {
  Ausgabe("xdotool", {"windowminimize", fenster.id});
}

void XSitzung::VersteckenDurchNetWmState(const XFenster& fenster) const {
  // _NET_WM_STATE_ADD, the property, none, source indication 2 (a pager or task bar).
  AnDieWurzel(fenster.Nummer(), "_NET_WM_STATE", {1, Atom("_NET_WM_STATE_HIDDEN"), 0, 2, 0});
}

// Goes to the manager, which then closes the window its own way; SchliessenSenden addresses the
// program directly.
void XSitzung::SchliessenAnfragen(const XFenster& fenster) const {
  // Time 0 (now), source indication 2.
  AnDieWurzel(fenster.Nummer(), "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
}

// Plays the manager's part, so it works in a session without one. With an empty event mask the
// server delivers the event to the client that created the window.
void XSitzung::SchliessenSenden(const XFenster& fenster) const {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = fenster.Nummer();
  e.type = Atom("WM_PROTOCOLS");
  e.data.data32[0] = Atom("WM_DELETE_WINDOW");
  e.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(xcb_, 0, fenster.Nummer(), XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&e));
  // A round trip: the server has handled the request when its reply comes.
  free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
}

// ---------------------------------------------------------------- input

void XSitzung::Taste(const XFenster& fenster, const QString& tasten) const {
  EXPECT_TRUE(Aktivieren(fenster))
      << "\"" << fenster.name.toStdString() << "\" could not be activated";
  // Blanks separate keys pressed one after the other: "ctrl+a Tab" becomes two arguments, and
  // repeated blanks are skipped.
  Ausgabe("xdotool",
          QStringList{"key", "--clearmodifiers"} + tasten.split(' ', Qt::SkipEmptyParts));
}

void XSitzung::Taste(const QString& caption, const QString& tasten) const {
  // Looked up once, without waiting. The assertion below leaves only this method; the calling test
  // runs on.
  const std::optional<XFenster> f = Fenster(caption);
  ASSERT_TRUE(f) << "no window \"" << caption.toStdString() << "\"";
  Taste(*f, tasten);
}

void XSitzung::Tippen(const XFenster& fenster, const QString& text) const {
  EXPECT_TRUE(Aktivieren(fenster))
      << "\"" << fenster.name.toStdString() << "\" could not be activated";
  // The text is a single argument, so its blanks are typed too, with 10 ms between keystrokes.
  Ausgabe("xdotool", {"type", "--delay", "10", text});
}

// Activates nothing: the keys go to whichever window has the focus at that moment.
void XSitzung::TastenAnDenFokus(const QString& tasten) const {
  Ausgabe("xdotool",
          QStringList{"key", "--clearmodifiers"} + tasten.split(' ', Qt::SkipEmptyParts));
}

void XSitzung::TippenAnDenFokus(const QString& text) const {
  Ausgabe("xdotool", {"type", "--delay", "10", text});
}

void XSitzung::ZeigerSetzen(const XFenster& fenster, QPoint imFenster) const {
  // imFenster counts from the window's own corner, not the frame's: (10, 5) in a window at (100,
  // 100) is (110, 105) on the screen. The place is the one stored in fenster, so describe a moved
  // window again first.
  const QPoint p = fenster.rechteck.topLeft() + imFenster;
  // --sync waits for the pointer to move: not when it is there already.
  if (Zeiger() == p) return;
  Ausgabe("xdotool", {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
}

void XSitzung::Klick(const XFenster& fenster, QPoint imFenster, int knopf) const {
  // The click lands wherever the pointer is, so it has to be moved first. Buttons have X's
  // numbers: 1 left, 2 middle, 3 right.
  ZeigerSetzen(fenster, imFenster);
  Ausgabe("xdotool", {"click", QString::number(knopf)});
}

QPoint XSitzung::Zeiger() const {
  xcb_query_pointer_reply_t* ort =
      xcb_query_pointer_reply(xcb_, xcb_query_pointer(xcb_, wurzel_), nullptr);
  // In root coordinates, like XFenster's rechteck. A failed query gives (0, 0), the same as a
  // pointer in the top left corner.
  const QPoint p = ort ? QPoint(ort->root_x, ort->root_y) : QPoint();
  free(ort);
  return p;
}
