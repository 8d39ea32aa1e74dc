#include "engine/parcours.h"

#include "engine/liaison.h"
#include "engine/poste.h"
#include "engine/transfer.h"

// Operation stations and exits do not reach one another in Top1 (a station moves its own
// pieces, an exit sells its own and adds to the treasury), so each kind keeps the list's order
// among its own.

void TParcours::LitImages() {
  postes.clear();
  sorties.clear();
  PourChaque<TImage>(images, [this](TImage* im) {
    if (auto* p = dynamic_cast<TPoste*>(im)) postes.push_back(p);
    else if (auto* s = dynamic_cast<TSortie*>(im)) sorties.push_back(s);
  });
  LitVivants();
}

void TParcours::LitVivants() {
  vivants.clear();
  for (TPoste* p : postes)
    if (!p->Immobile()) vivants.push_back(p);
  lancements = Lancements();
}

void TParcours::LitLiaisons() {
  transferts.clear();
  PourChaque<TTransfert>(liaisons, [this](TTransfert* l) { transferts.push_back(l); });
}

void TParcours::Top1() {
  AJourImages();
  if (Relance()) LitVivants();
  for (TPoste* p : vivants) p->Top1();
  for (TSortie* s : sorties)
    if (s->connexions[0].n > 0) s->Top1();
}

void TParcours::TransfertsAutomatiques() {
  AJourLiaisons();
  for (TTransfert* l : transferts)
    if (l->GetEtatProg() == 0 && l->PiecesAEnvoyer()) l->Transfert();
}

void TParcours::TopLiaisons() {
  AJourLiaisons();
  for (TTransfert* l : transferts)
    if (l->IsEnCours()) l->Top();
}

void TParcours::Top2() {
  AJourImages();
  if (Relance()) LitVivants();
  // The stations that end the minute Immobile leave the array; the order of the others stays.
  size_t n = 0;
  for (TPoste* p : vivants) {
    p->Top2();
    if (!p->Immobile()) vivants[n++] = p;
  }
  vivants.resize(n);
}

void TParcours::RAZPoste(int numMachine, TPoste* sauf) {
  AJourImages();
  for (TPoste* p : postes)
    if (p != sauf) p->RAZPoste(numMachine);
}
