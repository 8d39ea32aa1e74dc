// The minute's walks on arrays: whatever is done to the stations between the phases, they leave
// every station and link as the plain walks over every node of the lists do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/parcours.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "support/fiches.h"
#include "support/ui_script.h"

namespace {

// entry -> A (machine 1) -> B (machine 1) -> exit, and a second exit fed by C (machine 2, no
// set-up) from the same entry; every link takes two minutes.
struct Chaine {
  Chaine() {
    e = Ajoute(new TEntree(nullptr, FicheEntree("E", 1)));
    a = Ajoute(new TPoste(nullptr, FicheOperation("A", 1, 2, 3)));
    b = Ajoute(new TPoste(nullptr, FicheOperation("B", 1, 1, 2)));
    c = Ajoute(new TPoste(nullptr, FicheOperation("C", 2, 0, 1)));
    s1 = Ajoute(new TSortie(nullptr, FicheSortie("S1", 5)));
    s2 = Ajoute(new TSortie(nullptr, FicheSortie("S2", 5)));
    Relie(e, a);
    Relie(a, b);
    Relie(b, s1);
    Relie(e, c);
    Relie(c, s2);
  }
  template <class T>
  T* Ajoute(T* im) {
    images.Append(im);
    return im;
  }
  void Relie(TImage* de, TImage* vers) {
    auto* l = new TTransfert(nullptr, de, de->GetPConnexion(3), vers, vers->GetPConnexion(0));
    l->SetTempsTransfert(2);
    liaisons.Append(l);
  }
  // Everything a minute can change, in list order.
  std::vector<int> Etat() const {
    std::vector<int> v;
    PourChaque<TImage>(images, [&](TImage* im) {
      for (int i = 0; i < 4; ++i) v.push_back(im->GetPConnexion(i)->n);
      if (auto* p = dynamic_cast<TPoste*>(im))
        v.insert(v.end(), {p->GetEtat(), p->tpsCourant, p->nbProduites, p->pieceFinie, p->attente, p->reglage,
                           p->production, p->lance});
      if (auto* s = dynamic_cast<TSortie*>(im)) v.push_back(s->GetNbVendues());
    });
    PourChaque<TTransfert>(liaisons, [&](TTransfert* l) {
      v.insert(v.end(), {l->GetNbEnCours(), l->GetTpsEnCours(), l->IsEnCours()});
    });
    return v;
  }
  TListeImage images;
  TListeLiaison liaisons;
  TEntree* e;
  TPoste *a, *b, *c;
  TSortie *s1, *s2;
};

// What the lots or the user do in the middle of minute t (between the transit and Top2).
using Intervention = std::function<void(Chaine&, int t)>;

void Compare(const Intervention& agit, int minutes = 60) {
  TScriptedUi& ui = ScriptedUi();
  ui.Clear();
  Chaine simple, tableaux;
  TParcours parcours(tableaux.images, tableaux.liaisons);
  for (int t = 1; t <= minutes; ++t) {
    PourChaque<TImage>(simple.images, [](TImage* im) { im->Top1(); });
    PourChaque<TTransfert>(simple.liaisons, [](TTransfert* l) {
      if (l->GetEtatProg() == 0) l->Transfert();
    });
    agit(simple, t);
    PourChaque<TTransfert>(simple.liaisons, [](TTransfert* l) { l->Top(); });
    PourChaque<TImage>(simple.images, [](TImage* im) { im->Top2(); });

    parcours.Top1();
    parcours.TransfertsAutomatiques();
    agit(tableaux, t);
    parcours.TopLiaisons();
    parcours.Top2();
    ASSERT_EQ(simple.Etat(), tableaux.Etat()) << "minute " << t;
  }
}

}  // namespace

TEST(Parcours, LesPostesArretesRelancesEtInterrompusCommeLesParcoursSimples) {
  // Pieces bought at minute 1, stations launched, paused in the middle of a set-up or of a
  // production, relaunched, and taken off their machine while one holds a finished piece.
  Compare([](Chaine& c, int t) {
    if (t == 1) c.e->AjouteN(c.e->GetPConnexion(3), 12);
    if (t == 1) c.a->LanceProd();
    if (t == 1) c.c->LanceProd();
    if (t == 2) c.c->Pause();  // no set-up: it is ready, and produces what comes, paused
    if (t == 3) c.a->Pause();  // in the middle of its set-up
    if (t == 9) c.a->LanceProd();
    if (t == 14) c.b->LanceProd();
    if (t == 20) c.c->LanceProd();
    if (t == 25 && c.a->pieceFinie) c.a->RAZPoste(1);
    if (t == 31) c.a->RAZPoste(1);
    if (t == 33) c.a->LanceProd();
    if (t == 40) c.e->AjouteN(c.e->GetPConnexion(3), 3);
  });
}

TEST(Parcours, LesLiaisonsQuiPeuventEnvoyerNeSontPasOubliees) {
  // Only the links of the stations where something changed are looked at: pieces held while a
  // lot drives the link, then let go; taken back from the next station; set by hand; a link
  // reset in the middle of its transit; the entry's two links competing for the same pieces.
  Compare([](Chaine& c, int t) {
    TTransfert* ea = static_cast<TTransfert*>(c.liaisons.GetPt(0));
    TTransfert* ab = static_cast<TTransfert*>(c.liaisons.GetPt(1));
    TTransfert* ec = static_cast<TTransfert*>(c.liaisons.GetPt(3));
    if (t == 1) {
      c.a->LanceProd();
      c.b->LanceProd();
      ea->SetEtatProg(1);  // a transfer lot holds e -> A: C gets everything meanwhile
    }
    if (t == 2) c.e->SetN(c.e->GetPConnexion(3), 5);
    if (t == 3) {
      ec->SetEtatProg(2);
      ea->SetEtatProg(0);  // let go, pieces waiting: sent at the next minute
      c.e->AjouteN(c.e->GetPConnexion(3), 6);
    }
    if (t == 4) ec->Transfert(2);  // the lot sends part of what waits
    if (t == 9) ec->SetEtatProg(0);
    if (t == 12 && !ab->IsEnCours()) ab->Transfert(-1);  // one piece back from B to A's output
    if (t == 15) c.e->AjouteN(c.e->GetPConnexion(3), 4);
    if (t == 16 && ea->IsEnCours()) ea->RAZLiaison();  // its pieces are lost, the link free
    if (t == 18) c.e->AjouteN(c.e->GetPConnexion(3), 2);
    if (t == 30) {
      ea->SetEtatProg(1);
      ec->SetEtatProg(1);
      c.e->AjouteN(c.e->GetPConnexion(3), 3);
    }
    if (t == 35) ec->SetEtatProg(0);
    if (t == 36) ea->SetEtatProg(0);
  });
  // Pieces come while the only free link is in transit: they leave when it is free again, at
  // the end of its transit or when it is reset.
  for (bool reset : {false, true})
    Compare(
        [reset](Chaine& c, int t) {
          TTransfert* ea = static_cast<TTransfert*>(c.liaisons.GetPt(0));
          if (t == 1) static_cast<TTransfert*>(c.liaisons.GetPt(3))->SetEtatProg(1);
          if (t == 1 || t == 2) c.e->AjouteN(c.e->GetPConnexion(3), 3);
          if (t == 3 && reset) ea->RAZLiaison();
        },
        12);
  // Transits that the walk does not start: both links of the entry held by lots, which send
  // part of what waits, then the user's click sends the rest.
  Compare(
      [](Chaine& c, int t) {
        TTransfert* ea = static_cast<TTransfert*>(c.liaisons.GetPt(0));
        TTransfert* ec = static_cast<TTransfert*>(c.liaisons.GetPt(3));
        if (t == 1) {
          ea->SetEtatProg(1);
          ec->SetEtatProg(2);
          c.e->AjouteN(c.e->GetPConnexion(3), 10);
        }
        if (t == 3) ea->Transfert(4);
        if (t == 7) ec->Transfert(2);
        if (t == 11) ea->LanceTransfert();
      },
      16);
}

// A link whose start is no point of its own station: every link is then looked at each minute.
TEST(Parcours, UneLiaisonQuiNePartPasDeSonPosteEstToujoursVue) {
  Compare([](Chaine& c, int t) {
    if (t == 1) {
      auto* l = new TTransfert(nullptr, c.c, c.e->GetPConnexion(3), c.s2, c.s2->GetPConnexion(0));
      l->SetTempsTransfert(1);
      c.liaisons.Insere(l, c.liaisons.Premier());
      c.c->LanceProd();
    }
    if (t % 7 == 2) c.e->GetPConnexion(3)->n = (int16_t)(c.e->GetPConnexion(3)->n + 3);
  });
}

TEST(Parcours, UnPosteQuiGardeUnePieceFinieNEstPasOublie) {
  // A finishes a piece with nothing left to work (then waits): its machine goes to B in the
  // same minute, which leaves A idle with its finished piece until its next Top1.
  int vus = 0;
  Compare([&](Chaine& c, int t) {
    if (t == 1) {
      c.a->AjouteN(c.a->GetPConnexion(0), 1);
      c.a->LanceProd();
    }
    if (c.a->pieceFinie && !c.a->reglage && !c.a->production) {
      ++vus;
      c.a->RAZPoste(1);
    }
  });
  EXPECT_EQ(vus, 2) << "both copies went through the case";
}

TEST(Parcours, LesListesChangeesSontRelues) {
  Chaine c;
  TParcours parcours(c.images, c.liaisons);
  c.e->AjouteN(c.e->GetPConnexion(3), 4);
  c.c->LanceProd();
  for (int t = 0; t < 3; ++t) {
    parcours.Top1();
    parcours.TransfertsAutomatiques();
    parcours.TopLiaisons();
    parcours.Top2();
  }
  // A new station and a new link, then a removed station: the walks see the lists as they are.
  auto* d = c.Ajoute(new TPoste(nullptr, FicheOperation("D", 3, 0, 1)));
  c.Relie(c.c, d);
  c.liaisons.Supprime(static_cast<TLiaison*>(c.liaisons.GetPt(4)));  // c -> s2
  d->AjouteN(d->GetPConnexion(0), 4);
  d->LanceProd();
  for (int t = 0; t < 10; ++t) {
    parcours.Top1();
    parcours.TransfertsAutomatiques();
    parcours.TopLiaisons();
    parcours.Top2();
  }
  EXPECT_EQ(d->GetNbProduites(), 4);
  c.liaisons.Supprime(static_cast<TLiaison*>(c.liaisons.Dernier()));
  c.images.Supprime(d);
  parcours.Top1();
  parcours.TransfertsAutomatiques();
  parcours.TopLiaisons();
  parcours.Top2();
  // The machine's reset reaches the stations of the list only.
  c.a->LanceProd();
  parcours.RAZPoste(1, nullptr);
  EXPECT_EQ(c.a->GetEtat(), INACTIF);
}
