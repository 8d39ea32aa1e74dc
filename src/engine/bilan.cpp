/*
 * Rebuilds a balance snapshot from whichever parts of the workshop the source supplies. Each row
 * list is emptied before its refill, even when its source is null, so a second call replaces the
 * rows instead of adding to them.
 */
#include "engine/bilan.h"

#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/temps.h"
#include "engine/transfer.h"

TBilan::~TBilan() { VideListe(); }

void TBilan::VideListe() {
  listeEtatImage.Vide();
  listeEtatMachine.Vide();
}

void TBilan::MisAJour(const SourceBilan& source) {
  if (source.tresor) source.tresor->GetTresorStruct(etatTresor);
  const int t = source.temps ? source.temps->GetTemps() : 0;
  temps = (int16_t)t;

  // Walks that leave the cursors alone: the snapshot may be taken inside a traversal of the
  // workshop (the tick).
  listeEtatImage.Vide();
  if (source.images) {
    PourChaque<TImage>(*source.images, [&](TImage* im) {
      auto* e = new TEtatImage;
      // The values pass through int locals because GetEtatImage fills them by pointer, while the
      // row stores 16 bits.
      int type = 0, compteur = 0, etat = 0;
      CouleurEnum couleur = BLANC;
      im->GetEtatImage(e->nom, e->tabConnexion, &type, &compteur, &couleur, &etat);
      e->type = (int16_t)type;
      e->compteur = (int16_t)compteur;
      e->couleur = couleur;
      e->etat = (int16_t)etat;
      listeEtatImage.Ajoute(e);
    });
  }

  // Set to zero first because the walk adds to it: links holding 2, 0 and 3 pieces give 5.
  nbEnTransfert = 0;
  if (source.liaisons)
    PourChaque<TTransfert>(*source.liaisons,
                           [&](TTransfert* l) { nbEnTransfert = (int16_t)(nbEnTransfert + l->GetNbEnCours()); });

  listeEtatMachine.Vide();
  if (source.machines) {
    PourChaque<TMachine>(*source.machines, [&](TMachine* m) {
      auto* e = new TEtatMachine;
      int numero = 0, production = 0, reglage = 0;
      CouleurEnum couleur = BLANC;
      // The load is computed for the same t that was stored in temps, so the percentages and the
      // snapshot's minute agree.
      TListeMachine::GetEtatMachine(*m, t, &numero, &couleur, &production, &reglage);
      e->numero = (int16_t)numero;
      e->couleur = couleur;
      e->pctProduction = (int16_t)production;
      e->pctReglage = (int16_t)reglage;
      listeEtatMachine.Ajoute(e);
    });
  }
}
