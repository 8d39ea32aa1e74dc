/*
 * Translates a workshop between its KAV byte stream and memory, in both directions. Reading fills
 * a DescriptionSimulation and checks it on the way without touching a live station; the Construit
 * functions then turn an accepted description into stations and links, relying on those checks.
 * The file names a station by its rank, so stations are built or written before anything that
 * refers to them, and the parRang vector they return resolves the link ends and the reference
 * exit. Each reading function and its writing counterpart must keep the same field order and
 * widths.
 */
#include "engine/fichier_atelier.h"

#include "engine/atelier.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"

namespace {

// Slots of DescriptionSimulation::placement, in the order the file stores them.
constexpr int ORDRE_FICHIER[6] = {2, 0, 3, 1, 4, 5};  // treasury, clock, balance, machines, history, programme

// Formats that use fewer than three numbers leave the others unread. A text longer than 159 bytes
// is cut to fit the buffer.
std::string Texte(const char* format, int a, int b = 0, int c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

// The result is false in every case, so a reading function can fill the message and give up in one
// return statement.
bool Refus(MessageFichier& m, std::string texte, const char* titre = TITRE_OUVRIR,
           unsigned style = MB_OK | MB_ICONEXCLAMATION) {
  m.texte = std::move(texte);
  m.titre = titre;
  m.style = style;
  return false;
}

bool Incomplet(MessageFichier& m) { return Refus(m, TEXTE_INCOMPLET); }

// What a station template says of the records made from it.
struct InfoModele {
  // Stays false when the template could not be read; Get then returns null and LitStations refuses
  // the stations that use it.
  bool charge = false;
  int16_t type = 0;
  // Indexed by connection number: 0 to 2 are the inputs, 3 is the output.
  bool present[4] = {false, false, false, false};
  // LitStations adds these to the station's position. With dx at 10, a station at x = 32760 would
  // have a point at 32770, past the 16-bit limit of 32767, and is refused.
  int16_t dx = 0, dy = 0;  // farthest connection point from the corner
};

// The four templates, read once for a whole file; a number outside 0..3 has none.
class TInfosModeles {
 public:
  TInfosModeles() {
    for (int modele = 0; modele < 4; ++modele) {
      ModelePoste m;
      InfoModele& info = infos[modele];
      if (!LitModelePoste(modele, m)) continue;
      info.charge = true;
      info.type = m.type;
      for (int i = 0; i < 4; ++i) {
        const int16_t px = m.point[i][0], py = m.point[i][1];
        // An x of -1 marks a connection the template does not have; its coordinates must not count
        // in dx and dy.
        info.present[i] = px != -1;
        if (info.present[i]) {
          if (px > info.dx) info.dx = px;
          if (py > info.dy) info.dy = py;
        }
      }
    }
  }
  // The pointer leads into this object and is valid only as long as it lives.
  const InfoModele* Get(int modele) const {
    return modele >= 0 && modele < 4 && infos[modele].charge ? &infos[modele] : nullptr;
  }

 private:
  InfoModele infos[4];
};

bool LitPlacement(TFicLecture& f, WINDOWPLACEMENT& wp) {
  // The eleven values are read in one go, in the order EcritPlacement writes them, and failure is
  // looked at once, at the end.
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
  // Equal edges pass: an empty rectangle is accepted.
  return wp.rcNormalPosition[2] >= wp.rcNormalPosition[0] && wp.rcNormalPosition[3] >= wp.rcNormalPosition[1];
}

// What comes before the station records: the placements, the treasury and the station count.
constexpr size_t TAILLE_AVANT_POSTES = 6 * TAILLE_PLACEMENT + 4 + 4 + 2;

}  // namespace

// ---------------------------------------------------------------- reading

bool OuvreSimulation(const std::string& chemin, TFicLecture& fichier, MessageFichier& message) {
  // A file that is not there and one that cannot be read get different messages, the second with
  // its reason.
  if (fichier.Ouvre(chemin)) return true;
  return Refus(message,
               fichier.Absent() ? TEXTE_FICHIER_INEXISTANT : TexteLectureImpossible(chemin, fichier.Raison()));
}

// A file shorter than the signature gets the same answer as one with another signature. The read
// of idAtelier is not tested here; LitSimulation checks the remaining length just after.
bool LitEnTeteAtelier(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  char sig[TAILLE_SIGNATURE];
  if (!f.Lit(sig, sizeof sig) || std::memcmp(sig, SIGNATURE_KAV, sizeof sig) != 0) return Refus(m, TEXTE_PAS_KAV);
  f.Lit16(d.idAtelier);
  return true;
}

// The results of the six reads are not looked at, so the caller must first make sure that the
// bytes are there, as LitSimulation does with TAILLE_AVANT_POSTES.
bool LitPlacements(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  for (int slot : ORDRE_FICHIER) LitPlacement(f, d.placement[slot]);
  // Checked in slot order, not file order: the number in the message is the slot plus one. The
  // first placement stored goes to slot 2 and is reported as number 3.
  for (int slot = 0; slot < 6; ++slot)
    if (!PlacementPlausible(d.placement[slot]))
      return Refus(m, Texte("Fichier KAV endommagé : placement de fenêtre %d impossible", slot + 1));
  return true;
}

void LitTresor(TFicLecture& f, DescriptionSimulation& d) {
  f.Lit32(d.tresorInit);
  f.Lit32(d.depenses);
}

bool LitStations(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  int16_t nbStations = 0;
  if (!f.Lit16(nbStations)) return Incomplet(m);
  if (nbStations < 0) return Refus(m, Texte("Fichier KAV endommagé : nombre de postes %d", nbStations));
  // Nothing is allocated for records the file cannot hold.
  if ((size_t)nbStations * TAILLE_FICHE_POSTE > f.Taille() - f.Position()) return Incomplet(m);

  // Built once, after the count is accepted, so that the templates are not read again for every
  // station.
  const TInfosModeles modeles;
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
    if (!f.Lit16(st.y)) return Incomplet(m);
    // Messages count stations from 1, whereas ranks in the file count from 0.
    const int n = i + 1;
    if (std::memchr(nom, 0, sizeof nom) == nullptr)
      return Refus(m, Texte("Fichier KAV endommagé : le nom du poste %d n'a pas de fin", n));
    // Converted only once a terminator is known to be there. The file holds Latin-1 and memory
    // UTF-8, where an accented letter takes two bytes instead of one.
    CopieNom(s.nom, Latin1VersUtf8(nom, sizeof nom).c_str());
    if (s.couleur < 0 || s.couleur > 15)
      return Refus(m, Texte("Fichier KAV endommagé : couleur %d du poste %d inconnue", s.couleur, n));
    // The template is looked up before the type is examined, since the comparison below needs its
    // type.
    const InfoModele* info = modeles.Get(s.modele);
    if (!info) return Refus(m, Texte("Fichier KAV endommagé : modèle %d du poste %d inconnu", s.modele, n));
    if (s.type < 1 || s.type > 3)
      return Refus(m, Texte("Fichier KAV endommagé : type %d du poste %d inconnu", s.type, n));
    // A type that is valid in itself is still refused when it disagrees with the template: later
    // code relies on both describing the same kind of station.
    if (s.type != info->type)
      return Refus(m, Texte("Fichier KAV endommagé : le type %d du poste %d ne convient pas au modèle %d", s.type, n,
                            s.modele));
    // Connection points are 16-bit client coordinates: they must not wrap round.
    if ((int)st.x + info->dx > std::numeric_limits<int16_t>::max() ||
        (int)st.y + info->dy > std::numeric_limits<int16_t>::max())
      return Refus(m,
                   Texte("Fichier KAV endommagé : position (%d, %d) du poste %d hors de l'atelier", st.x, st.y, n));
  }
  return true;
}

bool LitSortieMax(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  if (!f.Lit16(d.rangSortieMax)) return Incomplet(m);
  const int16_t r = d.rangSortieMax;
  // -1 means no reference exit. The type 3 test is what ConstruitStations relies on when it casts
  // the station to TSortie. With 5 stations, rank 5 is refused because the last one is 4.
  if (r != -1 && (r < 0 || (size_t)r >= d.stations.size() || d.stations[(size_t)r].image.type != 3))
    return Refus(m, Texte("Fichier KAV endommagé : la Sortie Maxi (rang %d) n'est pas une sortie", r));
  return true;
}

bool LitLiaisons(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  int16_t nbLiaisons = 0;
  if (!f.Lit16(nbLiaisons)) return Incomplet(m);
  if (nbLiaisons < 0) return Refus(m, Texte("Fichier KAV endommagé : nombre de liaisons %d", nbLiaisons));
  // Only the fixed part of each record is counted here; the points that follow it have a variable
  // length and are tested by their own read.
  if ((size_t)nbLiaisons * TAILLE_FICHE_LIAISON > f.Taille() - f.Position()) return Incomplet(m);
  // The stations read have their template: every one is among these.
  const TInfosModeles modeles;
  const int nbStations = (int)d.stations.size();
  // Tests neither the rank nor the template: callers must have checked that rang is within the
  // stations and numC within 0 to 3.
  auto connexion = [&](int rang, int numC) {
    return modeles.Get(d.stations[(size_t)rang].image.modele)->present[numC];
  };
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
    if (!f.Lit16(fl.lotTransfert)) return Incomplet(m);
    const int n = i + 1;
    // Both ranks are checked before any call to connexion, which indexes the stations with them.
    if (fl.rangDebut < 0 || fl.rangDebut >= nbStations) return Refus(m, TEXTE_PIDEBUT, TITRE_ERREUR_OUVRIR, MB_OK);
    if (fl.rangFin < 0 || fl.rangFin >= nbStations) return Refus(m, TEXTE_PIFIN, TITRE_ERREUR_OUVRIR, MB_OK);
    // A link always leaves a station by its output and reaches another by one of its inputs.
    if (fl.numCDebut != 3 || !connexion(fl.rangDebut, 3))
      return Refus(m, Texte("Fichier KAV endommagé : la liaison %d part de la connexion %d, qui n'est pas une sortie",
                            n, fl.numCDebut));
    // The range test comes first, so that connexion is never given a number outside its table. An
    // input number that is valid in itself is refused when the station's template lacks it.
    if (fl.numCFin < 0 || fl.numCFin > 2 || !connexion(fl.rangFin, fl.numCFin))
      return Refus(
          m, Texte("Fichier KAV endommagé : la liaison %d arrive à la connexion %d, qui n'est pas une entrée", n,
                   fl.numCFin));
    if (fl.nbPoints < 0) return Refus(m, Texte("Fichier KAV endommagé : la liaison %d a %d points", n, fl.nbPoints));
    // The points stay as raw bytes until ConstruitLiaisons has the link decode them. A link
    // without points is valid and reads nothing.
    l.points.resize((size_t)fl.nbPoints * TAILLE_FICHE_POINT);
    if (!l.points.empty() && !f.Lit(l.points.data(), l.points.size())) return Incomplet(m);
  }
  return true;
}

bool LitSimulation(TFicLecture& f, DescriptionSimulation& d, MessageFichier& m) {
  // Clears what an earlier read left. After a refusal, d holds whatever was read up to that point
  // and must not be built.
  d = DescriptionSimulation{};
  if (!LitEnTeteAtelier(f, d, m)) return false;
  // A file cut short before its first station says so, whatever it holds up to there.
  if (f.Taille() - f.Position() < TAILLE_AVANT_POSTES) return Incomplet(m);
  if (!LitPlacements(f, d, m)) return false;
  LitTresor(f, d);
  if (!LitStations(f, d, m) || !LitSortieMax(f, d, m) || !LitLiaisons(f, d, m)) return false;
  // The file must end exactly after the last link: extra bytes are refused, not ignored.
  if (!f.Fin()) return Refus(m, "Fichier KAV endommagé : données inconnues après la dernière liaison");
  return true;
}

// ---------------------------------------------------------------- building

std::vector<TImage*> ConstruitStations(const DescriptionSimulation& d, TVue* parent, TListeImage& images) {
  std::vector<TImage*> parRang;
  parRang.reserve(d.stations.size());
  for (const StationFichier& st : d.stations) {
    TImage* im = CreeStation(parent, st.image);
    im->SetImageXY(st.x, st.y);
    images.Append(im);
    // Ranks start at 0 for this description, whatever the list already held.
    im->SetRang((int)parRang.size());
    parRang.push_back(im);
  }
  // The reference exit is the workshop's whose list takes the stations.
  if (TAtelier* a = images.GetAtelier())
    a->SetSortieMax(d.rangSortieMax != -1 ? static_cast<TSortie*>(parRang[(size_t)d.rangSortieMax]) : nullptr);
  return parRang;
}

// Needs the parRang that ConstruitStations returned for the same description: the ranks index it
// without a test, having been checked when the links were read.
void ConstruitLiaisons(const DescriptionSimulation& d, TVue* parent, const std::vector<TImage*>& parRang,
                       TListeLiaison& liaisons) {
  for (const LiaisonFichier& l : d.liaisons) {
    TImage* debut = parRang[(size_t)l.fiche.rangDebut];
    TImage* fin = parRang[(size_t)l.fiche.rangFin];
    auto* t = new TTransfert(parent, debut, debut->GetPConnexion(l.fiche.numCDebut), fin,
                             fin->GetPConnexion(l.fiche.numCFin));
    liaisons.Append(t);
    t->SetTempsTransfert(l.fiche.tpsTransfert);
    t->SetLotTransfert(l.fiche.lotTransfert);
    // A reader over the link's own bytes lets the link decode its points as if from a file;
    // nbPoints tells it how many there are.
    TFicLecture points(l.points);
    t->LitLPtInter(points, l.fiche.nbPoints);
  }
}

// ---------------------------------------------------------------- writing

void EcritEnTeteAtelier(TFicEcriture& f, int16_t idAtelier) {
  f.Ecrit(SIGNATURE_KAV, TAILLE_SIGNATURE);
  f.Ecrit16(idAtelier);
}

// Uses the same table as LitPlacements, so a placement comes back to its slot: slot 2 is written
// first and read first into slot 2.
void EcritPlacements(TFicEcriture& f, const WINDOWPLACEMENT (&placement)[6]) {
  for (int slot : ORDRE_FICHIER) EcritPlacement(f, placement[slot]);
}

// Two 32-bit values, in the order LitTresor reads them; no other part of the treasury is stored.
void EcritTresor(TFicEcriture& f, const TresorStruct& tresor) {
  f.Ecrit32(tresor.tresorInit);
  f.Ecrit32(tresor.depenses);
}

// Besides writing, this gives every station its rank in the list. EcritSortieMax and EcritLiaisons
// depend on those ranks, so they must come after it and receive the vector it returns.
std::vector<TImage*> EcritStations(TFicEcriture& f, TListeImage& images) {
  std::vector<TImage*> parRang;
  parRang.reserve((size_t)images.nbNoeud());
  f.Ecrit16(images.nbNoeud());
  PourChaque<TImage>(images, [&](TImage* im) {
    const ImageStruct s = im->GetImageStruct();
    const POINT p = im->GetImageXY();
    im->SetRang((int)parRang.size());
    parRang.push_back(im);
    char nom[30] = {};
    const std::string latin1 = Utf8VersLatin1(s.nom);
    // At most 29 bytes are copied into a zeroed buffer, so the terminator that LitStations demands
    // is always there. A name of 35 Latin-1 characters loses its last 6.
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
  });
  return parRang;
}

namespace {

// Whether the station is the one written with that rank.
bool EstEcrite(const std::vector<TImage*>& parRang, const TImage* im) {
  // The rank alone proves nothing: a station outside this list may carry a rank from elsewhere.
  // With rank 2, it must also be the very object held at parRang[2].
  if (!im) return false;
  const int r = im->GetRang();
  return r >= 0 && (size_t)r < parRang.size() && parRang[(size_t)r] == im;
}

}  // namespace

void EcritSortieMax(TFicEcriture& f, const std::vector<TImage*>& parRang, const TSortie* sortieMax) {
  // A reference exit that was not among the stations written is stored as -1, which reads back as
  // none.
  f.Ecrit16(EstEcrite(parRang, sortieMax) ? sortieMax->GetRang() : -1);
}

bool EcritLiaisons(TFicEcriture& f, const std::vector<TImage*>& parRang, TListeLiaison& liaisons) {
  f.Ecrit16(liaisons.nbNoeud());
  // Returning true from the walk stops it and makes the whole function fail. The count and perhaps
  // some links are already in f by then, so the caller must discard its content.
  return !Cherche(liaisons, [&](TNoeud* n) {
    TLiaison* l = static_cast<TLiaison*>(n);
    TImage *debut = nullptr, *fin = nullptr;
    l->GetPtImage(&debut, &fin);
    // A rank is only meaningful for a station written above.
    if (!EstEcrite(parRang, debut) || !EstEcrite(parRang, fin)) return true;
    const FicheLiaisonStruct fl = l->GetFicheLiaison();
    if (fl.numCDebut < 0 || fl.numCFin < 0) return true;
    f.Ecrit16(fl.rangDebut);
    f.Ecrit16(fl.numCDebut);
    f.Ecrit16(fl.rangFin);
    f.Ecrit16(fl.numCFin);
    f.Ecrit16(fl.nbPoints);
    f.Ecrit16(fl.tpsTransfert);
    f.Ecrit16(fl.lotTransfert);
    // The points come right after their record, where LitLiaisons expects them.
    l->SauveLPtInter(f);
    return false;
  });
}

// Writes the workshop without signature or placements. On false, f is left with a partial content,
// which EcritFichierAtelier clears.
bool EcritAtelier(TFicEcriture& f, const TresorStruct& tresor, TListeImage& images, TListeLiaison& liaisons) {
  EcritTresor(f, tresor);
  const std::vector<TImage*> parRang = EcritStations(f, images);
  EcritSortieMax(f, parRang, images.GetAtelier() ? images.GetAtelier()->GetSortieMax() : nullptr);
  return EcritLiaisons(f, parRang, liaisons);
}

bool EcritFichierAtelier(TFicEcriture& f, int16_t idAtelier, const WINDOWPLACEMENT (&placement)[6],
                         const TresorStruct& tresor, TListeImage& images, TListeLiaison& liaisons) {
  // Whatever f held is dropped. On return it holds either a whole file or, on failure, nothing, so
  // half a workshop is not left for the caller to save.
  f.data.clear();
  EcritEnTeteAtelier(f, idAtelier);
  EcritPlacements(f, placement);
  if (EcritAtelier(f, tresor, images, liaisons)) return true;
  f.data.clear();
  return false;
}
