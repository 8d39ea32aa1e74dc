// The commands of our own added after the old menus: the export of the active window, the
// check of the workshop before class, the guide and the About box; the clock's play and pause.
#include <algorithm>
#include <cctype>
#include "clock/fentemps.h"
#include "editor/exports.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "platform/aide.h"
#include "platform/ui.h"
#include "programme/verification.h"
#include "simulation/export.h"

namespace {

const char* const kTitreExporter = "Exporter";
const char* const kFiltreExport = "Image PNG (*.png)|*.png|Document PDF (*.pdf)|*.pdf|Données CSV (*.csv)|*.csv|";

// Gives the extension in lower case without its dot, so "Plan.PDF" yields "pdf". A dot before the
// last slash belongs to a folder: "v1.2/atelier" yields an empty string, as does a name with no
// dot.
std::string Extension(const std::string& chemin) {
  const size_t point = chemin.find_last_of('.');
  const size_t barre = chemin.find_last_of('/');
  if (point == std::string::npos || (barre != std::string::npos && point < barre)) return {};
  std::string e = chemin.substr(point + 1);
  // tolower is defined only for unsigned char values and EOF, and the char of an accented letter
  // may be negative.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return (char)std::tolower(c); });
  return e;
}

}  // namespace

void TFenPrinc::Trt_Exporter() {
  const TypeExport type = TypeExportActif(*this, GetFenetreActive());
  std::string titre = std::string(NomExport(type)) + ".png";
  std::string chemin;
  if (GetNomFic(this, 2, chemin, "Exporter la fenêtre active", titre, kFiltreExport) == 2) return;
  std::string ext = Extension(chemin);
  if (ext.empty()) {
    chemin += ".png";
    ext = "png";
  }
  bool fait = false;
  std::string erreur;
  if (ext == "png") {
    fait = ExportePng(*this, type, chemin);
  } else if (ext == "pdf") {
    fait = ExportePdf(*this, type, chemin);
  } else if (ext == "csv") {
    fait = EcritTexte(chemin, CsvDe(*this, type), erreur);
  } else {
    MessageBox(this, "Choisissez un fichier .png (image), .pdf (page imprimée) ou .csv (données)", kTitreExporter,
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!fait) {
    MessageBox(this, "Impossible d'écrire le fichier " + chemin + (erreur.empty() ? "" : "\n" + erreur),
               kTitreExporter, MB_OK | MB_ICONSTOP);
    return;
  }
  MessageBeep(0);
}

void TFenPrinc::Trt_Verifier() {
  const std::vector<Anomalie> anomalies = VerifieAtelier(listeImage, listeLiaison, &pProgramme->listeProd);
  MessageBox(this, TexteVerification(anomalies), "Vérifier l'atelier",
             MB_OK | (anomalies.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void TFenPrinc::Trt_Aide() { OuvreAide(this); }

void TFenPrinc::Trt_A_Propos() {
  // The version and the licence come from the build (the project's version and its LICENSE).
  const std::string texte = std::string("KAV ") + KAV_VERSION +
                            (GetSimulMode() == 1 ? " (édition enseignant)" : " (édition étudiant)") +
                            "\nSimulateur d'atelier de production pour l'enseignement\n\n" + KAV_LICENCE +
                            "\n\nRéalisé avec " + VersionBoiteAOutils();
  MessageBox(this, texte, "À propos de KAV", MB_OK | MB_ICONINFORMATION);
}

// The clock's buttons, on one key: a clock that runs (at any speed) pauses, one that stands plays.
void TFenPrinc::Trt_Marche_Pause() {
  if (pFenTemps->pAffTemps->enMarche) pFenTemps->Pause();
  else pFenTemps->Play();
}
