#include "editor/actions_manuelles.h"

#include <string>

#include "editor/menu.h"
#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "platform/dialog.h"
#include "platform/ui.h"

void SaisieAchat(TEntree& entree) {
  const std::string titre = std::string(" ") + entree.GetNom() + " : achat matière première";
  TInputDialog dlg(dynamic_cast<TWindow*>(entree.GetFenetre()), titre, "Saisissez un nombre : ", "0", 10);
  if (dlg.Execute() != IDOK) return;
  // Numbers beyond the 16-bit range are held at its bounds rather than wrapped.
  const int n = TexteEnEntier16Borne(dlg.Buffer);
  // A refused purchase did nothing: the play holds no action for it. A purchase cut down by
  // the treasury keeps the number asked for, which buys the same again on replay.
  if (entree.Achete(n) > 0)
    if (TAtelier* a = entree.Atelier()) a->EnregistreMatiere(&entree, n);
}

void MessageBoxTransfert(TTransfert& transfert) {
  if (!transfert.IsEnCours()) {
    TInputDialog dlg(dynamic_cast<TWindow*>(transfert.GetFenetre()), "Transfert pièces",
                     "Saisissez un nombre : ", "0", 30);
    if (dlg.Execute() == IDOK) {
      // Out-of-range numbers are clamped, never wrapped into a transfer the other way.
      const int n = TexteEnEntier16Borne(dlg.Buffer);
      transfert.Transfert(n);
      if (TAtelier* a = transfert.Atelier()) a->EnregistreTransfert(&transfert, n);
    }
  }
  MessageBeep(0);
}

int MBSetSortieMax(TWindow* fenetre, const TSortie* max) {
  std::string texte;
  if (max) texte = std::string("Sortie Maxi actuelle : ") + max->GetNom() + " .Cliquez une autre sortie";
  else texte = "Aucune Sortie Maxi actuelle. Cliquez une autre sortie";
  return MessageBox(fenetre, texte, "Sortie Max", MB_OKCANCEL);
}
