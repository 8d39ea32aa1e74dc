// Ending the program from a script: on a display where the main window is really shown, the
// message loop ends without the main window's question.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "editor/menu.h"
#include "engine/tresor.h"
#include "platform/qt_peer.h"
#include "support/attente.h"
#include "support/ui_script.h"

TEST(Fermeture, LeScriptFermeSansDemanderMemeFenetreMontree) {
  ScriptedUi().Clear();
  TApp app("V.U.Z.");
  QTimer::singleShot(0, [&app] {
    // As on a real display: the offscreen platform otherwise keeps the window off the screen.
    QWidget* f = app.MainWindow->peer->frame;
    f->hide();
    f->setAttribute(Qt::WA_DontShowOnScreen, false);
    f->show();
    EXPECT_TRUE(AttendJusqua([f] { return f->windowHandle() && f->windowHandle()->isExposed(); }))
        << "the main window never showed";
    TApplication::Quitte();
  });
  QTimer::singleShot(LIMITE_ATTENTE_MS, [] { QCoreApplication::exit(7); });  // a loop that never ends fails here
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(ScriptedUi().boxes.empty()) << ScriptedUi().boxes.front().text;
}

// Unsaved work is asked about by the user's commands only: a script still ends the loop without
// a box.
TEST(Fermeture, LeScriptFermeSansDemanderMemeAvecUnAtelierModifie) {
  ScriptedUi().Clear();
  TApp app("V.U.Z.");
  bool modifie = false;
  QTimer::singleShot(0, [&app, &modifie] {
    auto* fen = dynamic_cast<TFenPrinc*>(app.MainWindow.get());
    TresorStruct t{};
    t.tresorInit = 1234;
    fen->tresor.SetTresorStruct(t);
    modifie = fen->AtelierModifie();
    QTimer::singleShot(20, [] { TApplication::Quitte(); });
  });
  QTimer::singleShot(LIMITE_ATTENTE_MS, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(modifie);
  EXPECT_TRUE(ScriptedUi().boxes.empty()) << ScriptedUi().boxes.front().text;
}
