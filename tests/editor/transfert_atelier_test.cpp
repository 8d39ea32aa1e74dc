// Links inside the main window: the real tick carries a batch, the recorder keeps the clicks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>
#include "editor/actions_manuelles.h"
#include "engine/transfer.h"
#include "support/atelier.h"
#include "support/ui_script.h"

namespace {

struct Ligne {
  Ligne() {
    e = a.AjouteEntree("E", 10, 20, 20);
    p = a.AjouteOperation("P", 1, 2, 2, 200, 20);  // never launched: its input only fills
    l = a.Relie(e, p, 0, 3);
  }
  std::vector<std::pair<int, std::string>> Enregistre() {
    std::vector<std::pair<int, std::string>> v;
    TPerroquet* r = a.fen().GetPerroquet();
    for (r->Init(); !r->IsFin(); r->Suivant()) {
      TEA* ea = static_cast<TEA*>(r->Courant());
      EXPECT_EQ(ea->GetE()->GetEventStruct().typeEvent, 1264);
      v.emplace_back(ea->GetE()->GetT(), ea->GetA()->GetNom());
    }
    return v;
  }
  Atelier a;
  TEntree* e;
  TPoste* p;
  TTransfert* l;
};

}  // namespace

TEST(TransfertAtelier, ArriveeAuTickDeLaMinutePlusT) {
  Ligne w;
  w.a.JusquA(10);
  w.e->GetPConnexion(3)->n = 4;
  w.l->LanceTransfert();  // between the ticks of minutes 10 and 11
  w.a.Message();
  EXPECT_EQ(w.a.Minute(), 11);
  EXPECT_EQ(w.l->GetTpsEnCours(), 1);
  w.a.Message();
  EXPECT_EQ(w.l->GetTpsEnCours(), 2);
  EXPECT_EQ(w.p->GetPConnexion(0)->n, 0);
  w.a.Message();
  EXPECT_EQ(w.a.Minute(), 13);
  EXPECT_EQ(w.p->GetPConnexion(0)->n, 4);
  EXPECT_FALSE(w.l->IsEnCours());
}

TEST(TransfertAtelier, ActionsEnregistrees) {
  Ligne w;
  w.a.JusquA(7);
  // A refused click records nothing.
  w.l->LanceTransfert();
  EXPECT_TRUE(w.Enregistre().empty());
  w.e->GetPConnexion(3)->n = 3;
  w.l->LanceTransfert();
  w.a.JusquA(10);  // delivered: the link is idle again, its source empty
  // The dialog's transfer is recorded even when it moves nothing.
  ScriptedUi().QueueInput("5");
  MessageBoxTransfert(*w.l);
  EXPECT_FALSE(w.l->IsEnCours());
  // Cancelled: nothing recorded.
  w.a.JusquA(12);
  ScriptedUi().QueueInputCancel();
  MessageBoxTransfert(*w.l);
  using P = std::pair<int, std::string>;
  EXPECT_EQ(w.Enregistre(), (std::vector<P>{{7, "Transfert tout"}, {10, "Transfert"}}));
  TPerroquet* r = w.a.fen().GetPerroquet();
  auto* action = static_cast<TATransfert*>(static_cast<TEA*>(r->Dernier())->GetA());
  EXPECT_EQ(action->GetNbPieces(), 5);
  EXPECT_EQ(action->GetTransfert(), w.l);
}
