// The print commands of the main window: one page each (reports/impression), false when
// nothing was printed.
#pragma once

class TFenPrinc;

bool ImprimeAtelier(TFenPrinc& fen);
bool ImprimeProgramme(TFenPrinc& fen);
bool ImprimeHistorique(TFenPrinc& fen);
// The waiting cursor stands on the main window while the chart prints, the arrow afterwards.
bool ImprimeMachines(TFenPrinc& fen);
