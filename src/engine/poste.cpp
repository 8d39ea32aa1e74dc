/*
 * Runs the three kinds of station through the minute. An operation station goes from launch to
 * setup (reglage), to waiting for pieces (attente), to production; Top1 counts the minute and
 * finishes pieces, then Top2 moves the station to its next state, so Top1 has to come first.
 * Launching a station clears the others on the same machine through the workshop. An entry turns
 * cash into pieces on its output and an exit turns pieces at its input into cash, both through the
 * workshop's treasury. Connection 3 serves as the output, and the lower ones as inputs.
 */
#include "engine/poste.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "engine/atelier.h"
#include "engine/tresor.h"
#include "platform/vue.h"

namespace {

std::string Format(const char* fmt, int v) {
  char texte[32];
  std::snprintf(texte, sizeof texte, fmt, v);
  return texte;
}

// Drawing state that the stations change and give back.
struct EtatDC {
  // Built after the base class has painted; the destructor gives the settings back on every way
  // out, including the early return in TPoste::PaintImage.
  explicit EtatDC(TDC& d)
      : dc(d), font(d.GetFont()), align(d.GetTextAlign()), couleur(d.GetTextColor()), mode(d.GetBkMode()) {}
  ~EtatDC() {
    dc.SelectObject(font);
    dc.SetTextAlign(align);
    dc.SetTextColor(couleur);
    dc.SetBkMode(mode);
  }
  TDC& dc;
  TFont* font;
  unsigned align;
  COLORREF couleur;
  int mode;
};

}  // namespace

TImage* CreeStation(TVue* parent, const ImageStruct& s) {
  switch (s.type) {
    case 1: return new TEntree(parent, s);
    case 2: return new TPoste(parent, s);
    case 3: return new TSortie(parent, s);
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- TPoste

TPoste::TPoste(TVue* parent, ImageStruct s)
    : TImage(parent, s), numMachine(s.numMachine), tpsReglage(s.tpsReglage), tpsProduction(s.tpsProduction) {}

void TPoste::Init(TVue* parent, ImageStruct s, int premiere) {
  TImage::Init(parent, s, premiere);
  numMachine = s.numMachine;
  tpsReglage = s.tpsReglage;
  tpsProduction = s.tpsProduction;
  // A new record leaves the station stopped with no setup: it has to be launched again before Top1
  // counts any time.
  attente = reglage = production = lance = tpsCourant = pieceFinie = 0;
}

ImageStruct TPoste::GetImageStruct() {
  ImageStruct s = TImage::GetImageStruct();
  s.type = 2;
  s.numMachine = numMachine;
  s.tpsReglage = tpsReglage;
  s.tpsProduction = tpsProduction;
  // Only entries and exits carry a price, so the record of an operation station holds 0.
  s.prix = 0;
  return s;
}

void TPoste::Action() {
  LanceProd();
  if (TAtelier* a = Atelier()) a->EnregistreLanceProd(this);
}

// Starts a setup, or only resumes. A station that is waiting or producing still has its machine
// set up, so setting lance is enough: paused after 4 minutes of production, it goes on from 4.
// Otherwise it enters setup and takes the machine from the other stations with the same number.
void TPoste::LanceProd() {
  TAtelier* a = Atelier();
  // Counted even for a mere resume: a station paused in production is Immobile, and the minute's
  // walks find it again only because the number of launches has changed.
  if (a) a->CompteLancement();
  lance = 1;
  if (attente || production) return;
  reglage = 1;
  if (a) a->RAZPoste(numMachine, this);
}

// Only lance is cleared. The state and tpsCourant stay, which is what lets LanceProd resume where
// the station stopped.
void TPoste::Pause() {
  lance = 0;
  if (TAtelier* a = Atelier()) a->Bip(-1);
}

// Loses the setup and the time spent on the current piece, but no input piece, since Top1 takes
// those only when a piece is finished. lance is not touched, so a launched station then reads
// INACTIF.
void TPoste::RAZPoste(int m) {
  if (m != numMachine) return;
  tpsCourant = 0;
  reglage = 0;
  if (production) {
    production = 0;
    InvalidateImage();
  }
  attente = 0;
  InvalidateTemps();
}

// True when each input has at least one piece. Connections that are not inputs are passed over, so
// a station without inputs always passes.
int TPoste::IsPieceEntree() const {
  for (int i = 0; i < 3; ++i)
    if (connexions[i].sens == SENS_ENTREE && connexions[i].n < 1) return 0;
  return 1;
}

// Reading the flag clears it: a second call in the same minute returns 0. Top1 clears it too, so a
// finished piece is reported during its own minute at most.
int TPoste::Is1PieceFinie() {
  if (!pieceFinie) return 0;
  pieceFinie = 0;
  return 1;
}

void TPoste::InvalidateTemps() { InvalideFenetre(RECT{x, y, x + largeur + 1, y + connexions[0].hauteurN + 3}); }

// Counts one minute of setup or production, and finishes a piece when the production time is
// reached. With tpsProduction 3, the first two calls only repaint the time and the third delivers
// the piece. The end of a setup is left to Top2.
void TPoste::Top1() {
  if (lance && (production || reglage)) ++tpsCourant;
  pieceFinie = 0;
  if (!lance || !production) return;
  if (tpsCourant < tpsProduction) {
    InvalidateTemps();
    return;
  }
  pieceFinie = 1;
  AjouteN(&connexions[3], 1);
  // The inputs are used up here, at the end of the work and not at its start: until then the piece
  // being worked still counts at the input, which TTransfert::Transfert(int) allows for.
  for (int i = 0; i < 3; ++i)
    if (connexions[i].sens == SENS_ENTREE) AjouteN(&connexions[i], -1);
  tpsCourant = 0;
  ++nbProduites;
  // With pieces still at every input, production goes on from 0 without a new setup; otherwise the
  // station waits, its machine still set up.
  if (!IsPieceEntree()) {
    production = 0;
    attente = 1;
  }
  InvalidateImage();
}

// Ends the setup, then starts production if the pieces are there. The order lets both happen in
// one call: with tpsReglage 2 and pieces ready, the second minute ends the setup and enters
// production at 0, and the next Top1 counts its first minute.
void TPoste::Top2() {
  if (reglage) {
    if (tpsCourant < tpsReglage) {
      InvalidateTemps();
    } else {
      attente = 1;
      reglage = 0;
      tpsCourant = 0;
      InvalidateImage();
    }
  }
  if (attente && IsPieceEntree()) {
    production = 1;
    attente = 0;
    InvalidateImage();
  }
}

void TPoste::RAZImage() {
  TImage::RAZImage();
  production = reglage = attente = tpsCourant = nbProduites = 0;
}

void TPoste::GetEtatImage(char* n, ConnexionStruct* tab, int* type, int* compteur, CouleurEnum* c, int* etat) {
  TImage::GetEtatImage(n, tab, type, compteur, c, etat);
  // Written after the base call, so that the station's own values are the ones kept.
  if (type) *type = 2;
  if (compteur) *compteur = nbProduites;
  if (etat) *etat = GetEtat();
}

void TPoste::PaintTemps(TDC& dc, int valeur, bool adroite, bool cadre) {
  std::string texte = Format(" %d ", valeur);
  dc.SetBkMode(cadre ? OPAQUE : TRANSPARENT);
  dc.SetTextAlign((adroite ? TA_RIGHT : TA_LEFT) | TA_TOP);
  int tx = adroite ? x + largeur - 1 : x + 1;
  dc.TextOut(tx, y + 1, texte);
  if (!cadre) return;
  SIZE t = dc.GetTextExtent(texte);
  int w = t.cx, h = t.cy;
  if (!adroite) {
    dc.MoveTo(x + 1, y + h + 1);
    dc.LineTo(x + w + 1, y + h + 1);
    dc.LineTo(x + w + 1, y);
    dc.MoveTo(x + 2, y + h + 2);
    dc.LineTo(x + w + 2, y + h + 2);
    dc.LineTo(x + w + 2, y + 1);
  } else {
    // The same shadow, mirrored about the middle of the station.
    int r = x + largeur;
    dc.MoveTo(r - 1, y + h + 1);
    dc.LineTo(r - w - 1, y + h + 1);
    dc.LineTo(r - w - 1, y);
    dc.MoveTo(r - 2, y + h + 2);
    dc.LineTo(r - w - 2, y + h + 2);
    dc.LineTo(r - w - 2, y + 1);
  }
}

void TPoste::PaintImage(TDC& dc, int avecConnexions, int modeProf) {
  TImage::PaintImage(dc, avecConnexions, modeProf);
  EtatDC etat(dc);
  Font.Select(dc, GRAS);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  // Written on the station's colour.
  dc.SetTextColor(CouleurLisible(dc.GetTextColor(), TabCouleur[couleur & 15]));
  dc.TextOut(x + largeur / 2, y + 1, Format(" %d ", numMachine));

  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  dc.SetBkMode(OPAQUE);
  if (modeProf) {
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(x + 1, y + 1, Format(" %d ", tpsReglage));
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(x + largeur - 1, y + 1, Format(" %d ", tpsProduction));
    return;
  }
  // Once the machine is set up, the left figure is the full setup time, unframed, and the right
  // one the running time. During setup the left figure runs, framed, and the right one shows 0.
  const bool regle = attente || production;
  if (reglage) PaintTemps(dc, tpsCourant, false, true);
  else PaintTemps(dc, regle ? tpsReglage : 0, false, false);
  if (regle) PaintTemps(dc, tpsCourant, true, true);
  else PaintTemps(dc, 0, true, false);
}

// ---------------------------------------------------------------- TEntree

TEntree::TEntree(TVue* parent, ImageStruct s) : TImage(parent, s), prix(s.prix), nbAchetes(0) {}

void TEntree::Init(TVue* parent, ImageStruct s, int premiere) {
  TImage::Init(parent, s, premiere);
  prix = s.prix;
}

TTresor* TEntree::Tresor() const { return pAtelier ? pAtelier->GetTresor() : nullptr; }

ImageStruct TEntree::GetImageStruct() {
  ImageStruct s = TImage::GetImageStruct();
  s.type = 1;
  s.numMachine = s.tpsReglage = s.tpsProduction = 0;
  s.prix = prix;
  return s;
}

// Cuts the request down to what the cash pays for. With 1000 in the treasury and a price of 300,
// max is 3, so a request for 5 buys 3. A negative treasury, or a request of zero or less, ends in
// the refusal below.
int TEntree::Achete(int n) {
  // A negative price would pay the buyer: refused like an empty purse. A free piece costs
  // nothing, so every piece asked for can be bought.
  int32_t max = 0;
  TTresor* tresor = Tresor();
  if (tresor && prix > 0) {
    TresorStruct t;
    tresor->GetTresorStruct(t);
    max = t.tresor / prix;
  } else if (tresor && prix == 0) {
    max = n;
  }
  if (n > max) n = (int)max;
  if (n <= 0) {
    if (TAtelier* a = Atelier()) a->Bip(0);
    return 0;
  }
  AjouteN(&connexions[3], n);
  // tresor cannot be null here: without a treasury max stays 0 and the purchase has already been
  // refused.
  tresor->Ajoute(-(int32_t)n * prix);
  nbAchetes = (int16_t)(nbAchetes + n);
  InvalidateImage();
  return n;
}

// The number to buy is the user's: the workshop asks for it, buys and records.
void TEntree::Action() {
  if (TAtelier* a = Atelier()) a->SaisieAchat(this);
}

void TEntree::RAZImage() {
  TImage::RAZImage();
  nbAchetes = 0;
}

void TEntree::GetEtatImage(char* n, ConnexionStruct* tab, int* type, int* compteur, CouleurEnum* c, int* etat) {
  TImage::GetEtatImage(n, tab, type, compteur, c, etat);
  if (type) *type = 1;
  if (compteur) *compteur = nbAchetes;
}

void TEntree::PaintImage(TDC& dc, int avecConnexions, int modeProf) {
  TImage::PaintImage(dc, avecConnexions, modeProf);
  if (!modeProf) return;
  EtatDC etat(dc);
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(x + largeur / 2, y + 1, Format("%d FF", prix));
}

// ---------------------------------------------------------------- TSortie

TSortie::TSortie(TVue* parent, ImageStruct s) : TImage(parent, s), nbVendues(0), prix(s.prix) {}

// A deleted reference exit must not stay the reference.
TSortie::~TSortie() {
  if (pAtelier && pAtelier->GetSortieMax() == this) pAtelier->SetSortieMax(nullptr);
}

TSortie* TSortie::GetSortieMax() const { return pAtelier ? pAtelier->GetSortieMax() : nullptr; }

void TSortie::Init(TVue* parent, ImageStruct s, int premiere) {
  TImage::Init(parent, s, premiere);
  prix = s.prix;
  nbVendues = 0;
}

ImageStruct TSortie::GetImageStruct() {
  ImageStruct s = TImage::GetImageStruct();
  s.type = 3;
  s.numMachine = s.tpsReglage = s.tpsProduction = 0;
  s.prix = prix;
  return s;
}

// Sells what waits at the input, but never lets this exit's total pass that of the reference exit.
// If the reference has sold 10 and this exit 8, 5 waiting pieces give 2 sales and 3 stay for a
// later minute. The reference itself, or any exit when there is none, sells everything.
void TSortie::Top1() {
  int k = connexions[0].n;
  TSortie* pSortieMax = GetSortieMax();
  if (pSortieMax && pSortieMax != this) {
    int plafond = pSortieMax->nbVendues - nbVendues;
    k = plafond <= 0 ? 0 : std::min(k, plafond);
  }
  if (k <= 0) return;
  nbVendues = (int16_t)(nbVendues + k);
  AjouteN(&connexions[0], -k);
  InvalidateImage();
  if (TTresor* t = pAtelier ? pAtelier->GetTresor() : nullptr) t->Ajoute((int32_t)k * prix);
}

void TSortie::RAZImage() {
  TImage::RAZImage();
  nbVendues = 0;
}

// Null wherever the point is: no count of an exit can be picked through this call.
ConnexionStruct* TSortie::PtInN(int px, int py) {
  (void)px;
  (void)py;
  return nullptr;
}

void TSortie::GetEtatImage(char* n, ConnexionStruct* tab, int* type, int* compteur, CouleurEnum* c, int* etat) {
  TImage::GetEtatImage(n, tab, type, compteur, c, etat);
  if (type) *type = 3;
  if (compteur) *compteur = nbVendues;
}

void TSortie::PaintImage(TDC& dc, int avecConnexions, int modeProf) {
  TImage::PaintImage(dc, avecConnexions, modeProf);
  EtatDC etat(dc);
  Font.Select(dc, NORMAL);
  dc.SetBkMode(TRANSPARENT);
  if (modeProf) {
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(x + largeur, y + 1, Format("%d FF", prix));
  }
  dc.SetBkMode(OPAQUE);
  dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  dc.TextOut(x + largeur, connexions[0].y + connexions[0].hauteurN / 2, Format(" %d ", nbVendues));
}
