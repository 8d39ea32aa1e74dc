/*
 * Builds the tooltip text for the station or link at a workshop point and runs the tooltip's life.
 * Bouge finds the object under the pointer and starts the delay, Timer shows the text when it
 * ends, Rafraichit keeps it current and Cache drops everything. These methods share objet, the
 * identity of the object waited on or shown, and the point where it was found. The object is
 * looked up afresh at that point for each text, so a deleted station is never read through the old
 * pointer.
 */
#include "editor/infobulle.h"

#include <cstdio>
#include "editor/menu.h"
#include "engine/liaison.h"
#include "engine/poste.h"
#include "engine/transfer.h"

namespace {

const char* NomEtat(int etat) {
  switch (etat) {
    case ARRETE: return "arrêté";
    case ATTENTE: return "en attente";
    case REGLAGE: return "réglage";
    case PRODUCTION: return "production";
    default: return "inactif";
  }
}

std::string Ligne(const char* format, int a) {
  // The result is cut at 95 bytes; the formats used here stay below that even with two ten-digit
  // numbers.
  char t[96];
  std::snprintf(t, sizeof t, format, a);
  return t;
}

std::string Ligne(const char* format, int a, int b) {
  char t[96];
  std::snprintf(t, sizeof t, format, a, b);
  return t;
}

// The counters of the inputs in use, "2 / 0" for an assembly.
std::string Entrees(TImage* im) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    const ConnexionStruct* c = im->GetPConnexion(i);
    if (c->sens != SENS_ENTREE) continue;
    s += (s.empty() ? "" : " / ") + std::to_string(c->n);
  }
  return s;
}

std::string TexteImage(TImage* im) {
  const ImageStruct is = im->GetImageStruct();
  std::string s = is.nom;
  // The casts below are unchecked: the record's type must agree with the object's real class.
  // Another type gives the name alone.
  switch (is.type) {
    case 1: {
      auto* e = static_cast<TEntree*>(im);
      s += " (entrée)\n";
      s += Ligne("Prix : %d FF\n", is.prix);
      s += Ligne("Achetées : %d    En sortie : %d", e->GetNbAchetes(), im->GetPConnexion(3)->n);
      break;
    }
    case 2: {
      auto* p = static_cast<TPoste*>(im);
      s += "\nÉtat : " + std::string(NomEtat(p->GetEtat())) + "\n";
      s += Ligne("Machine N° %d\n", is.numMachine);
      s += Ligne("Réglage : %d mn    Production : %d mn/pièce\n", is.tpsReglage, is.tpsProduction);
      if (p->GetEtat() == REGLAGE || p->GetEtat() == PRODUCTION)
        s += Ligne("Temps en cours : %d mn\n", p->tpsCourant);
      s += "Entrées : " + Entrees(im) +
           Ligne("    Sortie : %d    Produites : %d", im->GetPConnexion(3)->n, p->GetNbProduites());
      break;
    }
    case 3: {
      auto* so = static_cast<TSortie*>(im);
      s += so == so->GetSortieMax() ? " (sortie de référence)\n" : " (sortie)\n";
      s += Ligne("Prix : %d FF\n", is.prix);
      s += Ligne("Vendues : %d    En attente : %d", so->GetNbVendues(), im->GetPConnexion(0)->n);
      break;
    }
    default: break;
  }
  return s;
}

std::string TexteLiaison(TLiaison* l) {
  // GetNomImage is given no size, so each name must fit in 29 bytes and its terminator.
  char debut[30], fin[30];
  l->GetNomImage(debut, fin);
  std::string s = std::string(debut) + " -> " + fin + "\n";
  s += Ligne("Transfert : %d mn    Lot mini : %d\n", l->GetTempsTransfert(), l->GetLotTransfert());
  s += Ligne("En attente au départ : %d", l->GetCDebut() ? l->GetCDebut()->n : 0);
  // Only a TTransfert has a transfer under way or a programme state; another link keeps the lines
  // above.
  if (auto* t = dynamic_cast<TTransfert*>(l)) {
    if (t->IsEnCours())
      s += Ligne("\nEn transfert : %d pièce(s), depuis %d mn", t->GetNbEnCours(), t->GetTpsEnCours());
    if (t->GetEtatProg() == 1) s += "\nPiloté par le programme (automatique)";
    if (t->GetEtatProg() == 2) s += "\nPiloté par le programme (non-automatique)";
  }
  return s;
}

// The object under the point: a station first (they are drawn over the links), then a link.
const void* Objet(TFenPrinc& fen, int x, int y, TImage** image, TLiaison** liaison) {
  *image = fen.GetListeImage().PtInImage(x, y);
  *liaison = *image ? nullptr : fen.GetListeLiaison().PtInLiaison(x, y);
  return *image ? static_cast<const void*>(*image) : static_cast<const void*>(*liaison);
}

}  // namespace

std::string TexteInfoBulle(TFenPrinc& fen, int x, int y) {
  TImage* im;
  TLiaison* l;
  Objet(fen, x, y, &im, &l);
  if (im) return TexteImage(im);
  if (l) return TexteLiaison(l);
  return {};
}

void TInfoBulle::Bouge(int x, int y, POINT fenetre, bool boutons) {
  TImage* im;
  TLiaison* l;
  const void* o = boutons ? nullptr : Objet(fen, x, y, &im, &l);
  if (o == objet) return;  // the same object: the tooltip, or its delay, goes on
  // Comes before the new object is stored, because Cache sets objet to null.
  Cache();
  objet = o;
  pt = POINT{x, y};
  ptFenetre = fenetre;
  if (o) fen.SetTimer(ID_TIMER, DELAI_MS);
}

void TInfoBulle::Timer() {
  // Stopped at once, so one rest on an object gives one display.
  fen.KillTimer(ID_TIMER);
  if (!objet) return;
  const std::string texte = TexteInfoBulle(fen, pt.x, pt.y);
  if (texte.empty()) {
    // Nothing is at the point any more; forgetting the object lets the next move onto it start a
    // new delay.
    objet = nullptr;
    return;
  }
  fen.ShowInfoBulle(ptFenetre.x, ptFenetre.y, texte);
}

void TInfoBulle::Rafraichit() {
  // While the delay still runs, nothing is shown and the wait is left alone.
  if (!fen.IsInfoBulleVisible()) return;
  TImage* im;
  TLiaison* l;
  if (Objet(fen, pt.x, pt.y, &im, &l) != objet) {
    Cache();
    return;
  }
  const std::string texte = TexteInfoBulle(fen, pt.x, pt.y);
  // An unchanged text is not shown again.
  if (texte != fen.GetInfoBulle()) fen.ShowInfoBulle(ptFenetre.x, ptFenetre.y, texte);
}

void TInfoBulle::Cache() {
  fen.KillTimer(ID_TIMER);
  // With no object kept, a later move over the same one counts as new and waits the full delay
  // again.
  objet = nullptr;
  if (fen.IsInfoBulleVisible()) fen.HideInfoBulle();
}
