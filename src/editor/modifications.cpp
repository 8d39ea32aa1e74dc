// Unsaved work. The workshop, the programme and the recorded play each tell whether what they
// hold differs from what they held when last opened or saved: comparing contents, not counting
// edits, so that every path of change is seen and a run (which changes no file's content) is
// not. A command about to drop a changed document asks first; the title bar is marked while one
// that quitting would ask about is changed.
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "platform/ui.h"
#include "programme/event.h"
#include "programme/jeu.h"

bool TFenPrinc::AtelierModifie() { return ContenuAtelier(*this) != atelierEnregistre; }

void TFenPrinc::RetientAtelier() { atelierEnregistre = ContenuAtelier(*this); }

bool TFenPrinc::PartieModifiee() {
  std::vector<ActionJeu> actions;
  // A pair naming a vanished object would be lost by a save as well: still a change.
  if (LitPerroquet(*pPerroquet, listeImage, listeLiaison, actions) != 0) return true;
  return actions != partieEnregistree;
}

void TFenPrinc::RetientPartie() { LitPerroquet(*pPerroquet, listeImage, listeLiaison, partieEnregistree); }

namespace {

struct Document {
  unsigned bit;
  const char* texte;
  const char* titre;
  bool (TFenPrinc::*modifie)();
  void (TFenPrinc::*sauve)();
};
// In the order of their files' ties: the programme and the play name the workshop.
const Document kDocuments[] = {
    {DOC_ATELIER, "L'atelier a été modifié.\nEnregistrer les modifications ?", TITRE_ENREGISTRER,
     &TFenPrinc::AtelierModifie, &TFenPrinc::Trt_Enregistrer_Fic},
    {DOC_PROGRAMME, "Le programme a été modifié.\nSauver le programme ?", kTitreSauverProg,
     &TFenPrinc::ProgrammeModifie, &TFenPrinc::Trt_Sauver_Prog},
    {DOC_PARTIE, "La partie enregistrée a été modifiée.\nSauver la partie ?", kTitreSauverJeu,
     &TFenPrinc::PartieModifiee, &TFenPrinc::Trt_Sauver_Jeu},
};

// The documents asked about: those of the command, that this edition can save. The student
// edition cannot save a workshop, nor change one.
bool Concerne(const TFenPrinc& fen, const Document& d, unsigned documents) {
  return (documents & d.bit) && !(d.bit == DOC_ATELIER && fen.GetSimulMode() != 1);
}

}  // namespace

bool TFenPrinc::Modifies(unsigned documents) {
  for (const Document& d : kDocuments)
    if (Concerne(*this, d, documents) && (this->*d.modifie)()) return true;
  return false;
}

bool TFenPrinc::GardeModifications(unsigned documents) {
  for (const Document& d : kDocuments) {
    if (!Concerne(*this, d, documents) || !(this->*d.modifie)()) continue;
    switch (MessageBox(this, d.texte, d.titre, MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        (this->*d.sauve)();
        // Still changed: the save was refused or given up, and nothing may be dropped.
        if ((this->*d.modifie)()) return false;
        break;
      case IDNO: break;
      default: return false;
    }
  }
  return true;
}

bool TFenPrinc::GardePartieApres(int t) {
  const bool perdus = Cherche(*pPerroquet, [t](TNoeud* n) {
    const TEA* ea = static_cast<TEA*>(n);
    return ea->GetE() && ea->GetE()->GetT() > t;
  });
  return !perdus || GardeModifications(DOC_PARTIE);
}

bool TFenPrinc::ProgrammeModifie() { return pProgramme && pProgramme->EstModifie(); }
