// The clock window on a whole offscreen main window: timer messages, maximum speed, the stop
// instant, blocking, the speed bar and the run-mode buttons with their confirmations.
#include <gtest/gtest.h>

#include <string>

#include "clock/bdtemps.h"
#include "clock/fentemps.h"
#include "platform/qt_dc.h"
#include "support/atelier.h"

namespace {

class Horloge : public ::testing::Test {
 protected:
  Atelier a;
  TFenTemps& ft = a.temps();
  TAffTemps& aff = *ft.pAffTemps;
  TScriptedUi& ui = a.ui();

  // The recorded pairs here are beeps, no play a file could hold: the question about saving the
  // play is the main window's (tests/editor/modifications_test.cpp); only the clock's own here.
  Horloge() {
    RappelsTemps r = ft.GetRappels();
    r.gardePerroquet = nullptr;
    ft.SetRappels(r);
  }

  // A click as the mouse makes it: press, then release inside the button.
  static void Clique(TBoutPers* b) {
    b->WMLButtonDown(2, 2, MK_LBUTTON);
    b->WMLButtonUp(2, 2, 0);
  }
  // One timer message, exactly as the platform delivers it.
  void Message() { aff.WMTimer(ID_TIMER_TEMPS); }
  // Timer messages until the clock stops by itself; returns how many ran.
  int MessagesJusquALArret(int limite = 10000) {
    int n = 0;
    while (aff.enMarche && n < limite) {
      Message();
      ++n;
    }
    return n;
  }
  // The run-until dialog answers: the instant typed in its total field, then OK.
  void RepondJusquA(int instant) {
    ui.QueueDialog([instant](TDialog& d) {
      d.Item(ID_TOTAL)->UserSetText(std::to_string(instant));
      d.Item(IDOK)->UserClick();
      return IDOK;
    });
  }
  // The mode buttons pressed, in the order MAN, BIS, PROG.
  std::string Boutons() const {
    return std::to_string(ft.pBoutMan->GetEtat()) + std::to_string(ft.pBoutBis->GetEtat()) +
           std::to_string(ft.pBoutProg->GetEtat());
  }
  // Puts the window in a run mode as its confirmations leave it.
  void Mode(int mode) {
    ft.SetEtatExec(mode);
    ft.pBoutMan->SetEtat(mode == MANUEL);
    ft.pBoutBis->SetEtat(mode == BIS);
    ft.pBoutProg->SetEtat(mode == PROG);
  }
  // A recorded pair of minute t whose action is a standard beep.
  void Enregistre(int t) {
    a.fen().GetPerroquet()->Append(
        new TEA(new TEInstantPile(a.fen().GetPerroquet()->GetPTemps(), t), new TABeep(&a.fen().simulation)));
  }
  int NbPaires() { return a.fen().GetPerroquet()->nbNoeud(); }
  // A station that stays in set-up for the whole run marks every minute that was ticked in
  // the occupation record of machine 1.
  void SondeDesMinutes() {
    TPoste* p = a.AjouteOperation("Sonde", 1, 9000, 1, 200, 200);
    p->LanceProd();
  }
  bool Tickee(int t) { return a.fen().listeMachine.TrouveMachine(1)->GetOccup(t) != 0; }
};

TEST_F(Horloge, UneMinuteParSecondeAuDepartEtLAffichageDeLInstant) {
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 1000);
  EXPECT_EQ(aff.GetText(), "Temps : 0 mn");
  EXPECT_EQ(ft.GetCaption(), "Sem 1 - Jour 1   -  0 h 0");
  EXPECT_EQ(Boutons(), "100");
  EXPECT_EQ(ft.GetEtatExec(), MANUEL);
  EXPECT_EQ(ft.pBarre->GetPosition(), 1000);

  Message();  // stopped: nothing
  EXPECT_EQ(aff.GetTemps(), 0);

  Clique(ft.pBoutPlay);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 1);
  EXPECT_EQ(aff.enMarche, 1);
  Message();
  EXPECT_EQ(aff.GetTemps(), 1);
  EXPECT_EQ(aff.GetText(), "Temps : 1 mn");
  EXPECT_EQ(ft.GetCaption(), "Sem 1 - Jour 1   -  0 h 1");

  // Clicking play again pauses.
  Clique(ft.pBoutPlay);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 0);
  Message();
  EXPECT_EQ(aff.GetTemps(), 1);

  struct Cas {
    int t;
    const char* titre;
  };
  for (Cas c : {Cas{479, "Sem 1 - Jour 1   -  7 h 59"}, Cas{480, "Sem 1 - Jour 2   -  0 h 0"},
                Cas{2399, "Sem 1 - Jour 5   -  7 h 59"}, Cas{2400, "Sem 2 - Jour 1   -  0 h 0"},
                Cas{3011, "Sem 2 - Jour 2   -  2 h 11"}, Cas{4800, "Sem 3 - Jour 1   -  0 h 0"}}) {
    aff.SetTemps(c.t);
    aff.AffTemps();
    EXPECT_EQ(ft.GetCaption(), c.titre) << c.t;
    EXPECT_EQ(aff.GetText(), "Temps : " + std::to_string(c.t) + " mn");
  }
}

TEST_F(Horloge, VitesseMaxDeHeurePleineEnHeurePleineJusquALaFinDeSemaine) {
  a.Tresorerie(100000, 3000);
  aff.SetTemps(130);
  SondeDesMinutes();
  std::string semaine, jour, heure, minute, total;
  ui.QueueDialog([&](TDialog& d) {
    semaine = d.GetItemText(ID_SEMAINE);
    jour = d.GetItemText(ID_JOUR);
    heure = d.GetItemText(ID_HEURE);
    minute = d.GetItemText(ID_MINUTE);
    total = d.GetItemText(ID_TOTAL);
    d.Item(IDOK)->UserClick();
    return IDOK;
  });
  Clique(ft.pBoutMax);
  ASSERT_EQ(ui.dialogsSeen.size(), 1u);
  EXPECT_EQ(ui.dialogsSeen[0].name, "SAISIE_TEMPS");
  EXPECT_EQ(semaine + "/" + jour + "/" + heure + "/" + minute + "/" + total, "2/1/0/0/2400");
  EXPECT_EQ(aff.vitesseMax, 1);
  EXPECT_EQ(aff.enMarche, 1);
  EXPECT_EQ(aff.tempsPause, 2400);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 1);
  EXPECT_EQ(ft.pBoutMax->GetEtat(), 1);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 0);

  Message();
  EXPECT_EQ(aff.GetTemps(), 180);
  EXPECT_EQ(ft.GetCaption(), "Sem 1 - Jour 1   -  3 h 0");
  EXPECT_FALSE(Tickee(130));
  for (int t = 131; t <= 180; ++t) ASSERT_TRUE(Tickee(t)) << t;
  EXPECT_FALSE(Tickee(181));
  Message();
  EXPECT_EQ(aff.GetTemps(), 240);
  EXPECT_TRUE(Tickee(181) && Tickee(240) && !Tickee(241));

  EXPECT_EQ(MessagesJusquALArret(), 36);  // 241..300, ..., 2341..2400
  EXPECT_EQ(aff.GetTemps(), 2400);
  for (int t = 241; t <= 2400; ++t) ASSERT_TRUE(Tickee(t)) << t;
  // The end of the week paused the clock (which clears the maximum speed), once.
  EXPECT_EQ(aff.vitesseMax, 0);
  EXPECT_EQ(ft.pBoutMax->GetEtat(), 0);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 1000);
  EXPECT_EQ(a.tresor().tresor, 100000 - 3000);
  Message();
  EXPECT_EQ(aff.GetTemps(), 2400);

  // Play continues with the second week.
  Clique(ft.pBoutPlay);
  Message();
  EXPECT_EQ(aff.GetTemps(), 2401);
}

TEST_F(Horloge, InstantPropose) {
  struct Cas {
    int t;
    const char* propose;
  };
  for (Cas c : {Cas{0, "2400"}, Cas{2399, "2400"}, Cas{2400, "4800"}, Cas{4000, "4800"}}) {
    aff.SetTemps(c.t);
    std::string total;
    ui.QueueDialog([&](TDialog& d) {
      total = d.GetItemText(ID_TOTAL);
      return IDCANCEL;
    });
    Clique(ft.pBoutMax);
    EXPECT_EQ(total, c.propose) << c.t;
  }
}

TEST_F(Horloge, LInstantDArretArreteAuMilieuDUnMessage) {
  aff.SetTemps(130);
  SondeDesMinutes();
  RepondJusquA(1000);
  Clique(ft.pBoutMax);
  EXPECT_EQ(aff.tempsPause, 1000);
  // 131..180, then 13 full hours to 960, then 961..1000 in the middle of the next message.
  EXPECT_EQ(MessagesJusquALArret(), 15);
  EXPECT_EQ(aff.GetTemps(), 1000);
  EXPECT_EQ(aff.tempsPause, -1);
  EXPECT_EQ(aff.vitesseMax, 1);
  EXPECT_EQ(ft.pBoutMax->GetEtat(), 1);
  EXPECT_EQ(aff.GetText(), "Temps : 1000 mn");
  EXPECT_TRUE(Tickee(1000));
  EXPECT_FALSE(Tickee(1001));
  Message();
  EXPECT_EQ(aff.GetTemps(), 1000);

  // Releasing the button ends the mode; the timer gets back the bar's period.
  Clique(ft.pBoutMax);
  EXPECT_EQ(aff.vitesseMax, 0);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 1000);
  EXPECT_EQ(aff.enMarche, 0);
}

TEST_F(Horloge, UnInstantDejaPasseEstIgnore) {
  aff.SetTemps(600);
  RepondJusquA(500);  // accepted by the dialog, ignored by the clock
  Clique(ft.pBoutMax);
  EXPECT_EQ(aff.tempsPause, -1);
  EXPECT_EQ(aff.vitesseMax, 1);
  EXPECT_EQ(MessagesJusquALArret(), 30);  // runs on to the end of the week
  EXPECT_EQ(aff.GetTemps(), 2400);
}

TEST_F(Horloge, AnnulerLeDialogueLaisseLHorlogeArretee) {
  Clique(ft.pBoutPlay);
  Message();
  Message();
  Clique(ft.pBoutMax);  // no script: the dialog is cancelled
  ASSERT_EQ(ui.dialogsSeen.size(), 1u);
  EXPECT_EQ(aff.enMarche, 0);
  EXPECT_EQ(aff.vitesseMax, 0);
  EXPECT_EQ(ft.pBoutMax->GetEtat(), 0);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 1000);
  Message();
  EXPECT_EQ(aff.GetTemps(), 2);
  // The play button shows the stopped clock: one press starts it again.
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 0);
  Clique(ft.pBoutPlay);
  Message();
  EXPECT_EQ(aff.GetTemps(), 3);
  Clique(ft.pBoutPlay);

  // A refused instant (beyond the proposal) cancels the same way.
  RepondJusquA(2401);
  Clique(ft.pBoutMax);
  EXPECT_EQ(aff.enMarche, 0);
  EXPECT_EQ(ft.pBoutMax->GetEtat(), 0);
  EXPECT_EQ(ui.BeepCount(-1), 1);
}

TEST_F(Horloge, ALaFinDesDeuxSemainesSeuleUneRAZDebloque) {
  a.Tresorerie(100000, 10);
  aff.SetTemps(4799);
  Clique(ft.pBoutPlay);
  Message();
  EXPECT_EQ(aff.GetTemps(), 4800);
  EXPECT_EQ(aff.bloque, 1);
  EXPECT_EQ(aff.enMarche, 0);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 0);

  Clique(ft.pBoutPlay);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Le temps ne peut être débloqué que par une RAZ");
  EXPECT_EQ(ui.boxes[0].caption, "Horloge");
  EXPECT_EQ(ui.boxes[0].buttons, (unsigned)MB_OK);
  EXPECT_EQ(ui.boxes[0].owner, &aff);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 1);  // the button shows pressed nevertheless
  Message();
  EXPECT_EQ(aff.GetTemps(), 4800);

  // Maximum speed cannot start it either.
  RepondJusquA(4800);
  Clique(ft.pBoutMax);
  EXPECT_EQ(aff.enMarche, 0);
  EXPECT_EQ(ui.boxes.size(), 2u);

  ui.QueueAnswer(IDOK);
  Clique(ft.pBoutRAZ);
  EXPECT_EQ(aff.GetTemps(), 0);
  EXPECT_EQ(aff.bloque, 0);
  Clique(ft.pBoutPlay);
  Message();
  EXPECT_EQ(aff.GetTemps(), 1);
}

TEST_F(Horloge, ConfirmationsDesBoutons) {
  struct Cas {
    int mode;
    TBoutPers* TFenTemps::*bouton;
    const char* texte;
    const char* titre;
  };
  const Cas cas[] = {
      {MANUEL, &TFenTemps::pBoutRAZ, "Redémarrer la simulation à ZERO ?\n (Effacer le perroquet)", " RAZ"},
      {BIS, &TFenTemps::pBoutRAZ, "Redémarrer la simulation à ZERO ?", " RAZ"},
      {PROG, &TFenTemps::pBoutRAZ, "Redémarrer la simulation à ZERO ?", " RAZ"},
      {BIS, &TFenTemps::pBoutMan, "Repasser en mode Manuel ?", "MANUEL"},
      {PROG, &TFenTemps::pBoutMan, "Repasser en mode Manuel ?", "MANUEL"},
      {MANUEL, &TFenTemps::pBoutBis, "Répèter à partir du début ?", "BIS"},
      {PROG, &TFenTemps::pBoutBis, "Répèter à partir du début ?", "BIS"},
      {MANUEL, &TFenTemps::pBoutProg, "Lancer la programmation à partir du début ?", "PROGRAMMATION"},
      {BIS, &TFenTemps::pBoutProg, "Lancer la programmation à partir du début ?", "PROGRAMMATION"},
  };
  Clique(ft.pBoutPlay);
  Message();
  Message();
  Enregistre(1);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    Mode(c.mode);
    const std::string avant = Boutons();
    ui.Clear();
    ui.QueueAnswer(IDCANCEL);
    Clique(ft.*c.bouton);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.texte);
    EXPECT_EQ(ui.boxes[0].caption, c.titre);
    EXPECT_EQ(ui.boxes[0].icon, (unsigned)MB_ICONQUESTION);
    EXPECT_EQ(ui.boxes[0].buttons, (unsigned)MB_OKCANCEL);
    EXPECT_EQ(ui.boxes[0].owner, &ft);
    // Cancelled: nothing changed.
    EXPECT_EQ(Boutons(), avant);
    EXPECT_EQ(ft.GetEtatExec(), c.mode);
    EXPECT_EQ(aff.GetTemps(), 2);
    EXPECT_EQ(aff.enMarche, 1);
    EXPECT_EQ(NbPaires(), 1);
  }
}

TEST_F(Horloge, LeBoutonDuModeEnCoursNeFaitRien) {
  Clique(ft.pBoutPlay);
  Message();
  Enregistre(5);
  for (int mode : {MANUEL, BIS, PROG}) {
    Mode(mode);
    const std::string avant = Boutons();
    TBoutPers* b = mode == MANUEL ? ft.pBoutMan : mode == BIS ? ft.pBoutBis : ft.pBoutProg;
    Clique(b);
    EXPECT_TRUE(ui.boxes.empty()) << mode;
    EXPECT_EQ(Boutons(), avant) << mode;
    EXPECT_EQ(ft.GetEtatExec(), mode);
    EXPECT_EQ(aff.GetTemps(), 1);
    EXPECT_EQ(aff.enMarche, 1);
    EXPECT_EQ(NbPaires(), 1);
  }
}

TEST_F(Horloge, ProgRemetAZeroEffaceLePerroquetEtResteArrete) {
  SondeDesMinutes();
  TPoste* sonde = static_cast<TPoste*>(a.fen().GetListeImage().Premier());
  Clique(ft.pBoutPlay);
  for (int i = 0; i < 5; ++i) Message();
  Enregistre(3);
  ui.QueueAnswer(IDOK);
  Clique(ft.pBoutProg);
  EXPECT_EQ(ft.GetEtatExec(), PROG);
  EXPECT_EQ(Boutons(), "001");
  EXPECT_EQ(aff.GetTemps(), 0);
  EXPECT_EQ(aff.enMarche, 0);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 0);
  EXPECT_EQ(NbPaires(), 0);
  EXPECT_NE(sonde->GetEtat(), REGLAGE);  // the workshop was reset
  Message();
  EXPECT_EQ(aff.GetTemps(), 0);
}

TEST_F(Horloge, BisRemetAZeroGardeLePerroquetEtDemarre) {
  Clique(ft.pBoutPlay);
  for (int i = 0; i < 5; ++i) Message();
  Enregistre(0);
  ui.QueueAnswer(IDOK);
  Clique(ft.pBoutBis);
  EXPECT_EQ(ft.GetEtatExec(), BIS);
  EXPECT_EQ(Boutons(), "010");
  EXPECT_EQ(aff.GetTemps(), 0);
  EXPECT_EQ(aff.enMarche, 1);
  EXPECT_EQ(ft.pBoutPlay->GetEtat(), 1);
  EXPECT_EQ(NbPaires(), 1);
  // The pair of minute 0 replays during the first tick.
  EXPECT_EQ(ui.BeepCount(-1), 0);
  Message();
  EXPECT_EQ(aff.GetTemps(), 1);
  EXPECT_EQ(ui.BeepCount(-1), 1);
}

TEST_F(Horloge, RetourAuManuelCoupeLePerroquetALInstantCourant) {
  Enregistre(2);
  Enregistre(3);
  Enregistre(4);
  ui.QueueAnswer(IDOK);
  Clique(ft.pBoutBis);
  Message();
  Message();
  EXPECT_EQ(ui.BeepCount(-1), 1);  // minute 2
  ui.QueueAnswer(IDOK);
  Clique(ft.pBoutMan);
  EXPECT_EQ(ft.GetEtatExec(), MANUEL);
  EXPECT_EQ(Boutons(), "100");
  EXPECT_EQ(NbPaires(), 1);  // minute 2 stays, 3 and 4 are dropped
  // Neither reset nor stopped.
  EXPECT_EQ(aff.GetTemps(), 2);
  EXPECT_EQ(aff.enMarche, 1);
  Message();
  EXPECT_EQ(aff.GetTemps(), 3);
}

TEST_F(Horloge, RAZSelonLeMode) {
  for (int mode : {MANUEL, BIS, PROG}) {
    a.fen().GetPerroquet()->Vide();
    Enregistre(1);
    Mode(mode);
    aff.SetTemps(50);
    ft.Play();
    ui.QueueAnswer(IDOK);
    Clique(ft.pBoutRAZ);
    EXPECT_EQ(aff.GetTemps(), 0) << mode;
    EXPECT_EQ(aff.enMarche, 0) << mode;
    EXPECT_EQ(ft.pBoutPlay->GetEtat(), 0) << mode;
    EXPECT_EQ(ft.pBoutRAZ->GetEtat(), 0) << mode;
    EXPECT_EQ(NbPaires(), mode == MANUEL ? 0 : 1) << mode;
    EXPECT_EQ(ft.GetEtatExec(), mode);
  }
}

TEST_F(Horloge, BarreDeVitesse) {
  struct Cas {
    int code, pouce, periode;
  };
  for (Cas c : {Cas{SB_THUMBPOSITION, 1, 1}, Cas{SB_THUMBTRACK, 1000, 1000}, Cas{SB_LINELEFT, 0, 950},
                Cas{SB_PAGELEFT, 0, 750}, Cas{SB_LINERIGHT, 0, 800}, Cas{SB_PAGERIGHT, 0, 1000},
                Cas{SB_PAGERIGHT, 0, 1000}, Cas{SB_THUMBTRACK, 0, 1}}) {
    ft.pBarre->Scroll(c.code, c.pouce);
    EXPECT_EQ(aff.periode, c.periode) << c.code << " " << c.pouce;
    EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), c.periode);
  }

  // At maximum speed the bar sets the period, the mode stays on.
  ft.pBarre->Scroll(SB_THUMBPOSITION, 300);
  aff.SetTemps(130);
  RepondJusquA(2400);
  Clique(ft.pBoutMax);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 1);
  ft.pBarre->Scroll(SB_THUMBPOSITION, 500);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 500);
  EXPECT_EQ(aff.vitesseMax, 1);
  Message();
  EXPECT_EQ(aff.GetTemps(), 180);
  // Play leaves maximum speed for the bar's period.
  Clique(ft.pBoutPlay);
  EXPECT_EQ(aff.vitesseMax, 0);
  EXPECT_EQ(ft.pBoutMax->GetEtat(), 0);
  EXPECT_EQ(aff.TimerPeriod(ID_TIMER_TEMPS), 500);
  Message();
  EXPECT_EQ(aff.GetTemps(), 181);
}

TEST_F(Horloge, UneRAZGardeUnInstantDArretEnAvance) {
  aff.SetTemps(130);
  RepondJusquA(1000);
  Clique(ft.pBoutMax);
  Message();
  EXPECT_EQ(aff.GetTemps(), 180);
  ui.QueueAnswer(IDOK);
  Clique(ft.pBoutRAZ);
  EXPECT_EQ(aff.GetTemps(), 0);
  EXPECT_EQ(aff.tempsPause, 1000);
  EXPECT_EQ(aff.vitesseMax, 0);
  Clique(ft.pBoutPlay);
  EXPECT_EQ(MessagesJusquALArret(), 1000);
  EXPECT_EQ(aff.GetTemps(), 1000);
  EXPECT_EQ(aff.tempsPause, -1);
}

TEST_F(Horloge, BoutonsBitmap) {
  // A push button is pressed only while held; a two-state button toggles; a double click is
  // a second click.
  TBoutPers* pause = ft.pBoutPause;
  pause->WMLButtonDown(2, 2, MK_LBUTTON);
  EXPECT_EQ(pause->GetEtat(), 1);
  pause->WMLButtonUp(2, 2, 0);
  EXPECT_EQ(pause->GetEtat(), 0);

  TBoutPers* play = ft.pBoutPlay;
  play->WMLButtonDown(2, 2, MK_LBUTTON);
  play->WMLButtonUp(2, 2, 0);
  EXPECT_EQ(aff.enMarche, 1);
  play->WMLButtonDblClk(2, 2, MK_LBUTTON);
  EXPECT_EQ(play->GetEtat(), 0);
  play->WMLButtonUp(2, 2, 0);
  EXPECT_EQ(aff.enMarche, 0);

  // The button paints the picture of its state, at its size.
  ASSERT_TRUE(play->hRelache && play->hEnfonce);
  EXPECT_EQ(play->GetClientRect().Width(), play->hRelache->Width());
  EXPECT_EQ(play->GetClientRect().Height(), play->hRelache->Height());
  int dx = -1, dy = -1;
  for (int y = 0; y < play->hRelache->Height() && dx < 0; ++y)
    for (int x = 0; x < play->hRelache->Width(); ++x)
      if (play->hRelache->GetPixel(x, y) != play->hEnfonce->GetPixel(x, y)) {
        dx = x;
        dy = y;
        break;
      }
  ASSERT_GE(dx, 0) << "the two pictures are the same";
  for (int etat : {1, 0}) {
    play->SetEtat(etat);
    play->UpdateWindow();
    TBitmap* attendu = etat ? play->hEnfonce.get() : play->hRelache.get();
    EXPECT_EQ(play->Surface().GetPixel(dx, dy), attendu->GetPixel(dx, dy)) << etat;
  }
}

TEST_F(Horloge, BoutonSansSesImages) {
  auto* b = new TBoutPers(&ft, 399, 0, 0, "PAS_D_IMAGE", "BOUTON2A", 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Chargement des ressources impossible");
  EXPECT_EQ(ui.boxes[0].caption, "Constructeur de TBoutPers");
  EXPECT_EQ(ui.boxes[0].buttons, (unsigned)MB_OK);
  // Without its released picture it paints nothing.
  TBitmap page(20, 20, RGB(1, 2, 3));
  TQtDC dc(page);
  b->Paint(dc, false, RECT{0, 0, 20, 20});
  EXPECT_EQ(page.GetPixel(5, 5), RGB(1, 2, 3));
  delete b;
}

}  // namespace
