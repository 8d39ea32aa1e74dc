// What the command line opens in the window: the workshop and its programme, or one file alone
// whose workshop is looked for beside it. The window program's alone: the light program runs the
// batch, the help and the version with no window library.
#include <QDir>
#include <QFileInfo>

#include "app/ligne_commande.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "platform/ui.h"
#include "programme/jeu.h"

namespace {
// The name the file dialogs of a file opened from the command line propose, as if it had been
// chosen in both: the open file's own, not "*.kav".
std::string NomSeul(const std::string& chemin) {
  return QFileInfo(QString::fromStdString(chemin)).fileName().toStdString();
}
}  // namespace

bool OuvreFichiersDeLaLigne(TFenPrinc& fen, const std::string& atelier, const std::string& programme) {
  if (atelier.empty()) return true;
  MessageFichier m;
  if (ChargeSimulation(
          fen, atelier, [] { return true; }, m) != 1) {
    MessageBox(&fen, m.texte, m.titre, m.style);
    return false;
  }
  // The next file dialogs open where the files opened are, as if they had been chosen there.
  Ui().RetientFichier(atelier);
  fen.titreOuvrirFic = fen.titreEnregistrerFic = NomSeul(atelier);
  if (programme.empty()) return true;
  std::string message;
  if (fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, programme, message, [] { return true; }) != 1) {
    MessageBox(&fen, message, kTitreOuvrirProg, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  Ui().RetientFichier(programme);
  fen.titreChargerProg = fen.titreSauverProg = NomSeul(programme);
  return true;
}

namespace {

// The simulation files of a folder made for that identifier, in name order.
std::vector<std::string> AteliersDe(const QString& dossier, int16_t id) {
  std::vector<std::string> r;
  const QStringList noms = QDir(dossier).entryList({"*.kav", "*.KAV"}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& n : noms) {
    const std::string chemin = QDir(dossier).filePath(n).toStdString();
    TFicLecture f;
    DescriptionSimulation d;
    MessageFichier m;
    if (OuvreSimulation(chemin, f, m) && LitSimulation(f, d, m) && d.idAtelier == id) r.push_back(chemin);
  }
  return r;
}

}  // namespace

bool OuvreFichierSeul(TFenPrinc& fen, const std::string& chemin) {
  int16_t id;
  const bool programme = IdAtelierDuProgramme(chemin, fen.signature, id);
  if (!programme && !IdAtelierDuJeu(chemin, fen.signature, id))
    return OuvreFichiersDeLaLigne(fen, chemin, std::string());
  const std::vector<std::string> ateliers = AteliersDe(QFileInfo(QString::fromStdString(chemin)).path(), id);
  if (ateliers.empty()) {
    if (programme)
      MessageBox(&fen,
                 "Le programme " + chemin +
                     " a été fait pour un atelier qui n'est pas dans son dossier.\n"
                     "Ouvrez d'abord cet atelier (Fichier, Charger Simulation), puis chargez le programme.",
                 kTitreOuvrirProg, MB_OK | MB_ICONINFORMATION);
    else
      MessageBox(&fen,
                 "La partie " + chemin +
                     " a été jouée sur un atelier qui n'est pas dans son dossier.\n"
                     "Ouvrez d'abord cet atelier (Fichier, Charger Simulation), puis chargez la partie.",
                 kTitreOuvrirJeu, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (programme) return OuvreFichiersDeLaLigne(fen, ateliers.front(), chemin);
  // The workshop, then the play in the recorder, ready for BIS.
  if (!OuvreFichiersDeLaLigne(fen, ateliers.front(), std::string())) return false;
  std::string message;
  if (fen.ChargeJeu(chemin, message, [] { return true; }) != 1) {
    MessageBox(&fen, message, kTitreOuvrirJeu, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  Ui().RetientFichier(chemin);
  fen.titreChargerJeu = fen.titreSauverJeu = NomSeul(chemin);
  return true;
}
