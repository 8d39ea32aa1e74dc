// The file commands of the main window: simulation files (30, 31), programme files (12, 13) and
// play files (90, 91).
#include <sys/stat.h>

#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenjeu.h"
#include "planning/tfenprog.h"
#include "platform/fichier.h"
#include "platform/ui.h"
#include "programme/event.h"
#include "programme/jeu.h"

namespace {

bool Existe(const std::string& chemin) {
  struct stat st;
  return ::stat(chemin.c_str(), &st) == 0;
}

void Montre(TWindow* owner, const MessageFichier& m) {
  if (!m.texte.empty()) MessageBox(owner, m.texte, m.titre, m.style);
}

}  // namespace

void TFenPrinc::Trt_Ouvrir_Fic() { OuvreFichier({}); }

void TFenPrinc::OuvreFichier(const std::string& donne) {
  // The workshop goes, and with it the programme and the play made on it.
  if (!GardeModifications(DOC_ATELIER | DOC_PROGRAMME | DOC_PARTIE)) return;
  std::string chemin = donne;
  if (donne.empty() && GetNomFic(this, 1, chemin, TITRE_DLG_OUVRIR, titreOuvrirFic, FILTRE_KAV) == 2) return;
  MessageFichier m;
  auto confirme = [this] {
    return MessageBox(this, TEXTE_CONFIRME_CHARGEMENT, TITRE_OUVRIR, MB_OKCANCEL) != IDCANCEL;
  };
  const int r = ChargeSimulation(*this, chemin, confirme, m);
  if (r == 0) Montre(this, m);
  if (r == 1) RetientRecent(RECENT_ATELIER, chemin);
}

void TFenPrinc::Trt_Enregistrer_Fic() {
  std::string chemin;
  if (GetNomFic(this, 2, chemin, TITRE_DLG_SAUVER, titreEnregistrerFic, FILTRE_KAV) == 2) return;
  MessageFichier m;
  // A file that cannot be replaced (a folder, read-only...) is refused before the question.
  if (RefuseEnregistrement(chemin, m)) {
    Montre(this, m);
    return;
  }
  if (Existe(chemin) && MessageBox(this, TEXTE_ECRASER, TITRE_ENREGISTRER, MB_OKCANCEL) == IDCANCEL) return;
  if (!SauveSimulation(*this, chemin, m)) Montre(this, m);
  else RetientRecent(RECENT_ATELIER, chemin);
}

// A file asked for, then the operation on it; a refusal is told in a box of the given caption.
void TFenPrinc::SurFichierChoisi(int mode, const char* question, std::string& titre, const char* filtre,
                                 const char* titreBoite,
                                 const std::function<int(const std::string&, std::string&)>& action, int recent,
                                 const std::string& donne) {
  std::string chemin = donne;
  if (donne.empty() && GetNomFic(this, mode, chemin, question, titre, filtre) == 2) return;
  std::string message;
  const int r = action(chemin, message);
  if (r == -1 && !message.empty()) MessageBox(this, message, titreBoite, MB_OK | MB_ICONEXCLAMATION);
  if (r == 1 && recent >= 0) RetientRecent((TypeRecent)recent, chemin);
}

void TFenPrinc::Trt_Charger_Prog() { ChargeProgramme({}); }

void TFenPrinc::ChargeProgramme(const std::string& donne) {
  // A loaded programme starts from minute 0 with an empty record.
  if (!GardeModifications(DOC_PROGRAMME | DOC_PARTIE)) return;
  SurFichierChoisi(
      1, "Ouvrir un fichier programme", titreChargerProg, "Fichiers Prog.(*.prg)|*.prg|Tous(*.*)|*.*|",
      kTitreOuvrirProg,
      [this](const std::string& chemin, std::string& message) {
        return pFenProg->Charger_Prog(idAtelier, signature, chemin, message);
      },
      RECENT_PROGRAMME, donne);
}

void TFenPrinc::Trt_Sauver_Prog() {
  SurFichierChoisi(
      2, "Sauver un fichier programme", titreSauverProg, "Fichiers Programme(*.prg)|*.prg|Tous(*.*)|*.*|",
      kTitreSauverProg,
      [this](const std::string& chemin, std::string& message) {
        return pFenProg->Sauver_Prog(idAtelier, signature, chemin, message);
      },
      RECENT_PROGRAMME);
}

int TFenPrinc::ChargeJeu(const std::string& chemin, std::string& message, const std::function<bool()>& confirme) {
  TFicLecture fichier;
  if (!fichier.Ouvre(chemin)) {
    message = fichier.Absent() ? "fichier inexistant ! " : TexteLectureImpossible(chemin, fichier.Raison());
    return -1;
  }
  // Everything is checked before the current play is touched.
  std::vector<ActionJeu> actions;
  if (VerifieJeu(fichier.data, listeImage, listeLiaison, idAtelier, signature, actions, message) != 0) return -1;
  // The command asked before its file dialog (GardePartieEnCours).
  if (confirme && !confirme()) {
    message.clear();
    return 2;
  }
  // Back to minute 0, then the file's play in the recorder, ready for BIS.
  RAZFenPrinc();
  RemplitPerroquet(*pPerroquet, actions, listeImage, listeLiaison);
  pFenJeu->SetSelection(-1);
  pFenJeu->Suit();
  RetientPartie();
  message.clear();
  return 1;
}

int TFenPrinc::SauveJeu(const std::string& chemin, std::string& message) {
  // As for the other files: what cannot be replaced is refused before the question.
  if (const std::string refus = RefusEcriture(chemin); !refus.empty()) {
    message = TexteEcritureImpossible(chemin, refus);
    return -1;
  }
  if (Existe(chemin) && MessageBox(this, "Ecraser le fichier ?", kTitreSauverJeu, MB_OKCANCEL) == IDCANCEL) {
    message.clear();
    return 2;
  }
  std::vector<ActionJeu> actions;
  if (LitPerroquet(*pPerroquet, listeImage, listeLiaison, actions) != 0) {
    message = "Cette partie désigne un poste ou une liaison disparu : fichier non enregistré ";
    return -1;
  }
  TFicEcriture fichier;
  fichier.data = EcritJeu(actions, idAtelier, signature);
  std::string erreur;
  if (!fichier.SauveAtomique(chemin, &erreur)) {
    message = TexteEcritureImpossible(chemin, erreur);
    return -1;
  }
  partieEnregistree = std::move(actions);
  message.clear();
  return 1;
}

bool TFenPrinc::GardePartieEnCours() {
  // A changed play is offered to be saved, which says it goes; a play as saved is only lost from
  // the recorder; an empty recorder (a run of PROG empties it) loses nothing.
  if (PartieModifiee()) return GardeModifications(DOC_PARTIE);
  return pPerroquet->IsVide() || MessageBox(this, "La partie enregistrée en cours sera perdue\n", kTitreOuvrirJeu,
                                            MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL;
}

void TFenPrinc::Trt_Charger_Jeu() { ChargePartie({}); }

void TFenPrinc::ChargePartie(const std::string& donne) {
  if (!GardePartieEnCours()) return;
  SurFichierChoisi(
      1, "Ouvrir un fichier partie", titreChargerJeu, "Fichiers Partie(*.jeu)|*.jeu|Tous(*.*)|*.*|", kTitreOuvrirJeu,
      [this](const std::string& chemin, std::string& message) { return ChargeJeu(chemin, message); }, RECENT_PARTIE,
      donne);
}

void TFenPrinc::Trt_Sauver_Jeu() {
  SurFichierChoisi(
      2, "Sauver un fichier partie", titreSauverJeu, "Fichiers Partie(*.jeu)|*.jeu|Tous(*.*)|*.*|", kTitreSauverJeu,
      [this](const std::string& chemin, std::string& message) { return SauveJeu(chemin, message); }, RECENT_PARTIE);
}

void TFenPrinc::Trt_Enregistrer() {
  if (!nomFichier[0]) {
    Trt_Enregistrer_Fic();
    return;
  }
  // Its own file: nothing to ask, but what cannot be replaced is still refused.
  const std::string chemin = nomFichier;
  MessageFichier m;
  if (RefuseEnregistrement(chemin, m) || !SauveSimulation(*this, chemin, m)) Montre(this, m);
  else RetientRecent(RECENT_ATELIER, chemin);
}
