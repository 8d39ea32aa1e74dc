#include "programme/tfenprog.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include "engine/poste.h"  // before menu.h, which names TPoste
#include "editor/menu.h"
#include "engine/transfer.h"
#include "platform/ui.h"
#include "programme/event.h"
#include "reports/tfenmach.h"

const char* const kTitreOuvrirProg = "Ouvrir fichier programme";
const char* const kTitreSauverProg = "Enregistrer fichier programme";

namespace {

const char kMagic[6] = {'P', 'R', 'O', 'G', '1', 0};
const char* const kPasUnProgramme = "Ce fichier n'est pas un fichier programme KAV ";
const char* const kAutreSimulation = "Ce fichier programme ne correspond pas à la simulation actuelle ";
const char* const kEndommage = "Ce fichier programme est incomplet ou endommagé ";
const char* const kInexistant = "fichier inexistant ! ";

// Row pitch and first baseline of the chart.
constexpr int Y_PREMIERE_LIGNE = 74;
constexpr int PAS_LIGNE = 44;

// Both walk a list without its cursor, so that a paint pass or a caller in the middle of a
// traversal is not disturbed.
template <class F>
TNoeud* Cherche(const TListe& liste, F f) {
  TNoeud* n = liste.Premier();
  for (int i = 0; i < liste.nbNoeud(); ++i, n = n->pSuivant)
    if (f(n)) return n;
  return nullptr;
}

template <class T, class F>
void PourChaque(const TListe& liste, F f) {
  Cherche(liste, [&](TNoeud* n) {
    f(static_cast<T*>(n));
    return false;
  });
}

}  // namespace

TFenProg::TFenProg(TWindow* parent, const char* titre, TFenMach* fenMach, TListeImage* images, TListeLiaison* liaisons)
    : TWindow(parent, titre),
      hCurseurCroix(LoadSystemCursor(TCursor::Cross)),
      hCurseurFleche(LoadSystemCursor(TCursor::Arrow)),
      pFenMach(fenMach),
      pListeImage(images),
      pListeLiaison(liaisons),
      etat(SELECTION),
      pLotStruct(nullptr),
      pLotSelect(nullptr) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_HSCROLL;
  Attr.X = 5;
  Attr.Y = 5;
  Attr.W = parent ? parent->Attr.W - 10 : 90;
  Attr.H = parent ? parent->Attr.H - 10 : 120;
  Scroller = new TScroller(this, 5, 5, 186, 0);
}

TFenProg::~TFenProg() {
  // Transfer lots give their links back while the links still exist.
  VideListe(listeMatiere);
  VideListe(listeTransfert);
  VideListe(listeProd);
}

void TFenProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
}

// A transfer lot being deleted looks through its list: each lot leaves the list before it is
// deleted, never in the middle of a sweep.
void TFenProg::VideListe(TListe& liste) {
  while (!liste.IsVide()) {
    liste.Init();
    liste.Supprime();
  }
}

void TFenProg::SetCaptionFrame(const std::string& s) {
  if (Parent) Parent->SetCaption(s);
}

// ---- The lots' minute and plans ----------------------------------------------------------------

void TFenProg::Top(int t) {
  PourChaque<TLotMatiere>(listeMatiere, [t](TLotMatiere* l) { l->Top(t); });
  PourChaque<TLotTransfert>(listeTransfert, [t](TLotTransfert* l) { l->Top(t); });
  PourChaque<TLotProd>(listeProd, [t](TLotProd* l) { l->Top(t); });
}

void TFenProg::RAZProg() {
  PourChaque<TLotMatiere>(listeMatiere, [](TLotMatiere* l) { l->RAZLot(); });
  PourChaque<TLotTransfert>(listeTransfert, [](TLotTransfert* l) { l->RAZLot(); });
  PourChaque<TLotProd>(listeProd, [](TLotProd* l) { l->RAZLot(); });
}

void TFenProg::InitProg() {
  pLotSelect = nullptr;
  VideListe(listeMatiere);
  VideListe(listeTransfert);
  VideListe(listeProd);
  etat = SELECTION;
  pLotStruct = nullptr;
  nomFichier.clear();
  SetCaptionFrame("Programmation");
  Invalidate(true);
}

void TFenProg::MisAJourTDebut() {
  TListe* listes[3] = {&listeProd, &listeMatiere, &listeTransfert};
  for (TListe* l : listes) PourChaque<TLot>(*l, [](TLot* lot) { lot->InitTDebut(); });
  for (TListe* l : listes) PourChaque<TLot>(*l, [](TLot* lot) { lot->GetTDebut(); });
}

// ---- Creation, modification, deletion ------------------------------------------------------------

void TFenProg::Ajoute(LotStruct* ls) {
  if (!ls) return;
  switch (ls->typeEvent) {
    case EVENT_LOT_FINI:
    case EVENT_LOT_N_FINIES:
      pLotStruct = ls;
      etat = CREATION;
      break;
    case EVENT_INSTANT:
      pLotSelect = ConstruitLot(ls, new TEInstant(ls->instant));
      Invalidate(true);
      break;
    default:
      break;
  }
}

TLot* TFenProg::ConstruitLot(LotStruct* ls, TEvent* ev) {
  TLot* lot = nullptr;
  // A lot without its station or link could neither run nor be saved.
  switch (ls ? ls->typeLot : 0) {
    case LOT_MATIERE:
      if (ls->pEntree) listeMatiere.Append(lot = new TLotMatiere(this, ls, ev));
      break;
    case LOT_PROD:
      if (ls->pPoste) listeProd.Append(lot = new TLotProd(this, ls, ev));
      break;
    case LOT_TRANSFERT:
      if (ls->pTransfert) listeTransfert.Append(lot = new TLotTransfert(this, ls, ev));
      break;
    default:
      break;
  }
  if (!lot) delete ev;
  return lot;
}

int TFenProg::Modifie(TLot* lot, LotStruct* ls, TEvent* nouveau) {
  if (!lot || !ls) {
    delete nouveau;
    return -1;
  }
  TEvent* ancien = lot->GetEvent();
  int r = lot->ModifieLot(ls, nouveau);
  if (r == -1) delete nouveau;
  else delete ancien;
  MisAJourTDebut();
  return r;
}

void TFenProg::SupprimeLien(TListe* liste, TLot* supprime) {
  PourChaque<TLot>(*liste, [supprime](TLot* l) { l->SupprimeLien(supprime); });
}

void TFenProg::SupprimeLotSelect() {
  TLot* sel = pLotSelect;
  if (!sel) return;
  SupprimeLien(&listeProd, sel);
  SupprimeLien(&listeMatiere, sel);
  SupprimeLien(&listeTransfert, sel);
  pLotSelect = nullptr;
  switch (sel->GetTypeLot()) {
    case LOT_MATIERE: listeMatiere.Supprime(sel); break;
    case LOT_PROD: listeProd.Supprime(sel); break;
    case LOT_TRANSFERT: listeTransfert.Supprime(sel); break;
    default: break;
  }
  if (etat == MODIFICATION) etat = SELECTION;
  Invalidate(true);
  MessageSelect();
}

void TFenProg::Suivant() {
  TLot* l = pLotSelect ? pLotSelect->LotSuivant() : nullptr;
  if (!l) {
    MessageBeep(-1);
    return;
  }
  pLotSelect->InvalidateLot();
  pLotSelect = l;
  l->InvalidateLot();
  MessageSelect();
}

void TFenProg::Precedent() {
  TLot* l = pLotSelect ? pLotSelect->LotPrecedent() : nullptr;
  if (!l) {
    MessageBeep(-1);
    return;
  }
  pLotSelect->InvalidateLot();
  pLotSelect = l;
  l->InvalidateLot();
  MessageSelect();
}

void TFenProg::MessageSelect() {
  std::string s;
  if (pLotSelect) {
    char texte[TAILLE_TEXTE_LOT];
    pLotSelect->GetText(texte, sizeof texte);
    s = std::string("Lot sélectionné : ") + texte;
  } else {
    s = "Aucun lot sélectionné";
  }
  if (auto* mere = dynamic_cast<TFenMereProg*>(Parent)) mere->SetText(s.c_str());
}

// ---- Chart geometry ------------------------------------------------------------------------------

int TFenProg::GetYMachine(int numMachine) {
  int nb = pFenMach ? pFenMach->GetNbMachine() : 0;
  for (int i = 0; i < nb; ++i)
    if (pFenMach->GetNumMachine(i) == numMachine) return Y_PREMIERE_LIGNE + PAS_LIGNE * i;
  return 100;
}

int TFenProg::GetYMatiere(TEntree* entree) {
  int y = Y_PREMIERE_LIGNE + PAS_LIGNE * (pFenMach ? pFenMach->GetNbMachine() : 0);
  if (!pListeImage) return 50;
  TNoeud* trouve = Cherche(*pListeImage, [&](TNoeud* n) {
    TImage* im = static_cast<TImage*>(n);
    if (im->GetImageStruct().type != 1) return false;
    if (static_cast<TImage*>(entree) == im) return true;
    y += PAS_LIGNE;
    return false;
  });
  return trouve ? y : 50;
}

TLot* TFenProg::PtInLot(int x, int y) {
  TListe* listes[3] = {&listeProd, &listeMatiere, &listeTransfert};
  for (TListe* l : listes)
    if (TNoeud* n = Cherche(*l, [x, y](TNoeud* n) { return static_cast<TLot*>(n)->PtInLot(x, y) != 0; }))
      return static_cast<TLot*>(n);
  return nullptr;
}

int TFenProg::GetDecalage() const { return Scroller ? Scroller->XPos * Scroller->XUnit : 0; }

TEntree* TFenProg::GetEntree(int rang) const {
  TImage* im = pListeImage ? static_cast<TImage*>(pListeImage->GetPt(rang)) : nullptr;
  return im && im->GetImageStruct().type == 1 ? static_cast<TEntree*>(im) : nullptr;
}

TPoste* TFenProg::GetPoste(int rang) const {
  TImage* im = pListeImage ? static_cast<TImage*>(pListeImage->GetPt(rang)) : nullptr;
  return im && im->GetImageStruct().type == 2 ? static_cast<TPoste*>(im) : nullptr;
}

TTransfert* TFenProg::GetTransfert(int rang) const {
  TNoeud* n = pListeLiaison ? pListeLiaison->GetPt(rang) : nullptr;
  return n ? dynamic_cast<TTransfert*>(static_cast<TLiaison*>(n)) : nullptr;
}

int TFenProg::LiaisonUtilisee(TTransfert* liaison, TLot* sauf) const {
  return Cherche(listeTransfert, [&](TNoeud* n) {
           auto* l = static_cast<TLotTransfert*>(n);
           return l != sauf && l->GetTransfert() == liaison;
         }) != nullptr;
}

// ---- Programme file --------------------------------------------------------------------------------

int TFenProg::EcritProgramme(TFicEcriture& fichier, int idAtelier, const char* signature) {
  int ok = 0;
  // Every station, link and constraint lot must be found again when the file is read.
  auto verifie = [&](TLot* lot) {
    LotStruct ls = lot->GetLotStruct();
    int rang = -1;
    if (ls.typeLot == LOT_MATIERE && pListeImage) rang = pListeImage->GetIndex(ls.pEntree);
    if (ls.typeLot == LOT_PROD && pListeImage) rang = pListeImage->GetIndex(ls.pPoste);
    if (ls.typeLot == LOT_TRANSFERT && pListeLiaison) rang = pListeLiaison->GetIndex(ls.pTransfert);
    EventStruct es = lot->GetEvent() ? lot->GetEvent()->GetEventStruct() : EventStruct{};
    bool lien = es.typeEvent == EVENT_LOT_FINI || es.typeEvent == EVENT_LOT_N_FINIES;
    if (rang < 0 || !lot->GetEvent() || (lien && (!es.pLot || es.pLot->GetNumLot() < 0))) ok = -1;
  };
  fichier.Ecrit(kMagic, sizeof kMagic);
  fichier.Ecrit(signature, std::strlen(signature) + 1);
  fichier.Ecrit16(idAtelier);
  const std::pair<TListe*, int> ordre[3] = {{&listeProd, LOT_PROD}, {&listeMatiere, LOT_MATIERE},
                                            {&listeTransfert, LOT_TRANSFERT}};
  for (auto [liste, type] : ordre)
    PourChaque<TLot>(*liste, [&, type = type](TLot* lot) {
      verifie(lot);
      fichier.Ecrit16(type);
      lot->SauverLot(fichier);
    });
  return ok;
}

int TFenProg::VerifieProgramme(const std::vector<uint8_t>& octets, int idAtelier, const char* signature,
                               std::string& message) const {
  TFicLecture f(octets);
  char magic[sizeof kMagic];
  if (!f.Lit(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    message = kPasUnProgramme;
    return -1;
  }
  const size_t lg = std::strlen(signature) + 1;
  std::vector<char> sig(lg);
  if (!f.Lit(sig.data(), lg) || std::memcmp(sig.data(), signature, lg) != 0) {
    message = kPasUnProgramme;
    return -1;
  }
  int16_t id;
  if (!f.Lit16(id)) {
    message = kEndommage;
    return -1;
  }
  if (id != (int16_t)idAtelier) {
    message = kAutreSimulation;
    return -1;
  }

  // Every record: kind, launch condition, station or link; lot references checked at the end,
  // once the number of lots of each kind is known.
  struct Reference {
    int16_t type, num;
  };
  std::vector<Reference> references;
  int nbLots[4] = {0, 0, 0, 0};
  bool bon = true;
  while (bon && !f.Fin()) {
    int16_t type = 0, taille = 0, typeEvent = 0, mot = 0, rang = 0, drapeau = 0;
    f.Lit16(type);
    f.Lit16(taille);
    f.Lit16(typeEvent);
    if (type < LOT_MATIERE || type > LOT_TRANSFERT) {
      bon = false;
      break;
    }
    Reference ref{};
    switch (typeEvent) {
      case EVENT_INSTANT:
        f.Lit16(mot);
        break;
      case EVENT_LOT_N_FINIES:
        f.Lit16(mot);
        [[fallthrough]];
      case EVENT_LOT_FINI:
        f.Lit16(ref.type);
        f.Lit16(ref.num);
        references.push_back(ref);
        break;
      default:
        bon = false;
        break;
    }
    f.Lit16(rang);
    if (type != LOT_MATIERE) f.Lit16(drapeau);
    // A record cut short, or a station or link that is not there or not of the lot's kind.
    bool designe = type == LOT_MATIERE ? GetEntree(rang) != nullptr
                   : type == LOT_PROD  ? GetPoste(rang) != nullptr
                                       : GetTransfert(rang) != nullptr;
    if (f.Echec() || !designe) bon = false;
    ++nbLots[type];
  }
  for (const Reference& r : references)
    if (r.type < LOT_MATIERE || r.type > LOT_TRANSFERT || r.num < 0 || r.num >= nbLots[r.type]) bon = false;
  if (!bon) {
    message = kEndommage;
    return -1;
  }
  message.clear();
  return 0;
}

int TFenProg::LitProgramme(TFicLecture& fichier, int idAtelier, const char* signature, std::string& message) {
  if (VerifieProgramme(fichier.data, idAtelier, signature, message) != 0) return -1;
  InitProg();
  const size_t entete = sizeof kMagic + std::strlen(signature) + 1 + 2;

  // First pass: the lots, in file order, each appended to its list.
  TFicLecture f1(fichier.data);
  std::vector<uint8_t> saut(entete);
  f1.Lit(saut.data(), entete);
  while (!f1.Fin()) {
    switch (f1.Lit16()) {
      case LOT_MATIERE: listeMatiere.Append(new TLotMatiere(this, f1)); break;
      case LOT_PROD: listeProd.Append(new TLotProd(this, f1)); break;
      case LOT_TRANSFERT: listeTransfert.Append(new TLotTransfert(this, f1)); break;
      default: break;  // not reached: the file has been checked
    }
  }

  // Second pass: now that every lot exists, the lot references are resolved.
  TFicLecture f2(fichier.data);
  f2.Lit(saut.data(), entete);
  TNoeud* position[4] = {nullptr, listeMatiere.Premier(), listeProd.Premier(), listeTransfert.Premier()};
  TListe* listes[4] = {nullptr, &listeMatiere, &listeProd, &listeTransfert};
  while (!f2.Fin()) {
    int type = f2.Lit16();
    if (type < LOT_MATIERE || type > LOT_TRANSFERT || !position[type]) break;
    static_cast<TLot*>(position[type])->MiseAJourEvent(f2);
    position[type] = listes[type]->Suivant(position[type]);
    if (position[type] && listes[type]->IsFin()) position[type] = nullptr;
  }
  MisAJourTDebut();
  message.clear();
  return 0;
}

int TFenProg::Charger_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                           const std::function<bool()>& confirme) {
  TFicLecture fichier;
  if (!fichier.Ouvre(chemin)) {
    message = kInexistant;
    return -1;
  }
  if (VerifieProgramme(fichier.data, idAtelier, signature, message) != 0) return -1;
  const bool ok = confirme ? confirme()
                           : MessageBox(this, "Le programme en cours sera perdu\n", kTitreOuvrirProg, MB_OKCANCEL) != IDCANCEL;
  if (!ok) {
    message.clear();
    return 2;
  }
  if (LitProgramme(fichier, idAtelier, signature, message) != 0) return -1;
  nomFichier = chemin;
  SetCaptionFrame("Programmation  - [" + chemin + "]");
  Invalidate(true);
  // Back to minute 0 with an empty record of manual actions.
  for (TWindow* w = Parent; w; w = w->Parent)
    if (auto* principale = dynamic_cast<TFenPrinc*>(w)) {
      principale->RAZFenPrinc();
      break;
    }
  return 1;
}

int TFenProg::Sauver_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message) {
  std::error_code ec;
  if (std::filesystem::exists(chemin, ec) &&
      MessageBox(this, "Ecraser le fichier ?", kTitreSauverProg, MB_OKCANCEL) == IDCANCEL) {
    message.clear();
    return 2;
  }
  TFicEcriture fichier;
  if (EcritProgramme(fichier, idAtelier, signature) != 0) {
    message = "Ce programme désigne un poste, une liaison ou un lot disparu : fichier non enregistré ";
    return -1;
  }
  std::string erreur;
  if (!fichier.SauveAtomique(chemin, &erreur)) {
    message = "Le fichier programme n'a pas pu être enregistré (" + erreur + ") ";
    return -1;
  }
  nomFichier = chemin;
  SetCaptionFrame("Programmation  - [" + chemin + "]");
  message.clear();
  return 1;
}

// ---- The frame -------------------------------------------------------------------------------------

TFenMereProg::TFenMereProg(TWindow* parent, const char* titre, TFenMach* fenMach, TListeImage* images,
                           TListeLiaison* liaisons)
    : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 512;
  Attr.Y = 300;
  Attr.W = 100;
  Attr.H = 130;
  pFenProg = new TFenProg(this, "Programmation", fenMach, images, liaisons);
}

void TFenMereProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_PROG";
  wc.style |= CS_DBLCLKS;
}

void TFenMereProg::SetText(const char* s) {
  texte = s ? s : "";
  InvalidateRect(RECT{42, 0, GetClientRect().right, 30}, true);
}
