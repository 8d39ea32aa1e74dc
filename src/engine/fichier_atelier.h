// The simulation file (".kav", signature "KAV 2.0") below the windows: one reader and one writer
// per kind of record, the whole file read into a detached description and checked, and the
// workshop built from a checked description. What the file holds about windows (the six
// placements) is plain data here: the editor applies it and captures it.
//
// Every step costs in proportion to the file: stations are named by rank through an array of
// the stations in rank order, never by a walk of the list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/liaison.h"
#include "platform/fichier.h"
#include "platform/types.h"

class TSortie;
class TVue;
struct TresorStruct;

// Texts of the reader's refusals.
inline constexpr const char* TITRE_OUVRIR = "Ouvrir fichier simulation";
inline constexpr const char* TITRE_ERREUR_OUVRIR = "ERREUR Procédure Trt_Ouvrir";
inline constexpr const char* TEXTE_FICHIER_INEXISTANT = "Fichier inexistant";
inline constexpr const char* TEXTE_PAS_KAV = "Ce fichier n'est pas un fichier KAV ";
inline constexpr const char* TEXTE_PIDEBUT = "Impossible de trouver pIDebut";
inline constexpr const char* TEXTE_PIFIN = "Impossible de trouver pIFin";
inline constexpr const char* TEXTE_INCOMPLET = "Fichier KAV incomplet";

// A message box for the caller to show.
struct MessageFichier {
  std::string texte;
  std::string titre;
  unsigned style = MB_OK;
};

// Sizes on disk.
enum : int {
  TAILLE_SIGNATURE = 8,
  TAILLE_PLACEMENT = 22,
  TAILLE_FICHE_POSTE = 48,
  TAILLE_FICHE_LIAISON = 14,
  TAILLE_FICHIER_VIDE = 156,
};
inline constexpr char SIGNATURE_KAV[TAILLE_SIGNATURE] = "KAV 2.0";

// One station record: its parameters (name in UTF-8, as in memory) and its position.
struct StationFichier {
  ImageStruct image;
  int16_t x = 0, y = 0;
};

// One link record and the raw bytes of its point records, as LitLPtInter reads them.
struct LiaisonFichier {
  FicheLiaisonStruct fiche{};
  std::vector<uint8_t> points;
};

// A whole file, checked. The placements are numbered as the main window keeps its child windows
// and as the messages of a damaged file count them (0 clock, 1 machines, 2 treasury, 3 balance,
// 4 history, 5 programme); the file stores them in another order.
struct DescriptionSimulation {
  int16_t idAtelier = 0;
  WINDOWPLACEMENT placement[6];
  int32_t tresorInit = 0;
  int32_t depenses = 0;
  std::vector<StationFichier> stations;  // rank = index
  int16_t rangSortieMax = -1;
  std::vector<LiaisonFichier> liaisons;
};

// ---------------------------------------------------------------- reading

// Opens for reading (a read-only file is fine); "Fichier inexistant" when there is no such file,
// else the file named with the reason it cannot be read (a folder, a pipe, no permission...).
bool OuvreSimulation(const std::string& chemin, TFicLecture& fichier, MessageFichier& message);

// The records in the file's order, each into the description. false with the message to show
// when the record is not what a simulation file holds; the stations and links are checked
// against the templates, the reference exit and the links against the stations read before.
bool LitEnTeteAtelier(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);
bool LitPlacements(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);
void LitTresor(TFicLecture& fichier, DescriptionSimulation& desc);
bool LitStations(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);
bool LitSortieMax(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);
bool LitLiaisons(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);

// Reads and checks the whole file. false with the message to show when the file is not a
// simulation file, is cut short, names something that does not exist or goes on past its links.
bool LitSimulation(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);

// ---------------------------------------------------------------- building

// The stations of a checked description, on that window, appended to the list with their ranks;
// the reference exit is set from the description. The stations in rank order, for the links.
std::vector<TImage*> ConstruitStations(const DescriptionSimulation& desc, TVue* parent, TListeImage& images);
// The links of a checked description between the stations built for it.
void ConstruitLiaisons(const DescriptionSimulation& desc, TVue* parent, const std::vector<TImage*>& parRang,
                       TListeLiaison& liaisons);

// ---------------------------------------------------------------- writing

// The records in the file's order. EcritStations gives every station its rank (its index in the
// list) and returns the stations in rank order; the reference exit and the links name stations
// through it. EcritLiaisons is false, having written the links before it, at a link whose
// station is not in the list written or whose connection is not one of its station's.
void EcritEnTeteAtelier(TFicEcriture& fichier, int16_t idAtelier);
void EcritPlacements(TFicEcriture& fichier, const WINDOWPLACEMENT (&placement)[6]);
void EcritTresor(TFicEcriture& fichier, const TresorStruct& tresor);
std::vector<TImage*> EcritStations(TFicEcriture& fichier, TListeImage& images);
void EcritSortieMax(TFicEcriture& fichier, const std::vector<TImage*>& parRang, const TSortie* sortieMax);
bool EcritLiaisons(TFicEcriture& fichier, const std::vector<TImage*>& parRang, TListeLiaison& liaisons);

// What follows the placements: the treasury's two parameters, the stations, the reference exit
// (the reference exit of the list's workshop) and the links; false as EcritLiaisons.
bool EcritAtelier(TFicEcriture& fichier, const TresorStruct& tresor, TListeImage& images, TListeLiaison& liaisons);

// The whole file into the buffer, emptied first; false, with the buffer empty, as EcritLiaisons.
bool EcritFichierAtelier(TFicEcriture& fichier, int16_t idAtelier, const WINDOWPLACEMENT (&placement)[6],
                         const TresorStruct& tresor, TListeImage& images, TListeLiaison& liaisons);
