// The simulation file (".kav", signature "KAV 2.0"): one workshop as the teacher built it.
//
// Loading reads and checks the whole file into a detached description first; only a file found
// good in every byte replaces the workshop in memory. A refused file leaves the workshop, the
// caption and nomFichier as they were. What command 30 does once its file is chosen:
//   TFicLecture f;  DescriptionSimulation d;  MessageFichier m;
//   OuvreSimulation(chemin, f, m) && LitSimulation(f, d, m)   -- else show m
//   ask TEXTE_CONFIRME_CHARGEMENT / TITRE_OUVRIR (OK, Cancel)  -- Cancel: nothing changes
//   AppliqueSimulation(fen, d, chemin)
// ChargeSimulation does exactly this with a question given by the caller.
//
// Saving builds the whole file in memory, then writes it atomically: a failed save keeps the
// previous file, nomFichier and the caption.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/liaison.h"
#include "engine/image.h"
#include "platform/fichier.h"
#include "platform/types.h"

class TFenPrinc;

// Texts of the two commands' boxes.
inline constexpr const char* TITRE_OUVRIR = "Ouvrir fichier simulation";
inline constexpr const char* TITRE_ENREGISTRER = "Enregistrer fichier simulation";
inline constexpr const char* TITRE_ERREUR_OUVRIR = "ERREUR Procédure Trt_Ouvrir";
inline constexpr const char* TEXTE_FICHIER_INEXISTANT = "Fichier inexistant";
inline constexpr const char* TEXTE_PAS_KAV = "Ce fichier n'est pas un fichier KAV ";
inline constexpr const char* TEXTE_CONFIRME_CHARGEMENT = "L'application en cours sera perdue";
inline constexpr const char* TEXTE_ECRASER = "Ecraser le fichier ?";
inline constexpr const char* TEXTE_PIDEBUT = "Impossible de trouver pIDebut";
inline constexpr const char* TEXTE_PIFIN = "Impossible de trouver pIFin";
inline constexpr const char* TEXTE_INCOMPLET = "Fichier KAV incomplet";
inline constexpr const char* CAPTION_FICHIER = "V.U.Z. - [%s]";
// Dialog captions and filter of GetNomFic.
inline constexpr const char* TITRE_DLG_OUVRIR = "Ouvrir un fichier de simulation";
inline constexpr const char* TITRE_DLG_SAUVER = "Sauver un fichier de simulation";
inline constexpr const char* FILTRE_KAV = "Fichiers KAV(*.KAV)|*.kav|Tous(*.*)|*.*|";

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

// A whole file, checked. Placements are in the main window's slot order
// (0 clock, 1 machines, 2 treasury, 3 balance, 4 history, 5 programme).
struct DescriptionSimulation {
  int16_t idAtelier = 0;
  WINDOWPLACEMENT placement[6];
  int32_t tresorInit = 0;
  int32_t depenses = 0;
  std::vector<StationFichier> stations;  // rank = index
  int16_t rangSortieMax = -1;
  std::vector<LiaisonFichier> liaisons;
};

// Opens for reading (a read-only file is fine); "Fichier inexistant" when it cannot be read.
bool OuvreSimulation(const std::string& chemin, TFicLecture& fichier, MessageFichier& message);

// Reads and checks the whole file. false with the message to show when the file is not a
// simulation file, is cut short, or names something that does not exist.
bool LitSimulation(TFicLecture& fichier, DescriptionSimulation& desc, MessageFichier& message);

// Replaces the workshop of the main window by a checked description and resets the simulation.
void AppliqueSimulation(TFenPrinc& fen, const DescriptionSimulation& desc, const std::string& chemin);

// Open, check, ask (confirme returns false for Cancel), replace. 1 loaded, 2 cancelled, 0 refused
// with the message to show.
int ChargeSimulation(TFenPrinc& fen, const std::string& chemin, const std::function<bool()>& confirme,
                     MessageFichier& message);

// Writes the workshop to the buffer, capturing the child windows' placements and giving every
// station its rank. false (nothing usable written) when a link names something outside the
// workshop.
bool EcritSimulation(TFenPrinc& fen, TFicEcriture& fichier);

// What the workshop holds as the teacher built it: the file's content less its signature and
// the windows' layout, which moves with every session. Two equal contents save the same.
std::vector<uint8_t> ContenuAtelier(TFenPrinc& fen);

// Writes the file atomically. On success nomFichier and the caption take the path; on failure
// nothing changes and message says why.
bool SauveSimulation(TFenPrinc& fen, const std::string& chemin, MessageFichier& message);
// true, with the message, when chemin cannot be saved to (a folder, a read-only file...): asked
// before "Ecraser le fichier ?".
bool RefuseEnregistrement(const std::string& chemin, MessageFichier& message);
std::string TexteEchecEnregistrement(const std::string& chemin, const std::string& raison);

class TWindow;

// The file dialog wrapper of the open and save commands: kind 1 open, 2 save; chemin receives the
// path chosen; titre is the command's remembered file title ("*.prg" at first), used as the
// starting name and updated with the name chosen; filtres is a list of description|pattern pairs
// ending with the separator. 1 when a file was chosen, 2 when the dialog was cancelled.
int GetNomFic(TWindow* owner, int kind, std::string& chemin, const char* caption, std::string& titre,
              const char* filtres);
