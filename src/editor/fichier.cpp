#include "editor/fichier.h"

#include "platform/ui.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "clock/fentemps.h"
#include "editor/menu.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/window.h"
#include "programme/tfenprog.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"

namespace {

// Slots of TFenPrinc::placement, in the order the file stores them.
constexpr int ORDRE_FICHIER[6] = {2, 0, 3, 1, 4, 5};  // treasury, clock, balance, machines, history, programme

std::string Texte(const char* format, int a, int b = 0, int c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

void Refus(MessageFichier& m, std::string texte, const char* titre = TITRE_OUVRIR,
           unsigned style = MB_OK | MB_ICONEXCLAMATION) {
  m.texte = std::move(texte);
  m.titre = titre;
  m.style = style;
}

// What a station template says of the records made from it.
struct InfoModele {
  int16_t type = 0;
  bool present[4] = {false, false, false, false};
  int16_t dx = 0, dy = 0;  // farthest connection point from the corner
};

bool ChargeInfoModele(int modele, InfoModele& info) {
  ModelePoste m;
  if (modele < 0 || modele > 3 || !LitModelePoste(modele, m)) return false;
  info.type = m.type;
  for (int i = 0; i < 4; ++i) {
    const int16_t px = m.point[i][0], py = m.point[i][1];
    info.present[i] = px != -1;
    if (info.present[i]) {
      if (px > info.dx) info.dx = px;
      if (py > info.dy) info.dy = py;
    }
  }
  return true;
}

bool LitPlacement(TFicLecture& f, WINDOWPLACEMENT& wp) {
  int16_t v[11];
  for (int16_t& x : v) f.Lit16(x);
  wp.length = v[0];
  wp.flags = v[1];
  wp.showCmd = v[2];
  wp.ptMinPosition[0] = v[3];
  wp.ptMinPosition[1] = v[4];
  wp.ptMaxPosition[0] = v[5];
  wp.ptMaxPosition[1] = v[6];
  for (int i = 0; i < 4; ++i) wp.rcNormalPosition[i] = v[7 + i];
  return !f.Echec();
}

void EcritPlacement(TFicEcriture& f, const WINDOWPLACEMENT& wp) {
  f.Ecrit16(wp.length);
  f.Ecrit16(wp.flags);
  f.Ecrit16(wp.showCmd);
  f.Ecrit16(wp.ptMinPosition[0]);
  f.Ecrit16(wp.ptMinPosition[1]);
  f.Ecrit16(wp.ptMaxPosition[0]);
  f.Ecrit16(wp.ptMaxPosition[1]);
  for (int i = 0; i < 4; ++i) f.Ecrit16(wp.rcNormalPosition[i]);
}

// Any size the 16-bit record holds is one we may have written (the machine chart grows with its
// rows); only a rectangle turned inside out is not.
bool PlacementPlausible(const WINDOWPLACEMENT& wp) {
  return wp.rcNormalPosition[2] >= wp.rcNormalPosition[0] && wp.rcNormalPosition[3] >= wp.rcNormalPosition[1];
}


void CopieChemin(TFenPrinc& fen, const std::string& chemin) {
  std::snprintf(fen.nomFichier, sizeof fen.nomFichier, "%s", chemin.c_str());
  char caption[sizeof fen.nomFichier + 16];
  std::snprintf(caption, sizeof caption, CAPTION_FICHIER, fen.nomFichier);
  fen.SetCaption(caption);
}

TImage* NouvelleStation(TFenPrinc& fen, const ImageStruct& s) {
  switch (s.type) {
    case 1: return new TEntree(&fen, s);
    case 2: return new TPoste(&fen, s);
    default: return new TSortie(&fen, s);
  }
}

}  // namespace

bool OuvreSimulation(const std::string& chemin, TFicLecture& fichier, MessageFichier& message) {
  if (fichier.Ouvre(chemin)) return true;
  Refus(message, TEXTE_FICHIER_INEXISTANT);
  return false;
}

bool LitSimulation(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  d = DescriptionSimulation{};
  static const char signature[TAILLE_SIGNATURE] = "KAV 2.0";
  char sig[TAILLE_SIGNATURE];
  if (!f.Lit(sig, sizeof sig) || std::memcmp(sig, signature, sizeof sig) != 0) {
    Refus(m, TEXTE_PAS_KAV);
    return false;
  }
  const auto incomplet = [&m]() {
    Refus(m, TEXTE_INCOMPLET);
    return false;
  };

  f.Lit16(d.idAtelier);
  for (int slot : ORDRE_FICHIER) LitPlacement(f, d.placement[slot]);
  f.Lit32(d.tresorInit);
  f.Lit32(d.depenses);
  int16_t nbStations = 0;
  if (!f.Lit16(nbStations)) return incomplet();
  for (int slot = 0; slot < 6; ++slot)
    if (!PlacementPlausible(d.placement[slot])) {
      Refus(m, Texte("Fichier KAV endommagé : placement de fenêtre %d impossible", slot + 1));
      return false;
    }
  if (nbStations < 0) {
    Refus(m, Texte("Fichier KAV endommagé : nombre de postes %d", nbStations));
    return false;
  }
  // Nothing is allocated for records the file cannot hold.
  if ((size_t)nbStations * TAILLE_FICHE_POSTE > f.Taille() - f.Position()) return incomplet();

  std::vector<InfoModele> modeles;
  d.stations.resize((size_t)nbStations);
  for (int i = 0; i < nbStations; ++i) {
    StationFichier& st = d.stations[(size_t)i];
    ImageStruct& s = st.image;
    char nom[30];
    f.Lit16(s.couleur);
    f.Lit(nom, sizeof nom);
    f.Lit16(s.modele);
    f.Lit16(s.type);
    f.Lit16(s.numMachine);
    f.Lit16(s.tpsReglage);
    f.Lit16(s.tpsProduction);
    f.Lit16(s.prix);
    f.Lit16(st.x);
    if (!f.Lit16(st.y)) return incomplet();
    const int n = i + 1;
    if (std::memchr(nom, 0, sizeof nom) == nullptr) {
      Refus(m, Texte("Fichier KAV endommagé : le nom du poste %d n'a pas de fin", n));
      return false;
    }
    CopieNom(s.nom, Latin1VersUtf8(nom, sizeof nom).c_str());
    if (s.couleur < 0 || s.couleur > 15) {
      Refus(m, Texte("Fichier KAV endommagé : couleur %d du poste %d inconnue", s.couleur, n));
      return false;
    }
    InfoModele info;
    if (!ChargeInfoModele(s.modele, info)) {
      Refus(m, Texte("Fichier KAV endommagé : modèle %d du poste %d inconnu", s.modele, n));
      return false;
    }
    if (s.type < 1 || s.type > 3) {
      Refus(m, Texte("Fichier KAV endommagé : type %d du poste %d inconnu", s.type, n));
      return false;
    }
    if (s.type != info.type) {
      Refus(m, Texte("Fichier KAV endommagé : le type %d du poste %d ne convient pas au modèle %d", s.type, n,
                     s.modele));
      return false;
    }
    // Connection points are 16-bit client coordinates: they must not wrap round.
    if ((int)st.x + info.dx > std::numeric_limits<int16_t>::max() ||
        (int)st.y + info.dy > std::numeric_limits<int16_t>::max()) {
      Refus(m, Texte("Fichier KAV endommagé : position (%d, %d) du poste %d hors de l'atelier", st.x, st.y, n));
      return false;
    }
    modeles.push_back(info);
  }

  if (!f.Lit16(d.rangSortieMax)) return incomplet();
  if (d.rangSortieMax != -1 && (d.rangSortieMax < 0 || d.rangSortieMax >= nbStations ||
                                d.stations[(size_t)d.rangSortieMax].image.type != 3)) {
    Refus(m, Texte("Fichier KAV endommagé : la Sortie Maxi (rang %d) n'est pas une sortie", d.rangSortieMax));
    return false;
  }

  int16_t nbLiaisons = 0;
  if (!f.Lit16(nbLiaisons)) return incomplet();
  if (nbLiaisons < 0) {
    Refus(m, Texte("Fichier KAV endommagé : nombre de liaisons %d", nbLiaisons));
    return false;
  }
  if ((size_t)nbLiaisons * TAILLE_FICHE_LIAISON > f.Taille() - f.Position()) return incomplet();
  d.liaisons.resize((size_t)nbLiaisons);
  for (int i = 0; i < nbLiaisons; ++i) {
    LiaisonFichier& l = d.liaisons[(size_t)i];
    FicheLiaisonStruct& fl = l.fiche;
    f.Lit16(fl.rangDebut);
    f.Lit16(fl.numCDebut);
    f.Lit16(fl.rangFin);
    f.Lit16(fl.numCFin);
    f.Lit16(fl.nbPoints);
    f.Lit16(fl.tpsTransfert);
    if (!f.Lit16(fl.lotTransfert)) return incomplet();
    const int n = i + 1;
    if (fl.rangDebut < 0 || fl.rangDebut >= nbStations) {
      Refus(m, TEXTE_PIDEBUT, TITRE_ERREUR_OUVRIR, MB_OK);
      return false;
    }
    if (fl.rangFin < 0 || fl.rangFin >= nbStations) {
      Refus(m, TEXTE_PIFIN, TITRE_ERREUR_OUVRIR, MB_OK);
      return false;
    }
    // A link always leaves a station by its output and reaches another by one of its inputs.
    if (fl.numCDebut != 3 || !modeles[(size_t)fl.rangDebut].present[3]) {
      Refus(m, Texte("Fichier KAV endommagé : la liaison %d part de la connexion %d, qui n'est pas une sortie", n,
                     fl.numCDebut));
      return false;
    }
    if (fl.numCFin < 0 || fl.numCFin > 2 || !modeles[(size_t)fl.rangFin].present[fl.numCFin]) {
      Refus(m, Texte("Fichier KAV endommagé : la liaison %d arrive à la connexion %d, qui n'est pas une entrée", n,
                     fl.numCFin));
      return false;
    }
    if (fl.nbPoints < 0) {
      Refus(m, Texte("Fichier KAV endommagé : la liaison %d a %d points", n, fl.nbPoints));
      return false;
    }
    l.points.resize((size_t)fl.nbPoints * TAILLE_FICHE_POINT);
    if (!l.points.empty() && !f.Lit(l.points.data(), l.points.size())) return incomplet();
  }
  if (!f.Fin()) {
    Refus(m, "Fichier KAV endommagé : données inconnues après la dernière liaison");
    return false;
  }
  return true;
}

void AppliqueSimulation(TFenPrinc& fen, const DescriptionSimulation& d, const std::string& chemin) {
  CopieChemin(fen, chemin);
  fen.idAtelier = d.idAtelier;

  fen.RAZFenPrinc();
  // The editor's selections point into the workshop that goes.
  fen.pImageSel = nullptr;
  fen.pLiaisonSel = nullptr;
  fen.pConnexionSel = nullptr;
  fen.pPointSel = nullptr;
  // Lots refer to stations and links (a transfer lot gives its link back when it goes), so the
  // programme is cleared before them.
  if (fen.pFenProg) fen.pFenProg->InitProg();
  fen.listeImage.Vide();
  fen.listeLiaison.Vide();
  if (fen.pFenMereBilan) fen.pFenMereBilan->VideListe();

  for (int slot = 0; slot < 6; ++slot) fen.placement[slot] = d.placement[slot];
  fen.Mosaique();

  TresorStruct tresor{};
  tresor.tresorInit = d.tresorInit;
  tresor.depenses = d.depenses;
  fen.tresor.SetTresorStruct(tresor);
  fen.tresor.RAZTresor();
  // The history starts again from the new initial treasury.
  fen.histo.RAZHisto();

  int rang = 0;
  for (const StationFichier& st : d.stations) {
    TImage* im = NouvelleStation(fen, st.image);
    im->SetImageXY(st.x, st.y);
    fen.listeImage.Append(im);
    im->SetRang(rang++);
  }

  fen.simulation.SetSortieMax(nullptr);
  if (d.rangSortieMax != -1)
    fen.simulation.SetSortieMax(static_cast<TSortie*>(fen.listeImage.GetPImage(d.rangSortieMax)));

  fen.DimensionneFenMach();

  for (const LiaisonFichier& l : d.liaisons) {
    TImage* debut = fen.listeImage.GetPImage(l.fiche.rangDebut);
    TImage* fin = fen.listeImage.GetPImage(l.fiche.rangFin);
    auto* t = new TTransfert(&fen, debut, debut->GetPConnexion(l.fiche.numCDebut), fin,
                             fin->GetPConnexion(l.fiche.numCFin));
    fen.listeLiaison.Append(t);
    t->SetTempsTransfert(l.fiche.tpsTransfert);
    t->SetLotTransfert(l.fiche.lotTransfert);
    TFicLecture points(l.points);
    t->LitLPtInter(points, l.fiche.nbPoints);
  }

  fen.etat = 0;
  fen.Invalidate(true);
  fen.RetientAtelier();
}

int ChargeSimulation(TFenPrinc& fen, const std::string& chemin, const std::function<bool()>& confirme,
                     MessageFichier& message) {
  TFicLecture fichier;
  DescriptionSimulation desc;
  if (!OuvreSimulation(chemin, fichier, message) || !LitSimulation(fichier, desc, message)) return 0;
  if (confirme && !confirme()) return 2;
  AppliqueSimulation(fen, desc, chemin);
  return 1;
}

namespace {

// What follows the placements: the treasury's parameters, the stations, the reference exit and
// the links. false when a link names something outside the workshop.
bool EcritAtelier(TFenPrinc& fen, TFicEcriture& f) {
  TresorStruct tresor{};
  fen.tresor.GetTresorStruct(tresor);
  f.Ecrit32(tresor.tresorInit);
  f.Ecrit32(tresor.depenses);

  TSortie* sortieMax = fen.simulation.GetSortieMax();
  int rangMax = -1;
  TListeImage& images = fen.listeImage;
  f.Ecrit16(images.nbNoeud());
  int i = 0;
  for (TNoeud* n = images.Premier(); n && n != images.FinMarqueur(); n = n->pSuivant, ++i) {
    TImage* im = static_cast<TImage*>(n);
    const ImageStruct s = im->GetImageStruct();
    const POINT p = im->GetImageXY();
    im->SetRang(i);
    char nom[30] = {};
    const std::string latin1 = Utf8VersLatin1(s.nom);
    std::memcpy(nom, latin1.data(), latin1.size() < 29 ? latin1.size() : 29);
    f.Ecrit16(s.couleur);
    f.Ecrit(nom, sizeof nom);
    f.Ecrit16(s.modele);
    f.Ecrit16(s.type);
    f.Ecrit16(s.numMachine);
    f.Ecrit16(s.tpsReglage);
    f.Ecrit16(s.tpsProduction);
    f.Ecrit16(s.prix);
    f.Ecrit16(p.x);
    f.Ecrit16(p.y);
    if (im == sortieMax) rangMax = i;
  }
  f.Ecrit16(rangMax);

  TListeLiaison& liaisons = fen.listeLiaison;
  f.Ecrit16(liaisons.nbNoeud());
  for (TNoeud* n = liaisons.Premier(); n && n != liaisons.FinMarqueur(); n = n->pSuivant) {
    TLiaison* l = static_cast<TLiaison*>(n);
    TImage *debut = nullptr, *fin = nullptr;
    l->GetPtImage(&debut, &fin);
    // A rank is only meaningful for a station written above.
    if (images.GetIndex(debut) < 0 || images.GetIndex(fin) < 0) return false;
    const FicheLiaisonStruct fl = l->GetFicheLiaison();
    if (fl.numCDebut < 0 || fl.numCFin < 0) return false;
    f.Ecrit16(fl.rangDebut);
    f.Ecrit16(fl.numCDebut);
    f.Ecrit16(fl.rangFin);
    f.Ecrit16(fl.numCFin);
    f.Ecrit16(fl.nbPoints);
    f.Ecrit16(fl.tpsTransfert);
    f.Ecrit16(fl.lotTransfert);
    l->SauveLPtInter(f);
  }
  return true;
}

}  // namespace

bool EcritSimulation(TFenPrinc& fen, TFicEcriture& f) {
  f.data.clear();
  f.Ecrit(fen.signature, TAILLE_SIGNATURE);
  f.Ecrit16(fen.idAtelier);
  fen.SauveFenetres();
  for (int slot : ORDRE_FICHIER) EcritPlacement(f, fen.placement[slot]);
  if (EcritAtelier(fen, f)) return true;
  f.data.clear();
  return false;
}

std::vector<uint8_t> ContenuAtelier(TFenPrinc& fen) {
  TFicEcriture f;
  f.Ecrit16(fen.idAtelier);
  // A link to a vanished station leaves what was written before it: still a content.
  EcritAtelier(fen, f);
  return std::move(f.data);
}

std::string TexteEchecEnregistrement(const std::string& chemin, const std::string& raison) {
  return "Impossible d'enregistrer le fichier " + chemin + " : " + raison;
}

bool RefuseEnregistrement(const std::string& chemin, MessageFichier& message) {
  const std::string raison = RefusEcriture(chemin);
  if (raison.empty()) return false;
  Refus(message, TexteEchecEnregistrement(chemin, raison), TITRE_ENREGISTRER);
  return true;
}

bool SauveSimulation(TFenPrinc& fen, const std::string& chemin, MessageFichier& message) {
  TFicEcriture fichier;
  if (!EcritSimulation(fen, fichier)) {
    Refus(message, "L'atelier contient une liaison vers un poste disparu : fichier non enregistré",
          TITRE_ENREGISTRER);
    return false;
  }
  std::string raison;
  if (!fichier.SauveAtomique(chemin, &raison)) {
    Refus(message, TexteEchecEnregistrement(chemin, raison), TITRE_ENREGISTRER);
    return false;
  }
  CopieChemin(fen, chemin);
  fen.RetientAtelier();
  return true;
}

int GetNomFic(TWindow* owner, int kind, std::string& chemin, const char* caption, std::string& titre,
              const char* filtres) {
  TFileFilter f;
  std::string liste = filtres ? filtres : "";
  if (!liste.empty()) {
    const char sep = liste.back();
    std::vector<std::string> morceaux;
    size_t debut = 0;
    for (size_t i = 0; i < liste.size(); ++i)
      if (liste[i] == sep) {
        morceaux.push_back(liste.substr(debut, i - debut));
        debut = i + 1;
      }
    for (size_t i = 0; i + 1 < morceaux.size(); i += 2) {
      if (i == 0) {
        f.description = morceaux[0];
        f.pattern = morceaux[1];
      } else {
        f.autres.emplace_back(morceaux[i], morceaux[i + 1]);
      }
    }
  }
  // The name field starts with the remembered title, the pattern "*.kav" at first.
  std::string depart = titre;
  if (!Ui().GetFileName(owner, kind == 2, caption, f, depart)) return 2;
  chemin = depart;
  const size_t barre = chemin.find_last_of('/');
  // A file saved under a bare name gets the extension of its kind ("*.kav" gives .kav), which the
  // open dialog's pattern then shows; a name with an extension is kept as typed.
  const size_t debutNom = barre == std::string::npos ? 0 : barre + 1;
  const std::string& motif = f.pattern;
  if (kind == 2 && motif.size() > 2 && motif.compare(0, 2, "*.") == 0 && motif.find('*', 1) == std::string::npos &&
      debutNom < chemin.size() && chemin.find('.', debutNom + 1) == std::string::npos)
    chemin += motif.substr(1);
  titre = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  return 1;
}
