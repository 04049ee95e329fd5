// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/fenster.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

#include "gui/platform/bildschirm.h"

#ifdef TELVARIN_XCB
#include <xcb/xcb.h>
#endif

namespace {

// The frame the layout counts with until a window manager has shown its own.
const QMargins kNominal(kRahmenBreite, kRahmenBreite + kTitelHoehe, kRahmenBreite, kRahmenBreite);
// The frame of the last window a window manager framed: the best guess for the next.
std::optional<QMargins> zuletztGesehen;

bool HatMinimierknopf(Fensterart art) {
  return art == Fensterart::Hauptfenster || art == Fensterart::Spielfenster;
}

Qt::WindowFlags Flaggen(Fensterart art) {
  const Qt::WindowFlags fest =
      Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  switch (art) {
    case Fensterart::Hauptfenster:
      return Qt::Window | fest | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowCloseButtonHint;
    case Fensterart::Spielfenster:
      return Qt::Dialog | fest | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowCloseButtonHint;
    case Fensterart::Dialog:
      return Qt::Dialog | fest | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Fensterart::OhneKnoepfe: return Qt::Dialog | fest;
    case Fensterart::Hintergrund: return Qt::Window | Qt::FramelessWindowHint;
  }
  return Qt::Window;
}

#ifdef TELVARIN_XCB
// The Motif hints of a kind. Qt derives them from the window flags, but always
// adds resizing (a fixed size only shows in the size hints) and, for a caption
// without buttons, leaves the decorations to the window manager, which then
// draws a system menu: the hints are written as the design gives them.
void MotifHinweiseSetzen(QWidget& fenster, Fensterart art) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb") ||
      !fenster.windowHandle()) {
    return;
  }
  enum : uint32_t { kFunktionen = 1, kDekoration = 2 };
  enum : uint32_t { kBewegen = 4, kMinimieren = 8, kSchliessen = 32 };
  enum : uint32_t { kRand = 2, kTitel = 8, kMenue = 16, kMinimierknopf = 32 };
  uint32_t funktionen = kBewegen;
  uint32_t dekoration = kRand | kTitel;
  switch (art) {
    case Fensterart::Hauptfenster:
    case Fensterart::Spielfenster:
      funktionen |= kMinimieren | kSchliessen;
      dekoration |= kMenue | kMinimierknopf;
      break;
    case Fensterart::Dialog:
      funktionen |= kSchliessen;
      dekoration |= kMenue;
      break;
    case Fensterart::OhneKnoepfe: break;
    case Fensterart::Hintergrund: dekoration = 0; break;
  }
  xcb_connection_t* verbindung = x11->connection();
  static const xcb_atom_t atom = [verbindung] {
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(
        verbindung, xcb_intern_atom(verbindung, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t a = antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(antwort);
    return a;
  }();
  if (atom == XCB_ATOM_NONE) return;
  const uint32_t hinweise[5] = {kFunktionen | kDekoration, funktionen, dekoration, 0, 0};
  xcb_change_property(verbindung, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(fenster.windowHandle()->winId()), atom, atom, 32, 5,
                      hinweise);
}
#else
void MotifHinweiseSetzen(QWidget&, Fensterart) {}
#endif

// Looks after one window: says what it is each time it is shown, keeps it on
// the screen once it is framed, and brings it back when a window manager
// minimised it though it has no minimise box.
class Fensterpflege final : public QObject {
 public:
  static Fensterpflege& Von(QWidget& fenster) {
    for (QObject* kind : fenster.children()) {
      if (auto* da = dynamic_cast<Fensterpflege*>(kind)) return *da;
    }
    return *new Fensterpflege(fenster);
  }

  Fensterart art = Fensterart::Dialog;
  QPointer<QWidget> besitzer;
  std::optional<QPoint> platz;  ///< designed place, until the window lies there

  /// Moves the window onto the screen: to its designed place, or where it is.
  void Nachpruefen() {
    QWindow* w = fenster_.windowHandle();
    if (!fenster_.isVisible() || fenster_.isMinimized() || !w || !w->isExposed()) return;
    // Framed by now (the manager frames a window before it maps it); without
    // a window manager there is no frame.
    const QMargins raender = w->frameMargins();
    if (!raender.isNull()) zuletztGesehen = raender;
    const QRect client = fenster_.geometry();
    const QRect rahmen = client.marginsAdded(raender);
    const QPoint soll =
        PlatzAufDemSchirm(platz.value_or(rahmen.topLeft()), rahmen.size(), Bildschirmflaeche());
    if (soll != rahmen.topLeft()) {
      fenster_.setGeometry(QRect(soll + QPoint(raender.left(), raender.top()), client.size()));
    }
    // A manager may tell the frame's size a moment after it shows the window
    // (xfwm4 on a busy machine): until the frame is known, the designed place
    // stays and is checked again; without a manager there is no frame to wait for.
    if (raender.isNull() && nachfragen_ < kNachfragen) {
      ++nachfragen_;
      QTimer::singleShot(50, this, [this] { Nachpruefen(); });
      return;
    }
    platz.reset();
  }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (objekt == &fenster_) {
      if (ereignis->type() == QEvent::Show && !ereignis->spontaneous()) {
        VorDemZeigen();
      } else if (ereignis->type() == QEvent::WindowStateChange) {
        ZustandGewechselt();
      }
    } else if (objekt == fenster_.windowHandle() && ereignis->type() == QEvent::Expose) {
      // The first exposure after a showing: the window manager has placed and
      // framed it.
      if (pruefen_ && fenster_.windowHandle()->isExposed()) {
        pruefen_ = false;
        QTimer::singleShot(0, this, [this] { Nachpruefen(); });
      }
    }
    return false;
  }

 private:
  explicit Fensterpflege(QWidget& fenster) : QObject(&fenster), fenster_(fenster) {
    fenster.installEventFilter(this);
    alle().push_back(this);
  }
  ~Fensterpflege() override { std::erase(alle(), this); }

  static std::vector<Fensterpflege*>& alle() {
    static std::vector<Fensterpflege*> liste;
    return liste;
  }

  // The window exists now and is not yet mapped.
  void VorDemZeigen() {
    QWindow* w = fenster_.windowHandle();
    if (!w) return;
    if (besitzer && besitzer->window()->windowHandle()) {
      w->setTransientParent(besitzer->window()->windowHandle());
    }
    MotifHinweiseSetzen(fenster_, art);
    w->removeEventFilter(this);
    w->installEventFilter(this);
    pruefen_ = true;
    nachfragen_ = 0;
  }

  void ZustandGewechselt() {
    if (fenster_.isMinimized()) {
      // Without a minimise box it comes back, unless its owner went with it:
      // then it comes back with its owner.
      if (!HatMinimierknopf(art)) QTimer::singleShot(0, this, [this] { Zurueckholen(); });
      return;
    }
    // Back on the screen: the windows it owns come back with it.
    for (Fensterpflege* p : alle()) {
      if (p->besitzer == &fenster_ && p->fenster_.isVisible() && p->fenster_.isMinimized()) {
        QTimer::singleShot(0, p, [p] { p->Zurueckholen(); });
      }
    }
  }

  void Zurueckholen() {
    if (!fenster_.isVisible() || !fenster_.isMinimized()) return;
    if (besitzer && besitzer->window()->isVisible() && besitzer->window()->isMinimized()) return;
    fenster_.setWindowState(fenster_.windowState() & ~Qt::WindowMinimized);
    fenster_.raise();
    fenster_.activateWindow();
  }

  QWidget& fenster_;
  bool pruefen_ = false;  ///< shown, not yet checked on the screen
  static constexpr int kNachfragen = 10;
  int nachfragen_ = 0;  ///< checks so far while the frame was not known
};

}  // namespace

void FensterEinrichten(QWidget& fenster, Fensterart art) {
  Fensterpflege::Von(fenster).art = art;
  fenster.setWindowFlags(Flaggen(art));
}

void SetzeBesitzer(QWidget& fenster, QWidget* besitzer) {
  Fensterpflege::Von(fenster).besitzer = besitzer;
}

void SetzePlatz(QWidget& fenster, QPoint platz) {
  Fensterpflege& pflege = Fensterpflege::Von(fenster);
  pflege.platz = platz;
  if (fenster.isVisible()) {
    pflege.Nachpruefen();
    return;
  }
  // Where the frame goes as far as can be told now; checked again once it is framed.
  const QSize rahmen = fenster.size().grownBy(Rahmenraender(fenster));
  fenster.move(PlatzAufDemSchirm(platz, rahmen, Bildschirmflaeche()));
}

void AufDemBildschirmHalten(QWidget& fenster) { Fensterpflege::Von(fenster); }

QPoint PlatzAufDemSchirm(QPoint platz, QSize rahmen, const QRect& schirm) {
  const auto achse = [](int von, int laenge, int anfang, int ende) {
    if (von + laenge > ende) von = ende - laenge;
    return std::max(von, anfang);
  };
  return {achse(platz.x(), rahmen.width(), schirm.left(), schirm.right() + 1),
          achse(platz.y(), rahmen.height(), schirm.top(), schirm.bottom() + 1)};
}

QMargins Rahmenraender(const QWidget& fenster) {
  if (fenster.windowFlags() & Qt::FramelessWindowHint) return {};
  if (const QWindow* w = fenster.windowHandle();
      w && w->isExposed() && !w->frameMargins().isNull()) {
    return w->frameMargins();
  }
  return zuletztGesehen.value_or(kNominal);
}
