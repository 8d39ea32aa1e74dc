// The manual actions of a run that ask the user first: how many pieces an entry buys, how many a
// link sends, and the box that starts the choice of the reference exit. The stations and links
// act themselves (TEntree::Achete, TTransfert::Transfert, TSortie::SetSortieMax); the questions
// are the editor's.
#pragma once

class TEntree;
class TTransfert;
class TWindow;

// The click on an entry (TEntree::Action asks its workshop for it): the input dialog
// " %s : achat matière première"; on OK the number typed is bought (Achete) and, when something
// was bought, recorded with the number typed.
void SaisieAchat(TEntree& entree);
// The right click on a link: with no batch in transit, the input dialog "Transfert pièces"; on OK
// the number typed is sent (Transfert(n)) and recorded, even when nothing moved. A beep in every
// case.
void MessageBoxTransfert(TTransfert& transfert);
// The box that starts the choice of the reference exit, naming the current one ("Sortie Max", OK
// and Cancel); the button chosen.
int MBSetSortieMax(TWindow* fenetre);
