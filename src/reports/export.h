// Exports of the windows: pictures (PNG as drawn on screen, PDF as printed) and the data behind
// them as CSV files (UTF-8, a header row, fields separated by ';' as French spreadsheets expect).
#pragma once
#include <string>

class TBilan;
class TFenHisto;
class TFenMach;
class TFenPrinc;
class TFenProg;
class TWindow;

// What can be exported: the workshop and four of the child windows.
enum class TypeExport { Atelier, Programme, Historique, Machines, Bilan };

// The window the user last clicked, as one of the kinds above (the workshop when it is none of
// the charts; the treasury counts as its history).
TypeExport TypeExportActif(TFenPrinc& fen, TWindow* active);
// "atelier", "programme", "tresorerie", "machines", "bilan": file names of the CSV exports.
const char* NomExport(TypeExport type);

// One field, quoted when it holds the separator, a quote or a line break.
std::string ChampCsv(const std::string& s);

// minute;trésorerie for every minute the history recorded up to tCourant; the history keeps no
// entry for the last minute, 4800, which comes from the treasury itself.
std::string CsvTresorerie(const TFenHisto& histo, int tCourant, long tresorCourant);
// machine;minute;état;poste for every machine and every minute from 0 to duree - 1.
std::string CsvMachines(TFenMach& mach, int duree);
// rubrique;nom;valeur;entrées;sortie: the rows of the balance, in its order.
std::string CsvBilan(TBilan& bilan);
// The lots with their plan and what really happened in the run.
std::string CsvProgramme(TFenProg& prog);
// The data of a window; for the balance the snapshot it shows, or the current one when it shows
// none; for the workshop, its balance.
std::string CsvDe(TFenPrinc& fen, TypeExport type);

// Writes a text file through a temporary file (a failed write keeps the former file).
bool EcritTexte(const std::string& chemin, const std::string& texte, std::string& erreur);
// A picture of the window as it stands on screen.
bool ExportePng(TFenPrinc& fen, TypeExport type, const std::string& chemin);
// The window's printed page in a PDF file (the balance on a page of its own).
bool ExportePdf(TFenPrinc& fen, TypeExport type, const std::string& chemin);
// Every CSV file of a run into that folder (created when missing): tresorerie.csv,
// machines.csv, programme.csv, bilan.csv (the end of the run), and bilan_semaine1.csv,
// bilan_semaine2.csv for the weeks reached.
bool ExporteCsvRun(TFenPrinc& fen, const std::string& dossier, std::string& erreur);
