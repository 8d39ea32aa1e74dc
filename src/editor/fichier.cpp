#include "editor/fichier.h"

#include "platform/ui.h"

#include <cstdio>

#include "editor/menu.h"
#include "engine/tresor.h"
#include "planning/tfenprog.h"
#include "platform/window.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"

namespace {

void Refus(MessageFichier& m, std::string texte, const char* titre) {
  m.texte = std::move(texte);
  m.titre = titre;
  m.style = MB_OK | MB_ICONEXCLAMATION;
}

// Keeps nomFichier and the caption in step; a path too long for nomFichier is cut, and the caption
// shows the cut form. The 16 spare bytes hold the 11 fixed characters of CAPTION_FICHIER.
void CopieChemin(TFenPrinc& fen, const std::string& chemin) {
  std::snprintf(fen.nomFichier, sizeof fen.nomFichier, "%s", chemin.c_str());
  char caption[sizeof fen.nomFichier + 16];
  std::snprintf(caption, sizeof caption, CAPTION_FICHIER, fen.nomFichier);
  fen.SetCaption(caption);
}

TresorStruct Tresor(const TFenPrinc& fen) {
  TresorStruct tresor{};
  fen.tresor.GetTresorStruct(tresor);
  return tresor;
}

}  // namespace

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
  if (fen.pProgramme) fen.pProgramme->InitProg();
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

  const std::vector<TImage*> parRang = ConstruitStations(d, &fen, fen.listeImage);
  fen.DimensionneFenMach();
  ConstruitLiaisons(d, &fen, parRang, fen.listeLiaison);

  fen.etat = 0;
  fen.Invalidate(true);
  fen.RetientAtelier();
}

// The question is put after the file has been found good, so the user is not asked to give up a
// workshop for a file that would be refused. An empty confirme means no question.
int ChargeSimulation(TFenPrinc& fen, const std::string& chemin, const std::function<bool()>& confirme,
                     MessageFichier& message) {
  TFicLecture fichier;
  DescriptionSimulation desc;
  if (!OuvreSimulation(chemin, fichier, message) || !LitSimulation(fichier, desc, message)) return 0;
  if (confirme && !confirme()) return 2;
  AppliqueSimulation(fen, desc, chemin);
  return 1;
}

bool EcritSimulation(TFenPrinc& fen, TFicEcriture& f) {
  fen.SauveFenetres();
  return EcritFichierAtelier(f, fen.idAtelier, fen.placement, Tresor(fen), fen.listeImage, fen.listeLiaison);
}

std::vector<uint8_t> ContenuAtelier(TFenPrinc& fen) {
  TFicEcriture f;
  f.Ecrit16(fen.idAtelier);
  // A link to a vanished station leaves what was written before it: still a content.
  EcritAtelier(f, Tresor(fen), fen.listeImage, fen.listeLiaison);
  return std::move(f.data);
}

bool RefuseEnregistrement(const std::string& chemin, MessageFichier& message) {
  const std::string raison = RefusEcriture(chemin);
  if (raison.empty()) return false;
  Refus(message, TexteEcritureImpossible(chemin, raison), TITRE_ENREGISTRER);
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
    Refus(message, TexteEcritureImpossible(chemin, raison), TITRE_ENREGISTRER);
    return false;
  }
  CopieChemin(fen, chemin);
  fen.RetientAtelier();
  return true;
}

// The filter's last character is taken as its separator, so a list that lacks it would be split on
// the wrong character. FILTRE_KAV gives four pieces: the first pair becomes the main filter, the
// second goes to autres.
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
    // Steps by pairs and leaves out a last description that has no pattern.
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
  // The dialog works on a copy, so a cancel leaves chemin and titre untouched.
  if (!Ui().GetFileName(owner, kind == 2, caption, f, depart)) return 2;
  chemin = depart;
  const size_t barre = chemin.find_last_of('/');
  // A file saved under a bare name gets the extension of its kind ("*.kav" gives .kav), which the
  // open dialog's pattern then shows; a name with an extension is kept as typed.
  const size_t debutNom = barre == std::string::npos ? 0 : barre + 1;
  const std::string& motif = f.pattern;
  // With "*.kav", "/cours/essai" becomes "/cours/essai.kav", while "essai.v2" is kept. The search
  // starts after the name's first character, so a leading dot does not count as an extension, nor
  // does a dot in a folder's name. A pattern such as "*.*" has a second star and adds nothing.
  if (kind == 2 && motif.size() > 2 && motif.compare(0, 2, "*.") == 0 && motif.find('*', 1) == std::string::npos &&
      debutNom < chemin.size() && chemin.find('.', debutNom + 1) == std::string::npos)
    chemin += motif.substr(1);
  // Taken after the extension is added, so the remembered title is the name really used; barre
  // still holds because the text grew at its end.
  titre = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  return 1;
}
