// Stations inside a main window: one station per machine at a time, and the recorder.
#include <gtest/gtest.h>

#include "editor/menu.h"
#include "engine/fiches.h"
#include "engine/poste.h"
#include "engine/tresor.h"
#include "programme/event.h"
#include "support/ui_script.h"

namespace {

// Each test gets its own main window, destroyed in TearDown, so neither the stations nor the
// recorded actions of one test reach the next.
class Atelier : public ::testing::Test {
 protected:
  void SetUp() override { fen = std::make_unique<TFenPrinc>("V.U.Z."); }
  void TearDown() override { fen.reset(); }
  // The station gets the window as its parent and is also added to the window's images. Tests work
  // through the returned pointer and do not delete it.
  template <class T>
  T* Ajoute(const ImageStruct& s) {
    T* im = new T(fen.get(), s);
    fen->AjouteImage(im);
    return im;
  }
  // The cast is unchecked, so call this only once something has been recorded and the last node is
  // known to be a TEA.
  TEA* DernierEA() { return static_cast<TEA*>(fen->GetPerroquet()->Dernier()); }
  std::unique_ptr<TFenPrinc> fen;
};

// A and B share machine 3, while C runs on machine 1. Three of the five set-up minutes are ticked
// by hand, so A stands at 3 when B's launch sends it back to 0.
TEST_F(Atelier, LaunchingTakesTheMachineFromItsOtherStations) {
  TPoste* a = Ajoute<TPoste>(FicheOperation("A", 3, 5, 2));
  TPoste* b = Ajoute<TPoste>(FicheOperation("B", 3, 5, 2));
  TPoste* c = Ajoute<TPoste>(FicheOperation("C", 1, 5, 2));
  a->LanceProd();
  c->LanceProd();
  for (int t = 0; t < 3; ++t) {
    a->Top1();
    c->Top1();
    a->Top2();
    c->Top2();
  }
  ASSERT_EQ(a->GetEtat(), REGLAGE);
  ASSERT_EQ(a->tpsCourant, 3);

  b->LanceProd();
  EXPECT_EQ(b->GetEtat(), REGLAGE);
  EXPECT_EQ(a->GetEtat(), INACTIF);
  EXPECT_EQ(a->tpsCourant, 0) << "the elapsed set-up is lost";
  EXPECT_EQ(c->GetEtat(), REGLAGE) << "another machine is not touched";
  EXPECT_EQ(c->tpsCourant, 3);

  // Relaunching A takes the machine back and starts its set-up again.
  a->LanceProd();
  EXPECT_EQ(a->GetEtat(), REGLAGE);
  EXPECT_EQ(b->GetEtat(), INACTIF);
}

// With a set-up of 1 and a production time of 4, the piece starts at minute 1 and would be
// finished at minute 5. Stopping after minute 3 catches it half made.
TEST_F(Atelier, ProductionInterruptedByTheSameMachineKeepsItsInputs) {
  TPoste* a = Ajoute<TPoste>(FicheOperation("A", 2, 1, 4));
  TPoste* b = Ajoute<TPoste>(FicheOperation("B", 2, 1, 4));
  a->SetN(a->GetPConnexion(0), 3);
  a->LanceProd();
  for (int t = 0; t < 3; ++t) {
    a->Top1();
    a->Top2();
  }
  ASSERT_EQ(a->GetEtat(), PRODUCTION);
  b->LanceProd();
  EXPECT_EQ(a->GetEtat(), INACTIF);
  EXPECT_EQ(a->GetN(a->GetPConnexion(0)), 3);
  EXPECT_EQ(a->GetN(a->GetPConnexion(3)), 0);
}

TEST_F(Atelier, ManualLaunchIsRecorded) {
  TPoste* a = Ajoute<TPoste>(FicheOperation("A", 2, 1, 4));
  // The count is compared with its earlier value, so the test does not depend on what the recorder
  // holds at the start.
  const int avant = fen->GetPerroquet()->nbNoeud();
  a->Action();
  EXPECT_EQ(a->GetEtat(), REGLAGE);
  ASSERT_EQ(fen->GetPerroquet()->nbNoeud(), avant + 1);
  TEA* ea = DernierEA();
  ASSERT_NE(dynamic_cast<TEInstantPile*>(ea->GetE()), nullptr);
  EXPECT_EQ(ea->GetE()->GetT(), 0);
  auto* action = dynamic_cast<TALanceProd*>(ea->GetA());
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetPoste(), a);
}

// 1000 pays for three pieces at 300 and leaves 100, yet the recorded action keeps the 5 that was
// typed, not the 3 that were bought.
TEST_F(Atelier, ManualPurchaseRecordsTheQuantityTyped) {
  TresorStruct s;
  s.tresorInit = 1000;
  fen->GetFenTresor()->SetTresorStruct(s);
  TEntree* e = Ajoute<TEntree>(FicheEntree("Acier", 300));
  // The answer has to be queued before Action, which asks for the number during the call.
  ScriptedUi().QueueInput("5");
  e->Action();
  EXPECT_EQ(e->GetN(e->GetPConnexion(3)), 3);
  TresorStruct apres;
  fen->GetFenTresor()->GetTresorStruct(apres);
  EXPECT_EQ(apres.tresor, 100);
  auto* action = dynamic_cast<TAMatiere*>(DernierEA()->GetA());
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetEntree(), e);
  EXPECT_EQ(action->GetQuantite(), 5);

  // Cancel records nothing.
  const int n = fen->GetPerroquet()->nbNoeud();
  ScriptedUi().QueueInputCancel();
  e->Action();
  EXPECT_EQ(fen->GetPerroquet()->nbNoeud(), n);
}

}  // namespace
