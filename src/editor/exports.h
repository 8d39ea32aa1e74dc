// Exports of the workshop and of the child windows: the window last clicked as a picture (PNG,
// as drawn on screen), its printed page (PDF) or the data behind it (CSV, reports/export).
#pragma once
#include <string>

class TFenPrinc;
class TWindow;

// What can be exported: the workshop and four of the child windows.
enum class TypeExport { Atelier, Programme, Historique, Machines, Bilan };

// The window the user last clicked, as one of the kinds above (the workshop when it is none of
// the charts; the treasury counts as its history).
TypeExport TypeExportActif(TFenPrinc& fen, TWindow* active);
// "atelier", "programme", "tresorerie", "machines", "bilan": the names of the exported files.
const char* NomExport(TypeExport type);

// The data of a window; for the balance the snapshot it shows, or the current one when it shows
// none; for the workshop, its current balance.
std::string CsvDe(TFenPrinc& fen, TypeExport type);
// A picture of the window as it stands on screen.
bool ExportePng(TFenPrinc& fen, TypeExport type, const std::string& chemin);
// The window's printed page in a PDF file (the balance on a page of its own).
bool ExportePdf(TFenPrinc& fen, TypeExport type, const std::string& chemin);
