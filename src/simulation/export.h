// The data behind the charts and the balance as CSV files: UTF-8, a header row, fields separated
// by ';' as French spreadsheets expect.
#pragma once
#include <string>

class TBilan;
class THistorique;
class TListeMachine;
class TProgramme;
class TSimulation;

// One field, quoted when it holds the separator, a quote or a line break.
std::string ChampCsv(const std::string& s);

// minute;trésorerie for every minute the history recorded up to tCourant; the history keeps no
// entry for the last minute, 4800, which comes from the treasury itself.
std::string CsvTresorerie(const THistorique& histo, int tCourant, long tresorCourant);
// machine;minute;état;poste for every machine and every minute from 0 to duree - 1.
std::string CsvMachines(const TListeMachine& mach, int duree);
// rubrique;nom;valeur;entrées;sortie: the rows of the balance, in its order.
std::string CsvBilan(TBilan& bilan);
// The lots with their plan and what really happened in the run.
std::string CsvProgramme(TProgramme& prog);

// Every CSV file of a run into that folder (created when missing): tresorerie.csv,
// machines.csv, programme.csv, bilan.csv (the end of the run), and bilan_semaine1.csv,
// bilan_semaine2.csv for the weeks reached. The batch writes them; so does the window's export.
bool ExporteCsvRun(TSimulation& simulation, const std::string& dossier, std::string& erreur);
// The folder of the CSV files made when missing and found writable, before anything is run;
// false with the French reason, the folder named.
bool PrepareDossierCsv(const std::string& dossier, std::string& erreur);

// Writes a text file through a temporary file (a failed write keeps the former file).
bool EcritTexte(const std::string& chemin, const std::string& texte, std::string& erreur);
