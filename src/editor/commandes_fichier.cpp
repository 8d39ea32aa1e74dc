// The file commands of the main window: simulation files (30, 31) and programme files (12, 13).
#include <sys/stat.h>

#include "editor/fichier.h"
#include "editor/menu.h"
#include "platform/ui.h"
#include "programme/tfenprog.h"

namespace {

bool Existe(const std::string& chemin) {
  struct stat st;
  return ::stat(chemin.c_str(), &st) == 0;
}

void Montre(TWindow* owner, const MessageFichier& m) {
  if (!m.texte.empty()) MessageBox(owner, m.texte, m.titre, m.style);
}

}  // namespace

void TFenPrinc::Trt_Ouvrir_Fic() {
  std::string chemin;
  if (GetNomFic(this, 1, chemin, TITRE_DLG_OUVRIR, titreOuvrirFic, FILTRE_KAV) == 2) return;
  MessageFichier m;
  auto confirme = [this] {
    return MessageBox(this, TEXTE_CONFIRME_CHARGEMENT, TITRE_OUVRIR, MB_OKCANCEL) != IDCANCEL;
  };
  if (ChargeSimulation(*this, chemin, confirme, m) == 0) Montre(this, m);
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
}

void TFenPrinc::Trt_Charger_Prog() {
  std::string chemin;
  if (GetNomFic(this, 1, chemin, "Ouvrir un fichier programme", titreChargerProg,
                "Fichiers Prog.(*.prg)|*.prg|Tous(*.*)|*.*|") == 2)
    return;
  std::string message;
  if (pFenProg->Charger_Prog(idAtelier, signature, chemin, message) == -1 && !message.empty())
    MessageBox(this, message, kTitreOuvrirProg, MB_OK | MB_ICONEXCLAMATION);
}

void TFenPrinc::Trt_Sauver_Prog() {
  std::string chemin;
  if (GetNomFic(this, 2, chemin, "Sauver un fichier programme", titreSauverProg,
                "Fichiers Programme(*.prg)|*.prg|Tous(*.*)|*.*|") == 2)
    return;
  std::string message;
  if (pFenProg->Sauver_Prog(idAtelier, signature, chemin, message) == -1 && !message.empty())
    MessageBox(this, message, kTitreSauverProg, MB_OK | MB_ICONEXCLAMATION);
}
