// Input made up by a program (the random-event test): delivered as the toolkit's own mouse, key
// and menu events to a window's widgets, so that it takes the path a person's input takes.
#pragma once
#include <vector>

#include "platform/window.h"

enum class TSouris { Presse, Relache, DoubleClic, Deplace };

// Every created, visible window from racine down (racine first, then children in order).
std::vector<TWindow*> FenetresVisibles(TWindow* racine);
// A mouse event at (x, y) of w's client area. droit: the right button; touches: MK_SHIFT and
// MK_CONTROL held; bouton: for Deplace, the left button held (a drag).
void SimuleSouris(TWindow* w, TSouris quoi, int x, int y, bool droit = false, unsigned touches = 0,
                  bool bouton = false);
// A key pressed or released (virtual key code VK_... or 'A'..'Z', '0'..'9') while w has focus.
void SimuleTouche(TWindow* w, int vk, bool bas);
// The commands of w's menu bar, in menu order, and choosing one of them from the menu.
std::vector<int> CommandesMenu(TWindow* w);
bool SimuleCommande(TWindow* w, int id);
// Runs every running timer of racine and of the windows inside it once, as if its period had
// passed; no real time needs to pass, so a run is the same on any machine.
void DeclencheMinuteries(TWindow* racine);
// Delivers the events already posted (paint passes, layout), never waiting, never a timer.
void TraiteEvenementsEnAttente();
