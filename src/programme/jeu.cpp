/*
 * Turns a recorded play from pairs of event and action into plain rows, rows into the bytes of a
 * play file, and back. DecritEA and ConstruitEA are the two halves of the pair conversion: an
 * object becomes its position in the image or link list and is looked up there again, so both ways
 * need the same lists in the same order. LitPerroquet then EcritJeu make a file; VerifieJeu then
 * RemplitPerroquet bring it back. ModifieEA also passes through a row: it describes the pair,
 * changes the row and builds a new pair.
 */
#include "programme/jeu.h"

#include <cstring>

#include "engine/poste.h"
#include "engine/transfer.h"
#include "platform/fichier.h"
#include "programme/entete.h"
#include "programme/event.h"

const char* const kTitreOuvrirJeu = "Ouvrir fichier partie";
const char* const kTitreSauverJeu = "Enregistrer fichier partie";

namespace {

const char kMagic[5] = {'J', 'E', 'U', '1', 0};
const char* const kPasUnJeu = "Ce fichier n'est pas un fichier de partie KAV ";
const char* const kAutreSimulation = "Ce fichier de partie ne correspond pas à la simulation actuelle ";
const char* const kEndommage = "Ce fichier de partie est incomplet ou endommagé ";
// Four 16-bit words, as EcritJeu writes them for a row; VerifieJeu derives the expected file size
// from it.
constexpr size_t kTailleLigne = 8;

// Null when the object at this position is of another class, so a row that launches production at
// an entry's position is refused instead of acting on the wrong object.
template <class T>
T* Objet(const TListe& liste, int rang) {
  return dynamic_cast<T*>(liste.GetPt(rang));
}

std::string NomImage(TImage* im) { return im ? std::string(im->GetNom()) : std::string("?"); }

}  // namespace

// FNV-1a: any changed byte changes the sum, so an altered file is refused instead of replaying
// something the student never did.
uint32_t SommeJeu(const uint8_t* p, size_t n) {
  // Unsigned arithmetic wraps at 32 bits, as the sum requires. With n = 0 the starting value comes
  // back. Changing either constant would make existing play files fail their check.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

bool DecritEA(TEA* ea, const TListe& images, const TListe& liaisons, ActionJeu& a) {
  if (!ea || !ea->GetE() || !ea->GetA()) return false;
  // Starts from zeros, so the kinds without a quantity keep 0, which VerifieJeu demands of them.
  a = ActionJeu{};
  a.minute = (int16_t)ea->GetE()->GetT();
  TAction* act = ea->GetA();
  if (auto* p = dynamic_cast<TALanceProd*>(act)) {
    a.type = JEU_LANCE_PROD;
    a.rang = (int16_t)images.GetIndex(p->GetPoste());
  } else if (auto* m = dynamic_cast<TAMatiere*>(act)) {
    a.type = JEU_MATIERE;
    a.rang = (int16_t)images.GetIndex(m->GetEntree());
    a.quantite = (int16_t)m->GetQuantite();
  } else if (auto* t = dynamic_cast<TATransfert*>(act)) {
    a.type = JEU_TRANSFERT;
    a.rang = (int16_t)liaisons.GetIndex(t->GetTransfert());
    a.quantite = (int16_t)t->GetNbPieces();
  } else if (auto* tt = dynamic_cast<TATransfertTout*>(act)) {
    a.type = JEU_TRANSFERT_TOUT;
    a.rang = (int16_t)liaisons.GetIndex(tt->GetTransfert());
  } else {
    return false;
  }
  // A negative position means the object is not in its list. The row is already partly filled by
  // then, so it must not be used when the result is false.
  return a.rang >= 0;
}

// The caller owns the new pair until it hands it to a list.
TEA* ConstruitEA(const ActionJeu& a, const TListe& images, const TListe& liaisons, const TTemps* temps) {
  TAction* act = nullptr;
  switch (a.type) {
    case JEU_LANCE_PROD:
      if (auto* p = Objet<TPoste>(images, a.rang)) act = new TALanceProd(p);
      break;
    case JEU_MATIERE:
      if (auto* e = Objet<TEntree>(images, a.rang)) act = new TAMatiere(e, a.quantite);
      break;
    case JEU_TRANSFERT:
      if (auto* l = Objet<TTransfert>(liaisons, a.rang)) act = new TATransfert(l, a.quantite);
      break;
    case JEU_TRANSFERT_TOUT:
      if (auto* l = Objet<TTransfert>(liaisons, a.rang)) act = new TATransfertTout(l);
      break;
    default: break;
  }
  // The event is created only once the action exists, so a refused row leaves nothing to free.
  return act ? new TEA(new TEInstantPile(temps, a.minute), act) : nullptr;
}

TexteEA DecritTexteEA(TEA* ea) {
  TexteEA r;
  if (!ea || !ea->GetA()) return r;
  TAction* act = ea->GetA();
  r.action = act->GetNom();
  // A null link reads "? -> ?", as both images stay null.
  auto lien = [](TTransfert* l) {
    TImage *debut = nullptr, *fin = nullptr;
    if (l) l->GetPtImage(&debut, &fin);
    return NomImage(debut) + " -> " + NomImage(fin);
  };
  if (auto* p = dynamic_cast<TALanceProd*>(act)) {
    r.objet = NomImage(p->GetPoste());
  } else if (auto* m = dynamic_cast<TAMatiere*>(act)) {
    r.objet = NomImage(m->GetEntree());
    r.quantite = std::to_string(m->GetQuantite());
  } else if (auto* t = dynamic_cast<TATransfert*>(act)) {
    r.objet = lien(t->GetTransfert());
    r.quantite = std::to_string(t->GetNbPieces());
  } else if (auto* tt = dynamic_cast<TATransfertTout*>(act)) {
    r.objet = lien(tt->GetTransfert());
    r.quantite = "tout";
  }
  return r;
}

std::vector<uint8_t> EcritJeu(const std::vector<ActionJeu>& actions, int idAtelier, const char* signature) {
  TFicEcriture f;
  EcritEntete(f, kMagic, sizeof kMagic, idAtelier, signature);
  f.Ecrit16((int)actions.size());
  for (const ActionJeu& a : actions) {
    f.Ecrit16(a.type);
    f.Ecrit16(a.minute);
    f.Ecrit16(a.rang);
    f.Ecrit16(a.quantite);
  }
  // The sum covers all the bytes so far, header and row count included, and is computed before its
  // own four bytes are added.
  f.Ecrit32((int32_t)SommeJeu(f.data.data(), f.data.size()));
  return f.data;
}

// actions is assigned only when every row has passed; on -1 it keeps its former content.
int VerifieJeu(const std::vector<uint8_t>& octets, const TListe& images, const TListe& liaisons, int idAtelier,
               const char* signature, std::vector<ActionJeu>& actions, std::string& message) {
  TFicLecture f(octets);
  switch (LitEntete(f, kMagic, sizeof kMagic, idAtelier, signature)) {
    case EnteteLu::Bon: break;
    case EnteteLu::Etranger: message = kPasUnJeu; return -1;
    case EnteteLu::Incomplet: message = kEndommage; return -1;
    case EnteteLu::AutreAtelier: message = kAutreSimulation; return -1;
  }
  int16_t nb = 0;
  // The size first: a file cut short or grown is refused before its rows are looked at.
  const size_t entete = TailleEntete(sizeof kMagic, signature) + 2;
  // The order of the tests matters: the size must match before the last four bytes are split off,
  // which guarantees that there are four. With 3 rows the file is the header, 2 bytes of count, 24
  // of rows and 4 of sum. A negative count is refused before its conversion to size_t would make
  // it huge.
  if (!f.Lit16(nb) || nb < 0 || octets.size() != entete + kTailleLigne * (size_t)nb + 4 ||
      (uint32_t)TFicLecture(std::vector<uint8_t>(octets.end() - 4, octets.end())).Lit32() !=
          SommeJeu(octets.data(), octets.size() - 4)) {
    message = kEndommage;
    return -1;
  }
  std::vector<ActionJeu> lues(nb);
  for (ActionJeu& a : lues) {
    f.Lit16(a.type);
    f.Lit16(a.minute);
    f.Lit16(a.rang);
    f.Lit16(a.quantite);
    // Minute 4800 is still accepted. An unknown kind with quantity 0 passes this line and is
    // stopped by ConstruitEA.
    bool bon = a.minute >= 0 && a.minute <= 4800 && (AvecQuantite(a.type) || a.quantite == 0);
    if (bon) {
      // The pair is built only as a test and deleted at once, hence the null temps.
      // RemplitPerroquet uses the same function, so with the same lists it finds an object for
      // each row accepted here.
      TEA* ea = ConstruitEA(a, images, liaisons, nullptr);
      bon = ea != nullptr;
      delete ea;
    }
    if (!bon) {
      message = kEndommage;
      return -1;
    }
  }
  actions = std::move(lues);
  message.clear();
  return 0;
}

// A pair that cannot be described is skipped and the others are still collected, so on -1 the rows
// are an incomplete play.
int LitPerroquet(TPerroquet& perroquet, const TListe& images, const TListe& liaisons,
                 std::vector<ActionJeu>& actions) {
  actions.clear();
  int ok = 0;
  PourChaque<TEA>(perroquet, [&](TEA* ea) {
    ActionJeu a;
    if (DecritEA(ea, images, liaisons, a)) actions.push_back(a);
    else ok = -1;
  });
  return ok;
}

// Appends in row order without sorting, and leaves out without notice a row that yields no pair.
void RemplitPerroquet(TPerroquet& perroquet, const std::vector<ActionJeu>& actions, const TListe& images,
                      const TListe& liaisons) {
  perroquet.Vide();
  for (const ActionJeu& a : actions)
    if (TEA* ea = ConstruitEA(a, images, liaisons, perroquet.GetPTemps())) perroquet.Append(ea);
}

TEA* ModifieEA(TPerroquet& perroquet, TEA* ea, int minute, int quantite, const TListe& images,
               const TListe& liaisons) {
  ActionJeu a;
  // Membership is tested first, so a pair that is not in the recorder is never looked into.
  if (perroquet.GetIndex(ea) < 0 || !DecritEA(ea, images, liaisons, a)) return nullptr;
  const int ancienne = a.minute;
  a.minute = (int16_t)minute;
  if (AvecQuantite(a.type)) a.quantite = (int16_t)quantite;
  TEA* nouveau = ConstruitEA(a, images, liaisons, perroquet.GetPTemps());
  // Nothing has been removed yet, so giving up here leaves the recorder intact.
  if (!nouveau) return nullptr;
  // Same minute: the pair keeps its place among the pairs of its minute.
  TNoeud* avant = ea->pSuivant;
  // The successor had to be read before this call, as ea is not to be used once removed.
  perroquet.Supprime(ea);
  if (minute != ancienne) {
    // The new pair goes before the first one with a later minute, or at the end when there is
    // none. With pairs at 5, 8, 8 and 12, moving the first to minute 8 leaves 8, 8, 12; the scan
    // stops at 12 and the pair lands after both 8s. Searching after the removal keeps the old pair
    // from being picked as the insertion point.
    avant = perroquet.FinMarqueur();
    // The pair was perhaps the only one: an empty list has no first node.
    for (TNoeud* n = perroquet.Premier(); n && n != perroquet.FinMarqueur(); n = n->pSuivant) {
      TEvent* e = static_cast<TEA*>(n)->GetE();
      if (e && e->GetT() > minute) {
        avant = n;
        break;
      }
    }
  }
  perroquet.Insere(nouveau, avant);
  return nouveau;
}
