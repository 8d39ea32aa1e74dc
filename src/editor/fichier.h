// The simulation file (".kav", signature "KAV 2.0"): one workshop as the teacher built it. Its
// records are read, checked and written by the engine (engine/fichier_atelier.h); here are the
// commands' side: the main window's workshop replaced or saved, its child windows' layout
// applied or captured, the file dialogs.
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

#include "engine/fichier_atelier.h"
#include "platform/fichier.h"
#include "platform/types.h"

class TFenPrinc;

// Texts of the two commands' boxes; the reader's refusals are the engine's (fichier_atelier.h).
inline constexpr const char* TITRE_ENREGISTRER = "Enregistrer fichier simulation";
inline constexpr const char* TEXTE_CONFIRME_CHARGEMENT = "L'application en cours sera perdue";
inline constexpr const char* TEXTE_ECRASER = "Ecraser le fichier ?";
inline constexpr const char* CAPTION_FICHIER = "V.U.Z. - [%s]";
// Dialog captions and filter of GetNomFic.
inline constexpr const char* TITRE_DLG_OUVRIR = "Ouvrir un fichier de simulation";
inline constexpr const char* TITRE_DLG_SAUVER = "Sauver un fichier de simulation";
inline constexpr const char* FILTRE_KAV = "Fichiers KAV(*.KAV)|*.kav|Tous(*.*)|*.*|";

// Replaces the workshop of the main window by a checked description and resets the simulation.
void AppliqueSimulation(TFenPrinc& fen, const DescriptionSimulation& desc, const std::string& chemin);

// Open, check, ask (confirme returns false for Cancel), replace. 1 loaded, 2 cancelled, 0 refused
// with the message to show.
int ChargeSimulation(TFenPrinc& fen, const std::string& chemin, const std::function<bool()>& confirme,
                     MessageFichier& message);

// Writes the workshop to the buffer (EcritFichierAtelier), capturing the child windows'
// placements and giving every station its rank. false (nothing usable written) when a link names
// something outside the workshop.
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

class TWindow;

// The file dialog wrapper of the open and save commands: kind 1 open, 2 save; chemin receives the
// path chosen; titre is the command's remembered file title ("*.prg" at first), used as the
// starting name and updated with the name chosen; filtres is a list of description|pattern pairs
// ending with the separator. 1 when a file was chosen, 2 when the dialog was cancelled.
int GetNomFic(TWindow* owner, int kind, std::string& chemin, const char* caption, std::string& titre,
              const char* filtres);
