// The main window's mouse and keyboard: the workshop editor in teacher mode, the simulation's
// clicks otherwise, and the painting of the workshop.
#include "editor/edition.h"

#include <algorithm>

#include "clock/fentemps.h"
#include "editor/actions_manuelles.h"
#include "editor/bdliaison.h"
#include "editor/bdmodale.h"
#include "editor/menu.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "planning/tfenjeu.h"
#include "planning/tfenprog.h"
#include "platform/horloge.h"
#include "platform/ui.h"
#include "programme/event.h"

int16_t TirageIdAtelier(std::time_t graine) {
  // The 16-bit library's generator: one step from the seed, fifteen bits of the high half.
  uint32_t etat = (uint32_t)graine;
  etat = etat * 22695477u + 1u;
  return (int16_t)((etat >> 16) & 0x7FFF);
}

int16_t NouvelIdAtelier() { return TirageIdAtelier(HeureSysteme()); }

namespace {

const char* const kActionImpossible = "Action impossible : BIS ou PROG  en cours ";

}  // namespace

// ------------------------------------------------------------------ helpers

void TFenPrinc::NouvelleStructure() {
  infoBulle.Cache();
  if (pProgramme) pProgramme->InitProg();
  idAtelier = NouvelIdAtelier();
}

TImage* TFenPrinc::NouvelleImage(const ImageStruct& s) { return CreeStation(this, s); }

void TFenPrinc::DetruitLiaison(TLiaison* l) {
  // Recorded actions on the link would replay through a dangling pointer.
  pPerroquet->SupprimeEA(l);
  if (l == pLiaisonSel) {
    pLiaisonSel = nullptr;
    pPointSel = nullptr;
  }
  listeLiaison.Supprime(l);
}

void TFenPrinc::DetruitPoste(TImage* im) {
  // Actions on the station or on its links go with it.
  pPerroquet->SupprimeEA(im);
  PourChaque<TLiaison>(listeLiaison, [&](TLiaison* l) {
    TImage *debut = nullptr, *fin = nullptr;
    l->GetPtImage(&debut, &fin);
    if (debut == im || fin == im) {
      pPerroquet->SupprimeEA(l);
      if (l == pLiaisonSel) pLiaisonSel = nullptr;
    }
  });
  if (static_cast<TImage*>(simulation.GetSortieMax()) == im) simulation.SetSortieMax(nullptr);
  listeLiaison.Supprime(im);
  listeImage.Supprime(im);
  if (pImageSel == im) pImageSel = nullptr;
  pConnexionSel = nullptr;
  pPointSel = nullptr;
}

void TFenPrinc::EffaceSelection() {
  if ((etat == POSTE_SELECT || etat == POSTE_DEPLACE) && pImageSel) pImageSel->InvalidateImage();
  if ((etat == LIAISON_SELECT || etat == POINT_DEPLACE) && pLiaisonSel) pLiaisonSel->InvalidateLiaison();
  if (etat == LIAISON_TRACE) Elastique(ptOrigine, ptSouris);
}

int TFenPrinc::SaisieOperation() {
  TBDModale dlg(this, "SAISIE_OPER", &imageCourante);
  return dlg.Execute();
}

// ------------------------------------------------------------------ drawing aids

void TFenPrinc::Elastique(POINT p1, POINT p2) {
  // On the screen as it stands: a repaint still pending (the frame of the station just
  // pressed) would otherwise wipe part of the band afterwards, and the next exclusive or would
  // leave that part drawn.
  UpdateWindow();
  TDC* dc = GetDC();
  if (!dc) return;
  TPen blanc(PS_SOLID, 1, RGB(255, 255, 255));
  dc->SelectObject(&blanc);
  dc->SetROP2(R2_XORPEN);
  dc->MoveTo(p1.x, p1.y);
  dc->LineTo(p2.x, p2.y);
  ReleaseDC(dc);
}

void TFenPrinc::Contour_Rect(const RECT& r, TDC& dc) {
  TPen blanc(PS_SOLID, 1, RGB(255, 255, 255));
  TPen* ancien = dc.SelectObject(&blanc);
  const int ancienRop = dc.SetROP2(R2_XORPEN);
  dc.MoveTo(r.left + 1, r.top + 1);
  dc.LineTo(r.right - 2, r.top + 1);
  dc.LineTo(r.right - 2, r.bottom - 2);
  dc.LineTo(r.left + 1, r.bottom - 2);
  dc.LineTo(r.left + 1, r.top + 1);
  dc.SetROP2(ancienRop);
  dc.SelectObject(ancien);
}

void TFenPrinc::Paint(TDC& dc, bool, const RECT&) {
  PourChaque<TImage>(listeImage, [&](TImage* im) { im->PaintImage(dc, coVisible, voirParam); });
  PourChaque<TLiaison>(listeLiaison, [&](TLiaison* l) {
    if ((etat == LIAISON_SELECT || etat == POINT_DEPLACE) && l == pLiaisonSel) l->PaintSelect(dc, voirParam);
    else l->PaintLiaison(dc, voirParam);
  });
  if ((etat == POSTE_SELECT || etat == POSTE_DEPLACE) && pImageSel) Contour_Rect(pImageSel->GetImageRect(), dc);
}

// ------------------------------------------------------------------ commands

void TFenPrinc::Trt_Creer_Poste() {
  // Outside teacher mode the click that should place the station would drive the simulation.
  if (!prof) Trt_Prof();
  EffaceSelection();
  etat = REPOS;
  // The cross of a "Sortie Maxi" left waiting would make every later press ignored.
  modeCurseur = CURSEUR_FLECHE;
  if (SaisieOperation() == IDOK) etat = POSE_POSTE;
  // The placement is the workshop's business now, and Escape gives it up: the keys come here.
  SetFocus();
}

void TFenPrinc::Trt_Sortie_Max() {
  // The click that chooses the exit is an editing click: teacher mode.
  if (!prof) Trt_Prof();
  // The frame or the dotted link of the current selection would stay on the screen.
  EffaceSelection();
  etat = CHOIX_SORTIE;
  if (MBSetSortieMax(this, simulation.GetSortieMax()) == IDOK) {
    modeCurseur = CURSEUR_CROIX;
    etat = CHOIX_SORTIE;
  } else {
    etat = REPOS;
    modeCurseur = CURSEUR_FLECHE;
  }
  SetFocus();
}

// ------------------------------------------------------------------ scrolling

namespace {

// The mouse comes in client coordinates; the workshop is drawn shifted by the scroll position.
void VersAtelier(const TScroller* s, int& x, int& y) {
  if (!s) return;
  x += s->XPos * s->XUnit;
  y += s->YPos * s->YUnit;
}

}  // namespace

RECT TFenPrinc::EtendueAtelier() { return ::EtendueAtelier(listeImage, listeLiaison); }

void TFenPrinc::MisAJourDefilement() {
  if (!Scroller) return;
  const RECT e = EtendueAtelier(), rc = GetClientRect();
  const int marge = 5;
  Scroller->SetRange(std::max(0, e.right + marge - rc.right), std::max(0, e.bottom + marge - rc.bottom));
}

void TFenPrinc::MetEnVue(const RECT& r) {
  if (!Scroller) return;
  MisAJourDefilement();
  const RECT vu = GetClientRect();  // less the bars the new range may have brought
  auto position = [](int pos, int debut, int fin, int taille) {
    if (fin > pos + taille) pos = fin - taille;
    return std::min(pos, debut);
  };
  Scroller->ScrollTo(position(Scroller->XPos * Scroller->XUnit, r.left, r.right, vu.right) / Scroller->XUnit,
                     position(Scroller->YPos * Scroller->YUnit, r.top, r.bottom, vu.bottom) / Scroller->YUnit);
}

void TFenPrinc::WMSize(int, int, int) { MisAJourDefilement(); }

// ------------------------------------------------------------------ mouse

void TFenPrinc::WMLButtonDown(int x, int y, unsigned) {
  infoBulle.Cache();
  VersAtelier(Scroller, x, y);
  if (!prof) {
    WMLButtonDownSimul(x, y);
    if (pFenJeu) pFenJeu->Suit();  // the action just recorded
    return;
  }
  int code = TOUCHE_RIEN;
  TImage* image = nullptr;
  TLiaison* liaison = nullptr;
  int px = 0, py = 0;
  TNoeud* pSuivant = nullptr;
  if (etat == REPOS || etat == POSTE_SELECT || etat == LIAISON_SELECT || etat == CHOIX_SORTIE) {
    if ((image = listeImage.PtInImage(x, y))) {
      pConnexionSel = image->PtInConnexion(x, y);
      code = (pConnexionSel && pConnexionSel->sens == SENS_SORTIE) ? TOUCHE_SORTIE : TOUCHE_POSTE;
    } else if ((liaison = listeLiaison.PtInLiaison(x, y, px, py, pSuivant))) {
      code = TOUCHE_LIAISON;
    }
  }
  if (etat == POSTE_SELECT && pImageSel) pImageSel->InvalidateImage();
  if (etat == LIAISON_SELECT && pLiaisonSel) pLiaisonSel->InvalidateLiaison();

  switch (etat) {
    case POSE_POSTE: {
      TImage* nouvelle = NouvelleImage(imageCourante);
      if (nouvelle) {
        listeImage.Ajoute(nouvelle);
        DimensionneFenMach();
        nouvelle->SetImageXY(Arrondi(x), Arrondi(y));
        nouvelle->InvalidateImage();
        // Placed by the edge, it would hide under the scroll bars it brings.
        MetEnVue(nouvelle->GetImageRect());
      }
      etat = REPOS;
      modeCurseur = CURSEUR_FLECHE;
      if (nouvelle) NouvelleStructure();
      return;
    }
    case LIAISON_SELECT:
      if (code == TOUCHE_LIAISON && liaison == pLiaisonSel) {
        switch (modeCurseur) {
          case CURSEUR_FLECHE:
            if ((pPointSel = liaison->PtInPtInter(x, y))) etat = POINT_DEPLACE;
            break;
          case CURSEUR_PLUS: {
            liaison->Insere(Arrondi(px), Arrondi(py), pSuivant);
            // The end marker is no point of the link: only the label is then invalidated.
            liaison->InvalidateLiaison(pSuivant == liaison->FinPtInter() ? nullptr : static_cast<TPoint*>(pSuivant));
            // The new point's square may lie beyond the old segment's rectangle.
            liaison->InvalidateLiaison(static_cast<TPoint*>(pSuivant->pPrecedent));
            break;
          }
          case CURSEUR_MOINS:
            if ((pPointSel = liaison->PtInPtInter(x, y))) {
              liaison->InvalidateLiaison(pPointSel);
              liaison->Supprime(pPointSel);
              pPointSel = nullptr;
              liaison->InvalidateLiaison();
            }
            break;
          default: break;
        }
        return;
      }
      break;
    case CHOIX_SORTIE:
      simulation.SetSortieMax(nullptr);
      if (code == TOUCHE_POSTE || code == TOUCHE_SORTIE) {
        pImageSel = image;
        image->InvalidateImage();
        if (image->GetImageStruct().type == 3) {
          simulation.SetSortieMax(static_cast<TSortie*>(image));
          MessageBeep(0);
        }
      }
      etat = REPOS;
      modeCurseur = CURSEUR_FLECHE;
      return;
    case REPOS:
    case POSTE_SELECT: break;
    default: return;
  }

  // Common selection, from states 0, 3 and 7.
  if (modeCurseur != CURSEUR_FLECHE) return;
  switch (code) {
    case TOUCHE_RIEN: etat = REPOS; break;
    case TOUCHE_POSTE:
      pImageSel = image;
      ptSouris = POINT{x, y};
      image->InvalidateImage();
      etat = POSTE_DEPLACE;
      break;
    case TOUCHE_SORTIE:
      ptOrigine = POINT{pConnexionSel->x, pConnexionSel->y};
      ptSouris = POINT{x, y};
      // The state first: the band's drawing repaints what is pending, without the old frame.
      pImageSel = image;
      etat = LIAISON_TRACE;
      Elastique(ptOrigine, ptSouris);
      break;
    case TOUCHE_LIAISON:
      pLiaisonSel = liaison;
      liaison->InvalidateLiaison();
      etat = LIAISON_SELECT;
      break;
    default: break;
  }
}

void TFenPrinc::WMTimer(int id) {
  if (id == TInfoBulle::ID_TIMER) infoBulle.Timer();
}

void TFenPrinc::WMMouseLeave() { infoBulle.Cache(); }

void TFenPrinc::WMMouseMove(int x, int y, unsigned keys) {
  const POINT fenetre{x, y};
  VersAtelier(Scroller, x, y);
  const bool bouton = keys & MK_LBUTTON;
  infoBulle.Bouge(x, y, fenetre, keys & (MK_LBUTTON | MK_RBUTTON));
  switch (etat) {
    case POSE_POSTE: modeCurseur = CURSEUR_CROIX; break;
    case POSTE_DEPLACE: {
      if (!bouton || !pImageSel) break;
      const POINT p = pImageSel->GetImageXY();
      const int nx = Arrondi(p.x + x - ptSouris.x), ny = Arrondi(p.y + y - ptSouris.y);
      if (nx == p.x && ny == p.y) break;
      pImageSel->InvalidateImage();
      listeLiaison.Invalidate(pImageSel);
      pImageSel->SetImageXY(nx, ny);
      pImageSel->InvalidateImage();
      listeLiaison.Invalidate(pImageSel);
      ptSouris = POINT{Arrondi(x), Arrondi(y)};
      break;
    }
    case LIAISON_TRACE:
      if (!bouton) break;
      Elastique(ptOrigine, ptSouris);
      ptSouris = POINT{x, y};
      Elastique(ptOrigine, ptSouris);
      break;
    case POINT_DEPLACE:
      if (!bouton || !pLiaisonSel || !pPointSel) break;
      pLiaisonSel->InvalidateLiaison(pPointSel);
      pLiaisonSel->SetPtXY(pPointSel, Arrondi(x), Arrondi(y));
      pLiaisonSel->InvalidateLiaison(pPointSel);
      break;
    default: break;
  }
}

void TFenPrinc::WMLButtonUp(int x, int y, unsigned) {
  VersAtelier(Scroller, x, y);
  switch (etat) {
    case POSTE_DEPLACE: etat = POSTE_SELECT; break;
    case LIAISON_TRACE: {
      Elastique(ptOrigine, ptSouris);
      TImage* fin = listeImage.PtInImage(x, y);
      ConnexionStruct* entree = fin ? fin->PtInConnexion(x, y) : nullptr;
      if (entree && entree->sens == SENS_ENTREE && pImageSel && pConnexionSel) {
        MessageBeep(0);
        auto* l = new TTransfert(this, pImageSel, pConnexionSel, fin, entree);
        listeLiaison.Ajoute(l);
        l->InvalidateLiaison();
        NouvelleStructure();
      }
      etat = REPOS;
      break;
    }
    case POINT_DEPLACE: etat = LIAISON_SELECT; break;
    default: break;
  }
  // A station or a point moved or added may reach beyond the visible area.
  MisAJourDefilement();
}

void TFenPrinc::EditePoste(TImage* im) {
  imageCourante = im->GetImageStruct();
  const int16_t type = imageCourante.type, modele = imageCourante.modele, machine = imageCourante.numMachine;
  if (SaisieOperation() == IDOK) {
    if (imageCourante.type != type || imageCourante.modele != modele || imageCourante.numMachine != machine)
      NouvelleStructure();
    pProgramme->MisAJourTDebut();
    // The chart names the entries and draws the plans just recomputed.
    pFenProg->Invalidate(true);
    im->InvalidateImage();
    listeLiaison.Invalidate(im);
    const POINT position = im->GetImageXY();
    if (imageCourante.type == type) {
      im->Init(this, imageCourante, 0);
      im->SetImageXY(position);
      im->InvalidateImage();
      // Links on a connection that the new template lacks go, and what was recorded on them.
      PourChaque<TLiaison>(listeLiaison, [&](TLiaison* l) {
        if (l->GetCDebut()->sens == SENS_ABSENT || l->GetCFin()->sens == SENS_ABSENT) {
          pPerroquet->SupprimeEA(l);
          if (l == pLiaisonSel) pLiaisonSel = nullptr;
        }
      });
      listeLiaison.MiseAjour();
      listeLiaison.Invalidate(im);
    } else if (TImage* nouvelle = NouvelleImage(imageCourante)) {
      DetruitPoste(im);
      listeImage.Ajoute(nouvelle);
      nouvelle->SetImageXY(position);
      nouvelle->InvalidateImage();
    }
    DimensionneFenMach();
  } else {
    // The frame of the selection by the double click's first press goes with the state.
    im->InvalidateImage();
  }
  etat = REPOS;
}

void TFenPrinc::EditeLiaison(TLiaison* l) {
  // The label before the change: a shorter new one would not cover it.
  l->InvalidateLiaison();
  TBDLiaison dlg(this, "SAISIE_LIAISON", l);
  if (dlg.Execute() == IDOK) {
    l->InvalidateLiaison();
    pProgramme->MisAJourTDebut();
    pFenProg->Invalidate(true);  // the plans drawn follow the new transfer time
  }
}

void TFenPrinc::WMLButtonDblClk(int x, int y, unsigned) {
  VersAtelier(Scroller, x, y);
  if (!prof) return;
  if (TImage* im = listeImage.PtInImage(x, y)) EditePoste(im);
  else if (TLiaison* l = listeLiaison.PtInLiaison(x, y)) EditeLiaison(l);
}

void TFenPrinc::WMLButtonDownSimul(int x, int y) {
  if (pFenTemps->GetEtatExec() != MANUEL) {
    MessageBox(this, kActionImpossible, "Simulation Automatique", MB_OK);
    return;
  }
  if (TImage* im = listeImage.PtInImage(x, y)) {
    im->Action();
    return;
  }
  if (TLiaison* l = listeLiaison.PtInLiaison(x, y)) {
    MessageBeep(-1);
    static_cast<TTransfert*>(l)->LanceTransfert();
  }
}

void TFenPrinc::WMRButtonDown(int x, int y, unsigned) {
  infoBulle.Cache();
  VersAtelier(Scroller, x, y);
  if (pFenTemps->GetEtatExec() != MANUEL) {
    MessageBox(this, kActionImpossible, "Simulation Automatique", MB_OK);
    return;
  }
  if (prof) return;
  if (TLiaison* l = listeLiaison.PtInLiaison(x, y)) {
    MessageBeep(0);
    MessageBoxTransfert(*static_cast<TTransfert*>(l));
    if (pFenJeu) pFenJeu->Suit();
  }
}

bool TFenPrinc::WMSetCursor() {
  if (modeCurseur == CURSEUR_FLECHE) SetCursor(hCurseurFleche);
  else if (modeCurseur == CURSEUR_CROIX) SetCursor(hCurseurCroix);
  // Insert and delete keep the cursor their key set.
  return true;
}

// ------------------------------------------------------------------ keyboard

void TFenPrinc::AbandonneEdition() {
  // A station waiting to be placed, an exit to be chosen, a selection: all dropped. A drag in
  // progress ends with its button.
  if (etat == POSTE_DEPLACE || etat == LIAISON_TRACE || etat == POINT_DEPLACE) return;
  EffaceSelection();
  etat = REPOS;
  modeCurseur = CURSEUR_FLECHE;
  SetCursor(hCurseurFleche);
}

void TFenPrinc::WMKeyDown(int vk) {
  if (vk == VK_ESCAPE) {
    // The programme's chart hands its keys to this window: a constraint lot awaited there goes too.
    if (pFenProg) pFenProg->AbandonneContrainte();
    AbandonneEdition();
    return;
  }
  if (!prof || etat != LIAISON_SELECT) return;
  if (vk != VK_SHIFT && vk != VK_CONTROL) return;
  const POINT p = GetCursorPos();
  if (!GetClientRect().Contains(p.x, p.y)) return;
  if (vk == VK_SHIFT) {
    modeCurseur = CURSEUR_MOINS;
    SetCursor(hCurseurMoins.get());
  } else {
    modeCurseur = CURSEUR_PLUS;
    SetCursor(hCurseurPlus.get());
  }
}

void TFenPrinc::WMKeyUp(int vk) {
  if ((vk == VK_SHIFT || vk == VK_CONTROL) && etat == LIAISON_SELECT) {
    modeCurseur = CURSEUR_FLECHE;
    SetCursor(hCurseurFleche);
  }
  if (vk != VK_DELETE) return;
  if (!prof) {
    pFenProg->SupprimeLotSelect();
    return;
  }
  // Nothing selected, nothing goes: the programme and the identifier stay, so that a stray key
  // loses no lot and leaves the saved programmes valid.
  const bool poste = etat == POSTE_SELECT && pImageSel, liaison = etat == LIAISON_SELECT && pLiaisonSel;
  if (!poste && !liaison) return;
  // The lots name the stations and links about to go: the programme goes first.
  pProgramme->InitProg();
  if (poste) {
    MessageBeep(0);
    pImageSel->InvalidateImage();
    listeLiaison.Invalidate(pImageSel);
    DetruitPoste(pImageSel);
    DimensionneFenMach();
    etat = REPOS;
  }
  if (liaison) {
    MessageBeep(0);
    pLiaisonSel->InvalidateLiaison();
    DetruitLiaison(pLiaisonSel);
    etat = REPOS;
  }
  idAtelier = NouvelIdAtelier();
}
